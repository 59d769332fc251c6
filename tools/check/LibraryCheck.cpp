#include "check/LibraryCheck.hpp"

#include "formats/LineColumns.hpp"
#include "formats/TapeWriter.hpp"
#include "io/RecordReader.hpp"

namespace xslibgen {
namespace {

constexpr std::int32_t kLargestNs = 99999;  // NS has five columns

const std::string kTapeEndLine =
    std::string(kLibraryLineWidth - kTapeEndText.size(), ' ') + std::string(kTapeEndText);

std::string matName(std::int32_t mat) { return "MAT " + std::to_string(mat); }

}  // namespace

bool LibraryCheck::run() {
  std::int64_t n = 0;
  while (const auto record = library_.next()) {
    n = library_.lineNumber();
    checkLine(n, *record);
  }
  lines_ = n;
  if (!library_.status().ok()) return false;
  if (n == 0) problem(0, "the library is empty");
  walker_.finish(n);
  if (n > 0 && !walker_.sawTapeEnd()) problem(n, "the library does not end with a tape end line");

  return follower_.finish(sections_);
}

void LibraryCheck::checkLine(std::int64_t n, std::string_view line) {
  line_ = line;
  if (library_.lineEnd() != RecordReader::LineEnd::CrLf)
    log_.add(libraryName_, n, "does not end in CR LF");
  if (n == 1 && line != kTapeLabelText)
    problem(n, "is not the tape label line the generator writes");
  if (line.size() != kLibraryLineWidth) {
    log_.add(libraryName_, n, "has " + std::to_string(line.size()) + " characters, not 80");
    // Columns 67-80 of a line cut short or run long are not where they belong: unless they
    // still name the section being read or end it, the line counts as one more of it.
    if (walker_.inSection() && !continuesSection(line)) {
      walker_.countInSection();
      ++expectedNs_;
      return;
    }
  }
  walker_.line(n, line);
  const auto& id = walker_.id();
  if (id && kindOf(*id) == LineKind::TapeEnd && line != kTapeEndLine)
    problem(n, "the tape end line is not as the generator writes it");
}

bool LibraryCheck::continuesSection(std::string_view line) const {
  const std::optional<LineId> id = readLineId(line);
  if (!id || id->mat != walker_.mat() || id->mf != walker_.sectionMf()) return false;
  return id->mt == walker_.sectionMt() || kindOf(*id) == LineKind::SectionEnd;
}

void LibraryCheck::materialBegins(std::int64_t /*n*/, const LineId& /*id*/) {
  ++materials_;
  expectedNs_ = 1;
  nsJumpUnconfirmed_ = false;
}

void LibraryCheck::lineOfMaterial(std::int64_t n, const LineId& id) {
  checkSequenceNumber(n, id.ns);
  switch (kindOf(id)) {
    case LineKind::SectionEnd: checkEndLine(n, line_, "section end"); break;
    case LineKind::FileEnd: checkEndLine(n, line_, "file end"); break;
    case LineKind::MaterialEnd: checkEndLine(n, line_, "material end"); return;
    default: break;
  }
  if (id.mat != walker_.mat())
    log_.add(libraryName_, n, matName(id.mat) + " inside " + matName(walker_.mat()),
             matName(id.mat) + " inside " + matName(walker_.mat()));
}

void LibraryCheck::checkSequenceNumber(std::int64_t n, std::int32_t ns) {
  const std::int32_t expected = expectedNs_;
  if (ns == kNoSequenceNumber) {
    log_.add(libraryName_, n, "has no NS in columns 76-80");
    ++expectedNs_;
    return;
  }
  if (ns == kBeyondColumns) {
    // Asterisks stand for an NS of six digits or more.
    if (expected <= kLargestNs) problem(n, "NS is asterisks, expected " + std::to_string(expected));
    ++expectedNs_;
    return;
  }
  if (nsJumpUnconfirmed_) {
    nsJumpUnconfirmed_ = false;
    if (ns == nsBeforeJump_ + 1 && ns != expected) {
      // The line before had a wrong NS, nothing more: no line is missing or repeated.
      shift_ -= nsJump_;
      walker_.adjustSectionLines(-nsJump_);
      expectedNs_ = ns + 1;
      return;
    }
  }
  if (ns != expected) {
    problem(n, "NS is " + std::to_string(ns) + ", expected " + std::to_string(expected));
    // Taken for lines missing (a jump forward) or repeated (back) until the next line says
    // otherwise.
    nsJump_ = ns - expected;
    nsBeforeJump_ = expected;
    nsJumpUnconfirmed_ = true;
    shift_ += nsJump_;
    walker_.adjustSectionLines(nsJump_);
  }
  expectedNs_ = ns + 1;
}

void LibraryCheck::checkEndLine(std::int64_t n, std::string_view line, const char* kind) {
  if (line.substr(0, kCopiedColumns).find_first_not_of(' ') != std::string_view::npos)
    problem(n, std::string("the ") + kind + " line has text in columns 1-66");
}

void LibraryCheck::fault(std::int64_t n, TapeFault /*kind*/, const std::string& message) {
  problem(n, message);
}

void LibraryCheck::sectionBegins(std::int64_t n, const LineId& id) {
  ++sections_;
  // A line's own wrong MAT is reported with the line: the directory is judged against the
  // material's MAT.
  LineId section = id;
  section.mat = walker_.mat();
  follower_.section(n, section, shift_);
}

}  // namespace xslibgen
