#include "io/RecordWriter.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace xslibgen {

RecordWriter::~RecordWriter() {
  if (isOpen()) close();
}

IoStatus RecordWriter::adopt(int fd, const std::string& path, bool reserveSpace) {
  fd_ = fd;
  path_ = path;
  closing_ = false;
  status_ = IoStatus::success();
  reserveSpace_ = reserveSpace;
  reservation_ = SpaceReservation();
  written_ = 0;
  discardPending();
  return status_;
}

IoStatus RecordWriter::createNew(const std::string& path) {
  // O_EXCL with O_CREAT refuses any existing name, a symbolic link included (dangling or not),
  // so nothing is ever followed, truncated or replaced.
  int fd;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return IoStatus::refused(errno);
  return adopt(fd, path, /*reserveSpace=*/true);
}

IoStatus RecordWriter::openStandardOutput() {
  const int fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return IoStatus::refused(errno);
  return adopt(fd, std::string(), /*reserveSpace=*/false);
}

void RecordWriter::fail(int error) {
  status_ = IoStatus::refused(error);
  discardPending();
  refused(status_, closing_);
}

void RecordWriter::drain(const char* bytes, std::size_t size) {
  if (!status_.ok()) {
    discardPending();  // what the medium refused is gone; nothing more is written
    return;
  }
  if (reserveSpace_) reservation_.cover(fd_, written_, written_ + size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written = ::write(fd_, bytes + done, std::min(size - done, kLargestWrite));
    if (written > 0) {
      done += static_cast<std::size_t>(written);
      written_ += static_cast<std::uint64_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      // write() returning 0 for a regular file means the medium took nothing.
      fail(written < 0 ? errno : ENOSPC);
      return;
    }
  }
}

IoStatus RecordWriter::close() {
  if (fd_ < 0) return status_;
  closing_ = true;
  flush();
  reservation_.release(fd_);
  const bool hadFailed = !status_.ok();
  const int result = ::close(fd_);
  const int error = errno;
  fd_ = -1;
  // Some file systems report a failed delayed write only when the file is closed.
  if (result != 0 && error != EINTR && !hadFailed) fail(error);
  return status_;
}

IoStatus RecordWriter::closeAndRemove() {
  if (fd_ < 0) return status_;
  struct stat opened {};
  const bool known = ::fstat(fd_, &opened) == 0;
  discardPending();
  reservation_.release(fd_);  // the name may be another file's by now: ours is kept then
  ::close(fd_);
  fd_ = -1;
  struct stat current {};
  if (!known || path_.empty() || ::lstat(path_.c_str(), &current) != 0) return IoStatus::success();
  if (current.st_dev != opened.st_dev || current.st_ino != opened.st_ino)
    return IoStatus::success();
  if (::unlink(path_.c_str()) != 0) return IoStatus::refused(errno);
  return IoStatus::success();
}

}  // namespace xslibgen
