/*
 * Checks the 80-column library lines byte for byte: 66 columns of text, then MAT in 4 columns, MF
 * in 2, MT in 3 and NS in 5. The tests pass their calls to a helper that runs them on a fresh
 * TapeWriter over a StringSink and returns the text, CR LF included. Single line kinds come from a
 * table of cases; further tests follow MAT, MF, MT and NS across successive lines.
 */
#include "library/TapeWriter.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "io/LineSink.hpp"

namespace xslibgen {
namespace {

// Writes through a TapeWriter and gives back the bytes of the lines.
std::string rendered(const std::function<void(TapeWriter&)>& write) {
  StringSink sink;
  TapeWriter tape(sink);
  write(tape);
  return sink.text();
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

struct LineCase {
  std::string name;
  std::function<void(TapeWriter&)> write;
  std::string line;  // without its CR LF
};

class LibraryLineKinds : public testing::TestWithParam<LineCase> {};

TEST_P(LibraryLineKinds, RenderEightyColumnsExactly) {
  const std::string bytes = rendered(GetParam().write);
  EXPECT_EQ(bytes, GetParam().line + "\r\n");
  EXPECT_EQ(GetParam().line.size(), 80u);
}

// 33 characters and 33 blanks make exactly 66 columns, so the MAT field begins right behind them.
const std::string kCopied = "copied columns 1-66 end in blanks" + blanks(33);

// In the Data case MAT 9437, MF 33, MT 102 and NS 12345 fill their fields and run together;
// smaller numbers are padded on the left. The case names become test names, so they must be unique
// and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, LibraryLineKinds,
    testing::Values(
        LineCase{
            "TapeLabel", [](TapeWriter& tape) { tape.writeTapeLabel(); },
            "XSL-LIB BY DATA AUTHOR * VERSION QRT BY TOOL AUTHORS * APR. 1994  9404 0  0    0"},
        LineCase{"Descriptive",
                 [](TapeWriter& tape) { tape.writeDescriptiveLine(kCopied, 325, 1); },
                 kCopied + " 325 1451    1"},
        LineCase{"Data",
                 [](TapeWriter& tape) { tape.writeDataLine(kCopied, 9437, 33, 102, 12345); },
                 kCopied + "94373310212345"},
        LineCase{"BlankComment",
                 [](TapeWriter& tape) { tape.writeBlankCommentLine(325, 1, 451, 25); },
                 blanks(67) + "325 1451   25"},
        LineCase{"Rule", [](TapeWriter& tape) { tape.writeRuleLine(9437, 1, 451, 26); },
                 std::string(66, '#') + "9437 1451   26"},
        LineCase{
            "FirstNote", [](TapeWriter& tape) { tape.writeFirstNoteLine(9437, 1, 451, 27); },
            "MODIFICATIONS RELATED TO THE VERSION XSL-LIB/QRT-G ARE DESCRIBED  9437 1451   27"},
        LineCase{"SecondNote", [](TapeWriter& tape) { tape.writeSecondNoteLine(325, 1, 451, 28); },
                 "IN THE REPORT TR-7702-LIBGEN-A BY TOOL AUTHORS (APR. 1994)" + blanks(9) +
                     "325 1451   28"},
        LineCase{"SectionEnd", [](TapeWriter& tape) { tape.writeSectionEnd(325, 3, 46); },
                 blanks(67) + "325 3  0   46"},
        LineCase{"FileEnd", [](TapeWriter& tape) { tape.writeFileEnd(2126, 63); },
                 blanks(66) + "2126 0  0   63"},
        LineCase{"MaterialEnd", [](TapeWriter& tape) { tape.writeMaterialEnd(64); },
                 blanks(69) + "0 0  0   64"},
        LineCase{"TapeEnd", [](TapeWriter& tape) { tape.writeTapeEnd(); },
                 blanks(68) + "-1 0  0    0"},
        LineCase{"NsOverflow", [](TapeWriter& tape) { tape.writeSectionEnd(325, 3, 100000); },
                 blanks(67) + "325 3  0*****"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(LibraryLineKinds, ADescriptiveLineShowsSection451WhateverTheCallerHolds) {
  // NS 99999 is the largest that fits five columns, so it touches the 451 before it: 2126, 1, 451,
  // 99999.
  EXPECT_EQ(rendered([](TapeWriter& tape) { tape.writeDescriptiveLine(kCopied, 2126, 99999); }),
            kCopied + "2126 145199999\r\n");
}

TEST(LibraryLineKinds, DataLinesOfSuccessiveSectionsCarryTheirOwnMfAndMt) {
  const std::string bytes = rendered([](TapeWriter& tape) {
    tape.writeDataLine(kCopied, 325, 3, 16, 26);
    tape.writeDataLine(kCopied, 325, 3, 16, 27);
    // MT changes alone here, then MAT and MF change while MT stays, so a field left over from the
    // line before would show.
    tape.writeDataLine(kCopied, 325, 3, 102, 28);
    tape.writeDataLine(kCopied, 525, 33, 102, 1);
  });
  EXPECT_EQ(bytes, kCopied + " 325 3 16   26\r\n" + kCopied + " 325 3 16   27\r\n" + kCopied +
                       " 325 3102   28\r\n" + kCopied + " 52533102    1\r\n");
}

// NS in columns 76-80 as the format has it: right-justified, asterisks once it needs six digits.
std::string nsColumns(std::int32_t ns) {
  if (ns > 99999) return "*****";
  const std::string digits = std::to_string(ns);
  return blanks(5 - digits.size()) + digits;
}

// The lines of a section are numbered on from the line before, across the tens, hundreds and
// thousands of NS, and into the asterisks; what follows them is numbered on from the last.
TEST(LibraryLineKinds, DataLinesOfASectionCountNsOnFromTheLineBefore) {
  // Any 205 lines in a row pass at least two multiples of 100. From 98 the numbers run 99 to 303,
  // from 9899 they gain a fifth digit at 10000, from 99898 they turn into asterisks at 100000, and
  // from 99999 on there are asterisks alone.
  for (const std::int32_t lastNs : {0, 7, 98, 99, 100, 1098, 9899, 99898, 99899, 99999, 100050}) {
    constexpr std::int32_t kLines = 205;
    std::string expected;
    for (std::int32_t ns = lastNs + 1; ns <= lastNs + kLines; ++ns)
      expected += kCopied + " 325 3  1" + nsColumns(ns) + "\r\n";
    expected += blanks(67) + "325 3  0" + nsColumns(lastNs + kLines + 1) + "\r\n";
    const std::string bytes = rendered([lastNs](TapeWriter& tape) {
      std::int32_t ns = lastNs;
      {
        // The scope ends the DataLines before the tape is written to directly again; its last NS
        // has to be taken out while it still exists.
        TapeWriter::DataLines lines(tape, 325, 3, 1, ns);
        for (std::int32_t k = 0; k < kLines; ++k) lines.write(kCopied);
        ns = lines.lastNs();
      }
      EXPECT_EQ(ns, lastNs + kLines);
      // The line number counts the lines of the tape from 1 and is independent of NS: after 205
      // lines it is 206 for each starting NS.
      EXPECT_EQ(tape.nextLineNumber(), kLines + 1);
      tape.writeSectionEnd(325, 3, ns + 1);
    });
    EXPECT_EQ(bytes, expected) << "after NS " << lastNs;
  }
}

}  // namespace
}  // namespace xslibgen
