#pragma once
// Reads a file as records, in large blocks, and says how each record ended.
//
// A record is the characters up to the next LF; a CR ends its characters, so CR LF and LF
// alone read alike; a last line without a line end is a record all the same; Ctrl-Z and NUL
// bytes at the very end of the file are not data. Nothing here reports or ends anything: a
// refusal of the system comes back as a status.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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
  // Reads land page-aligned after room for what is left of the last block (less than a
  // record's limit), in whole blocks: the kernel copies whole pages, as it does for dd.
  static constexpr std::size_t kPage = 4096;
  static constexpr std::size_t kReadArea = kRecordLimit + kPage;  // where a read lands
  static constexpr std::size_t kCapacity = kReadArea + kBlockSize;

  // How a record ended: CR LF, LF alone, with a CR inside the line (or after an overlong
  // one), or at the end of the file without a line end.
  enum class LineEnd { CrLf, Lf, Other, None };

 private:
  // Two bytes as one 16-bit load sees them.
  static constexpr std::uint16_t kFirstOfPair =
      std::endian::native == std::endian::little ? 0x00FF : 0xFF00;
  static constexpr std::uint16_t kCrLfPair =
      std::endian::native == std::endian::little ? 0x0A0D : 0x0D0A;
  static constexpr std::uint16_t kLfFirst =
      std::endian::native == std::endian::little ? 0x000A : 0x0A00;

  // Where reading stands in the block, and the bytes ahead of it that may end a line.
  struct Cursor {
    const char* begin = nullptr;  // first unread byte
    const char* end = nullptr;    // end of the bytes read
    // The candidates for a line end not yet looked at among the 64 bytes before nextWindow;
    // no byte from begin to there ends a line.
    const char* nextWindow = nullptr;
    std::uint64_t candidates = 0;
    std::int64_t lineNumber = 0;
    LineEnd lineEnd = LineEnd::None;

    // The common case: the bytes are taken 64 at a time into a mask of the bytes that may end
    // a line, and each line is cut at the first of them, which must be the CR of a CR LF or
    // an LF. The mask of the next 64 bytes does not depend on where the last line ended, so
    // the processor works on several lines at once. False where the slow path must take
    // over: near the end of the block, where the line holds a CR that no LF follows (or
    // another control byte of the candidates), or where it is shorter than `shortest`;
    // nothing has moved then.
    template <LineScan scan>
    bool next(std::string_view& record, std::size_t shortest = 0) {
      while (candidates == 0) {
        if (end - nextWindow < 65) [[unlikely]]
          return false;  // the byte after the 64 is looked at too
        // The LF of a CR LF split between two windows was taken with its CR: its bit is
        // cleared, rather than the window moved, so that where a window lies never depends on
        // where a line ended and the processor can read the next windows ahead.
        const bool lfTaken = begin == nextWindow + 1;
        candidates = lineEndCandidates64<scan>(nextWindow) & ~static_cast<std::uint64_t>(lfTaken);
        nextWindow += 64;
        // A line mostly ends in the first window after the last one's. Said so, the compiler
        // lays that way out straight: from the window to the line with no jump taken, and
        // one jump back a line.
        if (candidates != 0) [[likely]]
          break;
      }
      const auto bit = static_cast<unsigned>(__builtin_ctzll(candidates));
      const char* const at = nextWindow - 64 + bit;
      std::uint16_t pair;  // the candidate and the byte after it, compared at once
      std::memcpy(&pair, at, 2);
      if (pair == kCrLfPair) [[likely]]
        return take(record, at, bit, 2, LineEnd::CrLf, shortest);
      if ((pair & kFirstOfPair) == kLfFirst) return take(record, at, bit, 1, LineEnd::Lf, shortest);
      return false;
    }

   private:
    // The line up to `at`, the first candidate, where its line end of `endLength` bytes starts.
    bool take(std::string_view& record, const char* at, unsigned bit, std::size_t endLength,
              LineEnd how, std::size_t shortest) {
      const auto length = static_cast<std::size_t>(at - begin);
      if (length < shortest) return false;
      // The line end's bits are done with (the LF of a CR LF may open the next window).
      candidates &= ~(((std::uint64_t{1} << endLength) - 1) << bit);
      record = std::string_view(begin, length < kRecordLimit ? length : kRecordLimit);
      begin = at + endLength;
      lineEnd = how;
      ++lineNumber;
      return true;
    }
  };

 public:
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
    std::string_view record;
    if (cursor_.next<LineScan::Baseline>(record)) return record;
    return nextLongOrLast();
  }

  // Reads for a hot loop: the reader's place held in the loop's own variables, so that
  // nothing the loop writes meanwhile makes the compiler fetch it again. The reader must not
  // be used otherwise until the scan ends. A loop built for AVX2 runs only where the
  // processor has it (`lineScanOfThisProcessor`).
  template <LineScan scan = LineScan::Baseline>
  class Scan {
   public:
    explicit Scan(RecordReader& reader) : reader_(reader), cursor_(reader.cursor_) {}
    Scan(const Scan&) = delete;
    Scan& operator=(const Scan&) = delete;
    ~Scan() { reader_.cursor_ = cursor_; }

    // A record of at least `shortest` characters that ends with CR LF or LF inside the block:
    // found inline, with no call made. False, with nothing read, where next() must take the
    // record.
    bool nextInBlock(std::string_view& record, std::size_t shortest) {
      return cursor_.template next<scan>(record, shortest);
    }

    std::optional<std::string_view> next() {
      std::string_view record;
      if (nextInBlock(record, 0)) return record;
      reader_.cursor_ = cursor_;
      const std::optional<std::string_view> slow = reader_.nextLongOrLast();
      cursor_ = reader_.cursor_;
      return slow;
    }

   private:
    RecordReader& reader_;
    Cursor cursor_;
  };

  const IoStatus& status() const { return status_; }
  // 1-based number of the record last read (0 before the first); after seekTo, counted on
  // from the number given there.
  std::int64_t lineNumber() const { return cursor_.lineNumber; }
  LineEnd lineEnd() const { return cursor_.lineEnd; }
  // The bytes read from the medium and not yet given as records: a record shorter than these
  // that ends in them is given without a read, which leaves the records before it in place.
  std::size_t bytesAhead() const { return unreadBytes(); }
  // The byte offset in the file at which the next record starts.
  std::uint64_t nextOffset() const { return bufferOffset_ + beginIndex(); }
  // The size of the file in bytes, as it is now.
  std::optional<std::uint64_t> fileSize() const;
  // Goes to `offset`, where record `lineNumber` + 1 starts.
  IoStatus seekTo(std::uint64_t offset, std::int64_t lineNumber);

 private:
  // Every record the inline path does not take: near the end of a block, across blocks,
  // overlong, with a CR inside, or the last one of the file. Out of line even where a hot
  // loop is built with everything inline: it is rare there.
  [[gnu::noinline]] std::optional<std::string_view> nextLongOrLast();
  std::optional<std::string_view> takeLongOrLast();
  void fillBuffer();
  // Moves the bytes not yet read (or none) to just before where the next read lands.
  void keepForNextRead(bool keepUnread);
  char* data() { return buffer_.get(); }
  // Where the first unread byte and the end of the bytes read are in the block.
  std::size_t beginIndex() const { return static_cast<std::size_t>(cursor_.begin - buffer_.get()); }
  std::size_t endIndex() const { return static_cast<std::size_t>(cursor_.end - buffer_.get()); }
  std::size_t unreadBytes() const { return static_cast<std::size_t>(cursor_.end - cursor_.begin); }
  void setCursor(std::size_t begin, std::size_t end) {
    cursor_.begin = buffer_.get() + begin;
    cursor_.end = buffer_.get() + end;
  }
  // Starts the masks anew from the first unread byte, after the slow path has moved it.
  void restartScan() {
    cursor_.candidates = 0;
    cursor_.nextWindow = cursor_.begin;
  }
  std::optional<std::string_view> finishLastRecord();
  std::string_view recordFrom(const char* begin, std::size_t length);
  void noteSkippedTail(const char* begin, std::size_t length);

  int fd_ = -1;
  struct FreeBuffer {
    void operator()(char* p) const { std::free(p); }
  };
  std::unique_ptr<char, FreeBuffer> buffer_;
  Cursor cursor_;
  bool sawEndOfFile_ = false;
  // The most one read asks for: a whole block when reading on, a few pages after a seek, so
  // that a tool that goes to one section and reads a hundred lines does not copy a block.
  static constexpr std::size_t kFirstReadAfterSeek = std::size_t{1} << 14;
  std::size_t readLimit_ = ~std::size_t{0};
  std::uint64_t bufferOffset_ = 0;  // the file offset of the block's first byte
  IoStatus status_;
  // A record longer than kRecordLimit: its kept characters, and whether everything after them
  // so far is Ctrl-Z or NUL (which the very end of the file would drop).
  std::string longRecord_;
  bool inLongRecord_ = false;
  bool longTailIsPadding_ = true;
};

}  // namespace xslibgen
