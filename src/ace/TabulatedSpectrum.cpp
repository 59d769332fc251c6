/*
 * Reads the outgoing-energy spectra of an evaluation and writes them as law 4 words.
 * readTabulatedSpectra takes them in eV and demands the two points per spectrum that appendLaw4
 * relies on; the latter converts to MeV, integrates and normalises each one as it writes.
 */
#include "ace/TabulatedSpectrum.hpp"

namespace xslibgen::ace {
namespace {

constexpr std::int32_t kHistogram = 1, kLinLin = 2;
constexpr double kPerMeVPerEv = 1e6;

}  // namespace

TabulatedSpectra readTabulatedSpectra(SectionCursor& cursor) {
  TabulatedSpectra read;
  const Tab2Head energies = cursor.tab2();
  read.ranges = energies.ranges;
  // Each TAB1 record carries its incident energy in c2. Equal neighbouring energies are accepted;
  // only a fall is refused.
  for (int k = 0; k < energies.head.n2; ++k) {
    Tab1Record spectrum = cursor.tab1();
    if (spectrum.x.size() < 2) cursor.fail("a spectrum of fewer than two points");
    if (!read.energies.empty() && spectrum.c2 < read.energies.back())
      cursor.fail("the incident energies fall");
    read.energies.push_back(spectrum.c2);
    read.spectra.push_back(std::move(spectrum));
  }
  if (read.energies.empty()) cursor.fail("no incident energy is given");
  return read;
}

void appendLaw4(const TabulatedSpectra& given, XssWords& block, std::int32_t placeOffset) {
  block.ranges(given.ranges);
  block.integer(static_cast<std::int64_t>(given.energies.size()));
  for (const double e : given.energies) block.real(e * kMeVPerEv);
  const std::size_t places = block.size();
  // Placeholders, since a spectrum's place is known only once those before it are written. With NR
  // 0 and two energies they are words 5 and 6, so the first spectrum starts at place 7; if it has
  // two points it takes 8 words and the second starts at 15.
  for (std::size_t k = 0; k < given.energies.size(); ++k) block.integer(0);
  for (std::size_t k = 0; k < given.spectra.size(); ++k) {
    block.setInteger(places + k, block.nextPlace() + placeOffset);
    const Tab1Record& g = given.spectra[k];
    const std::int32_t law =
        !g.ranges.empty() && g.ranges.front().law == kHistogram ? kHistogram : kLinLin;
    const std::size_t n = g.x.size();
    std::vector<double> cdf(n, 0.0);
    for (std::size_t j = 1; j < n; ++j) {
      const double width = (g.x[j] - g.x[j - 1]) * kMeVPerEv;
      const double below = g.y[j - 1] * kPerMeVPerEv, above = g.y[j] * kPerMeVPerEv;
      cdf[j] = cdf[j - 1] + (law == kHistogram ? below : 0.5 * (below + above)) * width;
    }
    // A spectrum of zero integral is divided by 1 and stays zero.
    const double norm = cdf.back() > 0 ? cdf.back() : 1.0;
    block.integer(law);
    block.integer(static_cast<std::int64_t>(n));
    for (const double e : g.x) block.real(e * kMeVPerEv);
    for (const double p : g.y) block.real(p * kPerMeVPerEv / norm);
    for (const double c : cdf) block.real(c / norm);
  }
}

}  // namespace xslibgen::ace
