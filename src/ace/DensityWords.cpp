/*
 * Writes densities and their tables over incident energy into a block's words. Locators are
 * reserved as zeros first and set as each density is appended; they count places from the start of
 * the words passed in, so those must be the whole block.
 */
#include "ace/DensityWords.hpp"

#include <algorithm>

namespace xslibgen::ace {

void appendDensity(XssWords& w, const TabulatedDensity& density, int discreteLines) {
  // One word holds both numbers: 3 discrete lines with lin-lin interpolation give 10 * 3 + 2 = 32.
  w.integer(10 * discreteLines + density.interpolation);
  w.integer(static_cast<std::int64_t>(density.x.size()));
  for (const double x : density.x) w.real(x);
  for (const double p : density.pdf) w.real(p);
  for (const double c : density.cdf) w.real(c);
}

void appendIncidentRanges(XssWords& w, const std::vector<InterpolationRange>& ranges) {
  std::vector<InterpolationRange> plain = ranges;
  // The last digit is the plain law: 22 becomes 2 and 11 becomes 1.
  for (InterpolationRange& r : plain) r.law %= 10;
  w.ranges(plain);
}

void appendSpectra(XssWords& w, const std::vector<InterpolationRange>& ranges, const std::vector<double>& energies,
                   const std::vector<TabulatedDensity>& densities, const std::vector<std::size_t>& lines) {
  appendIncidentRanges(w, ranges);
  w.integer(static_cast<std::int64_t>(energies.size()));
  for (const double e : energies) w.real(e * kMeVPerEv);
  const std::size_t locators = w.size();
  for (std::size_t k = 0; k < energies.size(); ++k) reserveWord(w);
  // The densities must not outnumber the energies, or the extra locators would overwrite density
  // words already written.
  for (std::size_t k = 0; k < densities.size(); ++k) {
    w.setInteger(locators + k, w.nextPlace());
    appendDensity(w, densities[k], k < lines.size() ? static_cast<int>(lines[k]) : 0);
  }
}

std::vector<int> sectionMts(const AceMaterial& material, int mf) {
  std::vector<int> mts;
  for (const SectionText& s : material.sections)
    if (s.section.mf == mf) mts.push_back(s.section.mt);
  std::sort(mts.begin(), mts.end());
  mts.erase(std::unique(mts.begin(), mts.end()), mts.end());
  return mts;
}

}  // namespace xslibgen::ace
