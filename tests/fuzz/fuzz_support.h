#pragma once

// Shared by the fuzz targets. Each target defines LLVMFuzzerTestOneInput; with clang and
// TAVREL_FUZZ it is a libFuzzer program, otherwise replay_main.cpp runs it over its corpus.
// A target fails by crashing (or by a sanitizer report): checks use fuzzCheck, never exceptions.

#include <QByteArray>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Diagnostic lines of refused inputs are expected by the thousand: silenced once per process.
inline void quietOnce() {
  static const bool done = [] {
    QLoggingCategory::setFilterRules(QStringLiteral("tavrel.*=false"));
    return true;
  }();
  (void)done;
}

inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
