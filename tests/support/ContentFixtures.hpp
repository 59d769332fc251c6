#pragma once
// Literal sections for the content check's tests: the records of ENDF-6 as lines of columns
// 1-66, one section given alone or a material of section 451 and its sections, and the
// reports the check gives on them as "LINE: message".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/EndfRecords.hpp"
#include "validation/ContentCheck.hpp"

namespace xslibgen::test {

constexpr std::int32_t kMat = 9228;

using Lines = std::vector<std::string>;

inline Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline Lines cont(Field c1, Field c2, int l1, int l2, int n1, int n2) {
  return {record({c1, c2, l1, l2, n1, n2})};
}

inline Lines list(Field c1, Field c2, int l1, int l2, const std::vector<double>& values, int n2) {
  Lines lines = cont(c1, c2, l1, l2, static_cast<int>(values.size()), n2);
  listValues(lines, values);
  return lines;
}

// A TAB1 record of one range of law `law` through the points (x, y, x, y, ...).
inline Lines tab1(Field c1, Field c2, int l1, int l2, const std::vector<double>& xy, int law = 2) {
  const int np = static_cast<int>(xy.size() / 2);
  Lines lines = cont(c1, c2, l1, l2, 1, np);
  lines.push_back(record({np, law}));
  listValues(lines, xy);
  return lines;
}

// A TAB1 record of several interpolation ranges, given as (NBT, INT) pairs.
inline Lines tab1(Field c1, Field c2, int l1, int l2, const std::vector<double>& xy,
                  const std::vector<std::pair<int, int>>& ranges) {
  const int np = static_cast<int>(xy.size() / 2);
  Lines lines = cont(c1, c2, l1, l2, static_cast<int>(ranges.size()), np);
  for (std::size_t k = 0; k < ranges.size(); k += 3) {
    std::string line;
    for (std::size_t j = k; j < k + 3 && j < ranges.size(); ++j)
      line += record({ranges[j].first, ranges[j].second});
    lines.push_back(line);
  }
  listValues(lines, xy);
  return lines;
}

inline Lines tab2(Field c1, Field c2, int l1, int l2, int nz, int law = 2) {
  Lines lines = cont(c1, c2, l1, l2, 1, nz);
  lines.push_back(record({nz, law}));
  return lines;
}

inline Lines head(int l1 = 0, int l2 = 0, int n1 = 0, int n2 = 0) {
  return cont(92235.0, 233.0248, l1, l2, n1, n2);
}

// The reports on one section given alone (no section 451 before it).
inline std::vector<std::string> faultsOf(int mf, int mt, const Lines& lines, ContentCheck* keep = nullptr) {
  std::vector<std::string> faults;
  ContentCheck own([&faults](const ContentFault& fault) {
    faults.push_back(std::to_string(fault.line) + ": " + fault.message);
  });
  ContentCheck& check = keep ? *keep : own;
  check.materialBegins(kMat, 1);
  check.sectionBegins({kMat, mf, mt}, 1);
  std::int64_t n = 1;
  for (const std::string& line : lines) check.line(n++, line);
  check.sectionEnds(n);
  check.materialEnds(n + 1);
  return faults;
}

// A section of a material: MF, MT and its lines.
struct Section {
  int mf, mt;
  Lines lines;
};

// Section 451's fields that the tests vary.
struct Description {
  int lrp = 0, lfi = 0, nsub = 10;
  double emax = 2e7, awi = 1.0;
  int nfor = 6;
};

// The reports on a material: section 451 with its directory, then the sections; `notes`, where
// given, takes the check's closing notes.
inline std::vector<std::string> materialFaults(const Description& d, const std::vector<Section>& sections,
                                               std::vector<std::string>* notes = nullptr) {
  Lines descriptive = join({cont(92235.0, 233.0248, d.lrp, d.lfi, 0, 0), cont(0.0, 0.0, 0, 0, 0, d.nfor),
                            cont(d.awi, d.emax, 0, 0, d.nsub, 8),
                            cont(0.0, 0.0, 0, 0, 0, static_cast<int>(sections.size()) + 1)});
  descriptive.push_back(record({0.0, 0.0, 1, 451, 5, 0}));
  for (const Section& s : sections)
    descriptive.push_back(record({0.0, 0.0, s.mf, s.mt, static_cast<int>(s.lines.size()), 0}));
  std::vector<std::string> faults;
  ContentCheck check([&faults](const ContentFault& fault) {
    faults.push_back(std::to_string(fault.line) + ": " + fault.message);
  });
  std::int64_t n = 1;
  const auto give = [&](int mf, int mt, const Lines& lines) {
    check.sectionBegins({kMat, mf, mt}, n);
    for (const std::string& line : lines) check.line(n++, line);
    check.sectionEnds(n++);
  };
  check.materialBegins(kMat, n);
  give(1, 451, descriptive);
  for (const Section& s : sections) give(s.mf, s.mt, s.lines);
  check.materialEnds(n);
  if (notes)
    for (const std::string& note : {check.notFollowedNote(), check.obsoleteNote()})
      if (!note.empty()) notes->push_back(note);
  return faults;
}

inline std::vector<std::string> materialFaults(int lrp, int lfi, int nsub, const std::vector<Section>& sections) {
  Description d;
  d.lrp = lrp;
  d.lfi = lfi;
  d.nsub = nsub;
  return materialFaults(d, sections);
}

}  // namespace xslibgen::test
