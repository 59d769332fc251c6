// The in-place readings of a record's usual fields against the general reading: a field they
// take must read as the general reading reads it, and a line judged at once must be judged as
// its fields are one by one.
#include "endf/UsualFields.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "io/NumericFieldText.hpp"

namespace xslibgen {
namespace {

IntegerField generalInteger(const std::string& field) {
  std::size_t column = 0;
  return parseIntegerText(gatherNumericField(field, column, 11));
}

TEST(UsualIntegerTest, TakesBlanksThenDigitsAndLeavesTheRestToTheGeneralReading) {
  struct Case {
    const char* field;
    bool taken;
    std::int32_t value;
  };
  for (const Case& c : {Case{"          0", true, 0}, Case{"           ", true, 0},
                        Case{"   12345678", true, 12345678}, Case{"        451", true, 451},
                        Case{"   00000042", true, 42}, Case{"         -1", false, 0},
                        Case{"  123456789", false, 0}, Case{"       1 2 ", false, 0},
                        Case{"        45 ", false, 0}, Case{"       +451", false, 0},
                        Case{"\t       451", false, 0}, Case{"        4:1", false, 0},
                        Case{"        4\xb9" "1", false, 0}}) {
    std::int32_t value = -7;
    ASSERT_EQ(readUsualInteger(c.field, value), c.taken) << '"' << c.field << '"';
    if (c.taken) {
      EXPECT_EQ(value, c.value) << c.field;
    }
  }
  // Random fields of blanks, digits and the characters around them.
  std::mt19937 random(46);
  const std::string alphabet = "     0123456789-+/:\t";
  int taken = 0;
  for (int k = 0; k < 200000; ++k) {
    std::string field(11, ' ');
    const int digits = static_cast<int>(random() % 10);
    for (int d = 11 - digits; d < 11; ++d) field[static_cast<std::size_t>(d)] = static_cast<char>('0' + random() % 10);
    if (k % 2 == 1) field[random() % 11] = alphabet[random() % alphabet.size()];
    std::int32_t value = 0;
    if (!readUsualInteger(field, value)) continue;
    ++taken;
    const IntegerField general = generalInteger(field);
    ASSERT_EQ(general.status, FieldStatus::Valid) << '"' << field << '"';
    ASSERT_EQ(value, general.value) << '"' << field << '"';
  }
  EXPECT_GT(taken, 50000);
}

TEST(UsualLineTest, SixFieldsJudgedAtOnceAsEachIsAlone) {
  const std::string fields[] = {" 1.234567+5", "-2.000000-7", " 1.23456+12", "+9.99999-10", " 0.000000+0"};
  std::mt19937 random(2027);
  int usual = 0;
  for (int k = 0; k < 100000; ++k) {
    std::string line;
    for (int f = 0; f < 6; ++f) line += fields[random() % 5];
    line += "9228 3  1   12";
    // Any one column made what the layouts do not have there, or another layout's character.
    if (k % 4 != 0) line[random() % 66] = "/: E.+-0\xb9"[random() % 9];
    bool each = true;
    for (int f = 0; f < 6; ++f) each &= isUsualReal(std::string_view(line).substr(static_cast<std::size_t>(11 * f), 11));
    ASSERT_EQ(sixUsualReals(line.data()), each) << line;
    ASSERT_EQ(usualFields(line, 6), each) << line;
    usual += each;
  }
  EXPECT_GT(usual, 25000);
}

}  // namespace
}  // namespace xslibgen
