#pragma once
// Reads the compact input strictly in order, one line per call, as columns 1-66: a longer line
// gives its first 66 characters, a shorter one is blank-filled. Columns 67 and beyond (where
// ENDF-6 keeps MAT, MF, MT and NS) are never looked at.

#include <optional>
#include <string_view>

#include "endf/LineColumns.hpp"
#include "records/RecordFile.hpp"

namespace xslibgen {

class InputReader {
 public:
  explicit InputReader(RecordFile& input) : input_(input) {}

  // Columns 1-66 of the next line, exactly 66 characters, valid until the next read; empty at
  // the end of the input.
  std::optional<std::string_view> readLineOrEnd() {
    const std::optional<std::string_view> record = input_.readRecordOrEnd();
    if (!record) return std::nullopt;
    return columns(*record);
  }
  // The same, where an end of the input ends the run with the failure report.
  std::string_view readLine() { return columns(input_.readRecord()); }

  // The lines of a hot loop, through a scan of the record reader: columns 1-66 of the next
  // line; empty at the end of the input, and also at a refused read, which the caller has
  // reported by confirmEnd() once the scan has ended.
  template <LineScan scan = LineScan::Baseline>
  class Lines {
   public:
    explicit Lines(InputReader& reader) : reader_(reader), scan_(reader.input_.reader()) {}
    // Columns 1-66 of a line of at least 66 columns that the scan finds inline, with no call
    // made; false, with nothing read, where next() must take the line.
    bool nextFullLine(std::string_view& columns) {
      std::string_view record;
      if (!scan_.nextInBlock(record, kCopiedColumns)) return false;
      columns = {record.data(), kCopiedColumns};
      return true;
    }
    std::optional<std::string_view> next() {
      const std::optional<std::string_view> record = scan_.next();
      if (!record) return std::nullopt;
      return reader_.columns(*record);
    }

   private:
    InputReader& reader_;
    RecordReader::Scan<scan> scan_;
  };
  void confirmEnd() { input_.reportIfReadRefused(); }

 private:
  // The text field rule on input: a full line is taken in place, a shorter one blank-filled.
  std::string_view columns(std::string_view record) {
    if (record.size() >= kCopiedColumns) return {record.data(), kCopiedColumns};
    return padded(record);
  }
  std::string_view padded(std::string_view record);

  RecordFile& input_;
  CopiedText padded_{};  // a line shorter than 66 columns, blank-filled
};

}  // namespace xslibgen
