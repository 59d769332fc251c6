#pragma once
// The LDLW and DLW blocks of a neutron table: for each reaction of MTR that emits neutrons, in
// MTR order, the chain of its energy laws (LNW, LAW, IDAT, the law's probability NR, NBT, INT,
// NE, E, P, then the law's data at IDAT). LDLW, LNW, IDAT and the locators inside the laws are
// relative to the start of DLW (JXS(11)), 1-based. (The yield tables TYR points to follow the
// laws; the assembly places them.)

#include <vector>

#include "ace/EnergyLaws.hpp"

namespace xslibgen::ace {

struct EnergyBlock {
  std::vector<double> ldlw, dlw;
};

EnergyBlock buildEnergyBlock(const AceMaterial& material, const std::vector<ReactionId>& reactions,
                             const EnergyOptions& options = {}, const AngularOptions& angular = {});

// The laws of one reaction appended to a block `words`; the place of its first LNW.
std::int32_t appendEnergyLaws(XssWords& words, const ReactionEnergyLaws& laws);

}  // namespace xslibgen::ace
