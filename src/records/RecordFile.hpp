#pragma once
// One file of records, opened for reading or for writing, never both.
//
// Reading: a record is the characters up to the next LF; a CR ends its characters, so CR LF and
// LF alone read alike; a last line without a line end is a record all the same; Ctrl-Z and NUL
// bytes at the very end of the file are not data. Writing: each record is followed by CR LF.
// Bytes move in large blocks in both directions. Every failure is reported here and ends the
// run; the only condition a caller sees is the end of input of readRecordOrEnd.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xslibgen {

// Offset of the first byte among the 96 at p that may be a CR or an LF, or 96. ENDF-6 lines
// are 66 to 80 characters long: all 96 bytes are tested at once, so that where the break falls
// costs no mispredicted branch. The test is byte | 7 == 15, one comparison for both CR (13)
// and LF (10); it also takes the control characters 8 to 15 (a TAB, say), so the caller looks
// at the byte found.
inline std::size_t firstLineBreakIn96(const char* p) {
#if defined(__SSE2__)
  const __m128i low3 = _mm_set1_epi8(7);
  const __m128i fifteen = _mm_set1_epi8(15);
  auto candidates = [&](int at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    return static_cast<std::uint64_t>(static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(bytes, low3), fifteen))));
  };
  const std::uint64_t first64 =
      candidates(0) | candidates(16) << 16 | candidates(32) << 32 | candidates(48) << 48;
  if (first64 != 0) return static_cast<std::size_t>(__builtin_ctzll(first64));
  const std::uint64_t last32 = candidates(64) | candidates(80) << 16;
  return last32 != 0 ? 64 + static_cast<std::size_t>(__builtin_ctzll(last32)) : 96;
#else
  for (std::size_t i = 0; i < 96; ++i)
    if ((p[i] | 7) == 15) return i;
  return 96;
#endif
}

class RecordFile {
 public:
  // Bytes moved by one read or write of the medium: large enough that system calls are few,
  // small enough that a block stays in the processor cache between the kernel and us.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;
  // A record longer than this gives its first kRecordLimit characters; the rest is skipped.
  static constexpr std::size_t kRecordLimit = std::size_t{1} << 16;

  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  void openExisting(std::string_view fileName);
  // Standard output as a file of records, for tools that write records to a pipe.
  void openStandardOutput();
  // Creates the file exclusively: an existing entry of that name, of any kind (a dangling
  // symbolic link included), fails the open and is left untouched.
  void openNew(std::string_view fileName);

  // The next record's characters, valid until the next read.
  std::string_view readRecord();
  std::optional<std::string_view> readRecordOrEnd() {
    // The common case, kept inline: CR LF or LF alone ends a line that lies wholly in the block.
    if (!inLongRecord_ && end_ - begin_ > 97) {  // the 96 bytes and the two after a break
      const char* start = buffer_.get() + begin_;
      const std::size_t brk = firstLineBreakIn96(start);
      // LF alone or CR LF: counted without a branch, as files mix the two at random.
      const bool lf = start[brk] == '\n';
      const bool crLf = start[brk] == '\r' && start[brk + 1] == '\n';
      if (brk < 96 && (lf | crLf)) {
        begin_ += brk + 2 - static_cast<std::size_t>(lf);
        lastLineEnd_ = lf ? LineEnd::Lf : LineEnd::CrLf;
        return std::string_view(start, brk);
      }
    }
    return readLongOrLastRecord();
  }

  // How the record just read ended: CR LF, LF alone, with a CR inside the line (or after an
  // overlong one), or at the end of the file without a line end.
  enum class LineEnd { CrLf, Lf, Other, None };
  LineEnd lastLineEnd() const { return lastLineEnd_; }
  // Reading: the byte offset in the file at which the next record starts, and a jump there.
  std::uint64_t nextRecordOffset() const { return bufferOffset_ + begin_; }
  void seekTo(std::uint64_t offset);

  void writeRecord(std::string_view record);
  // Room in the block being filled for a record of `length` characters (at most
  // kRecordLimit), which the caller writes in full before any other call; the line end is
  // already in place after it. Lets a writer lay out a line where it will be written from.
  char* appendRecord(std::size_t length);
  void endFile();
  void closeKeep();
  void closeDelete();

  // Closes and keeps the file without reporting a failure: the end of a run that is already
  // ending, when a second report would say nothing new.
  void closeAtRunEnd();

  const std::string& name() const { return name_; }
  bool isOpen() const { return fd_ >= 0; }

 private:
  enum class Mode { Closed, Reading, Writing, Ended };

  void open(std::string_view fileName, int flags, Mode mode);
  bool isWriting() const { return mode_ == Mode::Writing || mode_ == Mode::Ended; }
  // Every record the inline path does not take: near the end of a block, across blocks,
  // overlong, with a CR inside, or the last one of the file.
  std::optional<std::string_view> readLongOrLastRecord();
  bool fillBuffer();
  std::optional<std::string_view> finishLastRecord();
  std::string_view recordFrom(const char* begin, std::size_t length);
  void noteSkippedTail(const char* begin, std::size_t length);
  bool flushBlocks(int& error);
  void flushOrReport(std::string_view operation);
  void append(const char* bytes, std::size_t length);
  void release();

  std::string name_;
  std::string path_;
  int fd_ = -1;
  Mode mode_ = Mode::Closed;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // reading: first unread byte; writing: unused
  std::size_t end_ = 0;    // reading: end of the bytes read; writing: bytes waiting
  bool sawEndOfFile_ = false;
  std::uint64_t bufferOffset_ = 0;  // reading: the file offset of the block's first byte
  LineEnd lastLineEnd_ = LineEnd::None;
  bool writeFailed_ = false;  // what the medium refused is gone; nothing more is written
  // A record longer than kRecordLimit: its kept characters, and whether everything after them
  // so far is Ctrl-Z or NUL (which the very end of the file would drop).
  std::string longRecord_;
  bool inLongRecord_ = false;
  bool longTailIsPadding_ = true;
};

}  // namespace xslibgen
