/*
 * Checks a file of records from opening to closing, on real files in a temporary directory.
 * Reading strips the line ends, and writing ends each record with CR LF. The two closing calls
 * decide whether a written file stays or goes. Failures end the process, so they run in a child
 * process; what the child does to the disk remains, and the parent can inspect it afterwards.
 */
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

// Reads until the empty result that marks the end, so an empty record, which is a result holding
// an empty string, does not stop the loop.
std::vector<std::string> readAll(const std::filesystem::path& path) {
  RecordFile file;
  file.openExisting(path.string());
  std::vector<std::string> records;
  while (const auto record = file.readRecordOrEnd()) records.emplace_back(*record);
  file.closeKeep();
  return records;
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

// The path goes into the pattern as it is, so its dots match any character.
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

// Opening succeeds on a directory, so the failure must come from the first read, with a code of
// its own.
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

// A new file in a directory that does not exist gets the code for a missing file, F6416, not the
// F6415 of a name already taken.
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
  // A link whose target is missing still occupies its name; an open that followed it would create
  // "nowhere".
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
  // The records come back without their CR, and the empty one in the middle is kept.
  EXPECT_EQ(readAll(dir / "out"), (std::vector<std::string>{"first", "", std::string(80, '9')}));
}

TEST(RecordWriting, WritesManyBlocksInOrder) {
  TempDir dir;
  RecordFile file;
  file.openNew((dir / "out").string());
  std::string expected;
  for (int k = 0; k < 40000; ++k) {
    // Lengths vary with k, so record ends fall at shifting places relative to the block
    // boundaries.
    const std::string record =
        std::to_string(k) + std::string(static_cast<std::size_t>(k % 90), '.');
    file.writeRecord(record);
    expected += record + "\r\n";
  }
  // A single record longer than a whole block must also come out in one piece and in its place.
  file.writeRecord(std::string(RecordFile::kBlockSize + 17, 'L'));
  expected += std::string(RecordFile::kBlockSize + 17, 'L') + "\r\n";
  // No endFile here: closeKeep alone must bring the last, partly filled block to the file.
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

// Deleting by name alone would remove the other file: the name now belongs to it, while the open
// one lives on as "moved".
TEST(RecordWriting, CloseDeleteLeavesAFileThatReplacedOursUnderItsName) {
  TempDir dir;
  RecordFile file;
  file.openNew((dir / "out").string());
  std::filesystem::rename(dir / "out", dir / "moved");
  writeFile(dir / "out", "someone else's\n");
  file.closeDelete();
  EXPECT_EQ(readFile(dir / "out"), "someone else's\n");
}

// The run ends inside openExisting, so the destructor of the local file does not run; the record
// must reach the disk without it.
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
