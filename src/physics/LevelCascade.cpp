/*
 * Follows the decay of one excited level down through the lower ones and gathers the photons
 * emitted on the way. A map of populations, ordered by falling energy, drives the loop: the
 * highest level is taken out, its share split over its transitions, and each share put back at the
 * level it reaches. A level at zero or without a known decay ends its branch.
 */
#include "physics/LevelCascade.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace xslibgen::physics {
namespace {

constexpr double kSameLevel = 1e-5;  // relative: levels given in two sections as one

bool sameLevel(double a, double b) { return std::fabs(a - b) <= kSameLevel * std::max(std::fabs(a), std::fabs(b)); }

const LevelDecay* decayOf(double level, const std::vector<LevelDecay>& levels) {
  for (const LevelDecay& d : levels)
    if (sameLevel(d.level, level)) return &d;
  return nullptr;
}

}  // namespace

std::vector<CascadeLine> cascadeLines(const LevelDecay& first, const std::vector<LevelDecay>& levels) {
  // The population of each level reached, highest first: a level is left only once all the
  // higher ones have fed it.
  std::map<double, double, std::greater<>> population{{first.level, 1.0}};
  std::vector<CascadeLine> lines;
  while (!population.empty()) {
    const double level = population.begin()->first, weight = population.begin()->second;
    population.erase(population.begin());
    const LevelDecay* decay = sameLevel(level, first.level) ? &first : decayOf(level, levels);
    if (!decay || level <= 0) continue;
    for (std::size_t k = 0; k < decay->to.size(); ++k) {
      // The photon fraction scales the line alone; the level below gets the whole share. With
      // weight 1, probability 0.4 and fraction 0.9 the line gains 0.36 photons and the lower level
      // 0.4.
      const double fed = weight * decay->probability[k];
      if (fed <= 0) continue;
      const double to = decay->to[k];
      const auto line = std::find_if(lines.begin(), lines.end(), [&](const CascadeLine& l) {
        return sameLevel(l.from, level) && sameLevel(l.energy, level - to);
      });
      if (line == lines.end())
        lines.push_back({level - to, level, fed * decay->photonFraction[k]});
      else
        line->photons += fed * decay->photonFraction[k];
      if (to > 0) {
        const auto held = std::find_if(population.begin(), population.end(), [&](const auto& p) { return sameLevel(p.first, to); });
        if (held == population.end()) population.emplace(to, fed);
        else held->second += fed;
      }
    }
  }
  return lines;
}

}  // namespace xslibgen::physics
