#pragma once
// Runs of 16 and 32 bytes moved as one value: one load or store of a vector register. The
// compiler splits a fixed-size memcpy into pieces of 16 bytes at most, which for a line of the
// library means eight stores where three of 32 bytes do. The 32-byte moves come in the two
// builds of the hot loop (`LineScan`): with AVX2 they are single moves of a 256-bit register;
// in the baseline build each is two moves of 16 bytes, written out as such, since a 32-byte
// vector value where the processor has no register for one is taken apart byte by byte.

#include <bit>

#include "io/LineBreak.hpp"

namespace xslibgen {

// The bytes as a vector value, at any address: no alignment asked, and allowed to alias
// whatever the bytes belong to.
using Bytes16 [[gnu::vector_size(16), gnu::aligned(1), gnu::may_alias]] = char;
// The 16 bytes as eight 16-bit lanes, so that two adjacent bytes can be set as one.
using Pairs8 [[gnu::vector_size(16)]] = short;

inline Bytes16 load16(const char* p) { return *reinterpret_cast<const Bytes16*>(p); }
inline void store16(char* p, Bytes16 bytes) { *reinterpret_cast<Bytes16*>(p) = bytes; }

// `bytes` with the two at `pairIndex` * 2 replaced by `pair`, in the order they have in memory.
inline Bytes16 withPair(Bytes16 bytes, int pairIndex, short pair) {
  Pairs8 pairs = std::bit_cast<Pairs8>(bytes);
  pairs[pairIndex] = pair;
  return std::bit_cast<Bytes16>(pairs);
}

// 32 bytes from `from` to `to`.
template <LineScan scan>
void copy32(char* to, const char* from) {
  store16(to, load16(from));
  store16(to + 16, load16(from + 16));
}

// The 16 bytes at `low` followed by `high`, stored at `to`.
template <LineScan scan>
void storeJoined(char* to, const char* low, Bytes16 high) {
  store16(to, load16(low));
  store16(to + 16, high);
}

#if defined(XSLIBGEN_LINE_SCAN_AVX2)
template <>
[[gnu::target("avx2")]] inline void copy32<LineScan::Avx2>(char* to, const char* from) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from)));
}

template <>
[[gnu::target("avx2")]] inline void storeJoined<LineScan::Avx2>(char* to, const char* low,
                                                                Bytes16 high) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                      _mm256_set_m128i(std::bit_cast<__m128i>(high),
                                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(low))));
}
#endif

}  // namespace xslibgen
