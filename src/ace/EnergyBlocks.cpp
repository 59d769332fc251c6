/*
 * Builds the energy-law chains of the reactions one after another in a single run of words, so
 * each LDLW entry is the place where its reaction's chain began. Within a chain, links are
 * reserved as zeros and set once the place they point to is known.
 */
#include "ace/EnergyBlocks.hpp"

#include "ace/DensityWords.hpp"

namespace xslibgen::ace {

std::int32_t appendEnergyLaws(XssWords& w, const ReactionEnergyLaws& laws) {
  const std::int32_t first = w.nextPlace();
  std::size_t previousLnw = 0;
  for (std::size_t k = 0; k < laws.laws.size(); ++k) {
    const EnergyLaw& law = laws.laws[k];
    // The previous law has been written in full by now, so this is the place its LNW must point
    // to.
    if (k > 0) w.setInteger(previousLnw, w.nextPlace());
    previousLnw = reserveWord(w);  // LNW: 0 for the last law
    w.integer(law.law);
    const std::size_t idat = reserveWord(w);
    // Energies go from eV to MeV; probabilities are pure numbers and keep a factor of 1.
    w.table(law.probability, kMeVPerEv, 1);
    w.setInteger(idat, w.nextPlace());
    law.write(w);
  }
  return first;
}

EnergyBlock buildEnergyBlock(const AceMaterial& material, const std::vector<ReactionId>& reactions,
                             const EnergyOptions& options, const AngularOptions& angular) {
  EnergyBlock block;
  XssWords dlw;
  for (const ReactionId& r : reactions) {
    const ReactionEnergyLaws laws = reactionEnergyLaws(material, r, options, angular);
    if (laws.laws.empty())
      throw TableFailure{"MT " + std::to_string(r.mt) + " emits neutrons but MF 5 MT " + std::to_string(r.mt) + " is not there"};
    block.ldlw.push_back(appendEnergyLaws(dlw, laws));
  }
  block.dlw = std::move(dlw.words);
  return block;
}

}  // namespace xslibgen::ace
