/*
 * Checks how a cursor walks a record of fixed columns. A read moves it on by the field's width, or
 * just past a comma that ends the field early, so what one read returns depends on the reads and
 * skips before it. Fields without a valid number end the process, so those cases run in a child
 * process and the report is matched against its standard error.
 */
#include "records/FieldCursor.hpp"

#include <gtest/gtest.h>

namespace xslibgen {
namespace {

// 44 blanks stand for the first four 11-column fields, so two 11-column arguments make a record of
// 66.
std::string controlRecord(const std::string& field5, const std::string& field6) {
  return std::string(44, ' ') + field5 + field6;
}

TEST(FieldCursor, ReadsTheCountsOfAControlRecordAfterASkip) {
  const std::string record = controlRecord("          7", "         -3");
  FieldCursor cursor(record);
  cursor.skip(44);
  EXPECT_EQ(cursor.readInteger(11), 7);
  EXPECT_EQ(cursor.readInteger(11), -3);
  EXPECT_EQ(cursor.column(), 66u);
}

// Blanks inside a number drop out instead of counting as zeros: "1 2" is 12, not 102.
TEST(FieldCursor, ReadsBlankAndSpacedIntegers) {
  const std::string record = controlRecord(std::string(11, ' '), "  1 2      ");
  FieldCursor cursor(record);
  cursor.skip(44);
  EXPECT_EQ(cursor.readInteger(11), 0);
  EXPECT_EQ(cursor.readInteger(11), 12);
}

// The comma ends the first field after two digits, so the cursor stands at 3 instead of 11.
TEST(FieldCursor, StartsTheNextFieldAfterAComma) {
  const std::string record = "12,34" + std::string(61, ' ');
  FieldCursor cursor(record);
  EXPECT_EQ(cursor.readInteger(11), 12);
  EXPECT_EQ(cursor.column(), 3u);
  EXPECT_EQ(cursor.readInteger(11), 34);
}

TEST(FieldCursor, ReadsRealsWithInnerBlanksAndAllBlankFieldsAsZero) {
  EXPECT_EQ(FieldCursor(" 3.006000+3").readReal(11, 0), 3006.0f);
  EXPECT_EQ(FieldCursor("3.0 06000+3").readReal(11, 0), 3006.0f);
  EXPECT_EQ(FieldCursor(std::string(11, ' ')).readReal(11, 0), 0.0f);
}

// The tab counts as one column, and text past the end is filled up with blanks.
TEST(FieldCursor, SkipAndTextStopAtTheRecordEnd) {
  FieldCursor cursor("ABC\tDEF");
  cursor.skip(2);
  EXPECT_EQ(cursor.readText(4), "C\tDE");
  EXPECT_EQ(cursor.readText(4), "F   ");
  cursor.skip(100);
  EXPECT_EQ(cursor.column(), 7u);
  EXPECT_EQ(cursor.readInteger(11), 0) << "reading beyond the end yields blanks";
}

// A field that holds no valid number ends the run with the report, naming the text piece.
struct FailingField {
  std::string record;
  bool real;
  // A regular expression, hence the escaped parentheses.
  std::string report;
};

class FieldFailure : public testing::TestWithParam<FailingField> {};

TEST_P(FieldFailure, EndsTheRunWithTheReport) {
  const FailingField& c = GetParam();
  EXPECT_EXIT(
      {
        FieldCursor cursor(c.record);
        if (c.real)
          cursor.readReal(11, 0);
        else
          cursor.readInteger(11);
      },
      testing::ExitedWithCode(1), c.report);
}

// 99999999999 fits the eleven columns but not 32 bits; 9.9E+99 would fit a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Reports, FieldFailure,
    testing::Values(
        FailingField{"12.0", false,
                     "run-time error F6101: READ\\(internal\\)\r\n- invalid INTEGER\r\n"},
        FailingField{"99999999999", false,
                     "F6100: READ\\(internal\\)\r\n- INTEGER overflow on input"},
        FailingField{" 1.5E", true, "F6103: READ\\(internal\\)\r\n- invalid REAL"},
        FailingField{" 1.5+", true, "F6103: READ\\(internal\\)\r\n- invalid REAL"},
        FailingField{" 9.9E+99", true, "F6104: READ\\(internal\\)\r\n- REAL math overflow"},
        FailingField{"..1", true,
                     "F6102: READ\\(internal\\)\r\n- REAL indefinite \\( uninitialized or previous "
                     "error \\)"}));

TEST(FieldFailure, NamesTheFileARecordCameFrom) {
  EXPECT_EXIT(FieldCursor("x", "A:XSLIBGEN.INP").readInteger(11), testing::ExitedWithCode(1),
              "^\r\nrun-time error F6101: READ\\(A:XSLIBGEN.INP\\)\r\n- invalid INTEGER\r\n$");
}

}  // namespace
}  // namespace xslibgen
