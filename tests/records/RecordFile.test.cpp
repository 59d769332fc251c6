#include "records/RecordFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempDir.hpp"

namespace xslibgen {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

std::vector<std::string> readAll(const std::filesystem::path& path) {
  RecordFile file;
  file.openExisting(path.string());
  std::vector<std::string> records;
  while (const auto record = file.readRecordOrEnd()) records.emplace_back(*record);
  file.closeKeep();
  return records;
}

struct ReadingCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> records;
};

class RecordReading : public testing::TestWithParam<ReadingCase> {};

TEST_P(RecordReading, SplitsRecordsByTheLineEndRules) {
  TempDir dir;
  writeFile(dir / "in", GetParam().bytes);
  EXPECT_EQ(readAll(dir / "in"), GetParam().records);
}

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
                    ReadingCase{"TabsStay", "a\tb\n", {"a\tb"}}, ReadingCase{"EmptyFile", "", {}},
                    ReadingCase{"OnlyPadding", "\x1a\x1a", {}}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(RecordReading, CarriesRecordsAcrossBlockBoundaries) {
  TempDir dir;
  std::string bytes;
  std::vector<std::string> expected;
  for (int k = 0; bytes.size() < 3 * RecordFile::kBlockSize; ++k) {
    expected.push_back(
        std::string(static_cast<std::size_t>(k % 97), static_cast<char>('A' + k % 26)));
    bytes += expected.back() + (k % 3 == 0 ? "\n" : "\r\n");
  }
  writeFile(dir / "in", bytes);
  EXPECT_EQ(readAll(dir / "in"), expected);
}

// The record rules written out plainly, to compare the block-wise reader with.
std::vector<std::string> referenceRecords(std::string bytes) {
  std::size_t end = bytes.size();
  const std::size_t lastLf = bytes.rfind('\n');
  const std::size_t tailStart = lastLf == std::string::npos ? 0 : lastLf + 1;
  while (end > tailStart && (bytes[end - 1] == 26 || bytes[end - 1] == 0)) --end;
  bytes.resize(end);
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) lf = bytes.size();
    std::string record = bytes.substr(start, lf - start);
    const std::size_t cr = record.find('\r');
    if (cr != std::string::npos) record.resize(cr);
    if (record.size() > RecordFile::kRecordLimit) record.resize(RecordFile::kRecordLimit);
    records.push_back(record);
    start = lf + 1;
  }
  return records;
}

TEST(RecordReading, AgreesWithThePlainRulesOnRandomBytesAcrossBlocks) {
  TempDir dir;
  std::uint32_t state = 12345;
  auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n', 26, 0};
  for (int round = 0; round < 12; ++round) {
    std::string bytes;
    const std::size_t size =
        RecordFile::kBlockSize * static_cast<std::size_t>(1 + round % 3) + next() % 5000 - 2500;
    const std::uint32_t breakEvery = 2 + next() % 150;
    while (bytes.size() < size) {
      const std::uint32_t r = next();
      bytes += r % breakEvery == 0 ? alphabet[3 + (r >> 8) % 4] : alphabet[(r >> 8) % 3];
    }
    if (round % 4 == 3) bytes += std::string(RecordFile::kRecordLimit + 100, 'L') + "\r\x1a";
    writeFile(dir / "in", bytes);
    EXPECT_EQ(readAll(dir / "in"), referenceRecords(bytes)) << "round " << round;
  }
}

TEST(RecordReading, GivesTheFirstPartOfAnOverlongRecordAndGoesOn) {
  TempDir dir;
  const std::string longLine(3 * RecordFile::kBlockSize + 5, 'x');
  writeFile(dir / "in", "short\n" + longLine + "\r\nnext\n" + longLine);
  const auto records = readAll(dir / "in");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], "short");
  EXPECT_EQ(records[1], std::string(RecordFile::kRecordLimit, 'x'));
  EXPECT_EQ(records[2], "next");
  EXPECT_EQ(records[3], std::string(RecordFile::kRecordLimit, 'x'));
}

TEST(RecordReading, DropsPaddingAfterAnOverlongLastRecordOnlyAtTheVeryEnd) {
  TempDir dir;
  std::string line(RecordFile::kRecordLimit - 2, 'x');
  line += "\x1a\x1a";
  writeFile(dir / "padded", line + std::string(RecordFile::kBlockSize, '\x1a'));
  EXPECT_EQ(readAll(dir / "padded"),
            std::vector<std::string>{std::string(RecordFile::kRecordLimit - 2, 'x')});
  writeFile(dir / "data", line + std::string(100, '\x1a') + "y");
  EXPECT_EQ(readAll(dir / "data"), std::vector<std::string>{line});
}

TEST(RecordReading, ReportsTheEndOnceAndKeepsReportingIt) {
  TempDir dir;
  writeFile(dir / "in", "only\n");
  RecordFile file;
  file.openExisting((dir / "in").string());
  EXPECT_EQ(file.readRecord(), "only");
  EXPECT_FALSE(file.readRecordOrEnd());
  EXPECT_FALSE(file.readRecordOrEnd());
}

TEST(RecordReading, ReadRecordAtTheEndEndsTheRunWithF6501) {
  TempDir dir;
  writeFile(dir / "empty", "");
  const std::string name = (dir / "empty").string();
  EXPECT_EXIT(
      {
        RecordFile file;
        file.openExisting(name);
        file.readRecord();
      },
      testing::ExitedWithCode(1), "F6501: READ\\(" + name + "\\)\r\n- end of file encountered");
}

TEST(RecordReading, ADirectoryOpensButCannotBeRead) {
  TempDir dir;
  const std::string name = dir.path().string();
  EXPECT_EXIT(
      {
        RecordFile file;
        file.openExisting(name);
        file.readRecordOrEnd();
      },
      testing::ExitedWithCode(1),
      "F6500: READ\\(.*\\)\r\n- file not open for reading or file locked");
}

TEST(RecordReading, TellsHowEachRecordEndedAndWhereTheNextStarts) {
  TempDir dir;
  const std::string line80(80, 'x');
  writeFile(dir / "in", line80 + "\r\n" + line80 + "\n" + "a\rb\n" + "short\r\n" + "last");
  RecordFile file;
  file.openExisting((dir / "in").string());
  using End = RecordFile::LineEnd;
  std::vector<std::pair<End, std::uint64_t>> seen;
  while (file.readRecordOrEnd()) seen.emplace_back(file.lastLineEnd(), file.nextRecordOffset());
  EXPECT_EQ(
      seen,
      (std::vector<std::pair<End, std::uint64_t>>{
          {End::CrLf, 82}, {End::Lf, 163}, {End::Other, 167}, {End::CrLf, 174}, {End::None, 178}}));
  file.seekTo(82);
  EXPECT_EQ(file.readRecord(), line80);
  EXPECT_EQ(file.lastLineEnd(), End::Lf);
  file.seekTo(167);
  EXPECT_EQ(file.readRecord(), "short");
}

TEST(RecordOpening, AMissingFileOrDirectoryIsNotFound) {
  TempDir dir;
  EXPECT_EXIT(RecordFile().openExisting((dir / "missing").string()), testing::ExitedWithCode(1),
              "F6416: OPEN\\(.*missing\\)\r\n- file not found");
  EXPECT_EXIT(RecordFile().openNew((dir / "no-such-dir" / "out").string()),
              testing::ExitedWithCode(1), "F6416: OPEN\\(.*out\\)\r\n- file not found");
}

TEST(RecordOpening, ANewFileNeverReplacesAnExistingName) {
  TempDir dir;
  writeFile(dir / "existing", "keep me\n");
  std::filesystem::create_directory(dir / "a-directory");
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
  for (const char* name : {"existing", "a-directory", "dangling"}) {
    const std::string path = (dir / name).string();
    EXPECT_EXIT(RecordFile().openNew(path), testing::ExitedWithCode(1),
                "F6415: OPEN\\(.*" + std::string(name) + "\\)\r\n- file already exists")
        << name;
  }
  EXPECT_EQ(readFile(dir / "existing"), "keep me\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a-directory"));
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere")) << "nothing was created through the link";
}

TEST(RecordWriting, EndsEveryRecordWithCrLfAndNothingAfterTheLast) {
  TempDir dir;
  RecordFile file;
  file.openNew((dir / "out").string());
  file.writeRecord("first");
  file.writeRecord("");
  file.writeRecord(std::string(80, '9'));
  file.endFile();
  file.closeKeep();
  EXPECT_EQ(readFile(dir / "out"), "first\r\n\r\n" + std::string(80, '9') + "\r\n");
  EXPECT_EQ(readAll(dir / "out"), (std::vector<std::string>{"first", "", std::string(80, '9')}));
}

TEST(RecordWriting, WritesManyBlocksInOrder) {
  TempDir dir;
  RecordFile file;
  file.openNew((dir / "out").string());
  std::string expected;
  for (int k = 0; k < 40000; ++k) {
    const std::string record =
        std::to_string(k) + std::string(static_cast<std::size_t>(k % 90), '.');
    file.writeRecord(record);
    expected += record + "\r\n";
  }
  file.writeRecord(std::string(RecordFile::kBlockSize + 17, 'L'));
  expected += std::string(RecordFile::kBlockSize + 17, 'L') + "\r\n";
  file.closeKeep();
  EXPECT_EQ(readFile(dir / "out"), expected);
}

TEST(RecordWriting, CloseDeleteRemovesTheFileWithWhatWasWritten) {
  TempDir dir;
  RecordFile file;
  file.openNew((dir / "out").string());
  for (int k = 0; k < 100000; ++k) file.writeRecord("line that fills more than one block");
  file.closeDelete();
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

TEST(RecordWriting, CloseDeleteLeavesAFileThatReplacedOursUnderItsName) {
  TempDir dir;
  RecordFile file;
  file.openNew((dir / "out").string());
  std::filesystem::rename(dir / "out", dir / "moved");
  writeFile(dir / "out", "someone else's\n");
  file.closeDelete();
  EXPECT_EQ(readFile(dir / "out"), "someone else's\n");
}

TEST(RecordWriting, AFileLeftOpenAtTheEndOfARunIsKeptComplete) {
  TempDir dir;
  const std::string name = (dir / "out").string();
  EXPECT_EXIT(
      {
        RecordFile file;
        file.openNew(name);
        file.writeRecord("written before the failure");
        RecordFile().openExisting(name + ".missing");
      },
      testing::ExitedWithCode(1), "F6416");
  EXPECT_EQ(readFile(dir / "out"), "written before the failure\r\n");
}

}  // namespace
}  // namespace xslibgen
