#pragma once
// Runs of 16 and 32 bytes moved as one value: a load or store of a whole vector register
// where the processor has one that wide, two halves where it does not. The compiler splits
// a fixed-size memcpy into pieces of 16 bytes at most, which for a line of the library means
// eight stores where three wide ones do.

#include <bit>

namespace xslibgen {

// The bytes as a vector value, at any address: no alignment asked, and allowed to alias
// whatever the bytes belong to.
using Bytes16 [[gnu::vector_size(16), gnu::aligned(1), gnu::may_alias]] = char;
using Bytes32 [[gnu::vector_size(32), gnu::aligned(1), gnu::may_alias]] = char;
// The 16 bytes as eight 16-bit lanes, so that two adjacent bytes can be set as one.
using Pairs8 [[gnu::vector_size(16)]] = short;

inline Bytes16 load16(const char* p) { return *reinterpret_cast<const Bytes16*>(p); }

// 32 bytes from `from` to `to`. (No 32-byte value crosses a call: where a function is not
// built for AVX its calling convention has no register for one.)
inline void copy32(char* to, const char* from) {
  *reinterpret_cast<Bytes32*>(to) = *reinterpret_cast<const Bytes32*>(from);
}

// The 16 bytes at `low` followed by `high`, stored at `to` as one.
inline void storeJoined(char* to, const char* low, Bytes16 high) {
  *reinterpret_cast<Bytes32*>(to) =
      __builtin_shufflevector(load16(low), high, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                              15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
}

// `bytes` with the two at `pairIndex` * 2 replaced by `pair`, in the order they have in memory.
inline Bytes16 withPair(Bytes16 bytes, int pairIndex, short pair) {
  Pairs8 pairs = std::bit_cast<Pairs8>(bytes);
  pairs[pairIndex] = pair;
  return std::bit_cast<Bytes16>(pairs);
}

}  // namespace xslibgen
