#include "records/RecordFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "records/DrivePath.hpp"
#include "records/Failure.hpp"
#include "records/RunEnd.hpp"

namespace xslibgen {
namespace {

constexpr char kLineEnd[] = {'\r', '\n'};

// Ctrl-Z and NUL at the very end of a file are padding left by old editors and file systems.
bool isEndPadding(char c) { return c == 26 || c == 0; }

FailureKind openFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FailureKind::FileNotFound;
    case EEXIST: return FailureKind::FileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS: return FailureKind::AccessNotAllowed;
    default: return FailureKind::FileSystemError;
  }
}

FailureKind writeFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return FailureKind::NoSpaceLeft;
    case EBADF:
    case EACCES:
    case EPERM:
    case EROFS: return FailureKind::WriteProtected;
    default: return FailureKind::FileSystemError;
  }
}

[[noreturn]] void report(FailureKind kind, std::string_view operation, std::string_view name,
                         int error) {
  if (kind != FailureKind::FileSystemError) reportFailure(kind, operation, name);
  const FailureText text = failureText(kind);
  std::string message(text.message);
  message += " (";
  message += std::strerror(error);
  message += ')';
  reportFailure(text.number, operation, name, message);
}

}  // namespace

RecordFile::~RecordFile() {
  if (isOpen()) closeAtRunEnd();
}

void RecordFile::open(std::string_view fileName, int flags, Mode mode) {
  name_ = fileName;
  path_ = hostPathFor(fileName);
  int fd;
  do {
    fd = ::open(path_.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    report(openFailure(error), "OPEN", name_, error);
  }
  fd_ = fd;
  mode_ = mode;
  buffer_.reset(new char[kBlockSize]());
  begin_ = end_ = 0;
  sawEndOfFile_ = inLongRecord_ = writeFailed_ = false;
  bufferOffset_ = 0;
  registerOpenFile(this);
}

void RecordFile::openExisting(std::string_view fileName) {
  open(fileName, O_RDONLY, Mode::Reading);
}

void RecordFile::openStandardOutput() {
  name_ = "standard output";
  path_.clear();
  fd_ = ::dup(STDOUT_FILENO);
  if (fd_ < 0) report(FailureKind::FileSystemError, "OPEN", name_, errno);
  mode_ = Mode::Writing;
  buffer_.reset(new char[kBlockSize]());
  end_ = 0;
  writeFailed_ = false;
  registerOpenFile(this);
}

void RecordFile::seekTo(std::uint64_t offset) {
  if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0)
    reportFailure(FailureKind::ReadRefused, "READ", name_);
  begin_ = end_ = 0;
  bufferOffset_ = offset;
  sawEndOfFile_ = inLongRecord_ = false;
  mode_ = Mode::Reading;
}

void RecordFile::openNew(std::string_view fileName) {
  // O_EXCL with O_CREAT refuses any existing name, a symbolic link included (dangling or not),
  // so nothing is ever followed, truncated or replaced.
  open(fileName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, Mode::Writing);
}

// --- reading ---------------------------------------------------------------------------------

bool RecordFile::fillBuffer() {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.get() + end_, kBlockSize - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      sawEndOfFile_ = true;
      return false;
    }
    if (errno != EINTR) reportFailure(FailureKind::ReadRefused, "READ", name_);
  }
}

std::string_view RecordFile::recordFrom(const char* begin, std::size_t length) {
  if (const void* cr = std::memchr(begin, '\r', length))
    length = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
  return {begin, std::min(length, kRecordLimit)};
}

void RecordFile::noteSkippedTail(const char* begin, std::size_t length) {
  if (longTailIsPadding_ && !std::all_of(begin, begin + length, isEndPadding))
    longTailIsPadding_ = false;
}

std::optional<std::string_view> RecordFile::finishLastRecord() {
  const char* start = buffer_.get() + begin_;
  std::size_t length = end_ - begin_;
  begin_ = end_;
  if (inLongRecord_) {
    inLongRecord_ = false;
    noteSkippedTail(start, length);
    start = longRecord_.data();
    length = longRecord_.size();
    // Padding is dropped only where it runs on to the very end of the file.
    if (!longTailIsPadding_) return recordFrom(start, length);
  }
  while (length > 0 && isEndPadding(start[length - 1])) --length;
  if (length == 0) return std::nullopt;
  return recordFrom(start, length);
}

std::optional<std::string_view> RecordFile::readLongOrLastRecord() {
  for (;;) {
    char* const data = buffer_.get();
    const char* start = data + begin_;
    const std::size_t available = end_ - begin_;
    if (const void* lf = std::memchr(start, '\n', available)) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
      begin_ += length + 1;
      if (inLongRecord_) {
        inLongRecord_ = false;
        lastLineEnd_ = LineEnd::Other;
        return recordFrom(longRecord_.data(), longRecord_.size());
      }
      const void* cr = std::memchr(start, '\r', length);
      lastLineEnd_ = cr == nullptr                                        ? LineEnd::Lf
                     : static_cast<const char*>(cr) == start + length - 1 ? LineEnd::CrLf
                                                                          : LineEnd::Other;
      return recordFrom(start, length);
    }
    if (sawEndOfFile_) {
      lastLineEnd_ = LineEnd::None;
      return finishLastRecord();
    }
    if (inLongRecord_) {
      noteSkippedTail(start, available);
      bufferOffset_ += end_;
      begin_ = end_ = 0;
    } else if (available >= kRecordLimit) {
      // Keep the characters a caller can take and skip the rest of the line as it streams by.
      longRecord_.assign(start, kRecordLimit);
      inLongRecord_ = true;
      longTailIsPadding_ = true;
      noteSkippedTail(start + kRecordLimit, available - kRecordLimit);
      bufferOffset_ += end_;
      begin_ = end_ = 0;
    } else {
      std::memmove(data, start, available);
      bufferOffset_ += begin_;
      begin_ = 0;
      end_ = available;
    }
    fillBuffer();
  }
}

std::string_view RecordFile::readRecord() {
  const std::optional<std::string_view> record = readRecordOrEnd();
  if (!record) reportFailure(FailureKind::EndOfFile, "READ", name_);
  return *record;
}

// --- writing ---------------------------------------------------------------------------------

bool RecordFile::flushBlocks(int& error) {
  std::size_t done = 0;
  while (done < end_) {
    const ssize_t written = ::write(fd_, buffer_.get() + done, end_ - done);
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      // write() returning 0 for a regular file means the medium took nothing.
      error = written < 0 ? errno : ENOSPC;
      end_ = 0;
      writeFailed_ = true;
      return false;
    }
  }
  end_ = 0;
  return true;
}

void RecordFile::flushOrReport(std::string_view operation) {
  int error = 0;
  if (!flushBlocks(error)) report(writeFailure(error), operation, name_, error);
}

void RecordFile::append(const char* bytes, std::size_t length) {
  while (length > 0) {
    if (end_ == kBlockSize) flushOrReport("WRITE");
    const std::size_t take = std::min(length, kBlockSize - end_);
    std::memcpy(buffer_.get() + end_, bytes, take);
    end_ += take;
    bytes += take;
    length -= take;
  }
}

void RecordFile::writeRecord(std::string_view record) {
  if (end_ + record.size() + sizeof kLineEnd <= kBlockSize) {
    char* out = buffer_.get() + end_;
    std::memcpy(out, record.data(), record.size());
    std::memcpy(out + record.size(), kLineEnd, sizeof kLineEnd);
    end_ += record.size() + sizeof kLineEnd;
    return;
  }
  append(record.data(), record.size());
  append(kLineEnd, sizeof kLineEnd);
}

char* RecordFile::appendRecord(std::size_t length) {
  if (end_ + length + sizeof kLineEnd > kBlockSize) flushOrReport("WRITE");
  char* record = buffer_.get() + end_;
  std::memcpy(record + length, kLineEnd, sizeof kLineEnd);
  end_ += length + sizeof kLineEnd;
  return record;
}

void RecordFile::endFile() { mode_ = Mode::Ended; }

// --- closing ---------------------------------------------------------------------------------

void RecordFile::release() {
  unregisterOpenFile(this);
  fd_ = -1;
  mode_ = Mode::Closed;
  buffer_.reset();
  longRecord_.clear();
  longRecord_.shrink_to_fit();
}

void RecordFile::closeKeep() {
  if (isWriting()) flushOrReport("CLOSE");
  const int result = ::close(fd_);
  const int error = errno;
  const bool wasWriting = isWriting();
  release();
  // Some file systems report a failed delayed write only when the file is closed.
  if (result != 0 && wasWriting && error != EINTR)
    report(writeFailure(error), "CLOSE", name_, error);
}

void RecordFile::closeDelete() {
  // Remove the name only while it still names this file: something else put there since the
  // open is not ours to delete.
  struct stat opened {};
  const bool known = ::fstat(fd_, &opened) == 0;
  ::close(fd_);
  release();
  struct stat current {};
  if (!known || ::lstat(path_.c_str(), &current) != 0) return;
  if (current.st_dev != opened.st_dev || current.st_ino != opened.st_ino) return;
  if (::unlink(path_.c_str()) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
    reportFailure(FailureKind::DeleteReadOnly, "CLOSE", name_);
}

void RecordFile::closeAtRunEnd() {
  if (isWriting() && !writeFailed_) {
    int ignored = 0;
    flushBlocks(ignored);
  }
  ::close(fd_);
  release();
}

}  // namespace xslibgen
