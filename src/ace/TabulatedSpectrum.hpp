#pragma once
// ACE energy distribution law 4 (a tabulated spectrum at each incident energy) from an MF 5
// subsection of LF 1: the incident energies' interpolation (NR, NBT, INT), NE, the energies
// in MeV and the place of each spectrum; then each spectrum as INTT (1 histogram, 2 lin-lin),
// NP, the outgoing energies in MeV, the density per MeV and its cumulative distribution,
// normalized to 1 as the transport codes sample it.

#include <cstdint>
#include <vector>

#include "ace/SectionCursor.hpp"
#include "ace/XssWords.hpp"

namespace xslibgen::ace {

struct TabulatedSpectra {
  std::vector<InterpolationRange> ranges;  // between incident energies
  std::vector<double> energies;            // eV
  std::vector<Tab1Record> spectra;         // g(E') of each, eV and 1/eV
};

// Reads the TAB2 and its TAB1 records from the cursor (after the subsection's p(E) record).
TabulatedSpectra readTabulatedSpectra(SectionCursor& cursor);

// Appends the law 4 data to `block`; the places of the spectra are the 1-based places in the
// block plus `placeOffset`, as the block's locators count.
void appendLaw4(const TabulatedSpectra& spectra, XssWords& block, std::int32_t placeOffset = 0);

}  // namespace xslibgen::ace
