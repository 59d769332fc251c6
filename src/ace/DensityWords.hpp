#pragma once
// The densities of the distribution blocks in XSS words: a density as INTT (10 ND plus the
// interpolation, 1 histogram or 2 lin-lin), NP, x, PDF, CDF; densities at incident energies as
// laws 4, 44 and the photons' spectra begin them (NR, NBT, INT, NE, E in MeV, the locators
// L(NE) of the densities that follow); and the sections' own material: which MTs a file has.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ace/AceMaterial.hpp"
#include "ace/TabulatedDensity.hpp"
#include "ace/XssWords.hpp"

namespace xslibgen::ace {

void appendDensity(XssWords& words, const TabulatedDensity& density, int discreteLines = 0);

// The ranges between incident energies: ACE knows the plain laws there, so that the
// corresponding-point and unit-base forms (11-15, 21-25) are written as their plain law.
void appendIncidentRanges(XssWords& words, const std::vector<InterpolationRange>& ranges);

// NR, NBT, INT, NE, E (MeV from eV), L(NE), then each density where its L points; the
// locators are places in `words` (the whole block).
void appendSpectra(XssWords& words, const std::vector<InterpolationRange>& ranges,
                   const std::vector<double>& energies, const std::vector<TabulatedDensity>& densities,
                   const std::vector<std::size_t>& lines = {});

// A word to be set later (a locator): its index.
inline std::size_t reserveWord(XssWords& words) {
  words.integer(0);
  return words.size() - 1;
}

// The MTs of file mf that the material has, rising.
std::vector<int> sectionMts(const AceMaterial& material, int mf);

}  // namespace xslibgen::ace
