/*
 * Matches the lines of a library's directory against the sections found in the library and reports
 * where they differ. section() queues each section start, and judge() pairs the front of that
 * queue with the front of ahead_, the directory lines read but not yet judged. Looking a few
 * entries further tells a damaged line from a missing, inserted or swapped one, so that one fault
 * need not spoil the match of the lines after it. finish() comes last and settles what is still
 * queued.
 */
#include "validation/DirectoryFollower.hpp"

#include "io/FieldCodec.hpp"
#include "library/DirectoryColumns.hpp"

namespace xslibgen {
namespace {

constexpr std::int64_t kLargestPosition = 999999;  // a position has six columns
// Sections held back, and lines read ahead beyond them, before a line is judged.
constexpr std::size_t kHeld = 3;

// The directory line of a section, as the generator writes it: a position beyond its six
// columns is asterisks.
std::string lineOf(const SectionStart& s) {
  // The clamp to 1000000, seven digits, keeps the cast within 32 bits and still overflows the six
  // columns.
  const std::int32_t position = s.line > kLargestPosition ? kLargestPosition + 1
                                                          : static_cast<std::int32_t>(s.line);
  return FieldCodec::formatInteger(position, kPositionColumns.width) +
         FieldCodec::formatInteger(s.mat, kDirectoryMatColumns.width) +
         FieldCodec::formatInteger(s.mf, kDirectoryMfColumns.width) +
         FieldCodec::formatInteger(s.mt, kDirectoryMtColumns.width);
}

}  // namespace

// Reads until ahead_ holds `count` lines or the directory stops, after which read_ bars further
// reads. A failed read stops it the same way and is told apart only in finish.
void DirectoryFollower::fill(std::size_t count) {
  while (ahead_.size() < count && !read_) {
    const auto record = directory_.next();
    if (!record) {
      read_ = true;
      return;
    }
    ahead_.push_back({directory_.lineNumber(), std::string(*record), directory_.lineEnd(),
                      readDirectoryLine(*record)});
  }
}

void DirectoryFollower::section(const SectionStart& s) {
  sections_.push_back(s);
  judge(false);
}

// Counts one line for each section still queued, so with 2 queued the next section's line is
// ahead_[2]. It gives a MAT only if that line is for MF 1 MT 451.
std::optional<std::int32_t> DirectoryFollower::upcomingMaterialMat() {
  fill(sections_.size() + 1);
  if (ahead_.size() <= sections_.size()) return std::nullopt;
  const auto& fields = ahead_[sections_.size()].fields;
  if (!fields || fields->mf != 1 || fields->mt != 451) return std::nullopt;
  return fields->mat;
}

bool DirectoryFollower::listsMoreSections() {
  fill(sections_.size() + 1);
  return ahead_.size() > sections_.size();
}

// Two entries both past the end fit each other, so the patterns in judge also hold where library
// and directory end together; one past the end alone does not fit.
bool DirectoryFollower::fits(std::size_t section, std::size_t line) const {
  const bool noSection = section >= sections_.size(), noLine = line >= ahead_.size();
  if (noSection || noLine) return noSection && noLine;
  const SectionStart& s = sections_[section];
  const auto& f = ahead_[line].fields;
  if (!f || f->mat != s.mat || f->mf != s.mf || f->mt != s.mt) return false;
  // A position beyond column 6 is asterisks.
  return s.line > kLargestPosition ? f->position == kBeyondColumns : f->position == s.line;
}

std::string DirectoryFollower::describe(const SectionStart& s) const {
  return matName(s.mat) + " " + sectionName(s.mf, s.mt) + " at library line " +
         std::to_string(s.line);
}

void DirectoryFollower::checkLineEnd(const Line& line) const {
  if (line.end == RecordReader::LineEnd::Lf)
    report(line.n, "ends in LF, not CR LF");
  else if (line.end != RecordReader::LineEnd::CrLf)
    report(line.n, "does not end in CR LF");
}

std::string DirectoryFollower::damageOf(const SectionStart& s, const Line& line) const {
  if (line.text.size() != kDirectoryLineWidth)
    return "has " + std::to_string(line.text.size()) + " characters, not 18";
  if (!line.fields)
    return "does not hold a position, MAT, MF and MT (" + describe(s) + " belongs here)";
  const DirectoryLineFields& f = *line.fields;
  if (f.mat == s.mat && f.mf == s.mf && f.mt == s.mt) {
    const std::string section = matName(s.mat) + " " + sectionName(s.mf, s.mt);
    if (f.position == kBeyondColumns)
      return "gives asterisks for " + section + ", which starts at line " + std::to_string(s.line);
    return "gives line " + std::to_string(f.position) + " for " + section + ", which starts at line " +
           std::to_string(s.line) + (s.line > kLargestPosition ? " (asterisks)" : "");
  }
  return "names " + matName(f.mat) + " " + sectionName(f.mf, f.mt) + " where the library has " +
         describe(s);
}

// Unless `last` is set, a section waits until more than three are queued, so the sections at
// indices 0 to 2 compared below exist.
void DirectoryFollower::judge(bool last) {
  while (!sections_.empty() && (last || sections_.size() > kHeld)) {
    fill(kHeld + 2);
    // Sections left over stay queued until finish reports them together.
    if (ahead_.empty()) return;
    const Line& line = ahead_.front();
    const std::string after = std::to_string(line.n - 1);
    std::size_t sectionsDone = 1, linesDone = 1;
    if (fits(0, 0)) {
      checkLineEnd(line);
      if (line.text.size() != kDirectoryLineWidth)
        report(line.n, "has " + std::to_string(line.text.size()) + " characters, not 18");
      const std::string written = lineOf(sections_.front());
      if (line.text.size() == kDirectoryLineWidth && line.text != written)
        report(line.n, "reads \"" + line.text + "\" where the generator writes \"" + written + "\"");
    } else if (fits(1, 1) && fits(2, 2)) {
      // The next two pairs agree, so this line alone is wrong and goes together with its section.
      report(line.n, damageOf(sections_.front(), line));
      checkLineEnd(line);
    } else if (fits(1, 0) && fits(2, 1)) {
      report(line.n, "line missing after line " + after + " (" + describe(sections_.front()) + ")");
      // With sections A B C against lines B C, only A is dropped; line B stays to meet section B.
      linesDone = 0;
    } else if (ahead_.size() > 1 && fits(0, 1) && fits(1, 2)) {
      report(line.n, line.n > 1 && line.text == previous_
                         ? "line " + std::to_string(line.n) + " repeats line " + after
                         : "line inserted after line " + after);
      // With sections A B against lines X A B, only X is dropped; section A waits for its own
      // line.
      sectionsDone = 0;
    } else if (fits(1, 0) && fits(0, 1) && fits(2, 2)) {
      report(line.n, "lines " + std::to_string(line.n) + " and " + std::to_string(line.n + 1) +
                         " in the wrong order");
      // With lines B A C against sections A B C, both swapped pairs are used up under one report.
      sectionsDone = linesDone = 2;
    } else {
      // No pattern fits, so line and section are dropped as a pair and matching resumes behind
      // them.
      report(line.n, damageOf(sections_.front(), line));
    }
    for (std::size_t k = 0; k < linesDone; ++k) {
      previous_ = ahead_.front().text;
      lastLine_ = ahead_.front().n;
      ahead_.pop_front();
    }
    for (std::size_t k = 0; k < sectionsDone; ++k) sections_.pop_front();
  }
}

bool DirectoryFollower::finish(bool complete) {
  judge(true);
  if (!sections_.empty()) {
    // The directory has ended: what it lacks is one fault.
    const SectionStart& first = sections_.front();
    report(lastLine_ + 1, "the directory ends after line " + std::to_string(lastLine_) + "; " +
                              std::to_string(sections_.size()) + " section(s) from " +
                              describe(first) + " on have no line");
    sections_.clear();
  }
  // False stands for a failed read of the directory, not for faults found in it.
  if (!directory_.status().ok()) return false;
  // Lines already held in ahead_ are surplus too; the loop below adds those still unread.
  std::int64_t extra = static_cast<std::int64_t>(ahead_.size());
  const std::int64_t first = ahead_.empty() ? lastLine_ + 1 : ahead_.front().n;
  ahead_.clear();
  while (directory_.next()) ++extra;
  if (!directory_.status().ok()) return false;
  // Lines for the sections of a library cut short are what it lacks, not faults of their own.
  if (extra > 0 && complete)
    report(first, std::to_string(extra) + " more line(s) than the library has sections");
  return true;
}

}  // namespace xslibgen
