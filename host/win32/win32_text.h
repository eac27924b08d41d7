#pragma once

// Plain Win32 (no Qt): argument conversion of the Windows host.

#include <string>
#include <vector>

namespace tavrel::win32 {

// One wide string as UTF-8. An absent string, an empty one and one that is not valid UTF-16 (an
// unpaired surrogate) give the empty string.
std::string ToUtf8(const wchar_t* text);

// The arguments of a command line split with the shell's rules, without the program name, each as
// UTF-8 in order (an argument that cannot be converted keeps its place as the empty string). A line
// that cannot be split gives no arguments.
std::vector<std::string> CollectArgumentsFrom(const wchar_t* commandLine);
// The same for this process's command line.
std::vector<std::string> CollectArguments();

// The hidden-start test of a second instance: a plain, case-sensitive substring search of the raw
// command line, so "--hiddenX" counts too.
bool CommandLineMentionsHidden(const wchar_t* rawCommandLine);

}  // namespace tavrel::win32
