// The plain record writer and the line sink under it: CR LF after every line, whole blocks to
// the medium, exclusive creation, removal of only what was created, statuses instead of exits.
#include "io/RecordWriter.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "io/LineSink.hpp"
#include "io/SpaceReservation.hpp"
#include "support/TempDir.hpp"

namespace xslibgen {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Keeps the size of every piece it is handed.
class PieceSink : public LineSink {
 public:
  std::vector<std::size_t> pieces;
  std::string bytes;

 private:
  void drain(const char* data, std::size_t size) override {
    pieces.push_back(size);
    bytes.append(data, size);
  }
};

TEST(LineSink, HandsOnWholeBlocksAndTheRestAtTheEnd) {
  PieceSink sink;
  std::string expected;
  for (int k = 0; expected.size() < 3 * LineSink::kBlockSize + 100; ++k) {
    const std::string line(static_cast<std::size_t>(k % 81), static_cast<char>('a' + k % 26));
    std::memcpy(sink.appendLine(line.size()), line.data(), line.size());
    expected += line + "\r\n";
  }
  const std::string longLine(LineSink::kBlockSize + 17, 'L');
  sink.writeLine(longLine);
  expected += longLine + "\r\n";
  sink.flush();
  EXPECT_EQ(sink.bytes, expected);
  ASSERT_GE(sink.pieces.size(), 5u);
  for (std::size_t k = 0; k + 1 < sink.pieces.size(); ++k)
    EXPECT_EQ(sink.pieces[k], LineSink::kBlockSize) << "piece " << k;
}

TEST(LineSink, StringSinkGivesTheLinesAsText) {
  StringSink sink;
  sink.writeLine("first");
  sink.writeLine("");
  std::memcpy(sink.appendLine(3), "abc", 3);
  EXPECT_EQ(sink.text(), "first\r\n\r\nabc\r\n");
}

TEST(RecordWriter, WritesEveryLineWithCrLfAndNothingAfterTheLast) {
  TempDir dir;
  RecordWriter writer;
  ASSERT_TRUE(writer.createNew((dir / "out").string()).ok());
  std::string expected;
  for (int k = 0; k < 40000; ++k) {
    const std::string line = std::to_string(k) + std::string(static_cast<std::size_t>(k % 90), '.');
    writer.writeLine(line);
    expected += line + "\r\n";
  }
  EXPECT_TRUE(writer.close().ok());
  EXPECT_EQ(readFile(dir / "out"), expected);
}

TEST(RecordWriter, RefusesEveryExistingNameWithItsReasonAndTouchesNothing) {
  TempDir dir;
  writeFile(dir / "existing", "keep me\n");
  std::filesystem::create_directory(dir / "a-directory");
  std::filesystem::create_symlink(dir / "nowhere", dir / "dangling");
  for (const char* name : {"existing", "a-directory", "dangling"}) {
    RecordWriter writer;
    const IoStatus status = writer.createNew((dir / name).string());
    EXPECT_EQ(status.error, EEXIST) << name;
    EXPECT_EQ(status.reason(), "File exists");
    EXPECT_FALSE(writer.isOpen());
  }
  EXPECT_EQ(readFile(dir / "existing"), "keep me\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
  RecordWriter writer;
  EXPECT_EQ(writer.createNew((dir / "no-such-dir" / "out").string()).error, ENOENT);
}

TEST(RecordWriter, RemovesOnlyTheFileItCreated) {
  TempDir dir;
  {
    RecordWriter writer;
    ASSERT_TRUE(writer.createNew((dir / "out").string()).ok());
    for (int k = 0; k < 100000; ++k) writer.writeLine("line that fills more than one block");
    EXPECT_TRUE(writer.closeAndRemove().ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
  }
  RecordWriter writer;
  ASSERT_TRUE(writer.createNew((dir / "out").string()).ok());
  std::filesystem::rename(dir / "out", dir / "moved");
  writeFile(dir / "out", "someone else's\n");
  EXPECT_TRUE(writer.closeAndRemove().ok());
  EXPECT_EQ(readFile(dir / "out"), "someone else's\n");
}

TEST(RecordWriter, AFullMediumIsAStatusAndNothingMoreIsWritten) {
  RecordWriter writer;
  ASSERT_TRUE(writer.createNew("/dev/full").error == EEXIST);  // it exists: never reopened
  // /dev/full refuses every write with ENOSPC; it is reached through standard output.
  const int saved = ::dup(STDOUT_FILENO);
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  ::dup2(full, STDOUT_FILENO);
  ::close(full);
  ASSERT_TRUE(writer.openStandardOutput().ok());
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  for (int k = 0; k < 10000; ++k) writer.writeLine(std::string(80, 'x'));
  EXPECT_EQ(writer.status().error, ENOSPC);
  EXPECT_EQ(writer.close().error, ENOSPC);
}

// --- room set aside on the medium ---

// The bytes the medium holds for a file: its allocated blocks.
std::uint64_t allocatedBytes(const std::filesystem::path& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return 0;
  return std::uint64_t(file.st_blocks) * 512;
}

// What a reservation up to `end` sets aside for a new, empty file at `path`: the end it
// reports and the bytes the file then holds. The file is removed again; empty where it cannot
// be made.
struct RoomSetAside {
  std::uint64_t reservedEnd;
  std::uint64_t allocated;
};
std::optional<RoomSetAside> roomSetAsideForNewFile(const std::filesystem::path& path,
                                                   std::uint64_t end) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return std::nullopt;
  SpaceReservation reservation;
  reservation.cover(fd, 0, end);
  const RoomSetAside room{reservation.reservedEnd(), allocatedBytes(path)};
  ::close(fd);
  std::filesystem::remove(path);
  return room;
}

// Whether room can be set aside in `dir` at all (the file system supports it and has plenty
// free); the tests of the reservation itself are skipped where it cannot.
bool roomCanBeSetAsideIn(const std::filesystem::path& dir) {
  const auto room = roomSetAsideForNewFile(dir / "probe", SpaceReservation::kStep + 1);
  return room && room->reservedEnd > 0;
}

TEST(RecordWriter, SetsRoomAsideAheadOfItsWritesAndGivesBackWhatIsLeftOnClose) {
  TempDir dir;
  if (!roomCanBeSetAsideIn(dir.path()))
    GTEST_SKIP() << "the file system here sets no room aside (or has little free)";
  const std::filesystem::path out = dir / "out";
  RecordWriter writer;
  ASSERT_TRUE(writer.createNew(out.string()).ok());
  std::string expected;
  while (expected.size() < SpaceReservation::kStep + 3 * LineSink::kBlockSize) {
    const std::string line(80, static_cast<char>('a' + expected.size() % 26));
    writer.writeLine(line);
    expected += line + "\r\n";
  }
  EXPECT_GE(allocatedBytes(out), 2 * SpaceReservation::kStep) << "room ahead of the writes";
  ASSERT_TRUE(writer.close().ok());
  EXPECT_EQ(readFile(out), expected) << "the file ends where the writes ended";
  // Only the blocks of what was written are kept (and perhaps a block of the file system's
  // own bookkeeping).
  EXPECT_LE(allocatedBytes(out), expected.size() + 2 * 4096 + 4096);
}

TEST(SpaceReservation, SetsNothingAsideForASmallFile) {
  TempDir dir;
  if (!roomCanBeSetAsideIn(dir.path()))
    GTEST_SKIP() << "the file system here sets no room aside (or has little free)";
  const auto room = roomSetAsideForNewFile(dir / "small", SpaceReservation::kStep);
  ASSERT_TRUE(room);
  EXPECT_EQ(room->reservedEnd, 0u);
  EXPECT_EQ(room->allocated, 0u);
}

TEST(SpaceReservation, SetsNothingAsideOnAFileSystemInMemory) {
  struct statfs shm {};
  if (::statfs("/dev/shm", &shm) != 0 || shm.f_type != TMPFS_MAGIC)
    GTEST_SKIP() << "no tmpfs at /dev/shm here";
  const auto room = roomSetAsideForNewFile(
      "/dev/shm/xslibgen-reservation-" + std::to_string(::getpid()), 2 * SpaceReservation::kStep);
  ASSERT_TRUE(room);
  EXPECT_EQ(room->reservedEnd, 0u);
  EXPECT_EQ(room->allocated, 0u);
}

TEST(SpaceReservation, SetsNothingAsideWhereTheFileCannotHaveRoom) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  SpaceReservation reservation;
  reservation.cover(ends[1], 0, 2 * SpaceReservation::kStep);
  EXPECT_EQ(reservation.reservedEnd(), 0u);
  reservation.release(ends[1]);
  EXPECT_EQ(::write(ends[1], "x", 1), 1) << "the pipe is untouched";
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
}  // namespace xslibgen
