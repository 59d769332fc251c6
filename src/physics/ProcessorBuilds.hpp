#pragma once

// A hot loop built twice, for the processor's baseline and for AVX2 (wider vectors), the build
// chosen once by the processor. Neither enables fused multiply-add, so both give the same digits.

namespace xslibgen {

// f() with everything it calls inlined into an AVX2 build.
template <class F>
[[gnu::target("avx2"), gnu::flatten]] auto withAvx2(const F& f) {
  return f();
}

// f() by its AVX2 build where `avx2` (the processor has AVX2), else by the baseline's.
template <class F>
auto onThisProcessor(bool avx2, const F& f) {
  if (avx2) return withAvx2(f);
  return f();
}

inline bool processorHasAvx2() { return __builtin_cpu_supports("avx2"); }

}  // namespace xslibgen
