#pragma once
// The cross sections a material's resonance parameters give, as Library and Tape both make
// them: MT 1, 2, 18 and 102 together on one grid the first time one is asked for, then kept
// by MAT and tolerance; any other MT (or a material without section 2/151) is MF 3 made
// lin-lin to the tolerance.

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "ModuleErrors.hpp"
#include "Readings.hpp"
#include "formats/ResonanceParameters.hpp"
#include "physics/PointwiseCrossSection.hpp"

namespace xslibgen::python {

class MadeCrossSections {
 public:
  // `reader` gives contains(), section() and crossSection(); `file` names it in errors.
  template <class Reader>
  Tab1Record get(Reader& reader, const std::string& file, std::int32_t mat, std::int32_t mt,
                 double tolerance) {
    const SectionId resonances{mat, 2, 151};
    if (!physics::reconstructs(mt) || !reader.contains(resonances))
      return physics::pointwise(reader.crossSection(mat, mt), ResonanceParameters{}, mt, tolerance)
          .table;
    auto cached = made_.find({mat, tolerance});
    if (cached == made_.end()) {
      SectionText text = reader.section(resonances);
      if (!text.lines.empty()) text.lines.pop_back();  // its section end line
      ResonanceParameters parameters;
      if (const auto error = readResonanceParameters(text.lines, parameters))
        throw DataUnsound{file + ":" + std::to_string(text.line + error->line - 1) + ": " +
                          sectionTitle(resonances) + ": " + error->message};
      std::map<int, Tab1Record> backgrounds;
      for (const int reaction : {1, 2, 18, 102})
        if (reader.contains({mat, 3, reaction}))
          backgrounds.emplace(reaction, reader.crossSection(mat, reaction));
      std::map<int, Tab1Record> made;
      for (auto& [reaction, result] : physics::pointwise(backgrounds, parameters, tolerance))
        made.emplace(reaction, std::move(result.table));
      cached = made_.emplace(std::make_pair(mat, tolerance), std::move(made)).first;
    }
    const auto found = cached->second.find(mt);
    if (found == cached->second.end()) throw SectionMissing{{mat, 3, mt}};
    return found->second;
  }

 private:
  std::map<std::pair<std::int32_t, double>, std::map<int, Tab1Record>> made_;
};

}  // namespace xslibgen::python
