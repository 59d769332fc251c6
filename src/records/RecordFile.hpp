#pragma once
// One file of records, opened for reading or for writing, never both.
//
// Reading: a record is the characters up to the next LF; a CR ends its characters, so CR LF and
// LF alone read alike; a last line without a line end is a record all the same; Ctrl-Z and NUL
// bytes at the very end of the file are not data. Writing: each record is followed by CR LF.
// Bytes move in large blocks in both directions. Every failure is reported here and ends the
// run; the only condition a caller sees is the end of input of readRecordOrEnd.

#include <optional>
#include <string>
#include <string_view>
#include <memory>

namespace xslibgen {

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
  // Creates the file exclusively: an existing entry of that name, of any kind (a dangling
  // symbolic link included), fails the open and is left untouched.
  void openNew(std::string_view fileName);

  // The next record's characters, valid until the next read.
  std::string_view readRecord();
  std::optional<std::string_view> readRecordOrEnd();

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
  enum class Mode { Closed, Reading, AtEnd, Writing, Ended };

  void open(std::string_view fileName, int flags, Mode mode);
  bool isWriting() const { return mode_ == Mode::Writing || mode_ == Mode::Ended; }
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
  bool writeFailed_ = false;  // what the medium refused is gone; nothing more is written
  // A record longer than kRecordLimit: its kept characters, and whether everything after them
  // so far is Ctrl-Z or NUL (which the very end of the file would drop).
  std::string longRecord_;
  bool inLongRecord_ = false;
  bool longTailIsPadding_ = true;
};

}  // namespace xslibgen
