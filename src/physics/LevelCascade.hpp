#pragma once
// The photons of a nucleus left in an excited level, from the levels' branching: each level
// decays to lower ones with its transition probabilities, a fraction of each transition by a
// photon (the rest by conversion electrons), each lower level in turn until the ground state or
// a level whose decay is not known. A photon's energy is the difference of the two levels.

#include <vector>

namespace xslibgen::physics {

struct LevelDecay {
  double level = 0;                    // eV
  std::vector<double> to;              // the lower levels (eV)
  std::vector<double> probability;     // of each transition
  std::vector<double> photonFraction;  // of each, the share that emits a photon
};

struct CascadeLine {
  double energy = 0;    // eV
  double from = 0;      // the level it leaves (eV)
  double photons = 0;   // emitted a decay of the first level
};

// The lines of the decay of `first`, the levels' decays given by `levels` (matched by energy to
// within a part in 10^5); in the order met, each transition once.
std::vector<CascadeLine> cascadeLines(const LevelDecay& first, const std::vector<LevelDecay>& levels);

}  // namespace xslibgen::physics
