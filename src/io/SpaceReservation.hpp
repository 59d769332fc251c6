#pragma once
// Room set aside on the medium ahead of a file's writes. A file system that allocates space as
// each write arrives (ext4's delayed allocation) spends a good part of a write's system time
// reserving and accounting for its blocks, page by page; with the room taken beforehand, in
// large steps, a write only fills it. It is only a help: where the file system cannot set room
// aside, keeps its files in memory, or has little free, nothing is set aside and the writes go
// on as they would have; and whatever lies beyond the file's end when it closes is given back.
#include <cstdint>

namespace xslibgen {

class SpaceReservation {
 public:
  // Set aside in one step.
  static constexpr std::uint64_t kStep = std::uint64_t{8} << 20;
  // Room is set aside only while the medium has at least this much free, so that near a full
  // medium every write finds space, or fails, just where it would without any reservation.
  static constexpr std::uint64_t kPlentyFree = 16 * kStep;

  // Before the bytes from `begin` to `end` of the file are written (the ones before `begin`
  // are): sets room aside from there up to a whole step past `end`, where it is not already.
  // Nothing is set aside for a file's first step, so a small file never holds room it will not
  // use. After the first refusal, or once the medium is short of free space, sets nothing
  // aside again; on tmpfs never.
  void cover(int fd, std::uint64_t begin, std::uint64_t end);
  // Gives back the room beyond the file's end (its size is left as it is).
  void release(int fd);

  // The end of the room set aside so far (0 for none).
  std::uint64_t reservedEnd() const { return reservedEnd_; }

 private:
  std::uint64_t reservedEnd_ = 0;
  bool stopped_ = false;
};

}  // namespace xslibgen
