#pragma once
// One file of records of the generator, opened for reading or for writing, never both, on the
// plain record reader and writer. Every failure of an operation on it is reported here with
// the failure report and ends the run; the only condition a caller sees is the end of input
// of readRecordOrEnd. A file still open at the end of a run is closed and kept.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/RecordReader.hpp"
#include "io/RecordWriter.hpp"
#include "records/RunEnd.hpp"

namespace xslibgen {

class RecordFile : private OpenAtRunEnd {
 public:
  static constexpr std::size_t kBlockSize = RecordReader::kBlockSize;
  static constexpr std::size_t kRecordLimit = RecordReader::kRecordLimit;
  using LineEnd = RecordReader::LineEnd;

  RecordFile() : output_(*this) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  ~RecordFile();

  // `fileName` is the name reports give; `path` where the file lies on this system.
  void openExisting(std::string_view fileName, std::string_view path);
  void openExisting(std::string_view path) { openExisting(path, path); }
  // Creates the file exclusively: an existing entry of that name, of any kind (a dangling
  // symbolic link included), fails the open and is left untouched.
  void openNew(std::string_view fileName, std::string_view path);
  void openNew(std::string_view path) { openNew(path, path); }

  // The next record's characters, valid until the next read.
  std::string_view readRecord();
  std::optional<std::string_view> readRecordOrEnd() {
    const std::optional<std::string_view> record = input_.next();
    if (!record && !input_.status().ok()) reportReadRefused();
    return record;
  }
  LineEnd lastLineEnd() const { return input_.lineEnd(); }
  // For a hot loop that reads through a RecordReader::Scan: the reader, and, once the scan
  // has ended at an empty read, the report of a refused read, if that is what ended it.
  RecordReader& reader() { return input_; }
  void reportIfReadRefused() const {
    if (!input_.status().ok()) reportReadRefused();
  }

  // The lines written to this file: a failure of the medium is reported by the write whose
  // line fills a block, or by closeKeep.
  LineSink& lines() { return output_; }
  void writeRecord(std::string_view record) { output_.writeLine(record); }
  void endFile();
  void closeKeep();
  void closeDelete();

  const std::string& name() const { return name_; }
  bool isOpen() const { return mode_ != Mode::Closed; }

 private:
  enum class Mode { Closed, Reading, Writing, Ended };

  // The writer of a file opened for writing: a refusal of the medium ends the run with the
  // failure report, under WRITE or CLOSE.
  class Output : public RecordWriter {
   public:
    explicit Output(const RecordFile& file) : file_(file) {}

   private:
    void refused(const IoStatus& status, bool closing) override;
    const RecordFile& file_;
  };

  void opened(std::string_view fileName, Mode mode);
  [[noreturn]] void reportReadRefused() const;
  void closeAtRunEnd() override;
  bool isWriting() const { return mode_ == Mode::Writing || mode_ == Mode::Ended; }

  std::string name_;
  Mode mode_ = Mode::Closed;
  bool quiet_ = false;  // the run is ending: refusals are not reported any more
  RecordReader input_;
  Output output_;
};

}  // namespace xslibgen
