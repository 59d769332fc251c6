#include "io/SpaceReservation.hpp"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace xslibgen {

namespace {

// Whether room set aside on the file's medium saves work and the medium has plenty free. A
// file system in memory (tmpfs) has no allocation to save: there room set aside is pages
// cleared only to be written over, which costs more than it saves.
bool worthSettingAside(int fd) {
  struct statfs medium {};
  if (::fstatfs(fd, &medium) != 0) return false;
  if (medium.f_type == TMPFS_MAGIC) return false;
  return static_cast<std::uint64_t>(medium.f_bavail) * static_cast<std::uint64_t>(medium.f_bsize) >=
         SpaceReservation::kPlentyFree;
}

}  // namespace

void SpaceReservation::cover(int fd, std::uint64_t begin, std::uint64_t end) {
  if (stopped_ || end <= reservedEnd_ || end <= kStep) return;
  if (!worthSettingAside(fd)) {
    stopped_ = true;
    return;
  }
  const std::uint64_t from = std::max(reservedEnd_, begin);
  const std::uint64_t to = (end / kStep + 1) * kStep;
  // FALLOC_FL_KEEP_SIZE: the room lies beyond the file's end, which stays where the writes
  // put it. Linux's own call, never an emulation that would write zeros.
  int result;
  do {
    result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from),
                         static_cast<off_t>(to - from));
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
