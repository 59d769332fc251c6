#include "check/LibraryCheck.hpp"

#include "formats/DirectoryWriter.hpp"
#include "formats/LineColumns.hpp"
#include "formats/TapeWriter.hpp"
#include "records/RecordFile.hpp"

namespace xslibgen {
namespace {

std::string sectionName(std::int32_t mf, std::int32_t mt) {
  return "MF " + std::to_string(mf) + " MT " + std::to_string(mt);
}

}  // namespace

void LibraryCheck::problem(std::int64_t line, const std::string& message) {
  ++problems_;
  report_(library_.name(), line, message);
}

void LibraryCheck::directoryProblem(std::int64_t line, const std::string& message) {
  ++problems_;
  report_(directory_.name(), line, message);
}

std::int64_t LibraryCheck::run() {
  std::int64_t n = 0;
  while (const auto record = library_.readRecordOrEnd()) checkLine(++n, *record);
  lines_ = n;
  if (n == 0) problem(0, "the library is empty");
  if (inMaterial_) problem(n, "the library ends inside MAT " + std::to_string(mat_));
  if (n > 0 && !sawTapeEnd_) problem(n, "the library does not end with a tape end line");

  std::int64_t extra = 0;
  while (directory_.readRecordOrEnd()) ++extra;
  if (extra > 0)
    directoryProblem(directoryLine_ + 1, std::to_string(extra) +
                                             " more line(s) than the library has sections (" +
                                             std::to_string(sections_) + ")");
  return problems_;
}

void LibraryCheck::checkBlankText(std::int64_t n, std::string_view line, const char* kind) {
  if (line.substr(0, kCopiedColumns).find_first_not_of(' ') != std::string_view::npos)
    problem(n, std::string("the ") + kind + " line has text in columns 1-66");
}

void LibraryCheck::checkLine(std::int64_t n, std::string_view line) {
  if (sawTapeEnd_ && !reportedAfterTapeEnd_) {
    reportedAfterTapeEnd_ = true;
    problem(n, "a line follows the tape end line");
  }
  if (line.size() != kLibraryLineWidth)
    problem(n, "has " + std::to_string(line.size()) + " characters, not 80");
  if (library_.lastLineEnd() != RecordFile::LineEnd::CrLf) problem(n, "does not end in CR LF");
  const std::optional<LineId> id = readLineId(line);
  if (!id) {
    problem(n, "columns 67-80 do not hold MAT, MF, MT and NS");
    return;
  }
  if (n == 1) {
    if (line != kTapeLabelText) problem(n, "is not the tape label line");
    return;
  }
  const LineKind kind = kindOf(*id);
  if (kind == LineKind::TapeEnd) {
    if (inMaterial_) problem(n, "the tape end line stands inside MAT " + std::to_string(mat_));
    if (line !=
        std::string(kLibraryLineWidth - kTapeEndText.size(), ' ') + std::string(kTapeEndText))
      problem(n, "the tape end line is not as ENDF-6 writes it");
    inMaterial_ = false;
    sawTapeEnd_ = true;
    return;
  }
  if (!inMaterial_) {
    if (kind != LineKind::Record) {
      problem(n, "expected the first line of a material");
      return;
    }
    startMaterial(*id);
    expectedNs_ = 1;
  }
  if (id->ns == kBeyondColumns) {
    // Asterisks stand for an NS of six digits or more.
    if (expectedNs_ <= 99999)
      problem(n, "NS is asterisks, expected " + std::to_string(expectedNs_));
    ++expectedNs_;
  } else {
    if (id->ns != expectedNs_)
      problem(n, "NS is " + std::to_string(id->ns) + ", expected " + std::to_string(expectedNs_));
    expectedNs_ = id->ns + 1;
  }
  if (kind != LineKind::MaterialEnd && id->mat != mat_)
    problem(n, "MAT " + std::to_string(id->mat) + " inside MAT " + std::to_string(mat_));

  switch (kind) {
    case LineKind::Record:
      if (inSection_ && id->mf == sectionMf_ && id->mt == sectionMt_) {
        if (inDescriptiveSection_)
          if (auto bad = sectionList_.descriptiveLine(sectionLines_, line)) problem(n, *bad);
        ++sectionLines_;
        return;
      }
      closeUnendedSection(n);
      if (fileOpen_ && id->mf != fileMf_) {
        problem(n, "file MF " + std::to_string(fileMf_) + " has no file end line");
        lastClosedMf_ = fileMf_;
        fileOpen_ = false;
      }
      if (!fileOpen_) {
        if (id->mf <= lastClosedMf_)
          problem(n, "file MF " + std::to_string(id->mf) + " follows file MF " +
                         std::to_string(lastClosedMf_));
        fileOpen_ = true;
        fileMf_ = id->mf;
      }
      beginSection(n, *id);
      return;
    case LineKind::SectionEnd:
      checkBlankText(n, line, "section end");
      if (!inSection_) {
        problem(n, "a section end line outside a section");
      } else {
        if (id->mf != sectionMf_)
          problem(n, "the section end line carries MF " + std::to_string(id->mf) + " in " +
                         sectionName(sectionMf_, sectionMt_));
        endSection();
      }
      return;
    case LineKind::FileEnd:
      checkBlankText(n, line, "file end");
      closeUnendedSection(n);
      if (!fileOpen_) problem(n, "a file end line where no file is open");
      lastClosedMf_ = fileMf_;
      fileOpen_ = false;
      return;
    case LineKind::MaterialEnd:
      checkBlankText(n, line, "material end");
      closeUnendedSection(n);
      if (fileOpen_) problem(n, "file MF " + std::to_string(fileMf_) + " has no file end line");
      if (auto missing = sectionList_.materialEnded())
        problem(n, "MAT " + std::to_string(mat_) + ": " + *missing);
      inMaterial_ = false;
      return;
    case LineKind::TapeEnd: return;
  }
}

void LibraryCheck::startMaterial(const LineId& id) {
  ++materials_;
  inMaterial_ = true;
  mat_ = id.mat;
  fileOpen_ = false;
  lastClosedMf_ = 0;
  firstSection_ = true;
  sectionList_.startMaterial();
}

void LibraryCheck::beginSection(std::int64_t n, const LineId& id) {
  ++sections_;
  inSection_ = true;
  sectionMf_ = id.mf;
  sectionMt_ = id.mt;
  sectionStart_ = n;
  sectionLines_ = 1;
  inDescriptiveSection_ = firstSection_ && id.mf == 1 && id.mt == 451;
  if (firstSection_ && !inDescriptiveSection_)
    problem(n, "MAT " + std::to_string(mat_) + " does not begin with MF 1 MT 451");
  firstSection_ = false;
  checkDirectoryLine(n, id);
}

void LibraryCheck::closeUnendedSection(std::int64_t n) {
  if (!inSection_) return;
  problem(n, sectionName(sectionMf_, sectionMt_) + " has no section end line");
  endSection();
}

void LibraryCheck::endSection() {
  inSection_ = false;
  if (auto bad = sectionList_.sectionEnded(sectionMf_, sectionMt_, sectionLines_))
    problem(sectionStart_, "MAT " + std::to_string(mat_) + ": " + *bad);
}

void LibraryCheck::checkDirectoryLine(std::int64_t n, const LineId& id) {
  if (directoryExhausted_) return;
  const auto record = directory_.readRecordOrEnd();
  if (!record) {
    directoryExhausted_ = true;
    directoryProblem(directoryLine_, "ends before the section " + sectionName(id.mf, id.mt) +
                                         " of MAT " + std::to_string(id.mat) + " at library line " +
                                         std::to_string(n));
    return;
  }
  const std::int64_t k = ++directoryLine_;
  const std::string_view line = *record;
  if (line.size() != DirectoryWriter::kLineWidth ||
      directory_.lastLineEnd() != RecordFile::LineEnd::CrLf)
    directoryProblem(k, "is not 18 characters followed by CR LF");
  const std::optional<DirectoryLineFields> fields = readDirectoryLine(line);
  if (!fields) {
    directoryProblem(k, "does not hold a position, MAT, MF and MT");
    return;
  }
  const auto [position, mat, mf, mt] = *fields;
  // A position beyond column 6 is asterisks: it must be a line above 999999.
  const bool beyond = position == kBeyondColumns;
  if (beyond && n <= 999999)
    directoryProblem(k, "gives asterisks for library line " + std::to_string(n));
  if (!beyond && position <= lastPosition_)
    directoryProblem(k, "position " + std::to_string(position) + " does not follow " +
                            std::to_string(lastPosition_));
  if (!beyond) lastPosition_ = position;
  if ((!beyond && position != n) || mat != id.mat || mf != id.mf || mt != id.mt)
    directoryProblem(k, "points at line " + std::to_string(position) + " for MAT " +
                            std::to_string(mat) + " " + sectionName(mf, mt) +
                            "; that section of the library is MAT " + std::to_string(id.mat) + " " +
                            sectionName(id.mf, id.mt) + " at line " + std::to_string(n));
}

}  // namespace xslibgen
