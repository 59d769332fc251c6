#pragma once
// What every section layout shares: the facts of the material gathered as its sections are
// read (section 451's head and sublibrary, what MF 2 gives, where fission is), the head
// record that opens each section, and the words of a flag or count that is not what the
// record allows.

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "endf/EndfLine.hpp"
#include "endf/RecordStream.hpp"
#include "validation/LayoutTask.hpp"

namespace xslibgen::layouts {

struct MaterialFacts {
  bool descriptiveRead = false;  // section 451's head has been read
  double za = 0, awr = 0;
  std::int32_t lrp = 0, lfi = 0, nsub = 0;
  std::int64_t descriptiveLine = 0;
  std::set<std::pair<std::int32_t, std::int32_t>> listed;  // (MF, MT) in 451's directory
  bool resonanceParameters = false;                         // an MF 2 range of LRU 1 or 2
  bool groupwise = false;  // a GENDF material (N1 -1 in section 451's head): no ENDF-6 layouts
  std::int64_t resonanceLine = 0;
  // The sections the material's sections name (MF 8's LMF the file of a product's yield), each
  // with the line and field that name it.
  struct Named {
    std::int32_t mf, mt;
    std::int64_t line;
    std::string by;
  };
  std::vector<Named> named;
  // What a section's layout does not follow, and the obsolete fields it met, for the notes
  // that say so.
  std::set<std::string> notFollowed;
  std::set<std::string> obsolete;
};

// Where a layout reads.
struct Reading {
  RecordStream& in;
  MaterialFacts& facts;
};

// A real as a report gives it ("92235", "233.0248", "1e-05").
std::string realText(double value);

// "A is n; <record> has A a, b or c" for a flag outside its values.
std::string flagText(const char* name, std::int32_t value, std::initializer_list<std::int32_t> allowed,
                     const std::string& where);
// Whether `value` is one of `allowed`; a fault in those words when it is not.
bool flagIn(Reading& r, std::int64_t line, const char* name, std::int32_t value,
            std::initializer_list<std::int32_t> allowed, const std::string& where);
// A count against what it must be: "NAME is n; why" when it differs.
bool countIs(Reading& r, std::int64_t line, const char* name, std::int64_t value,
             std::int64_t expected, const std::string& why);
// A count that sizes what follows: lost when negative.
bool countFollows(Reading& r, std::int64_t line, const char* name, std::int64_t value);
// Energies (or other values) in `values` at `first`, `first + stride`, ... below `end`, not
// decreasing; one fault at the first that falls.
void risingAt(Reading& r, std::int64_t line, const std::vector<double>& values, std::size_t first,
              std::size_t stride, std::size_t end, const std::string& what);

// The head record of a section, its ZA against section 451's (and AWR, where `awr`).
LayoutTask sectionHead(Reading& r, ControlRecord& head, bool awr = false);

// The section layouts, by file.
LayoutTask generalInformation(Reading& r);  // MF 1
LayoutTask resonanceParameters(Reading& r);  // MF 2
LayoutTask crossSection(Reading& r, PointSink* sink);  // MF 3, 23, 27
LayoutTask angularDistribution(Reading& r);  // MF 4
LayoutTask energyDistribution(Reading& r);  // MF 5
LayoutTask thermalScattering(Reading& r);  // MF 7
LayoutTask productDistribution(Reading& r);  // MF 6, 26
LayoutTask decayAndProduction(Reading& r);  // MF 8
LayoutTask productionCrossSection(Reading& r);  // MF 9, 10
LayoutTask photonMultiplicity(Reading& r);  // MF 12, 13
LayoutTask photonAngularDistribution(Reading& r);  // MF 14
LayoutTask photonEnergyDistribution(Reading& r);  // MF 15
LayoutTask atomicRelaxation(Reading& r);  // MF 28
LayoutTask resonanceCovariance(Reading& r);  // MF 32
LayoutTask crossSectionCovariance(Reading& r);  // MF 31, 33, 40
LayoutTask angularCovariance(Reading& r);  // MF 34
LayoutTask spectrumCovariance(Reading& r);  // MF 35

// A covariance subsection's NI LB lists (MF 31, 33, 34, 40), NI given at `line`.
LayoutTask covarianceLists(Reading& r, std::int64_t line, std::int32_t ni);

}  // namespace xslibgen::layouts
