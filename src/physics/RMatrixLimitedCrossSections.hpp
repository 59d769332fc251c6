#pragma once
// The cross sections of an R-Matrix Limited range (LRF 7) at an energy, at 0 K: for each spin
// group the R-matrix of its channels, R_cc' = sum over levels of gamma_c gamma_c' /
// (E_level - E), less i Gamma_gamma / 2 in the denominator where the capture channel is
// eliminated (KRM 3, Reich-Moore; KRM 4, the full R-matrix, keeps every channel); the
// collision matrix U = Omega (I + 2i P^1/2 (I - R L)^-1 R P^1/2) Omega with L = S - B + iP
// (L = iP where the pair's shift flag is 0), Omega the hard-sphere phases of the neutron
// channels (P and S at the channel's true radius APT, the phases at its effective radius
// APE); then, for
// each neutron channel of the target's ground state, total (2 pi / k^2) g (1 - Re U_cc),
// elastic (pi / k^2) g sum |delta - U|^2 over the neutron channels, fission the same over the
// fission channels, capture what the total leaves. Widths given as Gamma (IFG 0) are taken
// to reduced width amplitudes at |E_level|: gamma = sign sqrt(|Gamma| / 2P); a fission channel
// (or one whose pair's penetrability flag PNT is -1) has P = 1, no shift, no phase. The other
// pairs (inelastic neutrons, charged particles) open at their energy E_cm + Q, each with its
// reduced mass, and the charged ones with the Coulomb penetrability and shift
// (CoulombFunctions); their cross sections, (pi / k^2) g sum |U_cc'|^2 into the pair, go to
// the pair's MT; closed below their thresholds (a closed channel's shift is left out). A
// Gamma of a channel closed at its level is taken as 2 gamma^2. A channel's background
// R-matrix (KBK) is added to R's diagonal: a complex one takes flux out of the channels kept,
// which is counted as capture.

#include <vector>

#include "endf/ResonanceParameters.hpp"
#include "physics/ChannelFunctionFit.hpp"
#include "physics/PartialCrossSections.hpp"
#include "physics/RMatrixLevelSum.hpp"

namespace xslibgen::physics {

class RMatrixLimitedCrossSections {
 public:
  // The range runs from el to eh (eV): there the R-matrix of each group's far levels is
  // fitted as a smooth part of each channel's, and the functions of the pairs other than the
  // neutron's are fitted over the energies they take.
  RMatrixLimitedCrossSections(const RMatrixLimited& rml, double spi, double ap, double awr,
                              double el, double eh);
  ~RMatrixLimitedCrossSections();
  RMatrixLimitedCrossSections(RMatrixLimitedCrossSections&&) noexcept;
  PartialCrossSections at(double e) const { return at(e, false); }
  // With every level summed at e (whole), or the far ones by their fit.
  PartialCrossSections at(double e, bool whole) const;
  // Where a channel's shift factor moves a level, the energies (from el to eh) at which it
  // shows, E = E_level - sum (S_c(E) - B_c) gamma_c^2, and half its width to either side: a
  // p-wave level far from its boundary condition shows hundreds of eV from E_level.
  std::vector<double> shiftedLevelEnergies(double el, double eh) const;
  // The incident energies (from el to eh) at which an other pair opens, -Q / (E_cm / E): the
  // grid starts its reaction there, at zero.
  std::vector<double> thresholds(double el, double eh) const;

 private:
  enum class Kind { Neutron, Fission, Other };
  struct Channel {
    Kind kind = Kind::Neutron;
    int l = 0;
    double ape = 0, apt = 0, boundary = 0;  // APE for the phase shift, APT for P and S
    bool shift = false;
    // An other pair's: its MT, Q (eV), reduced mass (neutron masses) and charges.
    int mt = 0;
    double q = 0, mu = 0, za = 0, zb = 0;
    bool penetrable = true;
    int fit = -1;  // among fits_: P and S of an other pair's channel
    std::size_t functions = 0;  // its functions at an energy: among those at()'s slots hold
  };
  // The l and radii of neutron channels, whose functions are taken once an energy for all
  // the channels that share them.
  struct NeutronFunctions {
    int l = 0;
    double apt = 0, ape = 0;
    std::size_t radius = 0;  // its APE among phaseRadii_
  };
  // The radii at which the phases are taken, each with the highest l taken there: the phases
  // of every l at one radius come from one sine and cosine.
  struct PhaseRadius {
    double ape = 0;
    int highest = 0;
  };
  // A channel's functions at an energy: whether it is open, P, sqrt(P) and S (at APT), and
  // for a neutron channel cos and sin of twice its phase (at APE). The slots of an energy
  // hold, in turn, a fission channel's (P 1), those of the neutron channels' l and radii, of
  // each fit, and of each other channel without one.
  struct FunctionsAt {
    bool open = true;
    double p = 1, rootP = 1, s = 0, cos2 = 1, sin2 = 0;
  };
  // Penetrability and shift of an other pair's channel at its centre-of-mass energy (E_cm + Q
  // of an incident energy); false where it is closed.
  // (Out of the line of an energy's evaluation: it is needed where a pair has no fit.)
  [[gnu::noinline]] static bool otherChannelAt(const Channel& channel, double energy, double& p, double& s);
  // The same, by the channel's fit where it has one.
  bool otherChannelFitted(const Channel& channel, double energy, double& p, double& s) const;
  // The index among fits_ of the fit of a channel like this one (pair, l and radius) over the
  // energies of incident ones from el to eh, made if there is none yet.
  int fitFor(const Channel& channel, double el, double eh);
  // The shift S_c - B_c (0 where the pair has no shift flag) and the penetrability of a
  // channel at incident energy e: P 1 for fission, 0 for a channel closed there.
  void shiftAndPenetrability(const Channel& channel, double e, double& shift, double& p) const;
  struct Level {
    double energy = 0, captureWidth = 0;
    std::vector<double> gamma;  // a reduced width amplitude a channel
  };
  struct Background {
    std::size_t channel = 0;  // among the kept channels
    RmlBackground given;
  };
  struct Group {
    double spinFactor = 0;
    bool captures = false;  // an eliminated capture width in some level
    bool shifts = false;    // a channel with a shift factor
    std::vector<Channel> channels;
    std::vector<std::size_t> neutronChannels;  // the indices of the neutron ones
    std::vector<Level> levels;
    std::vector<Background> backgrounds;  // added to R's diagonal
    // The R-matrix's entries summed over the levels, the far ones by their fit, and where
    // they lie in the R-matrices of an energy.
    RMatrixLevelSum sums;
    std::size_t sumsAt = 0;
  };
  // Group's part of the cross sections at e into out, its R-matrix's entries summed over
  // its levels and the functions' slots given; N its number of channels (0: any, in buffers
  // on the heap). addSymmetric is the way of a group without shifts, for N channels; false
  // where Q is too near singular for its factoring without pivots.
  template <std::size_t N>
  bool addSymmetric(const Group& group, double e, const double* summed, const FunctionsAt* functions,
                    double weight, PartialCrossSections& out) const;
  // The general way, with shifts or where Q is near singular: out of the line of the common
  // ways, whose code it would otherwise crowd, built for the baseline and for AVX2 too.
  template <std::size_t N>
  [[gnu::noinline]] void addGeneral(const Group& group, double e, const double* summed,
                                    const FunctionsAt* functions, double weight,
                                    PartialCrossSections& out) const;
  template <std::size_t N>
  void generalWay(const Group& group, double e, const double* summed, const FunctionsAt* functions,
                  double weight, PartialCrossSections& out) const;
  // addGroup for groups of more than 3 channels (N 0: any), out of the line too (and also
  // built for AVX2).
  template <std::size_t N>
  [[gnu::noinline]] void addLargeGroup(const Group& group, double e, const double* summed,
                                       const FunctionsAt* functions, double unit,
                                       PartialCrossSections& out) const;
  template <std::size_t N>
  void addGroup(const Group& group, double e, const double* summed, const FunctionsAt* functions,
                double unit, PartialCrossSections& out) const;

  PartialCrossSections evaluate(double e, bool whole) const;  // at()'s work
  std::vector<Group> groups_;
  std::vector<ChannelFunctionFit> fits_;
  std::vector<Channel> fitted_;  // the channel each fit was made for
  std::vector<NeutronFunctions> neutronFunctions_;
  std::vector<PhaseRadius> phaseRadii_;
  std::vector<Channel> unfitted_;
  std::size_t sumsSize_ = 0;  // of every group's R-matrix entries (real, imaginary)  // the other channels without a fit, in their slots' order
  double awr_;
  double centreOfMass_;  // E_cm / E of the incident neutron
  bool eliminated_;
  bool avx2_;  // the processor has AVX2: at() is built for it too
};

}  // namespace xslibgen::physics
