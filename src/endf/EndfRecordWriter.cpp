#include "endf/EndfRecordWriter.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <utility>

#include "endf/LineColumns.hpp"
#include "io/NumericFieldText.hpp"

namespace xslibgen {
namespace {

constexpr std::size_t kField = 11;
constexpr double kFixedFrom = 0.1, kFixedBelow = 1e9;

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// `text` right-justified in the 11 columns at `out`; false when it is longer.
bool putRight(char* out, const char* text, std::size_t length) {
  if (length > kField) return false;
  std::memset(out, ' ', kField - length);
  std::memcpy(out + (kField - length), text, length);
  return true;
}

// `value` with `decimals` decimals, as std::to_chars in its fixed form writes it (the decimal
// nearest the binary value), at `text`; the end. Mostly the digits of value x 10^decimals
// rounded to an integer: that product is within a few units of 1e-6 of the exact one, so it
// rounds the same way unless it lies that near a half, where to_chars decides.
char* fixedDigits(char* text, double value, int decimals) {
  const double scaled = std::fabs(value) * kPowersOfTen[decimals];
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (scaled >= 1e15 || std::fabs(fraction - 0.5) < 1e-4)
    return std::to_chars(text, text + 39, value, std::chars_format::fixed, decimals).ptr;
  std::uint64_t digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  char reversed[24];
  int count = 0;
  for (; count < decimals; ++count, digits /= 10) reversed[count] = static_cast<char>('0' + digits % 10);
  if (decimals > 0) reversed[count++] = '.';
  do {
    reversed[count++] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  } while (digits > 0);
  if (value < 0) *text++ = '-';
  while (count > 0) *text++ = reversed[--count];
  return text;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The usual case of the fixed form, as the loop of putFixed writes it: the digits of `scaled`
// (the size times 10^decimals, not near a half, with integerDigits + decimals = 9) rounded, in
// all 11 columns at `out`, the sign's first, the point before the last `decimals`. False
// (nothing written) where the rounding takes one digit more, which the loop then writes with a
// decimal fewer.
bool putFixedAtOnce(char* out, double value, double scaled, int integerDigits) {
  const double whole = std::floor(scaled);
  std::uint32_t digits =
      static_cast<std::uint32_t>(whole) + (scaled - whole > 0.5 ? 1u : 0u);
  if (digits >= 1000000000u) return false;
  // The nine digits, leading zeros included (below 1 the integer part is the one "0").
  char nine[9];
  for (int k = 7; k > 0; k -= 2, digits /= 100)
    std::memcpy(nine + k, kDigitPairs + 2 * (digits % 100), 2);
  nine[0] = static_cast<char>('0' + digits);
  out[0] = value < 0 ? '-' : ' ';
  const std::size_t integerColumns = static_cast<std::size_t>(integerDigits);
  std::memcpy(out + 1, nine, integerColumns);
  out[1 + integerColumns] = '.';
  std::memcpy(out + 2 + integerColumns, nine + integerColumns, 9 - integerColumns);
  return true;
}

// The fixed form: the sign's column, then ten for the digits and the point.
bool putFixed(char* out, double value) {
  const double size = std::fabs(value);
  int integerDigits = 1;
  while (integerDigits < 9 && size >= kPowersOfTen[integerDigits]) ++integerDigits;
  const int most = std::max(0, 9 - integerDigits);
  const double scaled = size * kPowersOfTen[most];
  if (std::fabs(scaled - std::floor(scaled) - 0.5) >= 1e-4 &&
      putFixedAtOnce(out, value, scaled, integerDigits))
    return true;
  for (int decimals = most; decimals >= 0; --decimals) {
    char text[40];
    std::size_t length = static_cast<std::size_t>(fixedDigits(text, value, decimals) - text);
    if (decimals == 0) text[length++] = '.';
    if (length <= kField - (value < 0 ? 0 : 1)) return putRight(out, text, length);
  }
  return false;
}

constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The form of seven digits, "-1.234567-5", as the loop below writes it with std::to_chars,
// made from the value scaled to seven digits before the point: that product is within 1e-9 of
// the exact one (the powers of ten up to 1e22 are exact), so it rounds as the decimal nearest
// the value does unless it lies that near a half. False (nothing written) where it does, where
// the text does not fit `room`, or where the exponent is beyond the exact powers.
bool putSevenDigits(char* out, double value, std::size_t room) {
  const double size = std::fabs(value);
  if (!(size > 0) || !std::isfinite(size)) return false;
  // The decimal exponent from the binary one: floor(log10(size)) or one less, which the loop
  // below puts right (no logarithm taken). Below 1e-16 the shift is beyond the exact powers
  // whatever the start; the start is kept within them so that a value just above 1e-16 is
  // reached from below (and a subnormal size, whose binary exponent reads as -1023, is one).
  const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(size) >> 52) & 0x7ff) - 1023;
  int exponent = static_cast<int>(std::floor(binary * 0.30102999566398119521));
  exponent = std::max(exponent, 6 - 22);
  double scaled = 0;
  for (int tries = 0; tries < 3; ++tries) {
    const int shift = 6 - exponent;
    if (shift > 22 || shift < -22) return false;
    scaled = shift >= 0 ? size * kExactPowers[shift] : size / kExactPowers[-shift];
    if (scaled >= 1e7)
      ++exponent;
    else if (scaled < 1e6)
      --exponent;
    else
      break;
  }
  if (!(scaled >= 1e6 && scaled < 1e7)) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-4) return false;
  std::uint32_t digits = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1 : 0);
  if (digits == 10000000) {  // rounded up to the next power of ten
    digits = 1000000;
    ++exponent;
  }
  char text[16];
  std::size_t length = 0;
  if (value < 0) text[length++] = '-';
  char mantissa[7];
  for (int k = 6; k >= 0; --k, digits /= 10) mantissa[k] = static_cast<char>('0' + digits % 10);
  text[length++] = mantissa[0];
  text[length++] = '.';
  std::memcpy(text + length, mantissa + 1, 6);
  length += 6;
  text[length++] = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude >= 100) text[length++] = static_cast<char>('0' + magnitude / 100);
  if (magnitude >= 10) text[length++] = static_cast<char>('0' + magnitude / 10 % 10);
  text[length++] = static_cast<char>('0' + magnitude % 10);
  if (length > room) return false;
  return putRight(out, text, length);
}

}  // namespace

void putEndfExponentReal(char* out, double value, bool signColumn) {
  if (value == 0) {
    std::memcpy(out, " 0.000000+0", kField);
    return;
  }
  const std::size_t room = signColumn && value > 0 ? kField - 1 : kField;
  if (putSevenDigits(out, value, room)) return;
  for (int digits = 6; digits >= 1; --digits) {
    char text[40];
    const auto made = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                    digits);
    // "1.234567e-05" -> "1.234567-5"
    const char* e = std::find(text, made.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), made.ptr, exponent);
    char written[40];
    std::size_t length = static_cast<std::size_t>(e - text);
    std::memcpy(written, text, length);
    written[length++] = exponent < 0 ? '-' : '+';
    const auto end = std::to_chars(written + length, written + sizeof written, std::abs(exponent));
    length = static_cast<std::size_t>(end.ptr - written);
    if (length <= room && putRight(out, written, length)) return;
  }
  std::memset(out, '*', kField);
}

void putEndfReal(char* out, double value) {
  const double size = std::fabs(value);
  if (size >= kFixedFrom && size < kFixedBelow && putFixed(out, value)) return;
  putEndfExponentReal(out, value, false);
}

std::string endfRealField(double value) {
  std::string field(kField, ' ');
  putEndfReal(field.data(), value);
  return field;
}

namespace {

// a b - p exactly, p the rounded product (Dekker's, by halves of 26 bits; no fused multiply-add).
double productError(double a, double b, double p) {
  const auto split = [](double x, double& high, double& low) {
    const double c = 134217729.0 * x;  // 2^27 + 1
    high = c - (c - x);
    low = x - high;
  };
  double ah = 0, al = 0, bh = 0, bl = 0;
  split(a, ah, al);
  split(b, bh, bl);
  return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// Where size x 10^shift (size / 10^-shift) lies against `half`, exactly: -1 below, 0 on it, +1
// above. `scaled`, the rounded product or quotient, is `half`. The product's error is itself a
// double, and so is the difference of two doubles this near each other.
int againstHalf(double size, int shift, double scaled, double half) {
  const auto compare = [](double a, double b) { return a > b ? 1 : a < b ? -1 : 0; };
  if (shift >= 0) {
    const double power = kExactPowers[shift];
    return compare(scaled - half, -productError(size, power, scaled));  // exact = scaled + error
  }
  // size / 10^k against half: size against half x 10^k.
  const double power = kExactPowers[-shift];
  const double product = half * power;
  return compare(size - product, productError(half, power, product));
}

// What a reader gets back from the field of `value`, by arithmetic, where the field is the usual
// one: the fixed form's nine digits (eight below 1), or the short exponent form's seven. The
// digits are the decimal nearest the value times a power of ten, a tie to the even digit, as
// to_chars gives them. The rounded product is on the same side of a half as the exact one (the
// half is a double and rounding keeps order), so only a product that rounds onto the half
// itself needs the exact one (the middle of two written energies is such a value as often as
// not). Digits rounded up to the next power of ten read as that power whatever form or count of
// digits the writer then takes. The digits over an exact power of ten, as a reader divides or
// multiplies them. False where the field is another one (a negative value with an exponent of
// two digits, the far decades, zero, infinity).
bool writtenByArithmetic(double value, double& written) {
  const double size = std::fabs(value);
  if (!(size > 0) || !std::isfinite(size)) return false;
  double scaled = 0;
  int shift = 0;  // written = digits / 10^shift
  if (size >= kFixedFrom && size < kFixedBelow) {
    int integerDigits = 1;
    while (integerDigits < 9 && size >= kPowersOfTen[integerDigits]) ++integerDigits;
    shift = std::max(0, 9 - integerDigits);
    scaled = size * kPowersOfTen[shift];
  } else {
    // Seven significant digits: size 10^shift in [1e6, 1e7).
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(size) >> 52) & 0x7ff) - 1023;
    shift = 6 - static_cast<int>(std::floor(binary * 0.30102999566398119521));
    for (int tries = 0; tries < 3; ++tries) {
      if (shift > 22 || shift < -22) return false;
      scaled = shift >= 0 ? size * kExactPowers[shift] : size / kExactPowers[-shift];
      if (scaled >= 1e7)
        --shift;
      else if (scaled < 1e6)
        ++shift;
      else
        break;
    }
    if (!(scaled >= 1e6 && scaled < 1e7)) return false;
    // A negative value with an exponent of two digits has room for six.
    if (value < 0 && (shift > 15 || shift < -3)) return false;
  }
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  std::uint64_t digits = static_cast<std::uint64_t>(whole);
  if (fraction != 0.5) {
    digits += fraction > 0.5 ? 1u : 0u;
  } else {
    const int side = againstHalf(size, shift, scaled, whole + 0.5);
    digits += side > 0 || (side == 0 && digits % 2 == 1) ? 1u : 0u;
  }
  const auto magnitude = static_cast<double>(digits);
  const double read = shift >= 0 ? magnitude / kExactPowers[shift] : magnitude * kExactPowers[-shift];
  written = value < 0 ? -read : read;
  return true;
}

}  // namespace

double endfRealAsWritten(double value) {
  if (value == 0) return 0.0;  // " 0.000000+0", either sign
  double written = 0;
  if (writtenByArithmetic(value, written)) return written;
  char field[kField];
  putEndfReal(field, value);
  return readFieldReal(std::string_view(field, kField)).value;
}

std::string endfIntegerField(std::int64_t value) {
  std::string text = std::to_string(value);
  if (text.size() < kField) text.insert(0, kField - text.size(), ' ');
  return text;
}

std::string lineIdColumns(std::int32_t mat, std::int32_t mf, std::int32_t mt) {
  char text[16];
  std::snprintf(text, sizeof text, "%4d%2d%3d", static_cast<int>(mat), static_cast<int>(mf),
                static_cast<int>(mt));
  return text;
}

namespace {

// `value` right-justified in the 11 columns at `out` (blank); false, and nothing written, when
// it takes more.
bool putIntegerField(char* out, std::int64_t value) {
  char text[24];
  const auto made = std::to_chars(text, text + sizeof text, value);
  const std::size_t length = static_cast<std::size_t>(made.ptr - text);
  if (length > kField) return false;
  std::memcpy(out + (kField - length), text, length);
  return true;
}

}  // namespace

SectionLines::SectionLines(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                           std::vector<std::string>& out)
    : SectionLines(mat, mf, mt) {
  strings_ = &out;
}

SectionLines::SectionLines(std::int32_t mat, std::int32_t mf, std::int32_t mt, EndfLines& out)
    : SectionLines(mat, mf, mt) {
  lines_ = &out;
}

SectionLines::SectionLines(std::int32_t mat, std::int32_t mf, std::int32_t mt)
    : id_(lineIdColumns(mat, mf, mt)),
      endId_(lineIdColumns(mat, mf, 0)),
      kind_(kindOf(LineId{mat, mf, mt, 0})),
      endKind_(kindOf(LineId{mat, mf, 0, 0})) {}

char* SectionLines::newLine(bool sectionEnd) {
  char* line = nullptr;
  if (lines_) {
    line = lines_->add(sectionEnd ? endKind_ : kind_);
  } else {
    std::string& text = strings_->emplace_back();
    text.reserve(EndfLines::kColumns);
    text.assign(EndfLines::kColumns, ' ');
    line = text.data();
  }
  const std::string& id = sectionEnd ? endId_ : id_;
  std::memcpy(line + kCopiedColumns, id.data(),
              std::min(id.size(), EndfLines::kColumns - kCopiedColumns));
  ++count_;
  return line;
}

void SectionLines::record(double c1, double c2, std::int64_t l1, std::int64_t l2, std::int64_t n1,
                          std::int64_t n2) {
  const std::int64_t integers[] = {l1, l2, n1, n2};
  char fields[kCopiedColumns];
  std::memset(fields, ' ', sizeof fields);
  putEndfReal(fields, c1);
  putEndfReal(fields + kField, c2);
  bool fit = true;
  for (std::size_t k = 0; k < 4; ++k)
    fit = fit && putIntegerField(fields + (k + 2) * kField, integers[k]);
  if (fit) {
    std::memcpy(newLine(false), fields, sizeof fields);
    return;
  }
  // An integer wider than its field pushes the ones after it along, cut at column 66.
  columns(endfRealField(c1) + endfRealField(c2) + endfIntegerField(l1) + endfIntegerField(l2) +
          endfIntegerField(n1) + endfIntegerField(n2));
}

void SectionLines::columns(std::string_view text) {
  text = text.substr(0, kCopiedColumns);
  std::memcpy(newLine(false), text.data(), text.size());
}

void SectionLines::tab1(const Tab1Record& table) {
  record(table.c1, table.c2, table.l1, table.l2, static_cast<std::int64_t>(table.ranges.size()),
         static_cast<std::int64_t>(table.x.size()));
  std::string line;
  for (std::size_t k = 0; k < table.ranges.size(); ++k) {
    line += endfIntegerField(table.ranges[k].nbt) + endfIntegerField(table.ranges[k].law);
    if (k % 3 == 2 || k + 1 == table.ranges.size()) columns(std::exchange(line, {}));
  }
  // The points, three a line, written in place.
  for (std::size_t k = 0; k < table.x.size(); k += 3) {
    char* const text = newLine(false);
    for (std::size_t j = 0; j < 3 && k + j < table.x.size(); ++j) {
      putEndfReal(text + 2 * j * kField, table.x[k + j]);
      putEndfReal(text + (2 * j + 1) * kField, table.y[k + j]);
    }
  }
}

void SectionLines::end() { newLine(true); }

}  // namespace xslibgen
