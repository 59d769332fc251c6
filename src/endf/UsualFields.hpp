#pragma once
// The reals of a record's body judged or read in place, for the content check's stream: whether
// a line's fields are all in the usual layouts of ENDF-6 (" 1.234567+5", " 1.23456+10"), and the
// fixed form in which a processing code writes its pointwise tapes.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "io/NumericFieldText.hpp"

namespace xslibgen {

// A real in the fixed form a processing code writes its pointwise tapes in (" 1000000.00",
// "-4.10000000": blanks, an optional sign, digits with one decimal point to the field's end, no
// exponent), read in place to the nearest double (the digits, exact, divided by an exact power
// of ten), as every reading of a field reads it; false for any other text.
// Eight digit values (0-9 in each byte, the first the most significant in the lowest byte) as
// one number.
inline std::uint64_t eightDigits(std::uint64_t v) {
  v = (v * 10) + (v >> 8);
  return (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
          (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
}

// An integer field of 11 columns as ENDF-6 writes nearly every count and flag: blanks, then at
// most eight digits to its last column, its last eight columns read at once; false for any
// other text (a sign, nine digits), which the general reading takes.
inline bool readUsualInteger(std::string_view field, std::int32_t& value) {
  if (field.size() != 11 || field[0] != ' ' || field[1] != ' ' || field[2] != ' ') return false;
  std::uint64_t word;
  std::memcpy(&word, field.data() + 3, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  const std::uint64_t d = word ^ 0x3030303030303030ull;
  // 0x80 in each byte that is no digit, spread to 0xFF: the columns before the digits, which
  // must all be blanks.
  const std::uint64_t notDigit = ((d + 0x7676767676767676ull) | d) & 0x8080808080808080ull;
  const std::uint64_t before = (notDigit >> 7) * 0xFF;
  if ((before & (before + 1)) != 0 || ((word ^ 0x2020202020202020ull) & before) != 0) return false;
  value = static_cast<std::int32_t>(eightDigits(d & ~before));
  return true;
}

inline bool readFixedReal(std::string_view field, double& value) {
  if (field.size() != 11) return false;
  // As the processing code writes it: a sign or blank, then nine digits and a point in columns
  // 2-11 (" 1.00142568", " 19971694.5"), columns 2-9 read at once.
  const char lead = field[0];
  if (lead == ' ' || lead == '-' || lead == '+') {
    std::uint64_t word;
    std::memcpy(&word, field.data() + 1, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    const std::uint64_t d = word ^ 0x3030303030303030ull;
    const std::uint64_t other = ((d + 0x7676767676767676ull) | d) & 0x8080808080808080ull;
    const unsigned tenth = static_cast<unsigned char>(field[9]) - unsigned{'0'},
                   eleventh = static_cast<unsigned char>(field[10]) - unsigned{'0'};
    constexpr unsigned kPoint = static_cast<unsigned char>('.') - unsigned{'0'};  // wrapped
    std::uint64_t whole = 0;
    int decimals = -1;
    if (other == 0) {  // the point in column 10 or 11
      if (tenth == kPoint && eleventh <= 9) {
        whole = eightDigits(d) * 10 + eleventh;
        decimals = 1;
      } else if (tenth <= 9 && eleventh == kPoint) {
        whole = eightDigits(d) * 10 + tenth;
        decimals = 0;
      }
    } else if ((other & (other - 1)) == 0 && tenth <= 9 && eleventh <= 9) {
      const int at = __builtin_ctzll(other) / 8;  // the point's place in columns 2-9
      if (((d >> (8 * at)) & 0xFF) == ('.' ^ '0')) {
        // The seven digits closed up over the point, a leading zero before them.
        const std::uint64_t below = (std::uint64_t{1} << (8 * at)) - 1;
        whole = eightDigits(((d & below) | ((d >> 8) & ~below)) << 8) * 100 + tenth * 10 + eleventh;
        decimals = 9 - at;
      }
    }
    if (decimals >= 0) {
      const double magnitude = static_cast<double>(whole) / kExactPowersOfTen[decimals];
      value = lead == '-' ? -magnitude : magnitude;
      return true;
    }
  }
  std::size_t k = 0;
  while (k < 10 && field[k] == ' ') ++k;
  const bool negative = field[k] == '-';
  if (negative || field[k] == '+') ++k;
  std::uint64_t digits = 0;
  int count = 0, decimals = -1;
  for (; k < 11; ++k) {
    const char c = field[k];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) return false;
    digits = digits * 10 + digit;
    ++count;
    if (decimals >= 0) ++decimals;
  }
  if (count == 0 || decimals < 0) return false;
  const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

// Whether the 11 columns at `field` hold a real in one of the usual layouts (as isUsualReal),
// judged without a branch on the text: the signs of a list's values follow no pattern that a
// branch could learn.
inline bool usualRealWithoutBranches(const char* field) {
  std::uint64_t word;
  std::memcpy(&word, field + 3, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  const std::uint64_t d = word ^ 0x3030303030303030ull;
  const auto isSign = [](unsigned char c) { return ((unsigned{c} - unsigned{'+'}) & 0xFDu) == 0; };  // + or -
  const unsigned char sign = static_cast<unsigned char>(field[0]);
  const bool oneDigitExponent = isSign(static_cast<unsigned char>(field[9]));
  const bool exponentSign = oneDigitExponent | isSign(static_cast<unsigned char>(field[8]));
  const std::uint64_t digitBytes = oneDigitExponent ? 0xFF00FFFFFFFFFFFFull : 0xFFFF00FFFFFFFFFFull;
  const bool digits = ((((d + 0x7676767676767676ull) | d) & 0x8080808080808080ull) & digitBytes) == 0;
  const bool lead = static_cast<unsigned>(static_cast<unsigned char>(field[1])) - unsigned{'0'} <= 9;
  return ((sign == ' ') | isSign(sign)) & (field[2] == '.') & exponentSign & digits & lead;
}

// Whether the six fields of a line of 66 columns or more are all reals in one of the usual
// layouts, as isUsualReal judges each, with no branch on the text. With SSE2 its columns 3-66
// are classed sixteen at a time into bit masks of digits, signs, blanks and points, one bit a
// column, and the masks are held against the places the layouts give them.
inline bool sixUsualReals(const char* line) {
#if defined(__SSE2__)
  std::uint64_t digits = 0, signs = 0, blanks = 0, points = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 2 + 16 * part));
    const __m128i fromZero = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
    const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(fromZero, _mm_set1_epi8(9)), fromZero);
    const __m128i sign =
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('+')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('-')));
    const auto bits = [part](__m128i m) {
      return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(m))} << (16 * part);
    };
    digits |= bits(digit);
    signs |= bits(sign);
    blanks |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
    points |= bits(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('.')));
  }
  // Bit 11 k + c - 2 is column c (0-based) of field k; the first field's columns 0 and 1 are
  // judged apart. Columns: 0 a sign or blank, 1 a digit, 2 the point, 3-7 and 10 digits, 8 and
  // 9 a digit and the exponent's sign (" 1.234567+5") or the sign and a digit (" 1.23456+10").
  constexpr std::uint64_t kPoints = [] {
    std::uint64_t m = 0;
    for (int k = 0; k < 6; ++k) m |= 1ull << (11 * k);
    return m;
  }();
  constexpr std::uint64_t kDigits = [] {
    std::uint64_t m = 0;
    for (int k = 0; k < 6; ++k) {
      for (int c : {1, 3, 4, 5, 6, 7, 10})
        if (11 * k + c >= 2) m |= 1ull << (11 * k + c - 2);
    }
    return m;
  }();
  constexpr std::uint64_t kSigned = [] {
    std::uint64_t m = 0;
    for (int k = 1; k < 6; ++k) m |= 1ull << (11 * k - 2);
    return m;
  }();
  constexpr std::uint64_t kExponents = [] {
    std::uint64_t m = 0;
    for (int k = 0; k < 6; ++k) m |= 1ull << (11 * k + 6);
    return m;
  }();
  const std::uint64_t exponents = (digits & (signs >> 1)) | (signs & (digits >> 1));
  const unsigned char sign = static_cast<unsigned char>(line[0]);
  const bool first = ((sign == ' ') | (((unsigned{sign} - unsigned{'+'}) & 0xFDu) == 0)) &
                     (static_cast<unsigned>(static_cast<unsigned char>(line[1])) - unsigned{'0'} <= 9);
  return first & ((points & kPoints) == kPoints) & ((digits & kDigits) == kDigits) &
         (((signs | blanks) & kSigned) == kSigned) & ((exponents & kExponents) == kExponents);
#else
  bool usual = true;
  for (int field = 0; field < 6; ++field) usual &= usualRealWithoutBranches(line + 11 * field);
  return usual;
#endif
}

// Whether the first `count` fields of a line (count 1-6) are all reals in one of the usual
// layouts. A whole line of six is judged at once (sixUsualReals); judged a field at a time with
// a branch on each field's signs, a line had taken 6 ns.
inline bool usualFields(std::string_view text, int count) {
  if (count == 6 && text.size() >= 66) return sixUsualReals(text.data());
  if (text.size() < static_cast<std::size_t>(11 * count)) return false;
  for (int field = 0; field < count; ++field)
    if (!isUsualReal(text.substr(static_cast<std::size_t>(11 * field), 11))) return false;
  return true;
}

}  // namespace xslibgen
