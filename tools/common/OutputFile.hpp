#pragma once
// A tool's output file, which is never seen half-written and never replaces what it should
// not. The bytes go to a temporary file of a unique name in the same folder (so that stale
// ones of killed runs are no obstacle and concurrent runs do not meet), which is completed,
// synced and renamed into place; on a failure, on destruction before commit, and on every
// signal that ends the program (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGALRM, ...) it is
// removed. An existing file is replaced only when asked, only when it is a
// regular file, keeping its permission bits; a symbolic link, device, FIFO or folder, and any
// file that is also one of the tool's inputs, is refused. "-" is standard output.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xslibgen::tools {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Opens `path` for writing; `inputs` are the files the tool reads. The reason it cannot be
  // written, in words ready for "program: path: reason", or nothing.
  std::optional<std::string> open(const std::string& path, bool replace,
                                  const std::vector<std::string>& inputs);
  // Where the bytes go (standard output's descriptor for "-").
  int descriptor() const { return fd_; }
  bool isStandardOutput() const { return standardOutput_; }

  std::optional<std::string> write(std::string_view bytes);
  // Syncs and puts the file in place. After a failure nothing of it is left.
  std::optional<std::string> commit();
  // The two steps of commit, for outputs put in place together once all are written: syncs
  // and closes the temporary file; then renames it into place.
  std::optional<std::string> complete();
  std::optional<std::string> place();
  // Removes what was written, if it is not in place yet.
  void discard();

 private:
  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  bool standardOutput_ = false;
  bool replace_ = false;
  bool completed_ = false;
  std::optional<std::uint32_t> keptMode_;  // of the file replaced
};

// Why `path` may not be written as an output (as OutputFile::open would refuse it), or
// nothing: for checking every output before the first is written.
std::optional<std::string> outputRefusal(const std::string& path, bool replace,
                                         const std::vector<std::string>& inputs);

// Whether descriptor `fd` is the regular file at `path` (standard output sent into an input).
bool sameFile(int fd, const std::string& path);

}  // namespace xslibgen::tools
