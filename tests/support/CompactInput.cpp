/*
 * Makes test inputs and, from the same specifications, the output a run on them must give.
 * materialLines turns a specification into lines of 66 columns; compactInput strings these
 * together as input, while expectedOutputs adds the inserted text, the end lines and the numbering
 * in columns 67-80. Both take their lines from materialLines, so input and expectation agree on
 * the data. The expected library, directory and progress texts grow together in one pass, because
 * the directory needs the line numbers that the library has reached.
 */
#include "support/CompactInput.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace xslibgen::test {
namespace {

// Rows are counted from 1 in a specification, so lookups use row - 1 and need a row from 1 to 42.
struct Row {
  long za;
  int mat;
};

// The material table, written out again here so that the tests do not lean on the program's.
const Row kRows[42] = {
    {3006, 325},   {5010, 525},   {9019, 925},   {11023, 1123}, {12024, 1225}, {13027, 1325},
    {15031, 1525}, {16032, 1625}, {21045, 2126}, {22046, 2225}, {22047, 2228}, {22048, 2231},
    {23000, 2300}, {24000, 2400}, {24052, 2431}, {25055, 2525}, {26000, 2600}, {26054, 2625},
    {26056, 2631}, {26058, 2637}, {27059, 2725}, {28000, 2800}, {28058, 2825}, {28060, 2831},
    {29063, 2925}, {29065, 2931}, {30064, 3025}, {39089, 3925}, {40090, 4025}, {41093, 4125},
    {45103, 4525}, {47109, 4731}, {48000, 4800}, {49115, 4931}, {53127, 5325}, {64000, 6400},
    {79197, 7925}, {90232, 9040}, {92235, 9228}, {92238, 9237}, {93237, 9337}, {94239, 9437},
};

// Cuts a longer text as well as filling up a shorter one.
std::string pad66(std::string text) {
  text.resize(66, ' ');
  return text;
}

// A number too wide for its field becomes asterisks, as in Fortran output: 12345 in four columns
// gives "****".
std::string right(long long value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > width)
    return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// Columns 67-80 of an ENDF-6 line: MAT in 4, MF in 2, MT in 3 and the line number in 5, 14 in all.
std::string tail(int mat, int mf, int mt, int ns) {
  return right(mat, 4) + right(mf, 2) + right(mt, 3) + right(ns, 5);
}

// A given zaText goes in unchanged, so a test can put a malformed field there; it should fill 11
// columns, or the fields after it shift.
std::string zaField(const MaterialSpec& spec) {
  if (!spec.zaText.empty()) return spec.zaText;
  return endfReal(static_cast<double>(kRows[spec.row - 1].za));
}

}  // namespace

std::string endfReal(double value) {
  // Zero is handled first because its logarithm is not finite.
  if (value == 0.0) return " 0.000000+0";
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  double mantissa = value / std::pow(10.0, exponent);
  // Six decimals would round such a mantissa to 10.000000, one column too wide; 9.9999996 becomes
  // 1.000000 with the exponent raised by one.
  if (std::fabs(mantissa) >= 9.9999995) {
    mantissa /= 10;
    ++exponent;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%9.6f%c%d", mantissa, exponent < 0 ? '-' : '+',
                std::abs(exponent));
  std::string field = text;
  if (field.size() < 11) field.insert(0, 11 - field.size(), ' ');
  // A positive value with a two-digit exponent comes to 12 characters; keeping the last 11 drops
  // only its leading blank.
  return field.substr(field.size() - 11);
}

std::string endfInteger(long long value) { return right(value, 11); }

std::vector<MaterialSpec> tableMaterials() {
  std::vector<MaterialSpec> materials;
  for (int row = 1; row <= 42; ++row) {
    MaterialSpec spec;
    spec.row = row;
    // Text and section lengths vary by row, so that a fixed offset cannot pass for a counted one:
    // row 1 has 3 text lines and sections of 5 and 3 lines.
    spec.nwd = 2 + row % 4;
    spec.sections = {{3, 1, 4 + row % 3}, {3, 102, 3}};
    materials.push_back(spec);
  }
  return materials;
}

MaterialLines materialLines(const MaterialSpec& spec) {
  MaterialLines lines;
  // The directory also lists section 451 itself, hence the one added.
  const auto nxc = static_cast<long long>(spec.sections.size()) + 1;
  // Any value from -1000 up goes out as given, so a test can state a wrong count. The true count
  // for row 1 is 4 + 3 + 3 = 10.
  const long long nc1 = spec.nc1 < -1000 ? 4 + spec.nwd + nxc : spec.nc1;
  const std::string za = zaField(spec);
  const std::string awr = endfReal(5.0 + spec.row);
  lines.fileOne.push_back(
      pad66(za + awr + endfInteger(0) + endfInteger(0) + endfInteger(0) + endfInteger(0)));
  lines.fileOne.push_back(pad66(endfReal(0) + endfReal(1) + endfInteger(0) + endfInteger(0) +
                                endfInteger(0) + endfInteger(6)));
  lines.fileOne.push_back(pad66(endfReal(1) + endfReal(2e7) + endfInteger(0) + endfInteger(0) +
                                endfInteger(10) + endfInteger(7)));
  lines.fileOne.push_back(pad66(endfReal(0) + endfReal(0) + endfInteger(0) + endfInteger(0) +
                                endfInteger(spec.nwd) + endfInteger(nxc)));
  for (int k = 1; k <= spec.nwd; ++k)
    lines.fileOne.push_back(
        pad66(" ROW " + std::to_string(spec.row) + " TEXT LINE " + std::to_string(k)));
  // A directory line leaves 22 columns blank, then gives MF, MT, the line count and a zero in 11
  // columns each.
  lines.fileOne.push_back(pad66(std::string(22, ' ') + endfInteger(1) + endfInteger(451) +
                                endfInteger(nc1) + endfInteger(0)));
  for (const DataSectionSpec& section : spec.sections)
    lines.fileOne.push_back(pad66(std::string(22, ' ') + endfInteger(section.mf) +
                                  endfInteger(section.mt) + endfInteger(section.nc) +
                                  endfInteger(0)));
  for (const DataSectionSpec& section : spec.sections) {
    std::vector<std::string> body;
    // The first line repeats the head record; the others name their section and line, so a lost or
    // swapped line shows up in a comparison.
    for (int k = 1; k <= section.nc; ++k) {
      if (k == 1)
        body.push_back(
            pad66(za + awr + endfInteger(0) + endfInteger(0) + endfInteger(0) + endfInteger(0)));
      else
        body.push_back(pad66(endfReal(k * 1.5e-3) + endfReal(section.mt + k) + " MF" +
                             std::to_string(section.mf) + " MT" + std::to_string(section.mt) +
                             " LINE " + std::to_string(k)));
    }
    lines.sections.push_back(body);
  }
  return lines;
}

std::string compactInput(const std::vector<MaterialSpec>& materials, InputForm form) {
  std::string input;
  const std::string lineEnd = form.crlf ? "\r\n" : "\n";
  // Runs on across materials; the remainder by 100000 keeps it within five columns, where right
  // would give asterisks.
  int counter = 0;
  auto add = [&](const std::string& line) {
    input += line;
    // Columns 67-80 of a full ENDF-6 line, here with values the generator must never copy.
    if (form.fullColumns) input += tail(9999, 99, 999, ++counter % 100000);
    input += lineEnd;
  };
  for (const MaterialSpec& spec : materials) {
    const MaterialLines lines = materialLines(spec);
    for (const std::string& line : lines.fileOne) add(line);
    for (const auto& section : lines.sections)
      for (const std::string& line : section) add(line);
  }
  return input;
}

ExpectedOutputs expectedOutputs(const std::vector<MaterialSpec>& materials) {
  ExpectedOutputs expected;
  // The library's lines end in CR LF whatever line ends the input had.
  auto line = [&](const std::string& text66, const std::string& tail14) {
    expected.library += text66 + tail14 + "\r\n";
  };
  // Columns 1-70, so the text that follows needs only MF, MT and the line number, 10 columns.
  auto blank70 = [](int mat) { return std::string(66, ' ') + right(mat, 4); };
  line("XSL-LIB BY DATA AUTHOR * VERSION QRT BY TOOL AUTHORS * APR. 1994  9404 0  0    0", "");
  long long position = 2;
  for (const MaterialSpec& spec : materials) {
    const int mat = kRows[spec.row - 1].mat;
    const MaterialLines lines = materialLines(spec);
    const std::size_t nwd = static_cast<std::size_t>(spec.nwd);
    // One call per section gives both its directory line, with the library line it starts on, and
    // its progress text, so the two stay in the same order.
    auto dirLine = [&](long long at, int mf, int mt) {
      expected.directory += right(at, 6) + right(mat, 5) + right(mf, 3) + right(mt, 4) + "\r\n";
      expected.progress.push_back("Processing:  MAT=" + right(mat, 4) + " MF=" + right(mf, 2) +
                                  " MT=" + right(mt, 3));
    };
    // Numbers the lines from 1 in each material and runs on through its sections and their end
    // lines; it does not restart at a section.
    int ns = 0;
    auto fileOneLine = [&](std::string text) {
      line(text, right(mat, 4) + " 1451" + right(++ns, 5));
    };
    dirLine(position, 1, 451);
    long long first = position;
    for (std::size_t k = 0; k < lines.fileOne.size(); ++k) {
      std::string text = lines.fileOne[k];
      // Six lines are inserted after the text, so the text line count rises by 6.
      if (k == 3) text.replace(44, 11, endfInteger(spec.nwd + 6));
      // The count in the first directory entry rises by 6 too. It is read back from the line, so a
      // wrong count given by a test is raised, not corrected.
      if (k == 4 + nwd) text.replace(44, 11, endfInteger(std::stoll(text.substr(44, 11)) + 6));
      fileOneLine(text);
      if (k + 1 == 4 + nwd) {
        const std::string section = " 1451";
        line(blank70(mat), section + right(++ns, 5));
        line(std::string(66, '#') + right(mat, 4), section + right(++ns, 5));
        // The wider MAT field fills the gap up to column 70: 64 + 6 here, 58 + 12 in the next
        // line.
        line("MODIFICATIONS RELATED TO THE VERSION XSL-LIB/QRT-G ARE DESCRIBED" + right(mat, 6),
             section + right(++ns, 5));
        line("IN THE REPORT TR-7702-LIBGEN-A BY TOOL AUTHORS (APR. 1994)" + right(mat, 12),
             section + right(++ns, 5));
        line(std::string(66, '#') + right(mat, 4), section + right(++ns, 5));
        line(blank70(mat), section + right(++ns, 5));
      }
    }
    if (nwd == 0 && lines.fileOne.size() == 4) throw std::logic_error("materials have a directory");
    line(blank70(mat), " 1  0" + right(++ns, 5));
    const bool fileOneGoesOn = !spec.sections.empty() && spec.sections[0].mf == 1;
    // The end of file 1 is written only if no further section of MF 1 follows.
    if (!fileOneGoesOn) line(blank70(mat), " 0  0" + right(++ns, 5));
    position = first + ns;
    for (std::size_t j = 0; j < spec.sections.size(); ++j) {
      const DataSectionSpec& section = spec.sections[j];
      dirLine(position, section.mf, section.mt);
      for (const std::string& text : lines.sections[j])
        line(text, right(mat, 4) + right(section.mf, 2) + right(section.mt, 3) + right(++ns, 5));
      line(blank70(mat), right(section.mf, 2) + "  0" + right(++ns, 5));
      // The file's end line comes after the last of neighbouring sections with the same MF; the
      // two MF 3 sections of a table material share one.
      if (j + 1 == spec.sections.size() || spec.sections[j + 1].mf != section.mf)
        line(blank70(mat), " 0  0" + right(++ns, 5));
      position = first + ns;
    }
    // The material's end line carries MAT 0 but still takes the next number, so it counts towards
    // the start of the next material.
    line(std::string(69, ' ') + "0", " 0  0" + right(++ns, 5));
    position = first + ns;
  }
  line(std::string(68, ' ') + "-1 0  0    0", "");
  return expected;
}

}  // namespace xslibgen::test
