// The walk over a tape's materials, files and sections: the faults of order it reports, each
// on the smallest tape that shows it, and a tape in order that draws none.
#include "endf/TapeWalker.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace xslibgen::test {
namespace {

// A line of MAT 125 of the given MF and MT, columns 1-66 blank but for a mark.
std::string line(int mf, int mt) {
  char id[40];
  std::snprintf(id, sizeof id, "%4d%2d%3d", mf == -1 ? -1 : 125, mf < 0 ? 0 : mf, mt);
  return std::string(" 1.000000+0", 11) + std::string(55, ' ') + id;
}
std::string sectionEnd(int mf) {
  return std::string(66, ' ') + " 125" +
         std::to_string(mf).insert(0, 2 - std::to_string(mf).size(), ' ') + "  0";
}
const std::string kFileEnd = std::string(66, ' ') + " 125 0  0";
const std::string kMaterialEnd = std::string(66, ' ') + "   0 0  0";

// Section 451 listing what the tape's cases hold: MF 3 MT 1 and 2, MF 4 MT 2 (its own NC
// given as 1, not its 8 lines); `lrp` 2 for a processed material.
std::vector<std::string> descriptive(int lrp = 0) {
  const std::string id = " 125 1451";
  std::vector<std::string> lines = {
      " 1.001000+3 9.991673-1          " + std::to_string(lrp) + "          0          0          0" + id,
      " 0.000000+0 0.000000+0          0          0          0          6" + id,
      " 1.000000+0 2.000000+7          0          0          0          0" + id,
      " 0.000000+0 0.000000+0          0          0          0          4" + id};
  for (const auto& [mf, mt] : std::vector<std::pair<int, int>>{{1, 451}, {3, 1}, {3, 2}, {4, 2}})
    lines.push_back(std::string(22, ' ') + std::string(10, ' ') + std::to_string(mf) +
                    std::string(11 - std::to_string(mt).size(), ' ') + std::to_string(mt) +
                    "          1          0" + id);
  lines.push_back(sectionEnd(1));
  lines.push_back(kFileEnd);
  return lines;
}

class Faults : public TapeVisitor {
 public:
  void fault(std::int64_t /*line*/, TapeFault kind, const std::string& message) override {
    if (kind != TapeFault::DirectoryMismatch) found.push_back(message);
  }
  std::vector<std::string> found;
};

// The tape's lines, in order, to `visitor`.
void walk(TapeVisitor& visitor, const std::vector<std::string>& tape) {
  TapeWalker walker(visitor);
  std::int64_t n = 0;
  for (const std::string& text : tape) walker.line(++n, text);
  walker.finish(n);
}

std::vector<std::string> faultsOf(const std::vector<std::string>& body) {
  std::vector<std::string> tape = descriptive();
  tape.insert(tape.end(), body.begin(), body.end());
  tape.push_back(kMaterialEnd);
  Faults faults;
  walk(faults, tape);
  return faults.found;
}

TEST(TapeWalker, ReportsFilesOutOfOrder) {
  const std::vector<std::string> section31 = {line(3, 1), sectionEnd(3)};
  const std::vector<std::string> section32 = {line(3, 2), sectionEnd(3)};
  const std::vector<std::string> section42 = {line(4, 2), sectionEnd(4)};
  const auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* what;
    std::vector<std::string> body;
    std::vector<std::string> faults;
  };
  for (const Case& c : std::vector<Case>{
           {"in order", join({section31, section32, {kFileEnd}, section42, {kFileEnd}}), {}},
           {"MF 3 again after its file end line",
            join({section31, {kFileEnd}, section32, {kFileEnd}, section42, {kFileEnd}}),
            {"file MF 3 follows file MF 3"}},
           {"MF 3 after MF 4",
            join({section42, {kFileEnd}, section31, section32, {kFileEnd}}),
            {"file MF 3 follows file MF 4"}},
           {"no file end line between two files",
            join({section31, section32, section42, {kFileEnd}}),
            {"file MF 3 has no file end line"}},
       }) {
    EXPECT_EQ(faultsOf(c.body), c.faults) << c.what;
  }
}

// What a whole tape gives: its faults and notes, "LINE: message".
class Reports : public TapeVisitor {
 public:
  void tapeLabel(std::int64_t line) override { found.push_back(std::to_string(line) + ": label"); }
  void fault(std::int64_t line, TapeFault kind, const std::string& message) override {
    if (kind != TapeFault::DirectoryMismatch) found.push_back(std::to_string(line) + ": " + message);
  }
  void note(std::int64_t line, const std::string& message) override {
    found.push_back(std::to_string(line) + ": note: " + message);
  }
  std::vector<std::string> found;
};

std::vector<std::string> reportsOf(const std::string& label, const std::vector<std::string>& after) {
  std::vector<std::string> tape = {label};
  const std::vector<std::string> material = descriptive();
  tape.insert(tape.end(), material.begin(), material.end());
  for (const std::string& body : {line(3, 1), sectionEnd(3), line(3, 2), sectionEnd(3), kFileEnd,
                                  line(4, 2), sectionEnd(4), kFileEnd, kMaterialEnd,
                                  std::string(66, ' ') + "  -1 0  0    0"})
    tape.push_back(body);
  tape.insert(tape.end(), after.begin(), after.end());
  Reports reports;
  walk(reports, tape);
  return reports.found;
}

// Tape labels as the libraries write them: MAT the tape's number NTAPE, 0, or blank; and what
// may follow the tape end line.
TEST(TapeWalker, TakesTheLabelVariantsOfRealTapes) {
  const std::string text = std::string(" ENDF/B-VIII.1 neutron sublibrary") + std::string(33, ' ');
  struct Case {
    const char* what;
    std::string label;
    std::vector<std::string> after;
    std::vector<std::string> reports;
  };
  for (const Case& c : std::vector<Case>{
           {"NTAPE", text + "9404 0  0    0", {}, {"1: label"}},
           {"NTAPE 0", text + "    0 0  0", {}, {"1: label"}},
           {"NTAPE 0, no NS", text + "   0 0  0", {}, {"1: label"}},
           {"MAT and MF blank", text + "      0  0", {}, {"1: label"}},
           {"all blank", text + std::string(14, ' '), {}, {"1: label"}},
           {"one empty line after the tape end", text + "    0 0  0", {""},
            {"1: label", "22: note: an empty line follows the tape end line"}},
           {"two lines after the tape end", text + "    0 0  0", {"", "more"},
            {"1: label", "22: a line follows the tape end line"}},
           {"a line of text after the tape end", text + "    0 0  0", {"more"},
            {"1: label", "22: a line follows the tape end line"}},
       }) {
    EXPECT_EQ(reportsOf(c.label, c.after), c.reports) << c.what;
  }
}

// A processed material's directory is held to its order, not to its counts: the processing
// code that adds sections to a pointwise tape leaves their NC (and that of section 451) short.
TEST(TapeWalker, NotesTheDirectoryCountsOfAProcessedMaterial) {
  class All : public TapeVisitor {
   public:
    void fault(std::int64_t line, TapeFault /*kind*/, const std::string& message) override {
      found.push_back(std::to_string(line) + ": " + message);
    }
    void note(std::int64_t line, const std::string& message) override {
      found.push_back(std::to_string(line) + ": note: " + message);
    }
    std::vector<std::string> found;
  };
  for (const int lrp : {0, 2}) {
    std::vector<std::string> tape = descriptive(lrp);
    for (const std::string& body : {line(3, 1), sectionEnd(3), line(3, 2), sectionEnd(3), kFileEnd, line(4, 2),
                                    sectionEnd(4), kFileEnd, line(5, 18), sectionEnd(5), kFileEnd, kMaterialEnd})
      tape.push_back(body);
    All reports;
    walk(reports, tape);
    const std::vector<std::string> expected =
        lrp == 0 ? std::vector<std::string>{"1: MAT 125: MF 1 MT 451 has 8 lines; the directory of section 451 gives NC 1",
                                            "19: MAT 125: MF 5 MT 18 is not in the directory of section 451 (NXC 4)"}
                 : std::vector<std::string>{"19: MAT 125: MF 5 MT 18 is not in the directory of section 451 (NXC 4)",
                                            "1: note: the directory of section 451 gives an NC other than the line "
                                            "count for 1 section(s) of processed materials (LRP 2), as processing "
                                            "codes write it; their order alone is judged"};
    EXPECT_EQ(reports.found, expected) << "LRP " << lrp;
  }
}

// One line inside a section that carries another MAT (4834 in a section of 2834, say) is
// said, once, with the section it stands in.
TEST(TapeWalker, ReportsALineOfAnotherMaterial) {
  const auto other = [](int mt) { return line(3, mt).replace(66, 4, "4125"); };
  EXPECT_EQ(faultsOf({line(3, 1), other(1), line(3, 1), sectionEnd(3), line(3, 2), other(2), sectionEnd(3), kFileEnd}),
            (std::vector<std::string>{"the line carries MAT 4125 inside MAT 125 (in its MF 3 MT 1)"}));
}

}  // namespace
}  // namespace xslibgen::test
