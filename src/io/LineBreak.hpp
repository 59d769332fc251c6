#pragma once
// Finding the ends of lines fast: the bytes are examined 64 at a time, whatever the lines, so
// that finding one line's end does not wait for the end of the line before.

#include <cstddef>
#include <cstdint>

#if defined(__AVX2__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xslibgen {

// The line ends among the 64 bytes at p: a bit for every LF (bit k for byte k), and a bit for
// every CR that is not directly followed by an LF among them (a CR inside a line, which ends
// its characters, or a CR in the last byte, whose LF may follow in the next 64).
struct LineEnds64 {
  std::uint64_t lf;
  std::uint64_t loneCr;
};

inline LineEnds64 lineEnds64(const char* p) {
#if defined(__AVX2__)
  const __m256i lfByte = _mm256_set1_epi8('\n');
  const __m256i crByte = _mm256_set1_epi8('\r');
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  auto bits = [](__m256i eq) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(eq)));
  };
  const std::uint64_t lf = bits(_mm256_cmpeq_epi8(low, lfByte)) |
                           bits(_mm256_cmpeq_epi8(high, lfByte)) << 32;
  const std::uint64_t cr = bits(_mm256_cmpeq_epi8(low, crByte)) |
                           bits(_mm256_cmpeq_epi8(high, crByte)) << 32;
#elif defined(__SSE2__)
  const __m128i lfByte = _mm_set1_epi8('\n');
  const __m128i crByte = _mm_set1_epi8('\r');
  std::uint64_t lf = 0, cr = 0;
  for (int at = 0; at < 64; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    lf |= static_cast<std::uint64_t>(
              static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lfByte))))
          << at;
    cr |= static_cast<std::uint64_t>(
              static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, crByte))))
          << at;
  }
#else
  std::uint64_t lf = 0, cr = 0;
  for (int i = 0; i < 64; ++i) {
    if (p[i] == '\n') lf |= std::uint64_t{1} << i;
    if (p[i] == '\r') cr |= std::uint64_t{1} << i;
  }
#endif
  return {lf, cr & ~(lf >> 1)};
}

}  // namespace xslibgen
