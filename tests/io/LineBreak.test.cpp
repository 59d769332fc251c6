/*
 * Checks the 64-bit mask that marks which of 64 bytes may end a line. The portable form is first
 * pinned to the byte range itself, and then serves as the reference the faster forms must equal,
 * on single bytes at each place and on random blocks.
 */
#include "io/LineBreak.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace xslibgen {
namespace {

// Every form of the mask against the byte-at-a-time one, on the same 64 bytes.
void expectEveryFormAgrees(const std::array<char, 64>& bytes, const char* what) {
  const std::uint64_t expected = lineEndCandidates64Portable(bytes.data());
  EXPECT_EQ(lineEndCandidates64<LineScan::Baseline>(bytes.data()), expected) << what;
  // The AVX2 form can run only where the processor has those instructions; elsewhere just the
  // baseline form is compared.
  if (lineScanOfThisProcessor() == LineScan::Avx2) {
    EXPECT_EQ(lineEndCandidates64<LineScan::Avx2>(bytes.data()), expected) << what << ", AVX2";
  }
}

TEST(LineEndCandidates, MarksExactlyTheBytesFromBackspaceToShiftIn) {
  std::array<char, 64> bytes;
  bytes.fill('0');
  for (int value = 0; value < 256; ++value) {
    bytes[17] = static_cast<char>(value);
    const bool candidate = value >= 0x08 && value <= 0x0F;
    // Bit k stands for byte k, so a candidate at place 17 gives exactly 1 << 17. The filler '0' is
    // 0x30, outside the range, so any other set bit fails.
    EXPECT_EQ(lineEndCandidates64Portable(bytes.data()), candidate ? std::uint64_t{1} << 17 : 0)
        << "byte " << value;
  }
}

TEST(LineEndCandidates, EveryFormMarksEveryByteValueAtEveryPlace) {
  std::array<char, 64> bytes;
  for (int place = 0; place < 64; ++place) {
    for (int value = 0; value < 256; ++value) {
      bytes.fill(' ');
      bytes[static_cast<std::size_t>(place)] = static_cast<char>(value);
      expectEveryFormAgrees(bytes, "one byte among blanks");
    }
  }
}

TEST(LineEndCandidates, EveryFormAgreesOnRandomBytes) {
  std::mt19937 random(7);
  std::array<char, 64> bytes;
  for (int round = 0; round < 2000; ++round) {
    // Half the rounds from the low control bytes only, so that most bytes are candidates.
    const unsigned spread = round % 2 == 0 ? 256 : 24;
    for (char& byte : bytes) byte = static_cast<char>(random() % spread);
    expectEveryFormAgrees(bytes, "random bytes");
  }
}

}  // namespace
}  // namespace xslibgen
