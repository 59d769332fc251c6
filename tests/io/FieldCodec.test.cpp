/*
 * Pins how values are laid into fixed-width fields, integers through a table of value, width and
 * expected field, texts through direct calls. Both put spare blanks on the left. They part where a
 * value is too long: an integer gives way to asterisks over the whole width, while a text keeps
 * its first characters.
 */
#include "io/FieldCodec.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace xslibgen {
namespace {

struct IntegerCase {
  std::int32_t value;
  int width;
  std::string field;
};

class IntegerFieldWriting : public testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerFieldWriting, RightJustifiesOrFillsWithAsterisks) {
  EXPECT_EQ(FieldCodec::formatInteger(GetParam().value, GetParam().width), GetParam().field);
}

// The sign takes a column: -12 in width 2 needs three characters and becomes two asterisks, and
// the smallest 32-bit value fills 11 columns but overflows 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerFieldWriting,
    testing::Values(IntegerCase{0, 4, "   0"}, IntegerCase{-1, 2, "-1"}, IntegerCase{-12, 2, "**"},
                    IntegerCase{100000, 5, "*****"}, IntegerCase{99999, 5, "99999"},
                    IntegerCase{std::numeric_limits<std::int32_t>::min(), 11, "-2147483648"},
                    IntegerCase{std::numeric_limits<std::int32_t>::max(), 11, " 2147483647"},
                    IntegerCase{std::numeric_limits<std::int32_t>::min(), 10, "**********"},
                    IntegerCase{325, 70, std::string(67, ' ') + "325"},
                    IntegerCase{16, 11, "         16"}, IntegerCase{7, 1, "7"},
                    IntegerCase{1000000, 6, "******"}));

TEST(TextFieldWriting, KeepsAFullValueAndPadsAShortOneOnTheLeft) {
  const std::string line66 = "A" + std::string(64, ' ') + "Z";
  EXPECT_EQ(FieldCodec::formatText(line66, 66), line66);
  const std::string trailingBlanks = "TEXT" + std::string(62, ' ');
  EXPECT_EQ(FieldCodec::formatText(trailingBlanks, 66), trailingBlanks);
  EXPECT_EQ(FieldCodec::formatText("AB", 5), "   AB");
  EXPECT_EQ(FieldCodec::formatText("ABCDEFG", 3), "ABC");
}

}  // namespace
}  // namespace xslibgen
