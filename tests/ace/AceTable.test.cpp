// The type 1 text of a table as the processing code writes it, and the reader of such text.
#include "ace/AceTable.hpp"

#include <gtest/gtest.h>

#include <cstdio>

namespace xslibgen::ace {
namespace {

// The smallest table that still exercises each part of the text, shared by the tests below. NXS(1)
// has to equal the number of XSS words, and `integral` holds one flag for each of them; a test
// that changes `xss` must change both with it.
AceTable smallTable() {
  AceTable t;
  t.zaid = "92235.80c";
  t.awr = 233.0248;
  t.kT = kTOf(293.6);
  t.date = "01/02/27";
  t.comment = "U-235 at 293.6 K";
  t.matLabel = "mat9228";
  t.xss = {1e-11, 20.0, 3, 12.5, -0.25};
  // The third word, 3, is flagged, so it is written as a bare integer right-aligned in 20 columns,
  // where the others take the E form.
  t.integral = {false, false, true, false, false};
  t.nxs[0] = 5;
  t.nxs[1] = 92235;
  t.jxs[0] = 1;
  // The arrays count from 0 and the format from 1: this is JXS(22), the sixth field of the third
  // JXS line, and it points at the last XSS word.
  t.jxs[21] = 5;
  return t;
}

TEST(AceTableText, WritesTheHeaderCountsAndWordsInTheirColumns) {
  const std::string text = typeOneText(smallTable());
  const std::string expected =
      " 92235.80c  233.024800  2.5300E-08   01/02/27\n"
      "U-235 at 293.6 K                                                         mat9228\n"
      "      0         0.      0         0.      0         0.      0         0.\n"
      "      0         0.      0         0.      0         0.      0         0.\n"
      "      0         0.      0         0.      0         0.      0         0.\n"
      "      0         0.      0         0.      0         0.      0         0.\n"
      "        5    92235        0        0        0        0        0        0\n"
      "        0        0        0        0        0        0        0        0\n"
      "        1        0        0        0        0        0        0        0\n"
      "        0        0        0        0        0        0        0        0\n"
      "        0        0        0        0        0        5        0        0\n"
      "        0        0        0        0        0        0        0        0\n"
      "   1.00000000000E-11   2.00000000000E+01                   3   1.25000000000E+01\n"
      "  -2.50000000000E-01\n";
  EXPECT_EQ(text, expected);
}

// The words that are hard to format: both zeros, a subnormal, three-digit exponents and values at
// a rounding boundary. 123456789012.5 lies exactly half way between two 12-digit results, so its
// last digit shows the rounding rule.
TEST(AceTableText, WordsAsPrintfWritesThem) {
  AceTable t = smallTable();
  t.xss = {0.0, -0.0, 1e-300, 5e-324, 1e100, -9.999999999995e99, 1.000000000005, 2.5e-12,
           123456789012.5, 6.02214076e23, -1.0 / 3.0, 20.0};
  // With no flag set, even 20.0 must take the E form that the printf pattern gives.
  t.integral.assign(t.xss.size(), false);
  t.nxs[0] = static_cast<std::int32_t>(t.xss.size());
  const std::string text = typeOneText(t);
  std::string expected;
  for (std::size_t k = 0; k < t.xss.size(); ++k) {
    char word[32];
    std::snprintf(word, sizeof word, "%20.11E", t.xss[k]);
    expected += word;
    // Four words fill a line; the twelve values end on a full one, so no closing newline has to be
    // added after the loop.
    if (k % 4 == 3) expected += '\n';
  }
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

TEST(AceTableText, ReadsBackWhatItWrites) {
  const AceTable written = smallTable();
  const AceReading read = readTypeOne(typeOneText(written));
  ASSERT_TRUE(read.table) << read.error;
  const AceTable& t = *read.table;
  EXPECT_EQ(t.zaid, "92235.80c");
  EXPECT_DOUBLE_EQ(t.awr, 233.0248);
  // The header keeps five significant digits of kT, so the value read is the rounded one, not what
  // `kTOf` returned.
  EXPECT_DOUBLE_EQ(t.kT, 2.5300e-8);
  EXPECT_EQ(t.date, "01/02/27");
  EXPECT_EQ(t.comment, "U-235 at 293.6 K");
  EXPECT_EQ(t.matLabel, "mat9228");
  EXPECT_EQ(t.nxs, written.nxs);
  EXPECT_EQ(t.jxs, written.jxs);
  EXPECT_EQ(t.xss, written.xss);
  EXPECT_EQ(t.integral, written.integral);
  // Twelve header lines, then five words at four a line make two more.
  EXPECT_EQ(read.lines, 14u);
}

TEST(AceTableText, ReadsFortranExponentsAndCrLf) {
  std::string text = typeOneText(smallTable());
  const std::string word = "  -2.50000000000E-01";
  // Fortran may drop the E of an exponent: -2.50000000000-1 stands for -2.5 times 10 to the -1, or
  // -0.25.
  text.replace(text.find(word), word.size(), "     -2.50000000000-1");
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const AceReading read = readTypeOne(crlf);
  ASSERT_TRUE(read.table) << read.error;
  EXPECT_DOUBLE_EQ(read.table->xss.back(), -0.25);
}

TEST(AceTableText, RefusesTextThatIsNoTable) {
  const std::string good = typeOneText(smallTable());
  // Swaps the first occurrence of `what` in a copy of the good text. `what` must occur there, as
  // `replace` throws when `find` gives npos.
  const auto without = [&](const std::string& what, const std::string& with) {
    std::string text = good;
    text.replace(text.find(what), what.size(), with);
    return text;
  };
  const struct {
    std::string text, error;
  } cases[] = {
      {"", "line 0: the table is empty"},
      {good.substr(0, good.size() - 21), "line 13: XSS ends after 4 of its 5 words"},
      {good + "   1.0\n", ""},  // what follows the table is not the table's
      {without("        5    92235", "        6    92235"), "line 14: XSS ends after 5 of its 6 words"},
      {without("        5    92235", "       -1    92235"), "line 12: NXS(1), the length of XSS, is -1"},
      {without("   2.00000000000E+01", "   2.0000000000xE+01"), "line 13: '2.0000000000xE+01' in XSS is no number"},
      {without("        1        0", "        7        0"), "line 9: JXS(1) 7 lies outside XSS"},
      {without("      0         0.      0", "      x         0.      0"), "line 3: a field of IZ, AW, NXS or JXS is no number"},
      {" 92235.80c\n", "line 1: the first line is not ZAID AWR kT [DATE]"},
      {"2.0.1 92235.800nc ENDF/B\n233.0 2.53e-8 2027-01-02 x\n", "line 2: the 2.0 header's comment count is unreadable"},
  };
  for (const auto& c : cases) {
    const AceReading read = readTypeOne(c.text);
    EXPECT_EQ(read.error, c.error) << c.text.substr(0, 60);
    EXPECT_EQ(read.table.has_value(), c.error.empty());
  }
}

TEST(AceTableText, DirectoryLineNamesTheFileLengthAndProbabilityTables) {
  AceTable t = smallTable();
  EXPECT_EQ(xsdirLine(t, "92235.80c.ace"),
            "92235.80c 233.024800 92235.80c.ace 0 1 1 5 0 0 2.5300E-08");
  // JXS(23) above 0 marks probability tables and adds `ptable` to the line; it was 0 in the check
  // before.
  t.jxs[22] = 3;
  EXPECT_EQ(xsdirLine(t, "u235"), "92235.80c 233.024800 u235 0 1 1 5 0 0 2.5300E-08 ptable");
}

}  // namespace
}  // namespace xslibgen::ace
