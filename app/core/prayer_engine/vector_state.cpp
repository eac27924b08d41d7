#include "app/core/prayer_engine/vector_state.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>

namespace {

bool hasAvx() {
  static const bool avx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
  }();
  return avx;
}

// XGETBV with ECX = 1 reports which state components are in use; CPUID 0Dh.1 EAX bit 2 says
// whether the processor answers it.
bool canReadStateInUse() {
  static const bool can = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return hasAvx() && __get_cpuid_count(0x0d, 1, &a, &b, &c, &d) != 0 && (a & 4u) != 0;
  }();
  return can;
}

__attribute__((target("avx"))) void zeroUpper() { _mm256_zeroupper(); }

}  // namespace

void solar::clearUpperVectorState() {
  if (hasAvx()) zeroUpper();
}

bool solar::upperVectorStateDirty() {
  if (!canReadStateInUse()) return false;
  unsigned low = 0, high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1u));
  constexpr unsigned kAvxState = 1u << 2;
  return (low & kAvxState) != 0;
}

#else

void solar::clearUpperVectorState() {}
bool solar::upperVectorStateDirty() { return false; }

#endif
