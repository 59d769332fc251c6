// The records a writer lays out: each real in its 11 columns (the fixed form, the exponent form
// and the cases between, with rounding that takes one digit more), and a section's lines the
// same whether kept as strings or laid end to end with their kinds.
#include "endf/EndfRecordWriter.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "io/NumericFieldText.hpp"

namespace xslibgen {
namespace {

TEST(EndfReal, TakesTheMostDigitsItsFieldHolds) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2250.0, " 2250.00000"},
      {-1.23456789, "-1.23456789"},
      {0.1, " 0.10000000"},
      {123456789.4, " 123456789."},
      {9.9999999996, " 10.0000000"},   // rounded up: one decimal fewer
      {-9.9999999996, "-10.0000000"},
      {999999999.6, " 1.000000+9"},    // no room for the point: the exponent form
      {1.234567e-5, " 1.234567-5"},
      {9.9999996e-3, " 1.000000-2"},   // seven digits rounded up to the next power
      {1.5e-10, "1.500000-10"},
      {-1.5e-10, "-1.50000-10"},
      {0.0, " 0.000000+0"},
      {2e-16, "2.000000-16"},
      {3e-300, "3.00000-300"},
  };
  for (const auto& c : cases) EXPECT_EQ(endfRealField(c.value), c.text) << c.value;
}

// What a reader gets back from a field: the value its text reads as, found by arithmetic where
// the form is the usual one, by the text where it is not (a half, a power of ten reached by
// rounding, six digits); over every form and a table of values across the decades.
TEST(EndfReal, AsWrittenIsWhatItsFieldReads) {
  const auto read = [](double value) {
    std::string text = endfRealField(value);
    for (std::size_t k = text.size(); k-- > 1;)
      if ((text[k] == '+' || text[k] == '-') && text[k - 1] != ' ') {
        text.insert(k, "e");
        break;
      }
    return std::strtod(text.c_str(), nullptr);
  };
  std::vector<double> values = {2250.0, 1254161.602, 1254161.6049, 1254161.605, 0.1, 0.09999999996,
                                0.0999999996, 0.0129000004, 9.9999999996, 999999999.6, 1e9, 2.5e9,
                                1.5e-10, -1.5e-10, -1.2345678e-12, 2e-16, 3e-300, -0.5, 1.000000005};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-12.0, 10.5);
  for (int k = 0; k < 20000; ++k) values.push_back(std::pow(10.0, exponent(random)) * (k % 7 ? 1 : -1));
  // The middles of two written values a unit or two apart, near a half of the last digit (as
  // a bisection of written energies takes them), and the halves themselves.
  for (int k = 0; k < 20000; ++k) {
    const double a = endfRealAsWritten(std::pow(10.0, exponent(random)));
    const double b = endfRealAsWritten(a * (1 + (k % 3 + 1) * 1e-9));
    values.push_back((a + b) / 2);
    values.push_back(std::nextafter((a + b) / 2, 0.0));
  }
  for (const double half : {0.25, 1.5, 2.125, 1234567.5, 0.1234567895, 1e-3 * 1.2345675})
    values.push_back(half);
  for (const double value : values) ASSERT_EQ(endfRealAsWritten(value), read(value)) << endfRealField(value);
  EXPECT_EQ(endfRealAsWritten(1254161.602), 1254161.6);
  EXPECT_EQ(endfRealAsWritten(0.0129000004), 0.0129);
}

// Values where the field's rounding is closest to going either way: each form's boundaries
// (0.1, the decades, 1e9, the exponents of one, two and three digits), digits that round up to
// the next power, halves of the last digit and the doubles beside them, exact binary ties,
// the midpoints a bisection takes between written neighbours; both signs.
std::vector<double> roundingEdges(std::uint64_t seed, std::size_t count) {
  std::vector<double> values = {0.0, -0.0, 0.1, 0.09999999995, 0.099999999, 0.0999999996, 1e-10,
                                9.9999999e5, 999999.9995, 999999.99949999, 9.9999999996, 1e9,
                                999999999.5, 999999999.49, 123456789.5, 123456788.5, 1234567500.0,
                                1234568500.0, 0x1p-11, 3 * 0x1p-11, 257.0 / 512, 0.5, 2.5e-7,
                                9.9999995e-3, 9.99999949e-3, 1e-16, 9.9999999e-17, 1e22, 1e23};
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> decade(-17.0, 11.0);
  std::uniform_int_distribution<int> form(0, 5), digits(0, 9), power(-16, 10), ulps(-3, 3);
  std::uniform_int_distribution<std::uint64_t> mantissa(1000000, 999999999);
  const auto beside = [&](double x) {
    for (int k = ulps(random); k != 0; k += k > 0 ? -1 : 1)
      x = std::nextafter(x, k > 0 ? 2 * x + 1 : -1.0);
    return x;
  };
  while (values.size() < count) {
    const double sign = random() % 2 ? -1.0 : 1.0;
    double x = 0;
    switch (form(random)) {
      case 0:  // anywhere over the decades
        x = std::pow(10.0, decade(random));
        break;
      case 1:  // a half of the last digit of seven, eight or nine, and beside it
        x = beside((static_cast<double>(mantissa(random)) + 0.5) * std::pow(10.0, power(random) - 8));
        break;
      case 2:  // just below a power of ten, where the digits round up to it
        x = beside(std::pow(10.0, power(random)) * (1 - 1e-10 * digits(random)));
        break;
      case 3: {  // an exact tie of the last digit: d + 1/2 of it is a double
        const int kind = static_cast<int>(random() % 3);
        if (kind == 0) {  // the fixed form's: an odd number over 2^(decimals + 1)
          const int tens = static_cast<int>(random() % 10) - 1;  // from [0.1, 1) to [1e8, 1e9)
          const int halves = 9 - std::max(tens, 0);
          const double low = std::ldexp(std::pow(10.0, tens), halves);
          const double odd = std::floor(low * (1 + 9 * static_cast<double>(random() % 1000000) / 1e6));
          x = std::ldexp(std::fmod(odd, 2) == 1 ? odd : odd + 1, -halves);
        } else if (kind == 1) {  // seven digits below 0.1: 5^s odd / (2 10^s) = odd / 2^(s + 1)
          const int s = 8 + static_cast<int>(random() % 3);
          const double low = std::ceil(2e6 / std::pow(5.0, s)), high = std::floor(2e7 / std::pow(5.0, s));
          const double odd = low + static_cast<double>(random() % static_cast<std::uint64_t>(high - low));
          x = std::ldexp(std::fmod(odd, 2) == 1 ? odd : odd + 1, -(s + 1));
        } else {  // seven digits from 1e9 up: an integer, or beside one where the digits are far apart
          x = beside((static_cast<double>(mantissa(random) % 9000000 + 1000000) + 0.5) *
                     std::pow(10.0, 3 + static_cast<int>(random() % 14)));
        }
        break;
      }
      case 4: {  // a bisection's midpoint between two written neighbours
        const double a = endfRealAsWritten(std::pow(10.0, decade(random)));
        x = (a + std::nextafter(a, 2 * a) * (1 + 1e-8 * digits(random))) / 2;
        break;
      }
      default:  // few digits, as hand-written energies have
        x = static_cast<double>(mantissa(random) % 100000) * std::pow(10.0, power(random) - 2);
    }
    values.push_back(sign * x);
  }
  return values;
}

// The arithmetic gives, bit for bit, what the field's text reads back as.
TEST(EndfReal, AsWrittenIsItsTextReadBackBitForBit) {
  for (const double value : roundingEdges(45, 1000000)) {
    const std::string field = endfRealField(value);
    const double read = readFieldReal(field).value;
    ASSERT_EQ(std::bit_cast<std::uint64_t>(endfRealAsWritten(value)), std::bit_cast<std::uint64_t>(read))
        << std::hexfloat << value << " '" << field << "'";
  }
}

TEST(SectionLines, TheSameLinesAsStringsOrLaidEndToEnd) {
  Tab1Record table;
  table.c1 = -8.4677e5;
  table.l2 = 2;
  table.ranges = {{2, 1}, {4, 2}, {5, 5}, {7, 2}};
  table.x = {1e-5, 0.0253, 1.0, 850e3, 2e6, 1.5e7, 2e7};
  table.y = {0.0, 3.5, 12.25, 1e-3, -0.5, 2.5e-12, 1.0};
  std::vector<std::string> strings;
  EndfLines laid;
  for (const bool asStrings : {true, false}) {
    SectionLines lines = asStrings ? SectionLines(2631, 3, 51, strings) : SectionLines(2631, 3, 51, laid);
    lines.record(2.6056e4, 55.454, 0, 0, 0, 0);
    lines.tab1(table);
    lines.record(1.0, 2.0, 123456789012LL, 7, 1, 2);  // wider than its field: the rest pushed along
    lines.end();
    EXPECT_EQ(lines.count(), 9U);
  }
  ASSERT_EQ(strings.size(), laid.size());
  for (std::size_t k = 0; k < strings.size(); ++k) {
    EXPECT_EQ(strings[k], laid.line(k)) << k;
    EXPECT_EQ(laid.kind(k), k + 1 == strings.size() ? LineKind::SectionEnd : LineKind::Record) << k;
  }
  EXPECT_EQ(strings[0], " 26056.0000 55.4540000          0          0          0          02631 3 51");
  EXPECT_EQ(strings[1], "-846770.000 0.000000+0          0          2          4          72631 3 51");
  EXPECT_EQ(strings[2], "          2          1          4          2          5          52631 3 51");
  EXPECT_EQ(strings[3], "          7          2                                            2631 3 51");
  EXPECT_EQ(strings[4], " 1.000000-5 0.000000+0 2.530000-2 3.50000000 1.00000000 12.25000002631 3 51");
  EXPECT_EQ(strings[6], " 20000000.0 1.00000000                                            2631 3 51");
  EXPECT_EQ(strings[7], " 1.00000000 2.00000000123456789012          7          1          2631 3 51");
  EXPECT_EQ(strings[8], std::string(66, ' ') + "2631 3  0");
}

}  // namespace
}  // namespace xslibgen
