/*
 * Builds the 80-column lines of a library and hands them to library_ in the order of the calls. A
 * line is put together from the left: columns 1-66, then MAT, MF and MT, and last NS, which emit
 * adds before writing. No method relies on what a new line buffer holds, so each must fill all 80
 * columns itself.
 */
#include "formats/TapeWriter.hpp"

#include <cstring>

#include "records/FieldCodec.hpp"
#include "records/RecordFile.hpp"

namespace xslibgen {
namespace {

// MAT right-justified so that it ends in column 70, in a field that starts at column 1, 65 or
// 59 depending on the line kind.
constexpr int kWideMatToColumn70 = 70;
// The width makes up what the note text leaves of 70 columns: 64 characters and 6, or 58 and 12.
// Changing the length of a text means changing its width here.
constexpr int kNoteMatWidth = 6;
constexpr int kSecondNoteMatWidth = 12;

void put(char* line, Columns columns, std::int32_t value) {
  putInteger(line + columns.first, value, columns.width);
}

// Nothing is padded or cut: the text must fit between first and the end of the line.
void putFixed(char* line, std::size_t first, std::string_view text) {
  std::memcpy(line + first, text.data(), text.size());
}

}  // namespace

void TapeWriter::putSection(Line& line, std::int32_t mf, std::int32_t mt) {
  put(line.data(), kMfColumns, mf);
  put(line.data(), kMtColumns, mt);
}

void TapeWriter::emit(Line& line, std::int32_t ns) {
  put(line.data(), kNsColumns, ns);
  library_.writeRecord({line.data(), line.size()});
}

void TapeWriter::writeTapeLabel() { library_.writeRecord(kTapeLabelText); }

void TapeWriter::writeDescriptiveLine(std::string_view text, std::int32_t mat, std::int32_t ns) {
  Line line;
  putText(line.data(), text, static_cast<int>(kCopiedColumns));
  put(line.data(), kMatColumns, mat);
  putFixed(line.data(), kMfColumns.first, " 1451");  // file 1, section 451, whatever the caller holds
  emit(line, ns);
}

// Columns 67-75 are formatted only when MAT, MF or MT differs from the line before, and are
// otherwise copied from dataTag_. tagValid_ covers the first call, when there are no earlier
// numbers to compare with.
void TapeWriter::writeDataLine(std::string_view text, std::int32_t mat, std::int32_t mf,
                               std::int32_t mt, std::int32_t ns) {
  if (!tagValid_ || mat != tagMat_ || mf != tagMf_ || mt != tagMt_) {
    Line scratch;
    put(scratch.data(), kMatColumns, mat);
    putSection(scratch, mf, mt);
    // Only columns 67-75 of the scratch line have been filled, so the tag must not reach beyond
    // them.
    std::memcpy(dataTag_.data(), scratch.data() + kMatColumns.first, dataTag_.size());
    tagMat_ = mat;
    tagMf_ = mf;
    tagMt_ = mt;
    tagValid_ = true;
  }
  Line line;
  putText(line.data(), text, static_cast<int>(kCopiedColumns));
  std::memcpy(line.data() + kMatColumns.first, dataTag_.data(), dataTag_.size());
  emit(line, ns);
}

void TapeWriter::writeBlankCommentLine(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                                       std::int32_t ns) {
  Line line;
  // One wide field gives both the blanks and MAT: 9228 becomes 66 blanks followed by 9228.
  putInteger(line.data(), mat, kWideMatToColumn70);
  putSection(line, mf, mt);
  emit(line, ns);
}

void TapeWriter::writeRuleLine(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                               std::int32_t ns) {
  Line line;
  std::memset(line.data(), '#', kCopiedColumns);
  put(line.data(), kMatColumns, mat);
  putSection(line, mf, mt);
  emit(line, ns);
}

void TapeWriter::writeFirstNoteLine(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                                    std::int32_t ns) {
  Line line;
  putFixed(line.data(), 0, kFirstNoteText);
  putInteger(line.data() + kFirstNoteText.size(), mat, kNoteMatWidth);
  putSection(line, mf, mt);
  emit(line, ns);
}

void TapeWriter::writeSecondNoteLine(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                                     std::int32_t ns) {
  Line line;
  putFixed(line.data(), 0, kSecondNoteText);
  putInteger(line.data() + kSecondNoteText.size(), mat, kSecondNoteMatWidth);
  putSection(line, mf, mt);
  emit(line, ns);
}

// MF stays and MT is 0, which kindOf reads back as a section end as long as MAT and MF are not 0.
void TapeWriter::writeSectionEnd(std::int32_t mat, std::int32_t mf, std::int32_t ns) {
  Line line;
  putInteger(line.data(), mat, kWideMatToColumn70);
  put(line.data(), kMfColumns, mf);
  putFixed(line.data(), kMtColumns.first, "  0");
  emit(line, ns);
}

void TapeWriter::writeFileEnd(std::int32_t mat, std::int32_t ns) {
  Line line;
  putInteger(line.data(), mat, kWideMatToColumn70);
  putFixed(line.data(), kMfColumns.first, " 0  0");
  emit(line, ns);
}

// A file end with MAT 0 is a material end, since kindOf tests MAT before MF.
void TapeWriter::writeMaterialEnd(std::int32_t ns) { writeFileEnd(0, ns); }

void TapeWriter::writeTapeEnd() {
  Line line;
  // The blanks go in first because the text covers only the last columns, up to column 80. There
  // is no NS here, so emit is not used.
  std::memset(line.data(), ' ', line.size());
  putFixed(line.data(), line.size() - kTapeEndText.size(), kTapeEndText);
  library_.writeRecord({line.data(), line.size()});
}

}  // namespace xslibgen
