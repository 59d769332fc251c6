#pragma once
// The cross sections a material's resonance parameters give, as Library and Tape both make
// them: MT 1, 2, 18 and 102 together on one grid the first time one is asked for, then kept
// by MAT and criteria, the few most recent only (so that trying many tolerances does not
// hold every grid); any other MT (or a material without section 2/151) is MF 3 made lin-lin
// to the tolerance.

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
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
                 const physics::PointwiseOptions& options) {
    const SectionId resonances{mat, 2, 151};
    const auto made = [&](std::map<int, physics::Pointwise> results) {
      std::map<int, Tab1Record> tables;
      for (auto& [reaction, result] : results) {
        if (result.interrupted) throw Interrupted{};
        if (!result.error.empty())
          throw DataUnsound{file + ": MAT " + std::to_string(mat) + ": " + result.error};
        tables.emplace(reaction, std::move(result.table));
      }
      return tables;
    };
    if (!physics::reconstructs(mt) || !reader.contains(resonances))
      return std::move(made(physics::pointwise({{mt, reader.crossSection(mat, mt)}},
                                               ResonanceParameters{}, options))
                           .at(mt));
    const Key key{mat, options.criteria.tolerance, options.criteria.errmax,
                  options.criteria.errint};
    auto cached = std::find_if(made_.begin(), made_.end(),
                               [&](const auto& entry) { return entry.first == key; });
    if (cached != made_.end()) {
      made_.splice(made_.begin(), made_, cached);  // the most recent first
    } else {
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
      made_.emplace_front(key, made(physics::pointwise(backgrounds, parameters, options)));
      if (made_.size() > kKept) made_.pop_back();
    }
    const auto found = made_.front().second.find(mt);
    if (found == made_.front().second.end()) throw SectionMissing{{mat, 3, mt}};
    return found->second;
  }

 private:
  // The grids of this many (material, criteria) are kept, the most recent.
  static constexpr std::size_t kKept = 4;
  using Key = std::tuple<std::int32_t, double, double, double>;
  std::list<std::pair<Key, std::map<int, Tab1Record>>> made_;
};

}  // namespace xslibgen::python
