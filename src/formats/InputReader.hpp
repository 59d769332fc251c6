#pragma once
// Reads the compact input strictly in order, one line per call, as columns 1-66: a longer line
// gives its first 66 characters, a shorter one is blank-filled. Columns 67 and beyond (where
// ENDF-6 keeps MAT, MF, MT and NS) are never looked at.

#include "formats/LineColumns.hpp"

namespace xslibgen {

class RecordFile;

class InputReader {
 public:
  explicit InputReader(RecordFile& input) : input_(input) {}

  // False at the end of the input; `line` is then left as it was.
  bool readLineOrEnd(CopiedText& line);
  // An end of the input here ends the run with the failure report.
  void readLine(CopiedText& line);

 private:
  RecordFile& input_;
};

}  // namespace xslibgen
