#pragma once
// Reads the compact input strictly in order, one line per call, as columns 1-66: a longer line
// gives its first 66 characters, a shorter one is blank-filled. Columns 67 and beyond (where
// ENDF-6 keeps MAT, MF, MT and NS) are never looked at.

#include <optional>
#include <string_view>

#include "formats/LineColumns.hpp"

namespace xslibgen {

class RecordFile;

class InputReader {
 public:
  explicit InputReader(RecordFile& input) : input_(input) {}

  // Columns 1-66 of the next line, exactly 66 characters, valid until the next read; empty at
  // the end of the input.
  std::optional<std::string_view> readLineOrEnd();
  // The same, where an end of the input ends the run with the failure report.
  std::string_view readLine();

 private:
  // The text field rule on input: a full line is taken in place, a shorter one blank-filled.
  std::string_view columns(std::string_view record) {
    if (record.size() >= kCopiedColumns) return record.substr(0, kCopiedColumns);
    return padded(record);
  }
  std::string_view padded(std::string_view record);

  RecordFile& input_;
  CopiedText padded_{};  // a line shorter than 66 columns, blank-filled
};

}  // namespace xslibgen
