#pragma once
// Reads a file as records, in large blocks, and says how each record ended.
//
// A record is the characters up to the next LF; a CR ends its characters, so CR LF and LF
// alone read alike; a last line without a line end is a record all the same; Ctrl-Z and NUL
// bytes at the very end of the file are not data. Nothing here reports or ends anything: a
// refusal of the system comes back as a status.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "io/IoStatus.hpp"
#include "io/LineBreak.hpp"

namespace xslibgen {

class RecordReader {
 public:
  // Bytes moved by one read of the medium: large enough that system calls are few, small
  // enough that a block stays in the processor cache between the kernel and us.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;
  // A record longer than this gives its first kRecordLimit characters; the rest is skipped.
  static constexpr std::size_t kRecordLimit = std::size_t{1} << 16;

  // How a record ended: CR LF, LF alone, with a CR inside the line (or after an overlong
  // one), or at the end of the file without a line end.
  enum class LineEnd { CrLf, Lf, Other, None };

  RecordReader() = default;
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;
  ~RecordReader() { close(); }

  IoStatus open(const std::string& path);
  IoStatus close();
  bool isOpen() const { return fd_ >= 0; }

  // The next record's characters, valid until the next read; empty at the end of the input
  // and when the medium refused a read (then status() says why, and every later read is
  // empty too).
  std::optional<std::string_view> next() {
    // The common case, kept inline: CR LF or LF alone ends a line that lies wholly in the block.
    if (!inLongRecord_ && end_ - begin_ > 97) {  // the 96 bytes and the two after a break
      const char* start = buffer_.get() + begin_;
      const std::size_t brk = firstLineBreakIn96(start);
      // LF alone or CR LF: counted without a branch, as files mix the two at random.
      const bool lf = start[brk] == '\n';
      const bool crLf = start[brk] == '\r' && start[brk + 1] == '\n';
      if (brk < 96 && (lf | crLf)) {
        begin_ += brk + 2 - static_cast<std::size_t>(lf);
        lineEnd_ = lf ? LineEnd::Lf : LineEnd::CrLf;
        ++lineNumber_;
        return std::string_view(start, brk);
      }
    }
    return nextLongOrLast();
  }

  const IoStatus& status() const { return status_; }
  // 1-based number of the record last read (0 before the first); after seekTo, counted on
  // from the number given there.
  std::int64_t lineNumber() const { return lineNumber_; }
  LineEnd lineEnd() const { return lineEnd_; }
  // The byte offset in the file at which the next record starts.
  std::uint64_t nextOffset() const { return bufferOffset_ + begin_; }
  // Goes to `offset`, where record `lineNumber` + 1 starts.
  IoStatus seekTo(std::uint64_t offset, std::int64_t lineNumber);

 private:
  // Every record the inline path does not take: near the end of a block, across blocks,
  // overlong, with a CR inside, or the last one of the file.
  std::optional<std::string_view> nextLongOrLast();
  void fillBuffer();
  std::optional<std::string_view> finishLastRecord();
  std::string_view recordFrom(const char* begin, std::size_t length);
  void noteSkippedTail(const char* begin, std::size_t length);

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // end of the bytes read
  bool sawEndOfFile_ = false;
  std::uint64_t bufferOffset_ = 0;  // the file offset of the block's first byte
  std::int64_t lineNumber_ = 0;
  LineEnd lineEnd_ = LineEnd::None;
  IoStatus status_;
  // A record longer than kRecordLimit: its kept characters, and whether everything after them
  // so far is Ctrl-Z or NUL (which the very end of the file would drop).
  std::string longRecord_;
  bool inLongRecord_ = false;
  bool longTailIsPadding_ = true;
};

}  // namespace xslibgen
