#pragma once
// Literal ENDF-6 records for the tests: a record of six fields (reals where given as double,
// integers as int) and a LIST's values six a line.
#include <string>
#include <vector>

#include "endf/EndfRecordWriter.hpp"
#include "endf/SectionReadings.hpp"
#include "endf/Tab1Record.hpp"
#include "support/CompactInput.hpp"

namespace xslibgen::test {

struct Field {
  bool real;
  double value;
  Field(double v) : real(true), value(v) {}  // NOLINT: literal records read best this way
  Field(int v) : real(false), value(v) {}    // NOLINT
};

inline std::string record(const std::vector<Field>& fields) {
  std::string line;
  for (const Field& f : fields)
    line += f.real ? endfReal(f.value) : endfInteger(static_cast<long long>(f.value));
  return line;
}

inline void listValues(std::vector<std::string>& lines, const std::vector<double>& v) {
  for (std::size_t k = 0; k < v.size(); k += 6) {
    std::string line;
    for (std::size_t j = k; j < k + 6 && j < v.size(); ++j) line += endfReal(v[j]);
    lines.push_back(line);
  }
}

// A lin-lin TAB1 record of one value from 1e-5 eV to 20 MeV: a flat MF 3 background.
inline Tab1Record flatBackground(double value) {
  Tab1Record t;
  t.ranges = {{2, 2}};
  t.x = {1e-5, 2e7};
  t.y = {value, value};
  return t;
}

// Section mf/mt of material mat from its records' texts (66 columns each, padded), with the
// line ids and its SEND record, as a reader holds it.
inline SectionText sectionText(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                               const std::vector<std::string>& texts) {
  SectionText text{{mat, mf, mt}, 1, {}};
  for (const std::string& t : texts)
    text.lines.push_back((t + std::string(66, ' ')).substr(0, 66) + lineIdColumns(mat, mf, mt));
  text.lines.push_back(std::string(66, ' ') + lineIdColumns(mat, mf, 0) + "99999");
  return text;
}

}  // namespace xslibgen::test
