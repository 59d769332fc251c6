#include "library/TapeWriter.hpp"

#include <cassert>
#include <cstring>

#include "io/FieldCodec.hpp"
#include "io/LineSink.hpp"

namespace xslibgen {
namespace {

// MAT right-justified so that it ends in column 70, in a field that starts at column 1 for the
// blank and end lines and right after the text of a note line.
constexpr int kWideMatToColumn70 = 70;

void put(char* line, Columns columns, std::int32_t value) {
  putInteger(line + columns.first, value, columns.width);
}

// Columns 1-66 of a copied record: always exactly 66 characters, so the copy is a fixed one.
void putCopiedColumns(char* line, std::string_view text) {
  assert(text.size() == kCopiedColumns);
  std::memcpy(line, text.data(), kCopiedColumns);
}

void putFixed(char* line, std::size_t first, std::string_view text) {
  std::memcpy(line + first, text.data(), text.size());
}

// Columns 79-80 of NS: the last two digits, 00 to 99, for NS from 100 up; blank-filled
// tens for NS below 100 (" 7" and "42"); asterisks for NS above 99999.
struct NsPairTables {
  std::array<char, 200> digits;
  std::array<char, 200> blankTens;
  std::array<char, 200> asterisks;
};
constexpr NsPairTables makeNsPairs() {
  NsPairTables tables{};
  for (std::size_t n = 0; n < 100; ++n) {
    tables.digits[2 * n] = static_cast<char>('0' + n / 10);
    tables.digits[2 * n + 1] = static_cast<char>('0' + n % 10);
    tables.blankTens[2 * n] = n < 10 ? ' ' : tables.digits[2 * n];
    tables.blankTens[2 * n + 1] = tables.digits[2 * n + 1];
    tables.asterisks[2 * n] = tables.asterisks[2 * n + 1] = '*';
  }
  return tables;
}
constexpr NsPairTables kNsPairs = makeNsPairs();

}  // namespace

void TapeWriter::putSection(char* line, std::int32_t mf, std::int32_t mt) {
  put(line, kMfColumns, mf);
  put(line, kMtColumns, mt);
}

void TapeWriter::writeTapeLabel() { putFixed(newLine(), 0, kTapeLabelText); }

void TapeWriter::writeDescriptiveLine(std::string_view text, std::int32_t mat, std::int32_t ns) {
  char* const line = newLine();
  putCopiedColumns(line, text);
  put(line, kMatColumns, mat);
  putFixed(line, kMfColumns.first, " 1451");  // file 1, section 451, whatever the caller holds
  putNs(line, ns);
}

void TapeWriter::writeDataLine(std::string_view text, std::int32_t mat, std::int32_t mf,
                               std::int32_t mt, std::int32_t ns) {
  const std::array<char, 9>& tag = dataTagFor(mat, mf, mt);
  char* const line = newLine();
  putCopiedColumns(line, text);
  std::memcpy(line + kMatColumns.first, tag.data(), tag.size());
  putNs(line, ns);
}

TapeWriter::DataLines::Hundred TapeWriter::DataLines::hundredFrom(std::int32_t hundred) {
  Hundred next{};
  if (hundred > kLargestNs) {
    next.columns76to78 = {'*', '*', '*'};
    next.pairs = kNsPairs.asterisks.data();
  } else {
    // Columns 76-78 as NS `hundred` shows them; below 100 they are blank and so is the tens
    // digit of NS below 10.
    char ns[5];
    putInteger(ns, hundred, kNsColumns.width);
    std::memcpy(next.columns76to78.data(), ns, 3);
    next.pairs = hundred == 0 ? kNsPairs.blankTens.data() : kNsPairs.digits.data();
  }
  return next;
}

const std::array<char, 9>& TapeWriter::dataTagFor(std::int32_t mat, std::int32_t mf,
                                                  std::int32_t mt) {
  if (tagValid_ && mat == tagMat_ && mf == tagMf_ && mt == tagMt_) return dataTag_;
  char scratch[kLibraryLineWidth];
  put(scratch, kMatColumns, mat);
  putSection(scratch, mf, mt);
  std::memcpy(dataTag_.data(), scratch + kMatColumns.first, dataTag_.size());
  tagMat_ = mat;
  tagMf_ = mf;
  tagMt_ = mt;
  tagValid_ = true;
  return dataTag_;
}

void TapeWriter::writeBlankCommentLine(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                                       std::int32_t ns) {
  char* const line = newLine();
  putInteger(line, mat, kWideMatToColumn70);
  putSection(line, mf, mt);
  putNs(line, ns);
}

void TapeWriter::writeRuleLine(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                               std::int32_t ns) {
  char* const line = newLine();
  std::memset(line, '#', kCopiedColumns);
  put(line, kMatColumns, mat);
  putSection(line, mf, mt);
  putNs(line, ns);
}

void TapeWriter::writeNoteLine(std::string_view text, std::int32_t mat, std::int32_t mf,
                               std::int32_t mt, std::int32_t ns) {
  // The note text, then MAT in a field that fills the columns up to 70.
  char* const line = newLine();
  putFixed(line, 0, text);
  putInteger(line + text.size(), mat, kWideMatToColumn70 - static_cast<int>(text.size()));
  putSection(line, mf, mt);
  putNs(line, ns);
}

void TapeWriter::writeFirstNoteLine(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                                    std::int32_t ns) {
  writeNoteLine(kFirstNoteText, mat, mf, mt, ns);  // MAT in columns 65-70
}

void TapeWriter::writeSecondNoteLine(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                                     std::int32_t ns) {
  writeNoteLine(kSecondNoteText, mat, mf, mt, ns);  // MAT in columns 59-70
}

void TapeWriter::writeSectionEnd(std::int32_t mat, std::int32_t mf, std::int32_t ns) {
  char* const line = newLine();
  putInteger(line, mat, kWideMatToColumn70);
  put(line, kMfColumns, mf);
  putFixed(line, kMtColumns.first, "  0");
  putNs(line, ns);
}

void TapeWriter::writeFileEnd(std::int32_t mat, std::int32_t ns) {
  char* const line = newLine();
  putInteger(line, mat, kWideMatToColumn70);
  putFixed(line, kMfColumns.first, " 0  0");
  putNs(line, ns);
}

void TapeWriter::writeMaterialEnd(std::int32_t ns) { writeFileEnd(0, ns); }

void TapeWriter::writeTapeEnd() {
  char* const line = newLine();
  std::memset(line, ' ', kLibraryLineWidth);
  putFixed(line, kLibraryLineWidth - kTapeEndText.size(), kTapeEndText);
}

}  // namespace xslibgen
