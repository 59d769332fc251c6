#pragma once
// A file of records being written: lines gathered into blocks by LineSink and written with
// plain system calls. Nothing here reports or ends anything: the first refusal of the system
// is kept as a status, and nothing more is written after it.

#include <cstdint>
#include <string>

#include "io/IoStatus.hpp"
#include "io/LineSink.hpp"
#include "io/SpaceReservation.hpp"

namespace xslibgen {

class RecordWriter : public LineSink {
 public:
  RecordWriter() = default;
  ~RecordWriter() override;

  // Creates the file exclusively: an existing entry of that name, of any kind (a dangling
  // symbolic link included), fails the open and is left untouched. Room on the medium is set
  // aside ahead of the writes (SpaceReservation) and what is left of it given back on close.
  IoStatus createNew(const std::string& path);
  // Standard output as a file of records, for tools that write to a pipe.
  IoStatus openStandardOutput();

  // Writes what waits and closes the file; the first refusal met since the open, if any.
  IoStatus close();
  // Closes without writing what waits and removes the file, but only while its name still
  // refers to the file that was opened: something put there since is not ours to delete.
  IoStatus closeAndRemove();

  bool isOpen() const { return fd_ >= 0; }
  // The most bytes one write hands the kernel: a block goes out in whole, page-aligned pieces
  // of this size. Linux takes a write's page cache in one folio as large as the write, and
  // clears new folios above 128 KiB on a slower path: on a virtual machine whose free memory
  // goes back to the host, 256 KiB writes cost a 1 GiB run up to twice the kernel time.
  static constexpr std::size_t kLargestWrite = std::size_t{1} << 17;
  static_assert(kBlockSize % kLargestWrite == 0 && kLargestWrite % kPage == 0);

  // The first refusal met so far.
  const IoStatus& status() const { return status_; }

 protected:
  // Told of a refusal as it happens, while a block is written or while the file is closed.
  virtual void refused(const IoStatus& /*status*/, bool /*closing*/) {}

 private:
  void drain(const char* bytes, std::size_t size) override;
  void fail(int error);
  IoStatus adopt(int fd, const std::string& path, bool reserveSpace);

  int fd_ = -1;
  std::string path_;
  bool closing_ = false;
  IoStatus status_;
  // Only for a file this writer created: it alone writes there, so the file's end is its own.
  bool reserveSpace_ = false;
  SpaceReservation reservation_;
  std::uint64_t written_ = 0;  // bytes the medium has taken
};

}  // namespace xslibgen
