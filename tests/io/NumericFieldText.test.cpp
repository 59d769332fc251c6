/*
 * Checks how a numeric field of a record becomes a value, in the two steps a reader takes.
 * Gathering strips blanks from a span of columns and moves the column on; parsing then turns the
 * gathered text into an integer, a float or a double, with a status instead of a failure. The
 * faster readers that skip gathering may refuse a field, but what they accept must equal the
 * general result. Tables cover the accepted forms and the failures, and seeded random fields cover
 * the doubles.
 */
#include "io/NumericFieldText.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace xslibgen {
namespace {

// --- gathering the text of a field ---

TEST(NumericFieldGathering, DropsBlanksAndTabsAndStopsAtACommaOrTheRecordEnd) {
  // The column is both input and output: the call starts there and leaves it where the next field
  // begins.
  std::size_t column = 0;
  EXPECT_EQ(gatherNumericField("1 2\t3      ", column, 11), "123");
  EXPECT_EQ(column, 11u);

  column = 0;
  // The record is 66 characters long. The first read stops at the comma in column 2 and leaves
  // column 3, so the second covers columns 3 to 13 and leaves 14: a comma shifts the fields after
  // it.
  const std::string record = "12,34" + std::string(61, ' ');
  EXPECT_EQ(gatherNumericField(record, column, 11), "12");
  EXPECT_EQ(column, 3u) << "the comma is consumed";
  EXPECT_EQ(gatherNumericField(record, column, 11), "34");
  EXPECT_EQ(column, 14u);

  column = 2;
  EXPECT_EQ(gatherNumericField("  -5", column, 11), "-5");
  EXPECT_EQ(column, 4u) << "the record end is not consumed";

  // The width caps the field: the digits 2345 after the eleventh column are left for a later read.
  column = 0;
  EXPECT_EQ(gatherNumericField("123456789012345", column, 11), "12345678901");
}

// --- integers ---

struct IntegerCase {
  std::string text;
  std::int32_t value;
  FieldStatus status;
};

class IntegerText : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerText, Converts) {
  const IntegerField field = parseIntegerText(GetParam().text);
  EXPECT_EQ(field.status, GetParam().status) << GetParam().text;
  // The value is compared for valid fields only, so the zeros in the failing rows are fillers and
  // promise nothing about what a failed parse leaves in the value.
  if (GetParam().status == FieldStatus::Valid) {
    EXPECT_EQ(field.value, GetParam().value);
  }
}

// Empty text and a lone sign read as zero, which is how a blank field gets its value. The accepted
// range is symmetric: -2147483648 would fit 32 bits but counts as overflow, like 2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerText,
    testing::Values(IntegerCase{"7", 7, FieldStatus::Valid},
                    IntegerCase{"-3", -3, FieldStatus::Valid},
                    IntegerCase{"+42", 42, FieldStatus::Valid},
                    IntegerCase{"", 0, FieldStatus::Valid}, IntegerCase{"-", 0, FieldStatus::Valid},
                    IntegerCase{"+", 0, FieldStatus::Valid},
                    IntegerCase{"0007", 7, FieldStatus::Valid},
                    IntegerCase{"2147483647", 2147483647, FieldStatus::Valid},
                    IntegerCase{"-2147483647", -2147483647, FieldStatus::Valid},
                    IntegerCase{"2147483648", 0, FieldStatus::IntegerOverflow},
                    IntegerCase{"-2147483648", 0, FieldStatus::IntegerOverflow},
                    IntegerCase{"99999999999", 0, FieldStatus::IntegerOverflow},
                    IntegerCase{"12.0", 0, FieldStatus::InvalidInteger},
                    IntegerCase{"1-2", 0, FieldStatus::InvalidInteger},
                    IntegerCase{"+-1", 0, FieldStatus::InvalidInteger},
                    IntegerCase{"1E2", 0, FieldStatus::InvalidInteger},
                    IntegerCase{"x", 0, FieldStatus::InvalidInteger}));

// --- reals ---

struct RealCase {
  std::string text;
  float value;
  FieldStatus status;
};

class RealText : public testing::TestWithParam<RealCase> {};

TEST_P(RealText, ConvertsToSinglePrecision) {
  const RealField field = parseRealText(GetParam().text, 0);
  EXPECT_EQ(field.status, GetParam().status) << GetParam().text;
  if (GetParam().status == FieldStatus::Valid) {
    // The comparison is exact, without tolerance: the result must be the same float the compiler
    // makes of the literal.
    EXPECT_EQ(field.value, GetParam().value) << GetParam().text;
  }
}

// A sign after the mantissa starts an exponent even without a letter, so -1.5-1 is -1.5 times
// 10^-1, or -0.15. The ends differ: 1.0E-50 is too small for a float and is a valid zero, while a
// huge positive exponent is an overflow, even one too long for a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(EndfAndFortranForms, RealText,
                         testing::Values(RealCase{"3.006000+3", 3006.0f, FieldStatus::Valid},
                                         RealCase{"9.223500+4", 92235.0f, FieldStatus::Valid},
                                         RealCase{"3.006000E+3", 3006.0f, FieldStatus::Valid},
                                         RealCase{"3.006000D+3", 3006.0f, FieldStatus::Valid},
                                         RealCase{"3.006000e3", 3006.0f, FieldStatus::Valid},
                                         RealCase{"3.006000d-0", 3.006f, FieldStatus::Valid},
                                         RealCase{"3006.", 3006.0f, FieldStatus::Valid},
                                         RealCase{"3006", 3006.0f, FieldStatus::Valid},
                                         RealCase{".5", 0.5f, FieldStatus::Valid},
                                         RealCase{"-1.5-1", -0.15f, FieldStatus::Valid},
                                         RealCase{"+2.5+0", 2.5f, FieldStatus::Valid},
                                         RealCase{"26054.5", 26054.5f, FieldStatus::Valid},
                                         RealCase{"0.000123", 0.000123f, FieldStatus::Valid},
                                         RealCase{"1.0E-50", 0.0f, FieldStatus::Valid},
                                         RealCase{"1.0E+999999999999", 0.0f,
                                                  FieldStatus::RealOverflow}));

// A mantissa without digits counts as zero, whatever exponent follows: E5 is valid. A bare E is
// not, as the failures below show, because its exponent has no digits.
INSTANTIATE_TEST_SUITE_P(Zeros, RealText,
                         testing::Values(RealCase{"", 0.0f, FieldStatus::Valid},
                                         RealCase{"+", 0.0f, FieldStatus::Valid},
                                         RealCase{"-", 0.0f, FieldStatus::Valid},
                                         RealCase{".", 0.0f, FieldStatus::Valid},
                                         RealCase{"E5", 0.0f, FieldStatus::Valid},
                                         RealCase{"-E5", 0.0f, FieldStatus::Valid},
                                         RealCase{"0.0", 0.0f, FieldStatus::Valid}));

// The second decimal point decides between two statuses: with a digit before it, as in 1..2 or
// 1.2.3, the real is invalid; with none, as in ..5, it is indefinite. An exponent sign or letter
// must be followed by digits.
INSTANTIATE_TEST_SUITE_P(Failures, RealText,
                         testing::Values(RealCase{"1.5E", 0, FieldStatus::InvalidReal},
                                         RealCase{"1.5+", 0, FieldStatus::InvalidReal},
                                         RealCase{"1.5E+", 0, FieldStatus::InvalidReal},
                                         RealCase{"1.5+-3", 0, FieldStatus::InvalidReal},
                                         RealCase{"1.2.3", 0, FieldStatus::InvalidReal},
                                         RealCase{"1..2", 0, FieldStatus::InvalidReal},
                                         RealCase{"1.0E5.", 0, FieldStatus::InvalidReal},
                                         RealCase{"E", 0, FieldStatus::InvalidReal},
                                         RealCase{"1x", 0, FieldStatus::InvalidReal},
                                         RealCase{"..5", 0, FieldStatus::RealIndefinite},
                                         RealCase{"-..5", 0, FieldStatus::RealIndefinite},
                                         RealCase{"..", 0, FieldStatus::RealIndefinite},
                                         RealCase{"3.4028236+38", 0, FieldStatus::RealOverflow},
                                         RealCase{"-1.0E39", 0, FieldStatus::RealOverflow}));

TEST(RealText, ReachesTheLargestSinglePrecisionValueButNotBeyond) {
  EXPECT_EQ(parseRealText("3.4028234663852886E38", 0).value, std::numeric_limits<float>::max());
  EXPECT_EQ(parseRealText("3.40282347E38", 0).status, FieldStatus::RealOverflow)
      << "above the largest value, even though single precision would round it down";
}

TEST(RealText, CountsOnlyEighteenSignificantDigits) {
  // The 19th digit onward changes nothing, but still places the decimal point.
  EXPECT_EQ(parseRealText("1000000000000000009", 0).value,
            parseRealText("1000000000000000000", 0).value);
  // The 19th digit, 9, is dropped but still counts as a place, so the value is the first 18 digits
  // times ten.
  EXPECT_EQ(parseRealText("1234567890123456789", 0).value, 1.23456789012345678e18f);
  // One zero before the point and twenty after it precede the 12. If they used up the 18 digits,
  // the result would be zero.
  EXPECT_EQ(parseRealText("0.0000000000000000000012", 0).value, 1.2e-21f)
      << "leading zeros are not significant";
}

TEST(RealText, RoundsToSinglePrecisionSoCloseValuesMeet) {
  // Floats near 26054 lie about 0.002 apart, so an excess of 0.0001 vanishes and one of 0.5 stays.
  EXPECT_EQ(parseRealText("26054.0001", 0).value, 26054.0f);
  EXPECT_NE(parseRealText("26054.5", 0).value, 26054.0f);
  EXPECT_EQ(parseRealText("2.6054000000001+4", 0).value, 26054.0f);
}

TEST(RealText, PlacesDecimalsInAMantissaWithoutAPoint) {
  // The second argument is the number of decimals implied when the text has no point: 3006 with 2
  // gives 30.06. A written point overrides it.
  EXPECT_EQ(parseRealText("3006", 2).value, 30.06f);
  EXPECT_EQ(parseRealText("3006.", 2).value, 3006.0f);
}

TEST(DoubleText, IsTheNearestDoubleOnTheShortPathAndOffIt) {
  // Digits and exponents on either side of the limits of the exact short path (15 digits,
  // 10^22), against the standard library's correctly rounded reading of the same number.
  std::mt19937_64 random(20261230);
  for (int k = 0; k < 200000; ++k) {
    // At most 18 digits, so the limit on significant digits never drops one and the standard
    // reading sees the same number.
    const std::size_t digits = 1 + random() % 18;
    std::string mantissa;
    for (std::size_t d = 0; d < digits; ++d) mantissa += static_cast<char>('0' + random() % 10);
    // The point may fall before the first digit or after the last one, so forms such as .5 and 5.
    // are covered too.
    const std::size_t point = random() % (digits + 1);
    const int exponent = static_cast<int>(random() % 61) - 30;
    const std::string text = mantissa.substr(0, point) + "." + mantissa.substr(point) +
                             (exponent < 0 ? "-" : "+") + std::to_string(std::abs(exponent));
    // The same number with an explicit e, since from_chars does not know an exponent that has only
    // a sign.
    const std::string standard =
        mantissa.substr(0, point) + "." + mantissa.substr(point) + "e" + std::to_string(exponent);
    double expected = 0;
    std::from_chars(standard.data(), standard.data() + standard.size(), expected);
    const DoubleField field = parseDoubleText(text, 0);
    ASSERT_EQ(field.status, FieldStatus::Valid) << text;
    ASSERT_EQ(field.value, expected) << text;
  }
}

TEST(DoubleText, ReadInPlaceAgreesWithTheGeneralReading) {
  // Fields of 11 characters drawn from what reals are made of: where the in-place reading
  // takes one, it gives what gathering and the general reading give; and it takes the usual
  // forms.
  std::mt19937_64 random(1994);
  // The blank stands twice in the alphabet, to make it more frequent than the other characters.
  const std::string alphabet = "0123456789.+-  E";
  int taken = 0;
  for (int k = 0; k < 300000; ++k) {
    std::string field(11, ' ');
    const std::size_t start = random() % 6;
    for (std::size_t c = start; c < field.size(); ++c)
      field[c] = alphabet[random() % alphabet.size()];
    double value = 0;
    // Refusing a field is allowed here; only an accepted one has to agree with the general
    // reading.
    if (!readPlainReal(field, value)) continue;
    ++taken;
    std::size_t column = 0;
    const DoubleField general = parseDoubleText(gatherNumericField(field, column, 11), 0);
    ASSERT_EQ(general.status, FieldStatus::Valid) << field;
    ASSERT_EQ(value, general.value) << field;
    // Negative zero equals zero under ==, so the sign is compared on its own.
    ASSERT_EQ(std::signbit(value), std::signbit(general.value)) << field;
  }
  // Without this, a reader that refused nearly everything would pass the loop unnoticed.
  EXPECT_GT(taken, 100);
  for (const char* usual :
       {" 1.234567+5", "-2.000000-7", " 0.000000+0", "1.23456E+05", "   3.5D-2"}) {
    double value = 0;
    EXPECT_TRUE(readPlainReal(usual, value)) << usual;
  }
  // The two usual layouts, every digit: read at fixed columns, to the nearest double.
  for (int k = 0; k < 100000; ++k) {
    std::string digits;
    for (int d = 0; d < 7; ++d) digits += static_cast<char>('0' + random() % 10);
    // Both layouts fill 11 columns: sign, digit, point, then six decimals with a one-digit
    // exponent, or five decimals with a two-digit one. In the wide one an exponent of 7 is written
    // as 07.
    const bool wide = k % 2 == 1;  // a two-digit exponent, six digits
    const char sign = " -+"[random() % 3], exponentSign = "+-"[random() % 2];
    const std::string exponent = std::to_string(wide ? random() % 30 : random() % 10);
    std::string field = std::string(1, sign) + digits[0] + "." + digits.substr(1, wide ? 5 : 6) +
                        exponentSign + (wide && exponent.size() == 1 ? "0" : "") + exponent;
    double value = 0;
    // A refusal is accepted only for exponents above 16, which the wide layout can draw up to 29;
    // those fields are then skipped, even if they were read.
    ASSERT_TRUE(readUsualReal(field, value) || std::abs(std::stoi(exponent)) > 16) << field;
    if (std::abs(std::stoi(exponent)) > 16) continue;
    // Only a minus is carried over: from_chars accepts neither a leading plus nor a leading blank.
    const std::string standard = (sign == '-' ? "-" : "") + digits.substr(0, 1) + "." +
                                 digits.substr(1, wide ? 5 : 6) + "e" + exponentSign + exponent;
    double expected = 0;
    std::from_chars(standard.data(), standard.data() + standard.size(), expected);
    ASSERT_EQ(value, expected) << field;
  }
  double value = 0;
  EXPECT_FALSE(readUsualReal(" 1.23:567+5", value)) << "':' is no digit";
  // Any column of either layout that is not what the layout has there.
  for (const std::string& usual : {std::string(" 1.234567+5"), std::string(" 1.23456+12")})
    for (std::size_t column = 0; column < usual.size(); ++column)
      for (const char other : {'/', ':', ' ', '\xb9', 'E'}) {
        std::string field = usual;
        // Leaves out replacements that change nothing.
        if (field[column] == other || (column == 0 && other == ' ')) continue;
        field[column] = other;
        double read = 0;
        // A changed field may still be read, provided the general reading finds it valid and gives
        // the same value.
        if (readUsualReal(field, read)) {
          const DoubleField general = parseDoubleText(field, 0);
          ASSERT_EQ(general.status, FieldStatus::Valid) << field;
          EXPECT_EQ(read, general.value) << field;
        }
      }
  EXPECT_FALSE(readPlainReal("           ", value)) << "a blank field is the general reading's";
  EXPECT_FALSE(readPlainReal(" 1.0 2     ", value)) << "blanks inside are dropped there";
}

}  // namespace
}  // namespace xslibgen
