#pragma once
// The cross sections a material's resonance parameters give, as Library and Tape both make
// them: MT 1, 2, 18 and 102 together on one grid the first time one is asked for, then kept
// by MAT, criteria and temperature, the few most recent only (so that trying many tolerances
// does not hold every grid); any other MT (or a material without section 2/151) is MF 3 made
// lin-lin to the tolerance. At a temperature above 0 K they are then Doppler broadened
// together, up to the broadening limit (by default the processing codes': the top of the
// resolved range, the start of the unresolved one, or the lower of 6.5 MeV and the first
// threshold of the material's MF 3).

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/SectionReadErrors.hpp"
#include "endf/SectionReadings.hpp"
#include "physics/DopplerBroadening.hpp"
#include "physics/PointwiseCrossSection.hpp"

namespace xslibgen::python {

// A signal arrived while cross sections were being made; Python's error is set.
struct Interrupted {};

struct Temperature {
  double kelvin = 0;
  std::optional<double> upTo;  // the broadening limit (eV), or the default
};

class MadeCrossSections {
 public:
  // `reader` gives contains(), section(), crossSection() and materials(); `file` names it in
  // errors.
  template <class Reader>
  Tab1Record get(Reader& reader, const std::string& file, std::int32_t mat, std::int32_t mt,
                 const physics::PointwiseOptions& options, const Temperature& temperature) {
    const SectionId resonanceSection{mat, 2, 151};
    bool together = physics::reconstructs(mt) && reader.contains(resonanceSection);
    // Another reaction the parameters may make (R-Matrix Limited's other pairs): as they say.
    if (!together && physics::mayReconstruct(mt) && reader.contains(resonanceSection))
      together = physics::reconstructs(mt, readParameters(reader, file, mat));
    const auto keyAt = [&](double kelvin, std::optional<double> upTo) {
      return Key{mat,
                 together ? 0 : mt,
                 options.criteria.tolerance,
                 options.criteria.errmax,
                 options.criteria.errint,
                 kelvin,
                 kelvin > 0 ? upTo.value_or(-1.0) : -1.0};
    };
    const Key key = keyAt(temperature.kelvin, temperature.upTo);
    if (const auto* tables = cached(key)) return found(*tables, mat, mt);

    std::optional<ResonanceParameters> parameters;
    if (reader.contains(resonanceSection)) parameters = readParameters(reader, file, mat);
    const Key zeroKey = keyAt(0, std::nullopt);
    const std::map<int, Tab1Record>* zero = cached(zeroKey);
    if (!zero) {
      std::map<int, Tab1Record> backgrounds;
      if (together) {
        for (const int reaction : physics::reconstructedReactions(*parameters))
          if (reader.contains({mat, 3, reaction}))
            backgrounds.emplace(reaction, reader.crossSection(mat, reaction));
      } else {
        backgrounds.emplace(mt, reader.crossSection(mat, mt));
      }
      keep(zeroKey,
           made(file, mat,
                physics::pointwise(backgrounds, together ? *parameters : ResonanceParameters{},
                                   options)));
      zero = cached(zeroKey);
    }
    if (temperature.kelvin == 0) return found(*zero, mat, mt);

    physics::BroadeningOptions broadening;
    broadening.toKelvin = temperature.kelvin;
    broadening.criteria = options.criteria;
    broadening.interrupted = options.interrupted;
    broadening.awr = parameters ? parameters->awr : awrOf(reader, mat);
    broadening.upTo = temperature.upTo ? *temperature.upTo
                                       : physics::defaultBroadeningLimit(
                                             parameters.value_or(ResonanceParameters{}),
                                             firstThreshold(reader, mat));
    physics::Broadened broadened = physics::broaden(*zero, broadening);
    if (broadened.interrupted) throw Interrupted{};
    if (!broadened.error.empty())
      throw DataUnsound{file + ": MAT " + std::to_string(mat) + ": " + broadened.error};
    keep(key, std::move(broadened.tables));
    return found(made_.front().second, mat, mt);
  }

 private:
  // The grids of this many (material, criteria, temperature) are kept, the most recent.
  static constexpr std::size_t kKept = 4;
  // MAT, MT (0 for the reactions made together), criteria, temperature, broadening limit.
  using Key = std::tuple<std::int32_t, std::int32_t, double, double, double, double, double>;

  const std::map<int, Tab1Record>* cached(const Key& key) {
    auto entry = std::find_if(made_.begin(), made_.end(),
                              [&](const auto& held) { return held.first == key; });
    if (entry == made_.end()) return nullptr;
    made_.splice(made_.begin(), made_, entry);  // the most recent first
    return &made_.front().second;
  }
  void keep(const Key& key, std::map<int, Tab1Record> tables) {
    made_.emplace_front(key, std::move(tables));
    if (made_.size() > kKept) made_.pop_back();
  }
  static Tab1Record found(const std::map<int, Tab1Record>& tables, std::int32_t mat,
                          std::int32_t mt) {
    const auto at = tables.find(mt);
    if (at == tables.end()) throw SectionMissing{{mat, 3, mt}};
    return at->second;
  }
  static std::map<int, Tab1Record> made(const std::string& file, std::int32_t mat,
                                        std::map<int, physics::Pointwise> results) {
    std::map<int, Tab1Record> tables;
    for (auto& [reaction, result] : results) {
      if (result.interrupted) throw Interrupted{};
      if (!result.error.empty())
        throw DataUnsound{file + ": MAT " + std::to_string(mat) + ": " + result.error};
      tables.emplace(reaction, std::move(result.table));
    }
    return tables;
  }
  template <class Reader>
  static ResonanceParameters readParameters(Reader& reader, const std::string& file,
                                            std::int32_t mat) {
    const SectionId resonances{mat, 2, 151};
    SectionText text = reader.section(resonances);
    if (!text.lines.empty()) text.lines.pop_back();  // its section end line
    ResonanceParameters parameters;
    if (const auto error = readResonanceParameters(text.lines, parameters))
      throw DataUnsound{file + ":" + std::to_string(text.line + error->line - 1) + ": " +
                        sectionTitle(resonances) + ": " + error->message};
    return parameters;
  }
  template <class Reader>
  static double awrOf(Reader& reader, std::int32_t mat) {
    for (const MaterialInfo& material : reader.materials())
      if (material.mat == mat) return material.awr;
    return 0;
  }
  // The first threshold of the material's MF 3 sections (their first energies).
  template <class Reader>
  static std::optional<double> firstThreshold(Reader& reader, std::int32_t mat) {
    std::vector<Tab1Record> heads;
    for (const MaterialInfo& material : reader.materials())
      if (material.mat == mat)
        for (const SectionId& section : material.sections)
          if (section.mf == 3) {
            Tab1Record table = reader.crossSection(mat, section.mt);
            if (table.x.empty()) continue;
            Tab1Record first;
            first.x = {table.x.front()};
            heads.push_back(std::move(first));
          }
    std::vector<const Tab1Record*> pointers;
    for (const Tab1Record& head : heads) pointers.push_back(&head);
    return physics::firstThreshold(pointers);
  }

  std::list<std::pair<Key, std::map<int, Tab1Record>>> made_;
};

}  // namespace xslibgen::python
