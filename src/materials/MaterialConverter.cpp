#include "materials/MaterialConverter.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "endf/DescriptiveSection.hpp"
#include "endf/LineColumns.hpp"
#include "io/FieldCodec.hpp"
#include "library/DirectoryWriter.hpp"
#include "library/InputReader.hpp"
#include "library/TapeWriter.hpp"
#include "materials/MaterialTable.hpp"
#include "records/FieldCursor.hpp"

namespace xslibgen {
namespace {

// NWD and NC of entry 1 are both field 5, of line 4 and of the first directory line.
static_assert(descriptive::kNwdField == descriptive::kEntryNcField);
constexpr Columns kField5 = endfField(descriptive::kNwdField);

// A cursor at the first column of field n of a line.
FieldCursor cursorAtField(std::string_view line, int n) {
  FieldCursor cursor(line);
  cursor.skip(endfField(n).first);
  return cursor;
}

// A count read from the input that the library cannot carry: negative, or so large that
// raising it by the added comment lines would leave 32 bits.
bool isUnusableCount(std::int32_t count, std::int32_t raisedBy) {
  return count < 0 || count > std::numeric_limits<std::int32_t>::max() - raisedBy;
}

// Lines 2 to NC of a section, the hot loop of the generator: each line goes straight from the
// input block to the library block. False when the input ends first. `ns` is the NS of the
// line before; it comes back as the NS of the last line written.
template <LineScan scan>
bool copyFollowingLines(InputReader& input, TapeWriter& tape, std::int32_t mat, std::int32_t mf,
                        std::int32_t mt, std::int32_t count, std::int32_t& ns) {
  InputReader::Lines<scan> lines(input);
  TapeWriter::DataLines out(tape, mat, mf, mt, ns);
  bool complete = true;
  std::int32_t left = count;
  while (left > 0) {
    // As many lines as go with no call at all (no block to hand on, no new hundred of NS, the
    // whole line in the input block), so that the compiler keeps the loop's places in
    // registers.
    left -= out.writeWithoutBreak<scan>(
        std::min(left, out.linesWithoutBreak()),
        [&lines](std::string_view& text) { return lines.nextFullLine(text); });
    if (left == 0) break;
    // Then one line the long way: it may hand a block on, start the next hundred of NS, read
    // a new block or take a short or unusual line.
    const std::optional<std::string_view> line = lines.next();
    if (!line) {
      complete = false;
      break;
    }
    out.write(*line);
    --left;
  }
  ns = out.lastNs();
  return complete;
}

// The loop built for each scan, all of it inline. The AVX2 one runs only where the processor
// has AVX2.
bool copyFollowingLinesBaseline(InputReader& input, TapeWriter& tape, std::int32_t mat,
                                std::int32_t mf, std::int32_t mt, std::int32_t count,
                                std::int32_t& ns) {
  return copyFollowingLines<LineScan::Baseline>(input, tape, mat, mf, mt, count, ns);
}

#if defined(XSLIBGEN_LINE_SCAN_AVX2)
[[gnu::target("avx2,bmi,bmi2"), gnu::flatten]] bool copyFollowingLinesAvx2(
    InputReader& input, TapeWriter& tape, std::int32_t mat, std::int32_t mf, std::int32_t mt,
    std::int32_t count, std::int32_t& ns) {
  return copyFollowingLines<LineScan::Avx2>(input, tape, mat, mf, mt, count, ns);
}
#else
bool copyFollowingLinesAvx2(InputReader& input, TapeWriter& tape, std::int32_t mat, std::int32_t mf,
                            std::int32_t mt, std::int32_t count, std::int32_t& ns) {
  return copyFollowingLinesBaseline(input, tape, mat, mf, mt, count, ns);
}
#endif

}  // namespace

MaterialConverter::MaterialConverter(InputReader& input, TapeWriter& tape,
                                     DirectoryWriter& directory, ProgressReporter showProgress,
                                     LineScan lineScan)
    : input_(input),
      tape_(tape),
      directory_(directory),
      showProgress_(std::move(showProgress)),
      lineScan_(lineScan) {}

ConversionResult MaterialConverter::convertMaterial(std::int32_t materialIndex) {
  if (rewriteDescriptiveSection(materialIndex) == ConversionResult::DamagedInput)
    return ConversionResult::DamagedInput;
  return copyDataSections();
}

void MaterialConverter::take(std::string_view line) {
  std::copy(line.begin(), line.end(), line_.begin());
}

bool MaterialConverter::headRecordCarriesTableZa(std::string_view line) const {
  // ZA in field 1, compared in single precision exactly, as the table holds it.
  FieldCursor cursor = cursorAtField(line, descriptive::kZaField);
  return cursor.readReal(kEndfFieldWidth, 0) == MaterialTable::entry(materialIndex_).za;
}

void MaterialConverter::writeDescriptiveLine() {
  ++ns_;
  tape_.writeDescriptiveLine(text(), mat_, ns_);
}

void MaterialConverter::rewriteField5(std::int32_t count) {
  putInteger(line_.data() + kField5.first, count, kField5.width);
}

void MaterialConverter::writeAddedCommentLines() {
  tape_.writeBlankCommentLine(mat_, mf_, mt_, ++ns_);
  tape_.writeRuleLine(mat_, mf_, mt_, ++ns_);
  tape_.writeFirstNoteLine(mat_, mf_, mt_, ++ns_);
  tape_.writeSecondNoteLine(mat_, mf_, mt_, ++ns_);
  tape_.writeRuleLine(mat_, mf_, mt_, ++ns_);
  tape_.writeBlankCommentLine(mat_, mf_, mt_, ++ns_);
}

ConversionResult MaterialConverter::rewriteDescriptiveSection(std::int32_t materialIndex) {
  materialIndex_ = materialIndex;
  mf_ = descriptive::kMf;
  mt_ = descriptive::kMt;

  // Head record: nothing of the material is written before its ZA has been checked.
  const std::optional<std::string_view> head = input_.readLineOrEnd();
  if (!head || !headRecordCarriesTableZa(*head)) return ConversionResult::DamagedInput;
  take(*head);
  mat_ = MaterialTable::entry(materialIndex).mat;
  ns_ = 0;
  const std::int64_t position = tape_.nextLineNumber();
  writeDescriptiveLine();
  directory_.writeDirectoryLine(position, mat_, mf_, mt_);
  showProgress_(mat_, mf_, mt_);

  // Control records 2 and 3 pass unchanged; record 4 carries NWD and NXC.
  for (std::int64_t k = 1; k < descriptive::kCountsLine; ++k) {
    take(input_.readLine());
    writeDescriptiveLine();
  }
  take(input_.readLine());
  // A count is judged as soon as it is read: a negative NWD is damage even when the NXC field
  // after it would not read.
  static_assert(descriptive::kNxcField == descriptive::kNwdField + 1);
  FieldCursor counts = cursorAtField(text(), descriptive::kNwdField);
  const std::int32_t textLines = counts.readInteger(kEndfFieldWidth);
  if (isUnusableCount(textLines, kAddedCommentLines)) return ConversionResult::DamagedInput;
  nxc_ = counts.readInteger(kEndfFieldWidth);
  if (nxc_ < 0) return ConversionResult::DamagedInput;
  nwd_ = textLines + kAddedCommentLines;
  rewriteField5(nwd_);
  writeDescriptiveLine();

  // The material's own text, then the six comment lines that complete the NWD text lines.
  for (std::int32_t k = 0; k < textLines; ++k) {
    take(input_.readLine());
    writeDescriptiveLine();
  }
  writeAddedCommentLines();

  // Directory lines: MF, MT, NC in fields 3-5; only the entry of section 451 is rewritten.
  sections_.clear();
  for (std::int32_t j = 1; j <= nxc_; ++j) {
    take(input_.readLine());
    static_assert(descriptive::kEntryMtField == descriptive::kEntryMfField + 1 &&
                  descriptive::kEntryNcField == descriptive::kEntryMtField + 1);
    FieldCursor fields = cursorAtField(text(), descriptive::kEntryMfField);
    SectionEntry entry{};
    entry.mf = fields.readInteger(kEndfFieldWidth);
    entry.mt = fields.readInteger(kEndfFieldWidth);
    entry.nc = fields.readInteger(kEndfFieldWidth);
    if (j == 1) {
      // NC(1) is never used for reading, so a negative one is simply raised like any other.
      if (entry.nc > std::numeric_limits<std::int32_t>::max() - kAddedCommentLines)
        return ConversionResult::DamagedInput;
      entry.nc += kAddedCommentLines;
      rewriteField5(entry.nc);
    } else if (entry.nc < 0) {
      return ConversionResult::DamagedInput;
    }
    sections_.add(entry);
    writeDescriptiveLine();
  }

  // File 1 ends after section 451 unless the directory goes on with more sections of file 1
  // (MT 452, 455, ... of a fissile material): then the file end follows the last of them.
  tape_.writeSectionEnd(mat_, mf_, ++ns_);
  const bool fileOneContinues = nxc_ >= 2 && sections_.entry(2).mf == descriptive::kMf;
  if (!fileOneContinues) tape_.writeFileEnd(mat_, ++ns_);
  return ConversionResult::Completed;
}

ConversionResult MaterialConverter::copyDataSections() {
  for (std::int32_t j = 2; j <= nxc_; ++j) {
    // Values, not members, for the hot loop: they stay in registers.
    const std::int32_t mat = mat_;
    const std::int32_t mf = mf_ = sections_.entry(j).mf;
    const std::int32_t mt = mt_ = sections_.entry(j).mt;
    const std::int32_t nc = sections_.entry(j).nc;
    showProgress_(mat, mf, mt);
    directory_.writeDirectoryLine(tape_.nextLineNumber(), mat, mf, mt);
    // The head record first: its ZA is checked before anything of the section is written.
    std::int32_t ns = ns_;
    if (nc >= 1) {
      const std::optional<std::string_view> head = input_.readLineOrEnd();
      if (!head || !headRecordCarriesTableZa(*head)) return ConversionResult::DamagedInput;
      tape_.writeDataLine(*head, mat, mf, mt, ++ns);
    }
    const bool complete =
        nc < 2 || (lineScan_ == LineScan::Avx2
                       ? copyFollowingLinesAvx2(input_, tape_, mat, mf, mt, nc - 1, ns)
                       : copyFollowingLinesBaseline(input_, tape_, mat, mf, mt, nc - 1, ns));
    if (!complete) {
      input_.confirmEnd();
      return ConversionResult::DamagedInput;
    }
    tape_.writeSectionEnd(mat, mf, ++ns);
    if (j == nxc_ || sections_.entry(j + 1).mf != mf) tape_.writeFileEnd(mat, ++ns);
    ns_ = ns;
  }
  tape_.writeMaterialEnd(++ns_);
  return ConversionResult::Completed;
}

}  // namespace xslibgen
