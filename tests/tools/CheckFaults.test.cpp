// xslibgen-check against one random fault at a time, anywhere in the library of the bundled
// sample or in its directory file: exactly one report, at the fault's own line. Seeded; the
// seed and the fault are printed on failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "io/RecordReader.hpp"
#include "support/LibraryReading.hpp"
#include "support/SampleLibrary.hpp"
#include "support/TempDir.hpp"
#include "validation/DirectoryFollower.hpp"
#include "validation/LibraryCheck.hpp"
#include "validation/ProblemLog.hpp"

namespace xslibgen::test {
namespace {

using Lines = std::vector<std::string>;

// The test walks these values by number from 0 up to DirectoryDigitChanged, so that one has to
// stay last: an enumerator placed after it would never be tried. The first eight damage the
// library, the last three its directory file.
enum class Fault {
  LineDeleted,
  LineRepeated,
  EmptyLineInserted,
  LinesSwapped,
  TagCharacterChanged,
  LfLineEnd,
  ColumnAdded,
  ColumnLost,
  DirectoryLineDeleted,
  DirectoryLineRepeated,
  DirectoryDigitChanged,
};

// The switch has no default, so a compiler that checks enum switches can point out a kind without
// a name. The "?" is reached only by a value outside the enumerators.
const char* nameOf(Fault fault) {
  switch (fault) {
    case Fault::LineDeleted: return "line deleted";
    case Fault::LineRepeated: return "line repeated";
    case Fault::EmptyLineInserted: return "empty line inserted";
    case Fault::LinesSwapped: return "lines swapped";
    case Fault::TagCharacterChanged: return "character of columns 67-80 changed";
    case Fault::LfLineEnd: return "LF line end";
    case Fault::ColumnAdded: return "column added";
    case Fault::ColumnLost: return "column lost";
    case Fault::DirectoryLineDeleted: return "directory line deleted";
    case Fault::DirectoryLineRepeated: return "directory line repeated";
    case Fault::DirectoryDigitChanged: return "directory digit changed";
  }
  return "?";
}

struct Damaged {
  std::string library, directory;
  std::string file;   // "lib" or "dir"
  // Counted from 1 in the damaged file, not in the sample: a line inserted after line n is
  // expected at n + 1.
  std::int64_t line;  // where the one report belongs
};

// lfLine counts from 1, and the default 0 matches no line because k + 1 starts at 1. With lfLine
// 3, the line at index 2 ends in LF and the others in CR LF.
std::string joined(const Lines& lines, std::size_t lfLine = 0) {
  std::string bytes;
  for (std::size_t k = 0; k < lines.size(); ++k)
    bytes += lines[k] + (k + 1 == lfLine ? "\n" : "\r\n");
  return bytes;
}

class CheckFaults : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    library_ = sampleLibraryLines().library;
    directory_ = sampleLibraryLines().directory;
  }

  // One fault of the kind at a random place; empty where the draw changes nothing.
  static std::optional<Damaged> apply(Fault fault, std::mt19937& random) {
    // Each call works on fresh copies of the shared sample, so faults never add up from one trial
    // to the next.
    Lines l = library_, d = directory_;
    // Draws from 1 to size, both ends included, so size must not be 0 and a use as an index
    // subtracts 1.
    auto pick = [&random](std::size_t size) {
      return std::uniform_int_distribution<std::size_t>(1, size)(random);
    };
    // Both numbers are drawn for every kind, n before m, though a case uses only one of them.
    // Changing the number or order of draws changes what a printed seed reproduces.
    const std::size_t n = pick(l.size()), m = pick(d.size());
    std::size_t lf = 0;
    // This default suits a fault reported at library line n. Cases that belong elsewhere change
    // the line, or replace the whole value to name the directory file.
    Damaged damaged{{}, {}, "lib", static_cast<std::int64_t>(n)};
    switch (fault) {
      // The following line moves up into place n, so the gap is expected at n. If the last line
      // goes, n is one past the end of the file.
      case Fault::LineDeleted: l.erase(l.begin() + static_cast<std::ptrdiff_t>(n - 1)); break;
      case Fault::LineRepeated:
        // Inserting at begin() + n puts the copy after line n, as line n + 1.
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(n), l[n - 1]);
        damaged.line = static_cast<std::int64_t>(n + 1);
        break;
      case Fault::EmptyLineInserted:
        l.insert(l.begin() + static_cast<std::ptrdiff_t>(n), "");
        damaged.line = static_cast<std::int64_t>(n + 1);
        break;
      case Fault::LinesSwapped:
        // The last line has no successor, and testing that first keeps l[n] in range. Swapping two
        // equal lines would leave the library undamaged.
        if (n == l.size() || l[n - 1] == l[n]) return std::nullopt;
        std::swap(l[n - 1], l[n]);
        break;
      case Fault::TagCharacterChanged: {
        // Gives the indexes 66 to 79, which are columns 67 to 80: a draw of 1 gives 66, a draw of
        // 14 gives 79.
        const std::size_t column = 66 + pick(14) - 1;
        // Ten digits and the blank: a draw of 11 picks the blank.
        const char c = "0123456789 "[pick(11) - 1];
        if (l[n - 1][column] == c) return std::nullopt;
        l[n - 1][column] = c;
        break;
      }
      // The line itself stays as it is; joined() applies this fault when it writes the line ends.
      case Fault::LfLineEnd: lf = n; break;
      // The blank goes in before one of the columns 1 to 80, never after the last, so the columns
      // from there on shift right by one.
      case Fault::ColumnAdded: l[n - 1].insert(pick(80) - 1, " "); break;
      case Fault::ColumnLost: l[n - 1].erase(pick(80) - 1, 1); break;
      case Fault::DirectoryLineDeleted:
        d.erase(d.begin() + static_cast<std::ptrdiff_t>(m - 1));
        damaged = {{}, {}, "dir", static_cast<std::int64_t>(m)};
        break;
      case Fault::DirectoryLineRepeated:
        d.insert(d.begin() + static_cast<std::ptrdiff_t>(m), d[m - 1]);
        damaged = {{}, {}, "dir", static_cast<std::int64_t>(m + 1)};
        break;
      case Fault::DirectoryDigitChanged: {
        // A digit of the position, MF or MT.
        static constexpr std::size_t kColumns[] = {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16, 17};
        // In a directory line the indexes 0-5 hold the position, 11-13 MF and 14-17 MT; MAT, in
        // between, is not touched. A draw of 7 gives index 11, the first column of MF.
        const std::size_t column = kColumns[pick(std::size(kColumns)) - 1];
        const char c = "0123456789"[pick(10) - 1];
        // A digit written over a blank counts as a change; only the same digit again is skipped.
        if (d[m - 1][column] == c) return std::nullopt;
        d[m - 1][column] = c;
        damaged = {{}, {}, "dir", static_cast<std::int64_t>(m)};
        break;
      }
    }
    // Both files are built whatever the fault was, so the one it did not touch equals the sample.
    damaged.library = joined(l, lf);
    damaged.directory = joined(d);
    return damaged;
  }

  static Lines library_, directory_;
};
Lines CheckFaults::library_, CheckFaults::directory_;

TEST_F(CheckFaults, OneReportAtTheFaultsLineForEachKindAnywhere) {
  // A new seed for each run. To repeat a failure, put the printed seed here; the faults before it
  // are then drawn again in the same order.
  const std::uint32_t seed = std::random_device{}();
  std::mt19937 random(seed);
  TempDir dir;
  for (int k = 0; k <= static_cast<int>(Fault::DirectoryDigitChanged); ++k) {
    const auto fault = static_cast<Fault>(k);
    for (int trial = 0; trial < 25; ++trial) {
      const auto damaged = apply(fault, random);
      // A draw that changed nothing is not made up for, so a kind can have fewer than 25 trials.
      if (!damaged) continue;
      writeFile(dir / "lib", damaged->library);
      writeFile(dir / "dir", damaged->directory);
      RecordReader library, directory;
      ASSERT_TRUE(library.open((dir / "lib").string()).ok());
      ASSERT_TRUE(directory.open((dir / "dir").string()).ok());
      std::vector<ProblemLog::Report> reports;
      // The callback holds a reference to reports, so reports is declared first and outlives the
      // log.
      ProblemLog log([&reports](const ProblemLog::Report& r) { reports.push_back(r); });
      LibraryCheck check(library, "lib", directory, "dir", log);
      // run() has to return true although every trial carries a fault: its result is not the
      // verdict, the reports are.
      ASSERT_TRUE(check.run());
      log.finish();
      std::string seen;
      for (const auto& r : reports)
        seen += r.file + ":" + std::to_string(r.first) + ": " + r.message + "\n";
      // Fatal on purpose: reports[0] is read below and must exist.
      ASSERT_EQ(reports.size(), 1u) << "seed " << seed << ", " << nameOf(fault) << " at "
                                    << damaged->file << " line " << damaged->line << ":\n"
                                    << seen;
      EXPECT_EQ(reports[0].file, damaged->file) << "seed " << seed << ", " << nameOf(fault);
      EXPECT_EQ(reports[0].first, damaged->line)
          << "seed " << seed << ", " << nameOf(fault) << ":\n"
          << seen;
    }
  }
}

// A position has six columns: line 999999 is written out, line 1000000 is asterisks.
TEST(DirectoryPositions, SixDigitsUpToLine999999AndAsterisksBeyond) {
  struct Case {
    const char* name;
    std::string directory;
    std::string reports;
  };
  // Two neighbouring sections on either side of the limit, in the order of the directory's lines.
  const std::vector<SectionStart> sections = {{999999, 9437, 3, 1}, {1000000, 9437, 3, 2}};
  for (const Case& k : {
           Case{"as written", "999999 9437  3   1\r\n****** 9437  3   2\r\n", ""},
           Case{"asterisks for 999999", "****** 9437  3   1\r\n****** 9437  3   2\r\n",
                "dir:1: gives asterisks for MAT 9437 MF 3 MT 1, which starts at line 999999\n"},
           Case{"a number for 1000000", "999999 9437  3   1\r\n999999 9437  3   2\r\n",
                "dir:2: gives line 999999 for MAT 9437 MF 3 MT 2, which starts at line 1000000 "
                "(asterisks)\n"},
       }) {
    TempDir dir;
    writeFile(dir / "dir", k.directory);
    RecordReader directory;
    ASSERT_TRUE(directory.open((dir / "dir").string()).ok());
    std::string seen;
    ProblemLog log([&seen](const ProblemLog::Report& r) {
      seen += r.file + ":" + std::to_string(r.first) + ": " + r.message + "\n";
    });
    DirectoryFollower follower(directory, "dir", log);
    for (const SectionStart& s : sections) follower.section(s);
    // finish() is expected to return true in the two faulty cases as well; the difference shows
    // only in the reports.
    ASSERT_TRUE(follower.finish(true));
    log.finish();
    EXPECT_EQ(seen, k.reports) << k.name;
  }
}

}  // namespace
}  // namespace xslibgen::test
