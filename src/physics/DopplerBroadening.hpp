#pragma once
// The cross sections of a material at a temperature, from their lin-lin form at a lower one
// (0 K as the reconstruction makes them): each reaction open below the broadening limit is
// broadened by the free-gas kernel, from T1 to T2 by the step T2 - T1 (two Maxwellians of the
// targets' speeds make one of the summed temperature), at every energy of the material's
// grid up to the limit and the limit itself. The values are then thinned back to the grid
// criteria of the reconstruction (a point goes where the line between its neighbours that
// stay is within them at every point between), and each interval left is checked at its
// middle against the kernel and bisected until it is within them (with half of errmax: see
// halfErrmax): the broadened curve is smoother than the 0 K one, but its wings reach where
// the 0 K grid had no points. Above the limit the values are those given. The reactions are broadened together, on one grid.
//
// The Doppler width relative to the energy, 2 / sqrt(alpha E) in the targets' thermal speeds,
// falls as the energy rises and as the temperature step shrinks. Where it is below
// kNarrowestWidth, no interval the broadening would resolve is that narrow (nor any energy
// a tape writes with its digits), and the values there are those given: the limit is lowered
// to that energy, with a note; below a temperature step that lowers it beneath the lowest
// energy, the cross sections given are the broadened ones. So the work of a temperature just
// above zero stays that of one at an ordinary temperature.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "endf/Tab1Record.hpp"
#include "physics/PointwiseCrossSection.hpp"

namespace xslibgen::physics {

// The highest temperature taken (K); above it the free-gas model of a solid or liquid
// target means nothing and a figure like that is a mistake.
constexpr double kHottest = 1e5;
// The narrowest Doppler width (relative to the energy) that the broadening resolves.
constexpr double kNarrowestWidth = 2e-9;

struct BroadeningOptions {
  double fromKelvin = 0;  // the temperature of the cross sections given
  double toKelvin = 0;
  double awr = 0;   // the target's mass in neutron masses
  double upTo = 0;  // eV: broadened up to this energy
  GridCriteria criteria;
  // Asked now and then; true ends the broadening as interrupted.
  std::function<bool()> interrupted;
};

struct Broadened {
  std::map<int, Tab1Record> tables;  // lin-lin, the same MTs as given
  std::string error;                 // why nothing was made, or empty
  std::string note;                  // what was done other than asked (a limit lowered), or empty
  bool interrupted = false;
};

Broadened broaden(const std::map<int, Tab1Record>& linLin, const BroadeningOptions& options);
// The same for tables held by the caller, not copied: `tables` of the result holds only the
// reactions broadened (none where nothing is), the others being as given.
Broadened broadenHeld(const std::map<int, const Tab1Record*>& linLin,
                      const BroadeningOptions& options);

// The energy (eV) above which a step of `kelvin` broadens targets of mass ratio `awr` by less
// than kNarrowestWidth of the energy: 4 k T / (AWR kNarrowestWidth^2).
double narrowestBroadenedEnergy(double kelvin, double awr);

// The criteria with half of errmax (at least the tolerance), as the broadened grid is made to
// them and the grid it is broadened from should be: the broadened values carry the error of
// the lin-lin curve they were broadened from (up to its errmax, in the wings of resonances
// where the resonance integral lets it), and the broadened grid's own thinning adds its own;
// each half of errmax keeps the two within errmax of the exact broadened curve.
GridCriteria halfErrmax(const GridCriteria& asked);

// Why a temperature cannot be taken (not a number, below zero or above kHottest), or nothing.
std::optional<std::string> temperatureProblem(double kelvin);

// The lowest energy at which one of the reactions opens above the lowest energy of them all,
// or nothing when every reaction starts there.
std::optional<double> firstThreshold(const std::vector<const Tab1Record*>& reactions);

// The energy up to which the processing codes broaden by default: the top of the resolved
// resonance ranges; without one, the start of the unresolved; without either, the lower of
// 6.5 MeV and the first threshold.
double defaultBroadeningLimit(const ResonanceParameters& parameters,
                              std::optional<double> threshold);

}  // namespace xslibgen::physics
