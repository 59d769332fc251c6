/*
 * Turns the tabulated parameters of an unresolved range into the state at one energy. Each l value
 * gives a wave number, hard-sphere phase and penetrability, which its J values then share. Each J
 * with a positive spacing becomes one sequence, its parameters read through unresolvedParameterAt.
 */
#include "physics/UnresolvedSequences.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "endf/Tab1Interpolation.hpp"
#include "physics/ChannelFunctions.hpp"
#include "physics/ResonanceCrossSections.hpp"

namespace xslibgen::physics {

double unresolvedParameterAt(const std::vector<double>& energies, const std::vector<double>& values,
                             int law, double e) {
  if (values.empty()) return 0;
  // A single value, or a table whose lengths disagree, is taken as constant at its first value.
  if (values.size() == 1 || energies.size() != values.size()) return values.front();
  if (e <= energies.front()) return values.front();
  if (e >= energies.back()) return values.back();
  // The end checks above leave e strictly inside, so both neighbours exist. At a repeated energy
  // the later value holds: for 1, 2, 2, 3 and e = 2 the interval is the one from 2 to 3, never one
  // of zero width.
  const std::size_t above = static_cast<std::size_t>(
      std::upper_bound(energies.begin(), energies.end(), e) - energies.begin());
  return interpolate(law, e, energies[above - 1], values[above - 1], energies[above],
                     values[above]);
}

void unresolvedStateAt(const EnergyRange& range, double awr, double e, UnresolvedState& out) {
  out.e = e;
  out.potential = 0;
  out.sequences.clear();
  if (!(e > 0)) return;
  const auto degrees = [](double amu) { return static_cast<int>(std::lround(amu)); };
  for (const UnresolvedLValue& lvalue : range.unresolved) {
    const double awri = lvalue.awri > 0 ? lvalue.awri : awr;
    const double k = waveNumber(awri, e);
    if (!(k > 0)) continue;
    const double pik = std::numbers::pi / (k * k);
    const double ap = range.apTable ? tab1Value(*range.apTable, e) : range.ap;
    // This radius enters the penetrability only; the phase below uses ap whatever naps says.
    const double radius = range.naps == 0 ? channelRadius(awri) : ap;
    const double phi = phaseShift(lvalue.l, k * ap);
    const double sinPhi = std::sin(phi);
    // Added before the J loop, so an l whose sequences are all skipped still scatters.
    out.potential += 4 * pik * (2 * lvalue.l + 1) * sinPhi * sinPhi;
    const double v = penetrationFactor(lvalue.l, k * radius);
    // The parameters are taken lin-lin between their energies whatever the law: ENDF-6 gives
    // the law (INT) for the cross sections computed from them, as the processing codes read it.
    for (const UnresolvedJ& spin : lvalue.js) {
      SpinSequence s;
      s.spacing = unresolvedParameterAt(spin.energy, spin.spacing, 2, e);
      if (!(s.spacing > 0)) continue;
      s.l = lvalue.l;
      s.awri = awri;
      s.g = spinFactor(spin.j, range.spi);
      s.amun = spin.amun > 0 ? degrees(spin.amun) : 1;
      s.amug = degrees(spin.amug);
      s.amuf = degrees(spin.amuf);
      s.amux = degrees(spin.amux);
      // A missing amun counts as 1 here as in s.amun. With gn0 = 1e-4, amun = 2, e = 100 and v = 1
      // the width is 2e-3 eV.
      s.gn = (spin.amun > 0 ? spin.amun : 1) * unresolvedParameterAt(spin.energy, spin.gn0, 2, e) * std::sqrt(e) * v;
      s.gg = unresolvedParameterAt(spin.energy, spin.gg, 2, e);
      s.gf = unresolvedParameterAt(spin.energy, spin.gf, 2, e);
      s.gx = unresolvedParameterAt(spin.energy, spin.gx, 2, e);
      s.pik = pik;
      s.sinPhiSquared = sinPhi * sinPhi;
      s.cos2Phi = std::cos(2 * phi);
      s.sin2Phi = std::sin(2 * phi);
      out.sequences.push_back(s);
    }
  }
}

}  // namespace xslibgen::physics
