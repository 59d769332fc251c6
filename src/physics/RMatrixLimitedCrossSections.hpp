#pragma once
// The cross sections of an R-Matrix Limited range (LRF 7) at an energy, at 0 K: for each spin
// group the R-matrix of its channels, R_cc' = sum over levels of gamma_c gamma_c' /
// (E_level - E), less i Gamma_gamma / 2 in the denominator where the capture channel is
// eliminated (KRM 3, Reich-Moore; KRM 2 keeps every channel); the collision matrix
// U = Omega (I + 2i P^1/2 (I - R L)^-1 R P^1/2) Omega with L = S - B + iP (L = iP where the
// pair's shift flag is 0), Omega the hard-sphere phases of the neutron channels; then, for
// each neutron channel of the target's ground state, total (2 pi / k^2) g (1 - Re U_cc),
// elastic (pi / k^2) g sum |delta - U|^2 over the neutron channels, fission the same over the
// fission channels, capture what the total leaves. Widths given as Gamma (IFG 0) are taken
// to reduced width amplitudes at |E_level|: gamma = sign sqrt(|Gamma| / 2P); a fission channel
// (or one whose pair's penetrability flag PNT is -1) has P = 1, no shift, no phase. The pairs evaluated are the neutron's
// elastic (MT 2), capture (MT 102) and fission (MT 18-21, 38); a range with any other is read
// past (see ResonanceParameters).

#include <vector>

#include "formats/ResonanceParameters.hpp"
#include "physics/ResonanceCrossSections.hpp"

namespace xslibgen::physics {

class RMatrixLimitedCrossSections {
 public:
  RMatrixLimitedCrossSections(const RMatrixLimited& rml, double spi, double ap, double awr);
  PartialCrossSections at(double e) const;

 private:
  enum class Kind { Neutron, Fission };
  struct Channel {
    Kind kind = Kind::Neutron;
    int l = 0;
    double ape = 0, apt = 0, boundary = 0;
    bool shift = false;
  };
  struct Level {
    double energy = 0, captureWidth = 0;
    std::vector<double> gamma;  // a reduced width amplitude a channel
  };
  struct Group {
    double spinFactor = 0;
    std::vector<Channel> channels;
    std::vector<Level> levels;
  };

  std::vector<Group> groups_;
  double awr_;
  bool eliminated_;
};

}  // namespace xslibgen::physics
