/*
 * A state machine over the lines of an ENDF-6 tape, with flags for the open material, file and
 * section. line() sorts each line by kind: a record opens a material, file or section as MAT, MF
 * and MT require, and end lines close them. Faults go to the visitor and the walk carries on,
 * closing what a lost end line left open. The sections' line counts go to sectionList_, which
 * judges them against the directory of section 451. Lines come in order, with finish() after the
 * last.
 */
#include "endf/TapeWalker.hpp"

#include <cstring>

#include "endf/DescriptiveSection.hpp"
#include "endf/LineColumns.hpp"

namespace xslibgen {

std::string noMaterialMessage(const std::string& file, std::int64_t lines,
                              const std::optional<std::int64_t>& firstNotEndf) {
  const std::string head = ": no ENDF-6 material can be read in the file; ";
  if (lines == 0) return file + head + "the file is empty";
  // Without a first bad line the last line's number is given: 120 lines, none of them bad, yield
  // "FILE:120:".
  return file + ":" + std::to_string(firstNotEndf.value_or(lines)) + head +
         (firstNotEndf ? "the line is not ENDF-6: columns 67-75 do not hold MAT, MF and MT"
                       : "no line of it begins a material");
}

namespace {

constexpr std::int32_t kNotNumber = -4;  // an NS column that holds no number

// Columns 67-75, all there, that hold nothing but blanks and digits: a tape label whose MAT,
// MF or MT is left blank (a short line of prose is no label).
bool blankOrDigits(std::string_view text) {
  if (text.size() < kNsColumns.first) return false;
  for (std::size_t k = kMatColumns.first; k < kNsColumns.first; ++k)
    if (text[k] != ' ' && (text[k] < '0' || text[k] > '9')) return false;
  return true;
}

bool isEmpty(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

void TapeWalker::line(std::int64_t n, std::string_view text) {
  // The short way: id_ still carries the MAT, MF and MT of the held tag, so only NS is read anew.
  // A negative result of the in-place reading is tried again by the general one, and an NS that is
  // no number sends the line the long way below.
  if (tagHeld_ && text.size() >= kNsColumns.first &&
      std::memcmp(text.data() + kMatColumns.first, tag_, kTagWidth) == 0) {
    std::int32_t ns = sequenceNumberInPlace(text);
    if (ns < 0) ns = readSequenceNumber(text).value_or(kNotNumber);
    if (ns != kNotNumber) {
      id_->ns = ns;
      visitor_.sectionLine(n, *id_, text);
      sectionLines_ += lineAdjustment_ + 1;
      lineAdjustment_ = 0;
      return;
    }
  }
  tagHeld_ = false;
  id_ = readLineId(text);
  if (sawTapeEnd_) {
    // One empty line after the tape end, as some distributed tapes end, is said in finish().
    if (!reportedAfterTapeEnd_ && emptyAfterTapeEnd_ == 0 && isEmpty(text)) {
      emptyAfterTapeEnd_ = n;
      return;
    }
    if (!reportedAfterTapeEnd_)
      fault(emptyAfterTapeEnd_ > 0 ? emptyAfterTapeEnd_ : n, TapeFault::LineAfterTapeEnd,
            "a line follows the tape end line");
    reportedAfterTapeEnd_ = true;
    return;
  }
  // MAT -1 is left out because a tape end line has MF 0 and MT 0 too.
  if (n == 1 && (id_ ? id_->mat != -1 && id_->mf == 0 && id_->mt == 0 : blankOrDigits(text))) {
    visitor_.tapeLabel(n);
    return;
  }
  if (!id_) {
    fault(n, TapeFault::NotEndf, "columns 67-75 do not hold MAT, MF and MT");
    return;
  }
  const LineId& id = *id_;
  const LineKind kind = kindOf(id);
  if (kind == LineKind::TapeEnd) {
    if (inMaterial_)
      fault(n, TapeFault::TapeEndInsideMaterial, "the tape end line stands inside " + matName());
    inMaterial_ = false;
    sawTapeEnd_ = true;
    visitor_.tapeEnds(n);
    return;
  }
  if (!inMaterial_) {
    if (kind != LineKind::Record) {
      fault(n, TapeFault::EndLineOutsideMaterial, "expected the first line of a material");
      return;
    }
    // Comes before lineOfMaterial below, so that a visitor hears of the material before its first
    // line.
    startMaterial(n, id);
  }
  // A material end line carries MAT 0 in ENDF-6, hence the exception. mat_ stays that of the
  // material's first line.
  if (id.mat != mat_ && kind != LineKind::MaterialEnd && !otherMatSaid_) {
    otherMatSaid_ = true;
    fault(n, TapeFault::LineOfAnotherMaterial,
          "the line carries MAT " + std::to_string(id.mat) + " inside " + matName() +
              (inSection_ ? " (in its " + sectionName(sectionMf_, sectionMt_) + ")" : ""));
  }
  visitor_.lineOfMaterial(n, id);
  // Applied before the switch, where a section end line has the count judged. Outside a section
  // the adjustment waits for beginSection().
  if (inSection_) {
    sectionLines_ += lineAdjustment_;
    lineAdjustment_ = 0;
  }

  switch (kind) {
    case LineKind::Record:
      record(n, text, id);
      // No tag is held in the descriptive section, as each of its lines must pass through record()
      // to reach the directory check.
      if (inSection_ && !inDescriptiveSection_ && text.size() >= kNsColumns.first) {
        std::memcpy(tag_, text.data() + kMatColumns.first, kTagWidth);
        tagHeld_ = true;
      }
      return;
    case LineKind::SectionEnd:
      if (!inSection_) {
        fault(n, TapeFault::SectionEndOutsideSection, "a section end line outside a section");
        return;
      }
      if (id.mf != sectionMf_)
        fault(n, TapeFault::SectionEndOfAnotherFile,
              "the section end line carries MF " + std::to_string(id.mf) + " in " +
                  sectionName(sectionMf_, sectionMt_));
      endSection(n);
      return;
    case LineKind::FileEnd:
      closeUnendedSection(n);
      if (!fileOpen_)
        fault(n, TapeFault::FileEndOutsideFile, "a file end line where no file is open");
      lastClosedMf_ = fileMf_;
      fileOpen_ = false;
      visitor_.fileEnds(n);
      return;
    case LineKind::MaterialEnd:
      // The open section is closed first, so that the directory check knows of it when
      // materialEnded() tells what is missing.
      closeUnendedSection(n);
      if (fileOpen_)
        fault(n, TapeFault::FileWithoutEnd,
              "file MF " + std::to_string(fileMf_) + " has no file end line");
      if (auto missing = sectionList_.materialEnded())
        fault(n, TapeFault::DirectoryMismatch, matName() + ": " + *missing);
      inMaterial_ = false;
      visitor_.materialEnds(n);
      return;
    case LineKind::TapeEnd: return;
  }
}

// The tag must be dropped along with id_, because the short way in line() writes through id_.
void TapeWalker::countInSection() {
  tagHeld_ = false;
  if (!inSection_) return;
  id_.reset();
  ++sectionLines_;
}

void TapeWalker::finish(std::int64_t lines) {
  if (inMaterial_) fault(lines, TapeFault::EndsInsideMaterial, "the tape ends inside " + matName());
  if (emptyAfterTapeEnd_ > 0 && !reportedAfterTapeEnd_)
    visitor_.note(emptyAfterTapeEnd_, "an empty line follows the tape end line");
  if (const std::int64_t counts = sectionList_.processedCountsAccepted(); counts > 0)
    visitor_.note(firstProcessedCount_,
                  "the directory of section 451 gives an NC other than the line count for " +
                      std::to_string(counts) + " section(s) of processed materials (LRP 2), as processing codes "
                      "write it; their order alone is judged");
}

void TapeWalker::startMaterial(std::int64_t n, const LineId& id) {
  inMaterial_ = true;
  otherMatSaid_ = false;
  mat_ = id.mat;
  fileOpen_ = false;
  inSection_ = false;
  lineAdjustment_ = 0;
  lastClosedMf_ = 0;
  firstSection_ = true;
  sectionList_.startMaterial();
  visitor_.materialBegins(n, id);
}

// A record with the open section's MF and MT continues it; any other closes what is left open and
// begins a section, in a new file where MF has changed.
void TapeWalker::record(std::int64_t n, std::string_view text, const LineId& id) {
  if (inSection_ && id.mf == sectionMf_ && id.mt == sectionMt_) {
    if (inDescriptiveSection_)
      if (auto bad = sectionList_.descriptiveLine(sectionLines_, text))
        fault(n, TapeFault::DirectoryMismatch, *bad);
    ++sectionLines_;
    visitor_.sectionRecord(n, text);
    return;
  }
  closeUnendedSection(n);
  if (fileOpen_ && id.mf != fileMf_) {
    fault(n, TapeFault::FileWithoutEnd,
          "file MF " + std::to_string(fileMf_) + " has no file end line");
    lastClosedMf_ = fileMf_;
    fileOpen_ = false;
  }
  if (!fileOpen_) {
    // After file 3 has closed, MF 2 and MF 3 are faulted and MF 4 is not. The file is opened all
    // the same.
    if (id.mf <= lastClosedMf_)
      fault(
          n, TapeFault::FileComesBack,
          "file MF " + std::to_string(id.mf) + " follows file MF " + std::to_string(lastClosedMf_));
    fileOpen_ = true;
    fileMf_ = id.mf;
  }
  beginSection(n, id);
  if (inDescriptiveSection_) sectionList_.descriptiveLine(0, text);  // its LRP
  visitor_.sectionRecord(n, text);
}

void TapeWalker::beginSection(std::int64_t n, const LineId& id) {
  inSection_ = true;
  sectionMf_ = id.mf;
  sectionMt_ = id.mt;
  sectionStart_ = n;
  // The head record counts as one, so an adjustment of 2 made before it starts the count at 3.
  sectionLines_ = 1 + lineAdjustment_;
  lineAdjustment_ = 0;
  // A later MF 1 MT 451 in the same material is taken as an ordinary section.
  inDescriptiveSection_ = firstSection_ && id.mf == descriptive::kMf && id.mt == descriptive::kMt;
  if (firstSection_ && !inDescriptiveSection_)
    fault(n, TapeFault::NotBeginningWith451, matName() + " does not begin with MF 1 MT 451");
  firstSection_ = false;
  visitor_.sectionBegins(n, id);
}

// Does nothing when no section is open, so callers need not ask. The lost end is faulted at line
// n, where it shows, but a directory mismatch at the section's head.
void TapeWalker::closeUnendedSection(std::int64_t n) {
  if (!inSection_) return;
  fault(n, TapeFault::SectionWithoutEnd,
        sectionName(sectionMf_, sectionMt_) + " has no section end line");
  // Where a section's end is lost its line count says nothing more: it is not judged.
  if (auto bad = sectionList_.sectionEnded(sectionMf_, sectionMt_, std::nullopt))
    fault(sectionStart_, TapeFault::DirectoryMismatch, matName() + ": " + *bad);
  inSection_ = false;
  visitor_.sectionCutShort(n);
}

void TapeWalker::endSection(std::int64_t n) {
  inSection_ = false;
  // Comparing the tally before and after tells whether this section added to it. A
  // firstProcessedCount_ of 0 means none yet, as lines count from 1.
  const std::int64_t acceptedBefore = sectionList_.processedCountsAccepted();
  if (auto bad = sectionList_.sectionEnded(sectionMf_, sectionMt_, sectionLines_))
    fault(sectionStart_, TapeFault::DirectoryMismatch, matName() + ": " + *bad);
  if (firstProcessedCount_ == 0 && sectionList_.processedCountsAccepted() > acceptedBefore)
    firstProcessedCount_ = sectionStart_;
  visitor_.sectionEnds(n);
}

}  // namespace xslibgen
