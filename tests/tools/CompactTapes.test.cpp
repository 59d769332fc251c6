// xslibgen-compact on tapes in the forms the data centres distribute: every form of the same
// evaluations gives the same compact input as the library xslibgen wrote. The evaluations are
// those of the sample library as xslibgen-extract --original gives them back.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

using Lines = std::vector<std::string>;

// The defaults describe the full form: all columns, CR LF, label and tape end line. A test names
// only what differs, and designated initializers must follow the order of the members here.
struct TapeForm {
  std::string name = "";
  bool keepNs = true;  // columns 76-80
  bool trimBlanks = false;
  std::string lineEnd = "\r\n";
  bool label = true;
  bool tapeEnd = true;
  std::string padding = "";  // after the last line
};

std::string tapeText(const Lines& lines, const TapeForm& form) {
  std::string text;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    // The position is tested as well as MF, because MF is 0 on material end lines too. A tape
    // whose first line already belongs to a material loses nothing.
    const bool isLabel = n == 0 && tapeLine(lines[n]).mf == 0;
    // MAT -1 marks the tape end line.
    const bool isTapeEnd = tapeLine(lines[n]).mat == -1;
    if ((isLabel && !form.label) || (isTapeEnd && !form.tapeEnd)) continue;
    std::string line = form.keepNs ? lines[n] : lines[n].substr(0, 75);
    // Trimming comes after the cut, so it also takes blanks the cut has laid bare. For a line of
    // blanks find_last_not_of gives npos, npos + 1 wraps to 0, and the whole line is erased.
    if (form.trimBlanks) line.erase(line.find_last_not_of(' ') + 1);
    text += line + form.lineEnd;
  }
  // The padding follows the last line end and gets none of its own.
  return text + form.padding;
}

class CompactTapes : public testing::Test {
 protected:
  // Runs once for all the tests. library_ comes from extract, while expected_ comes from compact
  // reading the generated library itself, so the tests compare two separate ways to the same
  // input.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    generateSampleLibrary(dir_->path());
    const ProgramResult extract =
        runTool("xslibgen-extract", {"--original", "XSLIBGEN.DAT", "XSLIBGEN.DIR"}, *dir_);
    ASSERT_EQ(extract.exitCode, 0) << extract.err;
    library_ = crlfLines(extract.out);
    const ProgramResult compact = runTool("xslibgen-compact", {"XSLIBGEN.DAT"}, *dir_);
    ASSERT_EQ(compact.exitCode, 0) << compact.err;
    expected_ = compact.out;
  }
  static void TearDownTestSuite() { delete dir_; }

  // The library's materials 1-42 as lines, each with its material end line.
  static std::vector<Lines> materials() {
    // Starts with one empty material, and each material end line opens the next. The loop leaves
    // out the first line, the label, and the last, the tape end.
    std::vector<Lines> all(1);
    for (std::size_t n = 1; n + 1 < library_.size(); ++n) {
      all.back().push_back(library_[n]);
      // MAT 0 marks the material end line. It has been stored just before, so it stays with the
      // material it closes.
      if (tapeLine(library_[n]).mat == 0) all.emplace_back();
    }
    // The end line of the last material has opened one more, which stayed empty.
    all.pop_back();
    return all;
  }

  // Runs in the test's own folder, so the tapes are given by bare names, and the messages are
  // expected to show them that way.
  ProgramResult compact(const std::vector<std::string>& tapes) {
    return runTool("xslibgen-compact", tapes, local_);
  }

  // One folder for the whole suite, made in SetUpTestSuite and deleted after the last test; local_
  // is new for each test.
  static TempDir* dir_;
  static Lines library_;
  static std::string expected_;
  TempDir local_;
};
TempDir* CompactTapes::dir_ = nullptr;
Lines CompactTapes::library_;
std::string CompactTapes::expected_;

TEST_F(CompactTapes, ReadsEveryFormOfTheSameTape) {
  for (const TapeForm& form :
       {TapeForm{.name = "75 columns without NS, LF", .keepNs = false, .lineEnd = "\n"},
        TapeForm{.name = "75 columns without NS, CR LF", .keepNs = false, .lineEnd = "\r\n"},
        TapeForm{.name = "NS blank and trimmed, LF",
        .keepNs = false,
        .trimBlanks = true,
        .lineEnd = "\n"},
        TapeForm{.name = "with NS, LF", .keepNs = true, .lineEnd = "\n"},
        TapeForm{.name = "no tape label", .keepNs = true, .lineEnd = "\r\n", .label = false},
        TapeForm{.name = "no tape end line", .keepNs = false, .lineEnd = "\n", .tapeEnd = false},
        TapeForm{.name = "neither label nor tape end",
        .keepNs = false,
        .trimBlanks = true,
        .lineEnd = "\n",
        .label = false,
        .tapeEnd = false},
        TapeForm{.name = "Ctrl-Z padding", .keepNs = true, .lineEnd = "\r\n", .padding = "\x1a"},
        TapeForm{.name = "NUL padding",
        .keepNs = false,
        .lineEnd = "\n",
        .padding = std::string(300, '\0')}}) {
    writeFile(local_ / "tape", tapeText(library_, form));
    const ProgramResult result = compact({"tape"});
    EXPECT_EQ(result.exitCode, 0) << form.name << "\n" << result.err;
    // No note is expected either: a missing label, a missing tape end or padding is accepted in
    // silence.
    EXPECT_EQ(result.err, "") << form.name;
    // Compared inside EXPECT_TRUE, so that a failure names the form and does not print two whole
    // inputs.
    EXPECT_TRUE(result.out == expected_) << form.name;
  }
}

TEST_F(CompactTapes, GathersMaterialsFromTapesOfOneOrManyMaterialsInAnyForm) {
  // Materials 1-20 one to a tape, alternating forms; 21-42 together on one tape.
  const std::vector<Lines> all = materials();
  // Fatal, because the loops below index up to all[41].
  ASSERT_EQ(all.size(), 42u);
  std::vector<std::string> tapes;
  for (std::size_t k = 0; k < 20; ++k) {
    Lines tape = {library_.front()};
    tape.insert(tape.end(), all[k].begin(), all[k].end());
    tape.push_back(library_.back());
    // Even k gives the barest form, odd k the full one. Every tape is put together with label and
    // tape end line, and tapeText drops them again where the form says so.
    const TapeForm form = k % 2 == 0 ? TapeForm{.keepNs = false,
                                                .trimBlanks = true,
                                                .lineEnd = "\n",
                                                .label = false,
                                                .tapeEnd = false}
                                     : TapeForm{.keepNs = true, .lineEnd = "\r\n"};
    tapes.push_back("single-" + std::to_string(k + 1));
    writeFile(local_ / tapes.back(), tapeText(tape, form));
  }
  Lines rest = {library_.front()};
  for (std::size_t k = 20; k < 42; ++k) rest.insert(rest.end(), all[k].begin(), all[k].end());
  writeFile(local_ / "rest",
            tapeText(rest, TapeForm{.keepNs = false, .lineEnd = "\n", .tapeEnd = false}));
  // Puts the tape of materials 21-42 eighth, between single-7 and single-8. The tapes are thus out
  // of table order, and the output must still match.
  tapes.insert(tapes.begin() + 7, "rest");
  const ProgramResult result = compact(tapes);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out == expected_);
}

TEST_F(CompactTapes, TakesAZaFoundTwiceFromTheFirstTapeAndNamesTheOthers) {
  writeFile(local_ / "whole", tapeText(library_, {}));
  // A single evaluation of material 1 (ZA 3006) with a different text, on two more tapes.
  Lines single = {library_.front()};
  const Lines first = materials().front();
  single.insert(single.end(), first.begin(), first.end());
  // Index 0 is the label, 1 to 4 are the first four records of section 451, and the text starts at
  // 5, so this is its second line. Ten characters replace ten, which keeps the columns in place.
  single[6].replace(0, 10, "OTHER TEXT");
  writeFile(local_ / "single-a", tapeText(single, {}));
  writeFile(local_ / "single-b", tapeText(single, TapeForm{.keepNs = false, .lineEnd = "\n"}));

  const ProgramResult wholeFirst = compact({"whole", "single-a", "single-b"});
  EXPECT_EQ(wholeFirst.exitCode, 0);
  // The text on the single tapes differs, so equal output shows that material 1 came from the
  // whole tape.
  EXPECT_TRUE(wholeFirst.out == expected_);
  EXPECT_EQ(wholeFirst.err,
            "xslibgen-compact: note: ZA 3006 (row 1 of the table, MAT 325 of the library) is taken "
            "from whole (MAT "
            "325 at line 2); also found in single-a (MAT 325 at line 2), single-b (MAT 325 at "
            "line 2)\n");

  // Now the single tape comes first: material 1 is taken from it, the other materials from the
  // whole tape.
  const ProgramResult singleFirst = compact({"single-a", "whole"});
  EXPECT_EQ(singleFirst.exitCode, 0);
  EXPECT_NE(singleFirst.out.find("OTHER TEXT"), std::string::npos) << "the first tape wins";
  EXPECT_EQ(singleFirst.err,
            "xslibgen-compact: note: ZA 3006 (row 1 of the table, MAT 325 of the library) is taken "
            "from single-a "
            "(MAT 325 at line 2); also found in whole (MAT 325 at line 2)\n");
}

TEST_F(CompactTapes, TakesTheIncidentNeutronEvaluationOfAZaNeverAProcessedTapeUnlessAsked) {
  writeFile(local_ / "whole", tapeText(library_, {}));
  // Material 1 (ZA 3006) again as a photonuclear evaluation (NSUB 0) and as a processed tape
  // (LRP 2), both named before the library.
  Lines photonuclear = {library_.front()};
  const std::vector<Lines> all = materials();
  photonuclear.insert(photonuclear.end(), all.front().begin(), all.front().end());
  // Copied before NSUB is changed in the next line; otherwise the processed tape would be passed
  // over for its NSUB as well and would not test LRP.
  Lines processed = photonuclear;
  // Field 5 of the third record, NSUB; the new text fills the 11 columns.
  photonuclear[3].replace(44, 11, "          0");
  // Field 3 of the first record, LRP.
  processed[1].replace(22, 11, "          2");
  processed[6].replace(0, 10, "PROCESSED ");
  writeFile(local_ / "photo", tapeText(photonuclear, {}));
  writeFile(local_ / "pendf", tapeText(processed, {}));
  // Used in two expected messages; the tapes stand in the order of the command line.
  const std::string passedOver =
      "photo (MAT 325 at line 2: NSUB 0, not an incident-neutron evaluation), pendf (MAT 325 at "
      "line 2: LRP 2, a processed tape; --processed takes it)";

  // Both unsuitable tapes come before the whole one, so being first does not help a tape that is
  // passed over.
  const ProgramResult chosen = compact({"photo", "pendf", "whole"});
  EXPECT_EQ(chosen.exitCode, 0) << chosen.err;
  EXPECT_TRUE(chosen.out == expected_);
  EXPECT_EQ(chosen.err,
            "xslibgen-compact: note: ZA 3006 (row 1 of the table, MAT 325 of the library) is taken "
            "from whole (MAT 325 at line 2); also found in " + passedOver + "\n");

  // The processed tape comes last and still wins over the whole one before it: the option prefers
  // such a tape, it does not merely admit it. The photonuclear one stays passed over.
  const ProgramResult asked = compact({"--processed", "photo", "whole", "pendf"});
  EXPECT_EQ(asked.exitCode, 0) << asked.err;
  EXPECT_NE(asked.out.find("PROCESSED "), std::string::npos) << "the processed tape, asked for";
  EXPECT_EQ(asked.err,
            "xslibgen-compact: note: ZA 3006 (row 1 of the table, MAT 325 of the library) is taken "
            "from pendf (MAT 325 at line 2); also found in photo (MAT 325 at line 2: NSUB 0, not an "
            "incident-neutron evaluation), whole (MAT 325 at line 2)\n");

  // Without an evaluation of the ZA, nothing is written, and what was passed over is named.
  Lines rest = {library_.front()};
  // Starts at 1 to leave out material 1, so that only the two unsuitable tapes hold ZA 3006.
  for (std::size_t k = 1; k < all.size(); ++k) rest.insert(rest.end(), all[k].begin(), all[k].end());
  writeFile(local_ / "rest", tapeText(rest, {}));
  const ProgramResult none = compact({"photo", "pendf", "rest"});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "xslibgen-compact: no incident-neutron evaluation with ZA 3006 (row 1 of the table, "
            "MAT 325 of the library) in the tapes; passed over: " + passedOver + "\n");
}

TEST_F(CompactTapes, RefusesAFileWithoutAnyEndfMaterial) {
  writeFile(local_ / "whole", tapeText(library_, {}));
  writeFile(local_ / "prose.txt", "This is not a tape.\nIt is a letter.\n");
  writeFile(local_ / "empty", "");
  struct Case {
    std::string file, message;
  };
  for (const Case& k :
       {Case{"prose.txt",
             "prose.txt:1: no ENDF-6 material can be read in the file; the line is not ENDF-6: "
             "columns 67-75 do not hold MAT, MF and MT"},
        Case{"empty", "empty: no ENDF-6 material can be read in the file; the file is empty"}}) {
    // The whole tape alone would give every material, yet one unreadable file beside it is enough
    // to refuse the run.
    const ProgramResult result = compact({"whole", k.file});
    EXPECT_EQ(result.exitCode, 1) << k.file;
    EXPECT_EQ(result.out, "") << k.file;
    EXPECT_EQ(result.err, "xslibgen-compact: " + k.message + "\n");
  }
}

TEST_F(CompactTapes, NamesALineOutsideAnyMaterialThatItPassesOver) {
  // The form keeps label and tape end line, so the text has as many lines as library_, and the
  // remark added below is line size() + 1.
  std::string text = tapeText(library_, TapeForm{.keepNs = false, .lineEnd = "\n"});
  text += "a remark after the tape end\n";
  writeFile(local_ / "tape", text);
  const ProgramResult result = compact({"tape"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.out == expected_);
  EXPECT_EQ(result.err, "xslibgen-compact: note: tape:" + std::to_string(library_.size() + 1) +
                            ": outside any material, passed over: a line follows the tape end "
                            "line\n");
}

TEST_F(CompactTapes, RefusesAMaterialThatEndsBeforeItsMaterialEndLine) {
  Lines cut(library_.begin(), library_.begin() + 300);  // inside material 1
  writeFile(local_ / "cut", tapeText(cut, TapeForm{.keepNs = false, .lineEnd = "\n"}));
  writeFile(local_ / "whole", tapeText(library_, {}));
  // The cut tape comes first and is chosen by that order. The whole tape holds a complete copy,
  // but the run is refused and does not fall back on it.
  const ProgramResult result = compact({"cut", "whole"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            "xslibgen-compact: note: ZA 3006 (row 1 of the table, MAT 325 of the library) is taken "
            "from cut (MAT 325 at line 2); also found in whole (MAT 325 at line 2)\n"
            "xslibgen-compact: the material with ZA 3006 (row 1 of the table, MAT 325 of the "
            "library) at line 2 of "
            "cut is not sound: MAT 325, line 300: the tape ends inside MAT 325\n");
}

}  // namespace
}  // namespace xslibgen::test
