/*
 * Checks a generated library, its directory file and the generator's console text against one
 * another, each problem becoming one string. The line form is tested first, because the column
 * reading after it needs 80-character lines. One walk then follows the library material by
 * material, testing end records, sequence numbers and the section 451 directory, and gathers the
 * sections in tape order. That list is finally compared, entry by entry, with the directory file,
 * whose entries are in turn compared with the console's progress records.
 */
#include "support/LibraryInvariants.hpp"

#include <cstdio>

#include "support/LibraryReading.hpp"

namespace xslibgen::test {
namespace {

struct Section {
  std::size_t start;  // library line number
  int mat, mf, mt;
  std::size_t lines;  // without the section end line
};

const std::string kLabel =
    "XSL-LIB BY DATA AUTHOR * VERSION QRT BY TOOL AUTHORS * APR. 1994  9404 0  0    0";
// The -1 stands in the MAT columns 67-70; MF, MT and NS follow as zeros, which fills the 80
// columns.
const std::string kTapeEnd = std::string(68, ' ') + "-1 0  0    0";

std::string at(std::size_t n) { return "line " + std::to_string(n) + ": "; }

// `column` is a 0-based offset, so 44 means the field in columns 45-55. std::stoi skips the
// leading blanks and throws on a field that is all blank.
int field(const std::string& text, std::size_t column) {
  return std::stoi(text.substr(column, 11));
}

}  // namespace

std::vector<std::string> libraryProblems(const std::string& library, const std::string& directory,
                                         const std::string& console) {
  std::vector<std::string> problems;
  bool terminated = true;
  const std::vector<std::string> lines = crlfLines(library, &terminated);
  if (!terminated) problems.push_back("the library's last line has no CR LF");
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k].size() != 80) problems.push_back(at(k + 1) + "not 80 characters");
  // A line of another length ends the check here: the fields below are cut at fixed columns, and a
  // short line would make substr or stoi throw instead of giving a problem text.
  if (!problems.empty() || lines.size() < 2) return problems;
  if (lines.front() != kLabel) problems.push_back("line 1 is not the tape label");
  if (lines.back() != kTapeEnd) problems.push_back("the last line is not the tape end");

  std::vector<Section> sections;
  std::size_t n = 2;  // 1-based line number
  const std::size_t last = lines.size();
  // Takes the 1-based numbers used in the messages and the directory; the vector index is one
  // less.
  auto line = [&](std::size_t number) { return tapeLine(lines[number - 1]); };
  while (n < last) {
    const int mat = line(n).mat;
    const std::size_t materialStart = n;
    // Kept apart from `sections` until the material's own directory has been compared with it.
    std::vector<Section> own;
    // Sections, each with its section end; a file end after the last section of a file.
    while (n < last && line(n).mat == mat && line(n).mt != 0) {
      Section s{n, mat, line(n).mf, line(n).mt, 0};
      // The section's first line matches itself, so `lines` is at least 1 afterwards and n stands
      // on the line that should be the section end.
      while (n < last && line(n).mat == mat && line(n).mf == s.mf && line(n).mt == s.mt) {
        ++s.lines;
        ++n;
      }
      const TapeLine end = line(n);
      if (end.mat != mat || end.mf != s.mf || end.mt != 0 || end.text != std::string(66, ' '))
        problems.push_back(at(n) + "no section end after MF " + std::to_string(s.mf) + " MT " +
                           std::to_string(s.mt));
      ++n;
      own.push_back(s);
      const TapeLine next = line(n);
      // After a section of MF 3, a line with MF 3 and a nonzero MT goes on with the same file.
      // Anything else means the file is over, and that line must then be the blank file end with
      // MF 0 and MT 0.
      const bool fileEnds = next.mat != mat || next.mf != s.mf || next.mt == 0;
      if (fileEnds) {
        if (next.mat != mat || next.mf != 0 || next.mt != 0 || next.text != std::string(66, ' '))
          problems.push_back(at(n) + "no file end after MF " + std::to_string(s.mf));
        ++n;
      }
    }
    const TapeLine end = line(n);
    if (end.mat != 0 || end.mf != 0 || end.mt != 0) {
      problems.push_back(at(n) + "no material end for MAT " + std::to_string(mat));
      // Without the material end the start of the next material is unknown, so the walk stops and
      // the directory file is not compared.
      return problems;
    }
    for (std::size_t k = materialStart; k <= n; ++k)
      if (line(k).ns != static_cast<int>(k - materialStart + 1))
        problems.push_back(at(k) + "NS out of sequence");
    ++n;

    // The section 451 directory must list the material's sections with their line counts.
    if (own.empty() || own[0].mf != 1 || own[0].mt != 451) {
      problems.push_back("MAT " + std::to_string(mat) + " does not start with section 451");
      // Skips the insertion at the loop's end, so this material's sections are also absent from
      // the comparison with the directory file.
      continue;
    }
    // The fourth line of section 451: `start` is 1-based, so index start + 2 is three lines after
    // the first.
    const std::string& control = lines[own[0].start + 2];
    const int nwd = field(control, 44), nxc = field(control, 55);
    if (static_cast<std::size_t>(nxc) != own.size())
      problems.push_back("MAT " + std::to_string(mat) + ": NXC " + std::to_string(nxc) + " but " +
                         std::to_string(own.size()) + " sections");
    // Bounded by both counts, since an NXC that differs has only been reported, not corrected.
    for (int j = 0; j < nxc && static_cast<std::size_t>(j) < own.size(); ++j) {
      const std::string& entry = lines[own[0].start - 1 + 4 + static_cast<std::size_t>(nwd + j)];
      const Section& s = own[static_cast<std::size_t>(j)];
      if (field(entry, 22) != s.mf || field(entry, 33) != s.mt ||
          field(entry, 44) != static_cast<int>(s.lines))
        problems.push_back("MAT " + std::to_string(mat) + ": directory entry " +
                           std::to_string(j + 1) +
                           " does not match its section's MF, MT and line count");
    }
    sections.insert(sections.end(), own.begin(), own.end());
  }

  const std::vector<std::string> entries = crlfLines(directory, &terminated);
  if (!terminated) problems.push_back("the directory file's last line has no CR LF");
  if (entries.size() != sections.size())
    problems.push_back("directory file has " + std::to_string(entries.size()) + " lines for " +
                       std::to_string(sections.size()) + " sections");
  std::vector<std::string> progress;
  // Other console output is ignored; only the progress records count, in the order shown.
  for (const std::string& shown : crlfLines(console))
    if (shown.rfind("Processing:", 0) == 0) progress.push_back(shown);
  if (progress.size() != entries.size())
    problems.push_back("progress records and directory lines differ in number");
  // Goes by position, so one missing entry makes those after it differ too.
  for (std::size_t k = 0; k < entries.size() && k < sections.size(); ++k) {
    if (entries[k].size() != 18) {
      problems.push_back("directory line " + std::to_string(k + 1) + " is not 18 characters");
      continue;
    }
    const DirectoryEntry e = directoryEntry(entries[k]);
    const Section& s = sections[k];
    // The position is the 1-based library line of the section's first record, the same count as
    // `start`.
    if (static_cast<std::size_t>(e.position) != s.start || e.mat != s.mat || e.mf != s.mf ||
        e.mt != s.mt)
      problems.push_back("directory line " + std::to_string(k + 1) +
                         " does not point at its section");
    char record[64];
    // The widths are part of the expected text: MAT 125, MF 3, MT 102 gives "Processing:  MAT= 125
    // MF= 3 MT=102".
    std::snprintf(record, sizeof record, "Processing:  MAT=%4d MF=%2d MT=%3d", e.mat, e.mf, e.mt);
    if (k < progress.size() && progress[k] != record)
      problems.push_back("progress record " + std::to_string(k + 1) +
                         " does not match the directory");
  }
  return problems;
}

}  // namespace xslibgen::test
