// TAB1 records decoded from literal lines: the control line, the interpolation ranges, the
// points six fields a line, and what does not fit.
#include "endf/Tab1Record.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xslibgen {
namespace {

using Lines = std::vector<std::string>;

// The fields are held by value because the reader that yields them is local to decode and gone by
// the time a test looks at them.
struct Decoded {
  Tab1Reader::Status status;
  std::string error;
  Tab1Record record;
};

Decoded decode(const Lines& lines) {
  Tab1Reader reader;
  // With no lines at all the loop never runs, so this starting value is the status returned; the
  // NoTab1AtAll case depends on it.
  Tab1Reader::Status status = Tab1Reader::Status::NeedsMore;
  for (const std::string& line : lines) {
    status = reader.line(line);
    // Only a failure stops the feeding, so the error kept is that of the first bad line. Complete
    // does not stop it, which lets a surplus line still reach the reader.
    if (status == Tab1Reader::Status::Failed) break;
  }
  // The error is asked for whatever the status, since a record cut short by the end of its lines
  // has a message too.
  return {status, reader.error(), reader.record()};
}

TEST(Tab1Record, ReadsSeveralRangesAndTheRealFormsOfEndf6) {
  // Five points in three ranges; the points run on from one line to the next.
  const Decoded d = decode({
      " 0.000000+0 1.500000+2          0          0          3          5",
      "          1          1          3          2          5          5",
      " 1.000000-5 1.234567+3 1.0E+6    -1.2345-12  2.000000+6           ",
      "2.5000000+67.7000000-1 2.0E7           3.0d0",
  });
  ASSERT_EQ(d.status, Tab1Reader::Status::Complete) << d.error;
  EXPECT_EQ(d.record.c2, 150.0);
  // An assertion rather than an expectation, because the indexing below needs all three ranges to
  // exist.
  ASSERT_EQ(d.record.ranges.size(), 3u);
  EXPECT_EQ(d.record.ranges[1].nbt, 3);
  EXPECT_EQ(d.record.ranges[1].law, 2);
  EXPECT_EQ(d.record.ranges[2].law, 5);
  // Fields are cut by column, not by blanks: 2.5000000+6 and 7.7000000-1 touch and still read as
  // 2.5e6 and 0.77. Exponents come bare, with E or with d, and the blank sixth field of the third
  // line is the 0.0 of the third point.
  EXPECT_EQ(d.record.x, (std::vector<double>{1e-5, 1e6, 2e6, 2.5e6, 2e7}));
  EXPECT_EQ(d.record.y, (std::vector<double>{1234.567, -1.2345e-12, 0.0, 0.77, 3.0}));
}

TEST(Tab1Record, CompletesWithNpAMultipleOfThreeOrNot) {
  // 3 and 6 fill their last line exactly, where an error of one line in deciding completion would
  // show; the others leave it part empty.
  for (int np : {1, 2, 3, 4, 6, 7}) {
    // The control line (NR in columns 45-55, NP in 56-66), one range, then the points.
    const std::string count = std::to_string(np);
    Lines lines = {
        std::string(44, ' ') + "          1" + std::string(11 - count.size(), ' ') + count,
        std::string(11 - count.size(), ' ') + count + "          2"};
    std::string line;
    for (int k = 1; k <= np; ++k) {
      // Each point takes two fields of 11 columns, which holds only while k is one digit: k = 7
      // gives x 7.0 and y 0.7. An NP of 10 or more would shift the columns.
      line += " " + std::to_string(k) + ".000000+0 " + std::to_string(k) + ".000000-1";
      if (k % 3 == 0 || k == np) {
        lines.push_back(line);
        line.clear();
      }
    }
    const Decoded d = decode(lines);
    ASSERT_EQ(d.status, Tab1Reader::Status::Complete) << np << ": " << d.error;
    EXPECT_EQ(d.record.x.size(), static_cast<std::size_t>(np));
    EXPECT_EQ(d.record.y.back(), np / 10.0);
    // This checks the lines built above, not the reader: NP 7 needs (7 + 2) / 3 = 3 point lines,
    // so 5 in all.
    EXPECT_EQ(lines.size(), 2u + static_cast<std::size_t>((np + 2) / 3)) << np;
  }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct FaultCase {
  std::string name;
  Lines lines;
  std::string error;
};

class Tab1Faults : public testing::TestWithParam<FaultCase> {};

TEST_P(Tab1Faults, SayWhatDoesNotFit) {
  const Decoded d = decode(GetParam().lines);
  // Failed is not demanded, because a record whose lines run out can end still waiting: the case
  // without lines ends as NeedsMore.
  EXPECT_NE(d.status, Tab1Reader::Status::Complete);
  EXPECT_EQ(d.error, GetParam().error);
}

// NR 1 and NP 2, with kRange2 the matching range that ends at point 2; cases that share them
// differ from a sound record only in what follows.
const std::string kControl2 = std::string(44, ' ') + "          1          2";
const std::string kRange2 = "          2          2";

// Each message is compared whole, counts included. NP 5 with one line of points gives "3 points
// read", as a line holds three pairs; NR 4 with one line of ranges gives "3 ranges read" likewise.
INSTANTIATE_TEST_SUITE_P(
    Faults, Tab1Faults,
    testing::Values(
        FaultCase{"NpBeyondTheLines",
                  {std::string(44, ' ') + "          1          5", "          5          2",
                   " 1.000000+0 1.000000+0 2.000000+0 2.000000+0 3.000000+0 3.000000+0"},
                  "NP 5 runs beyond the section's lines (3 points read)"},
        FaultCase{"NrBeyondTheLines",
                  {std::string(44, ' ') + "          4          9",
                   "          1          2          2          2          3          2"},
                  "NR 4 runs beyond the section's lines (3 ranges read)"},
        FaultCase{"NoTab1AtAll", {}, "the section ends before its TAB1 record"},
        FaultCase{"EnergiesDecreasing",
                  {kControl2, kRange2, " 2.000000+0 1.000000+0 1.000000+0 1.000000+0"},
                  "the energy of point 2 (1.000000+0) is below that of the point before"},
        FaultCase{"LawOutsideOneToFive",
                  {kControl2, "          2          6"},
                  "interpolation range 1 has INT 6, not 1 to 5"},
        FaultCase{"LawZero",
                  {kControl2, "          2          0"},
                  "interpolation range 1 has INT 0, not 1 to 5"},
        FaultCase{"UnreadableReal",
                  {kControl2, kRange2, " 1.000000+0 1.0000x0+0 2.000000+0 1.000000+0"},
                  "field 2 (point 1) is not an ENDF-6 real: \"1.0000x0+0\""},
        FaultCase{"LastRangeShortOfNp",
                  {kControl2, "          1          2"},
                  "the last interpolation range ends at point 1, not at NP 2"},
        FaultCase{"RangesNotAscending",
                  {std::string(44, ' ') + "          2          3",
                   "          2          2          2          5"},
                  "interpolation range 2 ends at point 2; it must lie after 2 and at most at NP 3"},
        FaultCase{"NoRange",
                  {std::string(44, ' ') + "          0          3"},
                  "NR is 0; a TAB1 record has a range at least"},
        FaultCase{"ControlLineUnreadable",
                  {std::string(44, ' ') + "        1.5          3"},
                  "the control line of the TAB1 record does not hold C1, C2, L1, L2, NR and NP"},
        FaultCase{"ALineAfterTheLastPoint",
                  {kControl2, kRange2, " 1.000000+0 1.000000+0 2.000000+0 1.000000+0", ""},
                  "a line follows the last point of the TAB1 record"}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace xslibgen
