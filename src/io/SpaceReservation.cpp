#include "io/SpaceReservation.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace xslibgen {

namespace {

bool mediumHasPlentyFree(int fd) {
  struct statvfs medium {};
  if (::fstatvfs(fd, &medium) != 0) return false;
  return std::uint64_t{medium.f_bavail} * medium.f_frsize >= SpaceReservation::kPlentyFree;
}

}  // namespace

void SpaceReservation::cover(int fd, std::uint64_t end) {
  if (stopped_ || end <= reservedEnd_ || end <= kStep) return;
  if (!mediumHasPlentyFree(fd)) {
    stopped_ = true;
    return;
  }
  const std::uint64_t to = (end / kStep + 1) * kStep;
  // FALLOC_FL_KEEP_SIZE: the room lies beyond the file's end, which stays where the writes
  // put it. Linux's own call, never an emulation that would write zeros.
  int result;
  do {
    result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(reservedEnd_),
                         static_cast<off_t>(to - reservedEnd_));
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    stopped_ = true;  // not supported here, or no room: the writes go on without
    return;
  }
  reservedEnd_ = to;
}

void SpaceReservation::release(int fd) {
  if (reservedEnd_ == 0) return;
  reservedEnd_ = 0;
  stopped_ = true;
  // Truncating to the size the file has gives back the room beyond it and can lose nothing.
  struct stat file {};
  if (::fstat(fd, &file) != 0) return;
  while (::ftruncate(fd, file.st_size) != 0 && errno == EINTR) {
  }
}

}  // namespace xslibgen
