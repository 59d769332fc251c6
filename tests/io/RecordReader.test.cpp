// The plain record reader: the record rules, line numbers and line ends, and the statuses it
// gives instead of ending anything.
#include "io/RecordReader.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <initializer_list>

#include "support/TempDir.hpp"

namespace xslibgen {
namespace {

using test::TempDir;
using test::writeFile;

// Reads a whole file with one call per record. The loop ends both at the end of the input and on a
// failed read, so the status is checked afterwards to tell them apart.
std::vector<std::string> readAll(const std::filesystem::path& path) {
  RecordReader file;
  EXPECT_TRUE(file.open(path.string()).ok());
  std::vector<std::string> records;
  while (const auto record = file.next()) records.emplace_back(*record);
  EXPECT_TRUE(file.status().ok());
  return records;
}

// The same through a scan of a hot loop, built for `scan`.
template <LineScan scan>
std::vector<std::string> scanAll(const std::filesystem::path& path) {
  RecordReader file;
  EXPECT_TRUE(file.open(path.string()).ok());
  std::vector<std::string> records;
  {
    // The inner scope ends the scan before the reader itself is asked for its status and line
    // number.
    RecordReader::Scan<scan> lines(file);
    while (const auto record = lines.next()) records.emplace_back(*record);
  }
  EXPECT_TRUE(file.status().ok());
  // Each record is one line, empty ones included, so the reader's count must equal the number of
  // records; an empty file leaves it at 0.
  EXPECT_EQ(file.lineNumber(), static_cast<std::int64_t>(records.size()));
  return records;
}

// Every way of reading, each checked against the same records.
void expectEveryReadingGives(const std::filesystem::path& path,
                             const std::vector<std::string>& expected, const std::string& what) {
  EXPECT_EQ(readAll(path), expected) << what << ", one record a call";
  EXPECT_EQ(scanAll<LineScan::Baseline>(path), expected) << what << ", baseline scan";
  // The AVX2 scan is left out on a processor without those instructions, so there only the other
  // two readings are compared.
  if (lineScanOfThisProcessor() == LineScan::Avx2) {
    EXPECT_EQ(scanAll<LineScan::Avx2>(path), expected) << what << ", AVX2 scan";
  }
}

struct ReadingCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> records;
};

// Each case is written to a file byte for byte and read in every way, so one table holds the
// line-end rules for the single calls and the scans alike.
class RecordReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(RecordReading, SplitsRecordsByTheLineEndRules) {
  TempDir dir;
  writeFile(dir / "in", GetParam().bytes);
  expectEveryReadingGives(dir / "in", GetParam().records, GetParam().name);
}

// The first CR ends a record's characters, and what follows up to the LF is dropped: one, CR, junk
// gives one, and CR CR LF gives an empty record. Ctrl-Z and NUL are padding only after the last LF
// or at the end of an unended last line; a Ctrl-Z with an LF after it is a record. The case with
// NULs passes its length of 8, since a plain literal would stop at the first of them.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, RecordReading,
    testing::Values(ReadingCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
                    ReadingCase{"LfAlone", "one\ntwo\n", {"one", "two"}},
                    ReadingCase{"Mixed", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
                    ReadingCase{"NoLastLineEnd", "one\ntwo", {"one", "two"}},
                    ReadingCase{"CrEndsTheCharacters", "one\rjunk\ntwo\n", {"one", "two"}},
                    ReadingCase{"EmptyLines", "\n\r\nx\n", {"", "", "x"}},
                    ReadingCase{"CtrlZAtTheEnd", "one\r\n\x1a", {"one"}},
                    ReadingCase{"NulsAtTheEnd", std::string("one\n\0\0\x1a\0", 8), {"one"}},
                    ReadingCase{"CtrlZAfterAnUnendedLine", "one\ntwo\x1a", {"one", "two"}},
                    ReadingCase{"CtrlZInsideIsData", "o\x1ane\n\x1a\n", {"o\x1ane", "\x1a"}},
                    ReadingCase{"TabsStay", "a\tb\n", {"a\tb"}},
                    ReadingCase{"ControlBytesNearCrAndLfStay",
                                "\b\t\v\f\x0e\x0f\r\n\x0f\n\r\r\n",
                                {"\b\t\v\f\x0e\x0f", "\x0f", ""}},
                    ReadingCase{"EmptyFile", "", {}}, ReadingCase{"OnlyPadding", "\x1a\x1a", {}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(RecordReading, CarriesRecordsAcrossBlockBoundaries) {
  TempDir dir;
  std::string bytes;
  std::vector<std::string> expected;
  // Lengths run from 0 to 96 and the line ends alternate unevenly, so the block edges fall at
  // varying places in the records. The letter changes with each record, which makes a lost or
  // doubled one visible.
  for (int k = 0; bytes.size() < 3 * RecordReader::kBlockSize; ++k) {
    expected.push_back(
        std::string(static_cast<std::size_t>(k % 97), static_cast<char>('A' + k % 26)));
    bytes += expected.back() + (k % 3 == 0 ? "\n" : "\r\n");
  }
  writeFile(dir / "in", bytes);
  expectEveryReadingGives(dir / "in", expected, "across blocks");
}

// The bytes are looked at 64 at a time: a CR LF is split between two such windows, or a lone
// CR or an LF ends one, wherever the lines fall.
TEST(RecordReading, TakesLineEndsAtEveryPlaceOfTheWindows) {
  TempDir dir;
  // In the third form a lone CR ends the characters, and the x before the LF must not appear in
  // any record.
  for (const std::string lineEnd : {"\r\n", "\n", "\rx\n"}) {
    // First lines of 0 to 129 characters move everything after them through more than two whole
    // windows of 64 bytes.
    for (std::size_t first = 0; first < 130; ++first) {
      std::string bytes = std::string(first, 'a') + lineEnd;
      std::vector<std::string> expected = {std::string(first, 'a')};
      for (std::size_t k = 0; k < 40; ++k) {
        // The lengths 61 to 67 lie around the window size, so the line ends drift through the
        // windows instead of keeping one place.
        expected.emplace_back(61 + k % 7, static_cast<char>('b' + k % 20));
        bytes += expected.back() + (k % 5 == 4 ? lineEnd : "\r\n");
      }
      writeFile(dir / "in", bytes);
      expectEveryReadingGives(dir / "in", expected, "first line of " + std::to_string(first));
    }
  }
}

// Lines as long as a tape's and longer, spanning two and three windows of 64 bytes, each
// length after each other one so that every line starts at many places of the windows; some
// with a control byte inside, which is data, and some with a lone CR.
TEST(RecordReading, FindsLinesOfEveryLengthAtManyPlacesOfTheWindows) {
  TempDir dir;
  // Most lengths sit just below or above a multiple of 64, or near it once a line end is added,
  // where a window changes.
  const std::vector<std::size_t> lengths = {0,  55, 56, 57,  58,  63,  64,  65, 66,
                                            67, 80, 81, 111, 112, 113, 114, 130};
  const std::vector<std::string> ends = {"\r\n", "\n", "\rx\n"};
  std::string bytes;
  std::vector<std::string> expected;
  for (int pass = 0; pass < 3; ++pass) {
    for (const std::size_t first : lengths) {
      for (const std::size_t second : lengths) {
        for (const std::size_t length : {first, second}) {
          std::string line(length, static_cast<char>('a' + expected.size() % 26));
          // A tab lies in the byte range that the line-end mask marks, so the scan meets a
          // candidate it must pass over. Only lines longer than 60 get one, which keeps the index
          // within the line: a length of 63 puts it at 13.
          if (pass == 2 && length > 60) line[length - 50] = '\t';  // a control byte inside
          const std::string& end = ends[(expected.size() + static_cast<std::size_t>(pass)) % 3];
          bytes += line + end;
          expected.push_back(line);
        }
      }
    }
  }
  writeFile(dir / "in", bytes);
  expectEveryReadingGives(dir / "in", expected, "lines of every length");
}

// Where a scan stops, the reader stands as if every record had been read one at a time: the
// same line number, the same line end and the same place of the next record.
TEST(RecordReading, StandsAfterAScanWhereReadingOneAtATimeWouldStand) {
  TempDir dir;
  std::string bytes;
  for (std::size_t k = 0; k < 200; ++k)
    bytes += std::string(60 + k % 30, 'x') + (k % 7 == 3 ? "\n" : "\r\n");
  writeFile(dir / "in", bytes);
  // The stops fall early, in the middle and just before the end; after 199 of the 200 records one
  // is still left to compare.
  for (const std::size_t stopAfter : std::initializer_list<std::size_t>{1, 4, 11, 37, 150, 199}) {
    RecordReader plain;
    RecordReader scanned;
    ASSERT_TRUE(plain.open((dir / "in").string()).ok());
    ASSERT_TRUE(scanned.open((dir / "in").string()).ok());
    for (std::size_t k = 0; k < stopAfter; ++k) plain.next();
    {
      // The scan goes out of scope before the reader is compared, since the promise is about where
      // the reader stands after it.
      RecordReader::Scan<LineScan::Baseline> lines(scanned);
      for (std::size_t k = 0; k < stopAfter; ++k) lines.next();
    }
    EXPECT_EQ(scanned.lineNumber(), plain.lineNumber()) << stopAfter;
    EXPECT_EQ(scanned.lineEnd(), plain.lineEnd()) << stopAfter;
    EXPECT_EQ(scanned.nextOffset(), plain.nextOffset()) << stopAfter;
    // Reading on from both proves the position by use, beyond the reported numbers.
    EXPECT_EQ(scanned.next(), plain.next()) << stopAfter;
  }
}

// The record rules written out plainly, to compare the block-wise reader with.
std::vector<std::string> referenceRecords(std::string bytes) {
  std::size_t end = bytes.size();
  const std::size_t lastLf = bytes.rfind('\n');
  // Padding is looked for only after the last LF, or in the whole text if there is none. For one,
  // LF, two, Ctrl-Z the tail starts at 4 and the end moves from 8 to 7.
  const std::size_t tailStart = lastLf == std::string::npos ? 0 : lastLf + 1;
  while (end > tailStart && (bytes[end - 1] == 26 || bytes[end - 1] == 0)) --end;
  bytes.resize(end);
  std::vector<std::string> records;
  std::size_t start = 0;
  // A final LF leaves the start at the end of the text, so it adds no empty record.
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) lf = bytes.size();
    std::string record = bytes.substr(start, lf - start);
    const std::size_t cr = record.find('\r');
    if (cr != std::string::npos) record.resize(cr);
    // The limit applies after the cut at the CR, so a CR within the limit still decides where the
    // record ends.
    if (record.size() > RecordReader::kRecordLimit) record.resize(RecordReader::kRecordLimit);
    records.push_back(record);
    start = lf + 1;
  }
  return records;
}

TEST(RecordReading, AgreesWithThePlainRulesOnRandomBytesAcrossBlocks) {
  TempDir dir;
  std::uint32_t state = 12345;
  // A fixed start and unsigned arithmetic, which wraps by definition, give the same bytes on each
  // run and platform.
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  const char alphabet[] = {'a', '\t', ' ', '\r', '\n', 26, 0};
  for (int round = 0; round < 12; ++round) {
    std::string bytes;
    // One to three blocks, give or take up to 2500 bytes, so the input ends on either side of a
    // block edge.
    const std::size_t size =
        RecordReader::kBlockSize * static_cast<std::size_t>(1 + round % 3) + next() % 5000 - 2500;
    // From a break byte at about every second place to one in 151, so both crowded and long
    // records occur.
    const std::uint32_t breakEvery = 2 + next() % 150;
    while (bytes.size() < size) {
      const std::uint32_t r = next();
      // The first three entries of the alphabet are data; the last four, CR, LF, Ctrl-Z and NUL,
      // are the bytes the rules turn on.
      bytes += r % breakEvery == 0 ? alphabet[3 + (r >> 8) % 4] : alphabet[(r >> 8) % 3];
    }
    // Every fourth round ends in an overlong line without an LF: the Ctrl-Z goes as padding, then
    // the CR ends the characters, and the limit cuts what is left.
    if (round % 4 == 3) bytes += std::string(RecordReader::kRecordLimit + 100, 'L') + "\r\x1a";
    writeFile(dir / "in", bytes);
    expectEveryReadingGives(dir / "in", referenceRecords(bytes), "round " + std::to_string(round));
  }
}

TEST(RecordReading, GivesTheFirstPartOfAnOverlongRecordAndGoesOn) {
  TempDir dir;
  // Longer than three blocks, so the rest of the record has to be skipped over several reads
  // before the next one is found. It is also the last record, where no line end stops the
  // skipping.
  const std::string longLine(3 * RecordReader::kBlockSize + 5, 'x');
  writeFile(dir / "in", "short\n" + longLine + "\r\nnext\n" + longLine);
  const auto records = readAll(dir / "in");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], "short");
  EXPECT_EQ(records[1], std::string(RecordReader::kRecordLimit, 'x'));
  EXPECT_EQ(records[2], "next");
  EXPECT_EQ(records[3], std::string(RecordReader::kRecordLimit, 'x'));
}

TEST(RecordReading, DropsPaddingAfterAnOverlongLastRecordOnlyAtTheVeryEnd) {
  TempDir dir;
  // With the two Ctrl-Z the line is exactly as long as the limit, so whether they are padding
  // depends on bytes beyond the part that is given. Followed by padding alone they go; followed by
  // a y they are data and stay.
  std::string line(RecordReader::kRecordLimit - 2, 'x');
  line += "\x1a\x1a";
  writeFile(dir / "padded", line + std::string(RecordReader::kBlockSize, '\x1a'));
  EXPECT_EQ(readAll(dir / "padded"),
            std::vector<std::string>{std::string(RecordReader::kRecordLimit - 2, 'x')});
  writeFile(dir / "data", line + std::string(100, '\x1a') + "y");
  EXPECT_EQ(readAll(dir / "data"), std::vector<std::string>{line});
}

TEST(RecordReading, ReportsTheEndOnceAndKeepsReportingIt) {
  TempDir dir;
  writeFile(dir / "in", "only\n");
  RecordReader file;
  ASSERT_TRUE(file.open((dir / "in").string()).ok());
  EXPECT_EQ(file.next(), "only");
  EXPECT_FALSE(file.next());
  EXPECT_FALSE(file.next());
  EXPECT_TRUE(file.status().ok()) << "the end of the input is no failure";
}

TEST(RecordReading, TellsHowEachRecordEndedAndWhereTheNextStarts) {
  TempDir dir;
  const std::string line80(80, 'x');
  writeFile(dir / "in", line80 + "\r\n" + line80 + "\n" + "a\rb\n" + "short\r\n" + "last");
  RecordReader file;
  ASSERT_TRUE(file.open((dir / "in").string()).ok());
  using End = RecordReader::LineEnd;
  std::vector<std::pair<End, std::uint64_t>> seen;
  while (file.next()) seen.emplace_back(file.lineEnd(), file.nextOffset());
  // The offsets add up the bytes with their line ends: 80 + 2 = 82, then 81 more is 163, 4 more
  // 167, 7 more 174 and the last 4 give 178. A line with a CR before other characters counts as
  // Other, and a last line without an end as None.
  EXPECT_EQ(
      seen,
      (std::vector<std::pair<End, std::uint64_t>>{
          {End::CrLf, 82}, {End::Lf, 163}, {End::Other, 167}, {End::CrLf, 174}, {End::None, 178}}));
  ASSERT_TRUE(file.seekTo(82, 1).ok());
  EXPECT_EQ(file.next(), line80);
  EXPECT_EQ(file.lineEnd(), End::Lf);
  EXPECT_EQ(file.lineNumber(), 2);
  ASSERT_TRUE(file.seekTo(167, 3).ok());
  EXPECT_EQ(file.next(), "short");
  EXPECT_EQ(file.lineNumber(), 4);
}

TEST(RecordReading, CountsTheLinesItGives) {
  TempDir dir;
  writeFile(dir / "in",
            "a\r\n\nb\rjunk\n" + std::string(RecordReader::kRecordLimit + 9, 'L') + "\nlast\x1a");
  RecordReader file;
  ASSERT_TRUE(file.open((dir / "in").string()).ok());
  EXPECT_EQ(file.lineNumber(), 0);
  std::vector<std::int64_t> numbers;
  while (file.next()) numbers.push_back(file.lineNumber());
  // The five lines are a, the empty one, b, the overlong one and last. An overlong line counts
  // once, although only its first part is given.
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(file.lineNumber(), 5) << "the end of the input counts no line";
}

TEST(RecordReaderStatus, GivesTheSystemsReasonAndNeverEndsTheProcess) {
  TempDir dir;
  writeFile(dir / "plain", "x\n");
  RecordReader reader;
  IoStatus status = reader.open((dir / "missing").string());
  EXPECT_EQ(status.error, ENOENT);
  EXPECT_EQ(status.reason(), "No such file or directory");
  // A failed open leaves the reader closed, and asking it for a record is allowed and gives none.
  EXPECT_FALSE(reader.isOpen());
  EXPECT_FALSE(reader.next());

  // A path that goes on below a plain file has a reason of its own, different from a missing file.
  EXPECT_EQ(reader.open((dir / "plain" / "below").string()).error, ENOTDIR);

  // A directory opens, but its first read is refused; the input then ends, saying why.
  ASSERT_TRUE(reader.open(dir.path().string()).ok());
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(reader.status().error, EISDIR);
  EXPECT_EQ(reader.status().reason(), "Is a directory");
  EXPECT_FALSE(reader.next()) << "and stays ended";
  // Closing reports its own outcome: it succeeds although the read before it failed.
  EXPECT_TRUE(reader.close().ok());
}

}  // namespace
}  // namespace xslibgen
