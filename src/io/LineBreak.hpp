#pragma once
// Finding the end of a line fast: ENDF-6 lines are 66 to 80 characters long, so the break lies
// within the first 96 bytes of a line almost always.

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xslibgen {

// Offset of the first byte among the 96 at p that may be a CR or an LF, or 96. All 96 bytes
// are tested at once, so that where the break falls costs no mispredicted branch. The test is
// byte | 7 == 15, one comparison for both CR (13) and LF (10); it also takes the control
// characters 8 to 15 (a TAB, say), so the caller looks at the byte found.
inline std::size_t firstLineBreakIn96(const char* p) {
#if defined(__SSE2__)
  const __m128i low3 = _mm_set1_epi8(7);
  const __m128i fifteen = _mm_set1_epi8(15);
  auto candidates = [&](int at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return static_cast<std::uint64_t>(static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(bytes, low3), fifteen))));
  };
  const std::uint64_t first64 =
      candidates(0) | candidates(16) << 16 | candidates(32) << 32 | candidates(48) << 48;
  if (first64 != 0) return static_cast<std::size_t>(__builtin_ctzll(first64));
  const std::uint64_t last32 = candidates(64) | candidates(80) << 16;
  return last32 != 0 ? 64 + static_cast<std::size_t>(__builtin_ctzll(last32)) : 96;
#else
  for (std::size_t i = 0; i < 96; ++i)
    if ((p[i] | 7) == 15) return i;
  return 96;
#endif
}

}  // namespace xslibgen
