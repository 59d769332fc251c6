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

// The bytes among the 64 at p that may end a line: a bit for every byte from 0x08 to 0x0F
// (bit k for byte k). CR (0x0D) and LF (0x0A) are two of them; the others (BS, TAB, VT, FF,
// SO, SI) share their upper five bits and so cost nothing more to find: one OR and one compare
// for all of them, rather than a compare for each of CR and LF. Which byte a bit stands for is
// for the caller to look at, once a line.
inline std::uint64_t lineEndCandidates64(const char* p) {
#if defined(__AVX2__)
  const __m256i lowBits = _mm256_set1_epi8(0x07);
  const __m256i candidate = _mm256_set1_epi8(0x0F);
  auto bits = [&](const char* at) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i hit = _mm256_cmpeq_epi8(_mm256_or_si256(bytes, lowBits), candidate);
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(hit)));
  };
  return bits(p) | bits(p + 32) << 32;
#elif defined(__SSE2__)
  const __m128i lowBits = _mm_set1_epi8(0x07);
  const __m128i candidate = _mm_set1_epi8(0x0F);
  auto bits = [&](const char* at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hit = _mm_cmpeq_epi8(_mm_or_si128(bytes, lowBits), candidate);
    return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit)));
  };
  return bits(p) | bits(p + 16) << 16 | bits(p + 32) << 32 | bits(p + 48) << 48;
#else
  std::uint64_t bits = 0;
  for (int i = 0; i < 64; ++i)
    if ((static_cast<unsigned char>(p[i]) | 0x07) == 0x0F) bits |= std::uint64_t{1} << i;
  return bits;
#endif
}

}  // namespace xslibgen
