/*
 * Looks up the light charged particles of a reaction from its MT number alone, first by the ranges
 * of 50 numbers for single-particle emission to a level, then by a switch over the rest.
 */
#include "physics/ReactionParticles.hpp"

namespace xslibgen::physics {

std::array<int, 5> lightParticles(std::int32_t mt) {
  //                        p  d  t  He3 alpha
  if (mt >= 600 && mt <= 649) return {1, 0, 0, 0, 0};
  if (mt >= 650 && mt <= 699) return {0, 1, 0, 0, 0};
  if (mt >= 700 && mt <= 749) return {0, 0, 1, 0, 0};
  if (mt >= 750 && mt <= 799) return {0, 0, 0, 1, 0};
  if (mt >= 800 && mt <= 849) return {0, 0, 0, 0, 1};
  // Neutrons have no column, so reactions that differ only in them share a row: 28, 41 and 42
  // (one, two and three neutrons with a proton) each give {1, 0, 0, 0, 0}.
  switch (mt) {
    case 22: return {0, 0, 0, 0, 1};
    case 23: return {0, 0, 0, 0, 3};
    case 24: return {0, 0, 0, 0, 1};
    case 25: return {0, 0, 0, 0, 1};
    case 28: return {1, 0, 0, 0, 0};
    case 29: return {0, 0, 0, 0, 2};
    case 30: return {0, 0, 0, 0, 2};
    case 32: return {0, 1, 0, 0, 0};
    case 33: return {0, 0, 1, 0, 0};
    case 34: return {0, 0, 0, 1, 0};
    case 35: return {0, 1, 0, 0, 2};
    case 36: return {0, 0, 1, 0, 2};
    case 41: return {1, 0, 0, 0, 0};
    case 42: return {1, 0, 0, 0, 0};
    case 44: return {2, 0, 0, 0, 0};
    case 45: return {1, 0, 0, 0, 1};
    // 103 to 107 are the totals of the level ranges above (103 of 600 to 649), so adding both
    // counts a particle twice.
    case 103: return {1, 0, 0, 0, 0};
    case 104: return {0, 1, 0, 0, 0};
    case 105: return {0, 0, 1, 0, 0};
    case 106: return {0, 0, 0, 1, 0};
    case 107: return {0, 0, 0, 0, 1};
    case 108: return {0, 0, 0, 0, 2};
    case 109: return {0, 0, 0, 0, 3};
    case 111: return {2, 0, 0, 0, 0};
    case 112: return {1, 0, 0, 0, 1};
    case 113: return {0, 0, 1, 0, 2};
    case 114: return {0, 1, 0, 0, 2};
    case 115: return {1, 1, 0, 0, 0};
    case 116: return {1, 0, 1, 0, 0};
    case 117: return {0, 1, 0, 0, 1};
    // An unlisted number gives zeros too, so zeros alone don't tell a neutron-only reaction from
    // an unknown one.
    default: return {0, 0, 0, 0, 0};
  }
}

}  // namespace xslibgen::physics
