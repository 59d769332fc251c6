#pragma once
// Renders the eleven kinds of library line, one 80-column line per call, and counts the lines
// of the library as they are written. Which line comes when is the caller's business; this
// class owns only the layouts and the line numbers.

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/LineColumns.hpp"

namespace xslibgen {

class LineSink;

// The fixed texts of the library.
inline constexpr std::string_view kTapeLabelText =
    "XSL-LIB BY DATA AUTHOR * VERSION QRT BY TOOL AUTHORS * APR. 1994  9404 0  0    0";
inline constexpr std::string_view kFirstNoteText =
    "MODIFICATIONS RELATED TO THE VERSION XSL-LIB/QRT-G ARE DESCRIBED";
inline constexpr std::string_view kSecondNoteText =
    "IN THE REPORT TR-7702-LIBGEN-A BY TOOL AUTHORS (APR. 1994)";
inline constexpr std::string_view kTapeEndText = "-1 0  0    0";  // columns 69-80
static_assert(kTapeLabelText.size() == kLibraryLineWidth);
static_assert(kFirstNoteText.size() == 64);
static_assert(kSecondNoteText.size() == 58);

class TapeWriter {
 public:
  explicit TapeWriter(LineSink& library) : library_(library) {}

  // The library line number that the next line written will have: its library position.
  std::int64_t nextLineNumber() const { return written_ + 1; }

  void writeTapeLabel();
  void writeDescriptiveLine(std::string_view text, std::int32_t mat, std::int32_t ns);
  void writeDataLine(std::string_view text, std::int32_t mat, std::int32_t mf, std::int32_t mt,
                     std::int32_t ns);
  void writeBlankCommentLine(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::int32_t ns);
  void writeRuleLine(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::int32_t ns);
  void writeFirstNoteLine(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::int32_t ns);
  void writeSecondNoteLine(std::int32_t mat, std::int32_t mf, std::int32_t mt, std::int32_t ns);
  void writeSectionEnd(std::int32_t mat, std::int32_t mf, std::int32_t ns);
  void writeFileEnd(std::int32_t mat, std::int32_t ns);
  void writeMaterialEnd(std::int32_t ns);
  void writeTapeEnd();

 private:
  // The next library line, laid out in place in the library's output block.
  char* newLine();
  // Columns 71-72 and 73-75 of a line that carries MF and MT in their own fields.
  static void putSection(char* line, std::int32_t mf, std::int32_t mt);
  void putNs(char* line, std::int32_t ns);
  void writeNoteLine(std::string_view text, std::int32_t mat, std::int32_t mf, std::int32_t mt,
                     std::int32_t ns);

  LineSink& library_;
  std::int64_t written_ = 0;
  // Columns 67-75 of the last data line: a section's lines all share them.
  std::array<char, 9> dataTag_{};
  std::int32_t tagMat_ = 0, tagMf_ = 0, tagMt_ = 0;
  bool tagValid_ = false;
  // Columns 76-80 of the last line: NS mostly goes up by one from line to line, and counting
  // on in the text is cheaper than formatting anew.
  std::array<char, 5> nsText_{};
  std::int32_t lastNs_ = -1;
};

}  // namespace xslibgen
