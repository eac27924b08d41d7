/*
 * Turns the process's wide command line into UTF-8 arguments and tests a raw line for the hidden
 * start. Each conversion asks for the size first and then fills a string of exactly that size.
 */
#include "host/win32/win32_text.h"

#include <windows.h>

#include <shellapi.h>

#include <cwchar>

namespace tavrel::win32 {

std::string ToUtf8(const wchar_t* text) {
  if (!text) return {};
  // The length including the terminator; invalid UTF-16 is refused rather than replaced.
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminator: 0 is a failure and 1 an empty text.
  if (length <= 1) return {};
  const int wideLength = static_cast<int>(std::wcslen(text));
  std::string out(static_cast<size_t>(length - 1), '\0');
  // With an explicit input length no terminator is written, so length - 1 bytes are enough.
  const int written =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, wideLength, out.data(), length - 1, nullptr, nullptr);
  if (written <= 0) return {};
  out.resize(static_cast<size_t>(written));
  return out;
}

std::vector<std::string> CollectArgumentsFrom(const wchar_t* commandLine) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** split = CommandLineToArgvW(commandLine, &count);
  if (!split) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(ToUtf8(split[i]));
  // One block holds the array and its strings, so it is freed once, after the last conversion.
  LocalFree(split);
  return arguments;
}

std::vector<std::string> CollectArguments() { return CollectArgumentsFrom(GetCommandLineW()); }

bool CommandLineMentionsHidden(const wchar_t* rawCommandLine) {
  return rawCommandLine && std::wcsstr(rawCommandLine, L"--hidden") != nullptr;
}

}  // namespace tavrel::win32
