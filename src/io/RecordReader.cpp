/*
 * Slow path and block handling behind the reader's inline scan. When the scan cannot cut a line,
 * takeLongOrLast searches the unread bytes for an LF; finding none, it has keepForNextRead make
 * room, lets fillBuffer read more and searches again. The two must run in that order, since
 * fillBuffer appends at the cursor's end. End of file and a refused read both set sawEndOfFile_,
 * and status_ tells them apart.
 */
#include "io/RecordReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace xslibgen {
namespace {

// Ctrl-Z and NUL at the very end of a file are padding left by old editors and file systems.
bool isEndPadding(char c) { return c == 26 || c == 0; }

}  // namespace

IoStatus RecordReader::open(const std::string& path) {
  close();
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return IoStatus::refused(errno);
  fd_ = fd;
  // aligned_alloc wants a size that is a multiple of the alignment: kCapacity is 331776, or 81
  // pages of 4096.
  buffer_.reset(static_cast<char*>(std::aligned_alloc(kPage, kCapacity)));
  if (!buffer_) {
    ::close(fd_);
    fd_ = -1;
    return IoStatus::refused(ENOMEM);
  }
  setCursor(0, 0);
  bufferOffset_ = 0;
  keepForNextRead(false);
  sawEndOfFile_ = inLongRecord_ = false;
  cursor_.lineNumber = 0;
  cursor_.lineEnd = LineEnd::None;
  status_ = IoStatus::success();
  return status_;
}

IoStatus RecordReader::close() {
  if (fd_ < 0) return IoStatus::success();
  const int result = ::close(fd_);
  fd_ = -1;
  buffer_.reset();
  cursor_ = {};
  longRecord_.clear();
  longRecord_.shrink_to_fit();
  return result == 0 || errno == EINTR ? IoStatus::success() : IoStatus::refused(errno);
}

std::optional<std::uint64_t> RecordReader::fileSize() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

void RecordReader::keepForNextRead(bool keepUnread) {
  char* const base = data();
  const std::size_t available = keepUnread ? unreadBytes() : 0;
  // Must be taken before setCursor moves the end. With 100 bytes unread, they go to index 69532 up
  // to 69632, and the byte at 69632 will be the one at this file offset.
  const std::uint64_t offsetOfEnd = bufferOffset_ + endIndex();
  std::memmove(base + kReadArea - available, cursor_.begin, available);
  setCursor(kReadArea - available, kReadArea);
  bufferOffset_ = offsetOfEnd - kReadArea;  // of base[0]; it wraps below 0 as it may
  restartScan();
}

IoStatus RecordReader::seekTo(std::uint64_t offset, std::int64_t lineNumber) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
    status_ = IoStatus::refused(errno);
    sawEndOfFile_ = true;
    // The inline scan does not look at status_, so the buffered bytes have to go, or next() would
    // still give records from the old place.
    keepForNextRead(false);
    return status_;
  }
  setCursor(0, 0);
  bufferOffset_ = offset;
  keepForNextRead(false);
  sawEndOfFile_ = inLongRecord_ = false;
  cursor_.lineNumber = lineNumber;
  status_ = IoStatus::success();
  // Reads then ask for at most 16 KiB, 64 KiB, 256 KiB and so on, as fillBuffer multiplies the
  // limit by four.
  readLimit_ = kFirstReadAfterSeek;
  return status_;
}

void RecordReader::fillBuffer() {
  for (;;) {
    // Not zero here, because keepForNextRead has put the end at kReadArea; a read of zero bytes
    // would pass for the end of the file.
    const std::size_t room = kCapacity - endIndex();
    const ssize_t got = ::read(fd_, data() + endIndex(), room < readLimit_ ? room : readLimit_);
    if (got > 0) {
      cursor_.end += got;
      // After a seek the reads grow again to whole blocks.
      readLimit_ = readLimit_ < kCapacity / 4 ? readLimit_ * 4 : kCapacity;
      return;
    }
    if (got == 0) {
      sawEndOfFile_ = true;
      return;
    }
    if (errno != EINTR) {
      // What is left of the file cannot be had: the input ends here, and says why.
      status_ = IoStatus::refused(errno);
      sawEndOfFile_ = true;
      keepForNextRead(false);
      inLongRecord_ = false;
      return;
    }
  }
}

// Cuts at the first CR, so "ab\rcd" gives "ab", and counts the record; call it once per record.
std::string_view RecordReader::recordFrom(const char* begin, std::size_t length) {
  if (const void* cr = std::memchr(begin, '\r', length))
    length = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
  ++cursor_.lineNumber;
  return {begin, std::min(length, kRecordLimit)};
}

void RecordReader::noteSkippedTail(const char* begin, std::size_t length) {
  if (longTailIsPadding_ && !std::all_of(begin, begin + length, isEndPadding))
    longTailIsPadding_ = false;
}

std::optional<std::string_view> RecordReader::finishLastRecord() {
  const char* start = cursor_.begin;
  std::size_t length = unreadBytes();
  // Everything is consumed first, so a further call finds length 0 and returns nothing.
  cursor_.begin = cursor_.end;
  if (inLongRecord_) {
    inLongRecord_ = false;
    noteSkippedTail(start, length);
    start = longRecord_.data();
    length = longRecord_.size();
    // Padding is dropped only where it runs on to the very end of the file.
    if (!longTailIsPadding_) return recordFrom(start, length);
  }
  while (length > 0 && isEndPadding(start[length - 1])) --length;
  // A file that ends in an LF, or in padding after it, gets no extra empty record, and the line
  // number stays.
  if (length == 0) return std::nullopt;
  return recordFrom(start, length);
}

std::optional<std::string_view> RecordReader::nextLongOrLast() {
  if (fd_ < 0 || !status_.ok()) return std::nullopt;
  const std::optional<std::string_view> record = takeLongOrLast();
  // The slow path moves begin without touching the masks; old candidates could lie before it and
  // cut a wrong line.
  restartScan();
  return record;
}

std::optional<std::string_view> RecordReader::takeLongOrLast() {
  for (;;) {
    const char* start = cursor_.begin;
    const std::size_t available = unreadBytes();
    if (const void* lf = std::memchr(start, '\n', available)) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
      cursor_.begin += length + 1;
      if (inLongRecord_) {
        inLongRecord_ = false;
        cursor_.lineEnd = LineEnd::Other;
        return recordFrom(longRecord_.data(), longRecord_.size());
      }
      // The first CR decides: "a\r\n" is CrLf, but "a\r\r\n" is Other, as its first CR is not the
      // last character.
      const void* cr = std::memchr(start, '\r', length);
      cursor_.lineEnd = cr == nullptr                                        ? LineEnd::Lf
                        : static_cast<const char*>(cr) == start + length - 1 ? LineEnd::CrLf
                                                                             : LineEnd::Other;
      return recordFrom(start, length);
    }
    // Tested only after the LF search, so that complete lines still in the buffer come out before
    // the last record.
    if (sawEndOfFile_) {
      if (!status_.ok()) return std::nullopt;
      cursor_.lineEnd = LineEnd::None;
      return finishLastRecord();
    }
    if (inLongRecord_) {
      noteSkippedTail(start, available);
      keepForNextRead(false);
    } else if (available >= kRecordLimit) {
      // Keep the characters a caller can take and skip the rest of the line as it streams by.
      longRecord_.assign(start, kRecordLimit);
      inLongRecord_ = true;
      longTailIsPadding_ = true;
      noteSkippedTail(start + kRecordLimit, available - kRecordLimit);
      keepForNextRead(false);
    } else {
      // Fewer than kRecordLimit bytes are left here, so they fit in front of kReadArea.
      keepForNextRead(true);
    }
    fillBuffer();
  }
}

}  // namespace xslibgen
