#pragma once
// A small literal material for the table's tests: MAT 9999, ZA 92235, AWR 233; its cross
// sections at 293.6 K on a grid of five energies (MT 1, 2, 16, 18, 102), MF 1 MT 452
// (polynomial), 455 (two groups) and 456 (a table), MF 4 isotropic (elastic and MT 18 in the
// laboratory, MT 16 in the centre of mass), MF 5 tabulated spectra for MT 16, 18 and 455.
#include <string>
#include <vector>

#include "ace/AceMaterial.hpp"
#include "endf/EndfRecordWriter.hpp"
#include "support/EndfRecords.hpp"

namespace xslibgen::test {

constexpr std::int32_t kLiteralMat = 9999;

inline Tab1Record linLin(std::vector<double> x, std::vector<double> y, double c1 = 0, double c2 = 0,
                         std::int32_t l2 = 0) {
  Tab1Record t;
  t.c1 = c1;
  t.c2 = c2;
  t.l2 = l2;
  t.ranges = {{static_cast<std::int32_t>(x.size()), 2}};
  t.x = std::move(x);
  t.y = std::move(y);
  return t;
}

class LiteralSection {
 public:
  LiteralSection(int mf, int mt) : id_{kLiteralMat, mf, mt}, lines_(kLiteralMat, mf, mt, text_) {}
  LiteralSection& record(double c1, double c2, std::int64_t l1, std::int64_t l2, std::int64_t n1,
                         std::int64_t n2) {
    lines_.record(c1, c2, l1, l2, n1, n2);
    return *this;
  }
  LiteralSection& list(const std::vector<double>& values) {
    lines_.record(0, 0, 0, 0, static_cast<std::int64_t>(values.size()), 0);
    std::vector<std::string> body;
    listValues(body, values);
    for (const std::string& line : body) lines_.columns(line);
    return *this;
  }
  // A LIST record with its head [C1, C2, L1, L2, NPL, N2].
  LiteralSection& list(double c1, double c2, std::int64_t l1, std::int64_t l2, std::int64_t n2,
                       const std::vector<double>& values) {
    lines_.record(c1, c2, l1, l2, static_cast<std::int64_t>(values.size()), n2);
    std::vector<std::string> body;
    listValues(body, values);
    for (const std::string& line : body) lines_.columns(line);
    return *this;
  }
  // A LIST record's values after a head given by record().
  LiteralSection& values(const std::vector<double>& values) {
    std::vector<std::string> body;
    listValues(body, values);
    for (const std::string& line : body) lines_.columns(line);
    return *this;
  }
  LiteralSection& columns(const std::string& text) {
    lines_.columns(text);
    return *this;
  }
  LiteralSection& tab1(const Tab1Record& table) {
    lines_.tab1(table);
    return *this;
  }
  // A TAB2 record of NZ entries, lin-lin between them.
  LiteralSection& tab2(std::int64_t nz, double c2 = 0, std::int64_t l1 = 0, std::int64_t l2 = 0,
                       double c1 = 0) {
    lines_.record(c1, c2, l1, l2, 1, nz);
    lines_.columns(endfInteger(nz) + endfInteger(2));
    return *this;
  }
  SectionText done() {
    lines_.end();
    return SectionText{id_, 1, text_};
  }

 private:
  SectionId id_;
  std::vector<std::string> text_;
  SectionLines lines_;
};

// MF 4: isotropic (LI 1) in the frame given (LCT 1 laboratory, 2 centre of mass).
inline SectionText isotropicAngles(int mt, int lct) {
  return LiteralSection(4, mt).record(92235, 233, 0, 0, 0, 0).record(0, 233, 1, lct, 0, 0).done();
}

// MF 5: one tabulated spectrum (LF 1), the same at 1e-5 eV and 20 MeV: flat to 1 MeV, then
// falling to zero at 3 MeV.
inline SectionText tabulatedSpectrum(int mt, int groups = 1) {
  LiteralSection s(5, mt);
  s.record(92235, 233, 0, 0, groups, 0);
  for (int g = 0; g < groups; ++g) {
    s.tab1(linLin({1e-5, 2e7}, {1, 1}, mt == 455 ? 0.01 * (g + 1) : 0, 0, 1));
    s.tab2(2);
    for (const double e : {1e-5, 2e7})
      s.tab1(linLin({0, 1e6, 3e6}, {5e-7, 5e-7, 0}, 0, e));
  }
  return s.done();
}

inline ace::AceMaterial literalMaterial() {
  ace::AceMaterial m;
  m.file = "literal.endf";
  m.mat = kLiteralMat;
  m.za = 92235;
  m.awr = 233;
  m.kelvin = 293.6;
  const std::vector<double> grid = {1e-5, 1.0, 1e6, 6e6, 2e7};
  m.crossSections[2] = linLin(grid, {10, 10, 5, 4, 3});
  m.crossSections[16] = linLin({6e6, 2e7}, {0, 0.5}, -5.3e6, -5.3e6);
  m.crossSections[18] = linLin(grid, {500, 50, 1.2, 1.8, 2.2}, 1.93e8, 1.93e8);
  m.crossSections[102] = linLin(grid, {100, 10, 0.1, 0.01, 0.001}, 6.5e6, 6.5e6);
  m.crossSections[1] = linLin(grid, {610, 70, 6.3, 5.81, 5.701});
  m.sections.push_back(LiteralSection(1, 452).record(92235, 233, 0, 1, 0, 0).list({2.4, 1.5e-7}).done());
  m.sections.push_back(LiteralSection(1, 455)
                           .record(92235, 233, 0, 2, 0, 0)
                           .list({0.0125, 3.0})
                           .tab1(linLin({1e-5, 2e7}, {0.016, 0.01}))
                           .done());
  m.sections.push_back(LiteralSection(1, 456)
                           .record(92235, 233, 0, 2, 0, 0)
                           .tab1(linLin({1e-5, 2e7}, {2.384, 5.39}))
                           .done());
  m.sections.push_back(isotropicAngles(2, 1));
  m.sections.push_back(isotropicAngles(16, 2));
  m.sections.push_back(isotropicAngles(18, 1));
  m.sections.push_back(tabulatedSpectrum(16));
  m.sections.push_back(tabulatedSpectrum(18));
  m.sections.push_back(tabulatedSpectrum(455, 2));
  return m;
}

}  // namespace xslibgen::test
