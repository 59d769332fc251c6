#pragma once
// Finding the ends of lines fast: the bytes are examined 64 at a time, whatever the lines, so
// that finding one line's end does not wait for the end of the line before.
//
// The 64 bytes are compared 16 at a time with the processor's baseline instructions (SSE2 on
// x86-64), or 32 at a time with AVX2 where the processor has it: a hot loop is built once for
// each (`LineScan`) and the one for this processor is chosen when the run starts.

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#define XSLIBGEN_LINE_SCAN_AVX2 1
#include <immintrin.h>
#endif

namespace xslibgen {

enum class LineScan { Baseline, Avx2 };

// The scan this processor can run fastest.
inline LineScan lineScanOfThisProcessor() {
#if defined(XSLIBGEN_LINE_SCAN_AVX2)
  // Also false where the system does not keep the AVX registers across task switches. Every
  // processor with AVX2 has BMI1 and BMI2 too, which the loops built for it use as well.
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("bmi2"))
    return LineScan::Avx2;
#endif
  return LineScan::Baseline;
}

// The bytes among the 64 at p that may end a line: a bit for every byte from 0x08 to 0x0F
// (bit k for byte k). CR (0x0D) and LF (0x0A) are two of them; the others (BS, TAB, VT, FF,
// SO, SI) share their upper five bits and so cost nothing more to find: one OR and one compare
// for all of them, rather than a compare for each of CR and LF. Which byte a bit stands for is
// for the caller to look at, once a line.
template <LineScan scan>
std::uint64_t lineEndCandidates64(const char* p);

// The same mask a byte at a time: the baseline where the processor has no SSE2, and the
// reference the vector forms are checked against.
inline std::uint64_t lineEndCandidates64Portable(const char* p) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 64; ++i)
    if ((static_cast<unsigned char>(p[i]) | 0x07) == 0x0F) bits |= std::uint64_t{1} << i;
  return bits;
}

template <>
inline std::uint64_t lineEndCandidates64<LineScan::Baseline>(const char* p) {
#if defined(__SSE2__)
  const __m128i lowBits = _mm_set1_epi8(0x07);
  const __m128i candidate = _mm_set1_epi8(0x0F);
  auto bits = [&](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hit = _mm_cmpeq_epi8(_mm_or_si128(bytes, lowBits), candidate);
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)));
  };
  return bits(p) | bits(p + 16) << 16 | bits(p + 32) << 32 | bits(p + 48) << 48;
#else
  return lineEndCandidates64Portable(p);
#endif
}

#if defined(XSLIBGEN_LINE_SCAN_AVX2)
template <>
[[gnu::target("avx2,bmi,bmi2")]] inline std::uint64_t lineEndCandidates64<LineScan::Avx2>(
    const char* p) {
  const __m256i lowBits = _mm256_set1_epi8(0x07);
  const __m256i candidate = _mm256_set1_epi8(0x0F);
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  const auto lowHits = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(low, lowBits), candidate)));
  const auto highHits = static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(high, lowBits), candidate)));
  return std::uint64_t{lowHits} | std::uint64_t{highHits} << 32;
}
#else
template <>
inline std::uint64_t lineEndCandidates64<LineScan::Avx2>(const char* p) {
  return lineEndCandidates64<LineScan::Baseline>(p);
}
#endif

}  // namespace xslibgen
