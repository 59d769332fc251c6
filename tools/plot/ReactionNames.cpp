/*
 * Gives fixed names to a few MT numbers and spells out the number for the rest.
 */
#include "plot/ReactionNames.hpp"

namespace xslibgen {

std::string reactionName(std::int32_t mt) {
  switch (mt) {
    case 1: return "total";
    case 2: return "elastic";
    case 4: return "inelastic";
    case 16: return "(n,2n)";
    case 17: return "(n,3n)";
    case 18: return "fission";
    // The escapes are the UTF-8 bytes of the γ, ³ and α.
    case 102: return "(n,\xce\xb3)";
    case 103: return "(n,p)";
    case 104: return "(n,d)";
    case 105: return "(n,t)";
    case 106: return "(n,\xc2\xb3He)";
    case 107: return "(n,\xce\xb1)";
    default: return "MT " + std::to_string(mt);
  }
}

}  // namespace xslibgen
