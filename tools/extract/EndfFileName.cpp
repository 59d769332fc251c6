/*
 * Turns the numbers that identify an evaluation into its file name. The name is put together from
 * the sublibrary's letter, Z and A split out of ZA, and the element symbol looked up by Z, with a
 * suffix only for a metastable target. The functions keep no state, and a Z outside the symbol
 * table yields no name.
 */
#include "extract/EndfFileName.hpp"

#include <array>
#include <cstdio>
#include <string_view>

namespace xslibgen {
namespace {

// Ordered by Z without gaps, so Z is its index plus one.
constexpr std::array<std::string_view, 118> kSymbols = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
    "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

}  // namespace

std::string sublibraryLetter(std::int32_t nsub) {
  switch (nsub) {
    case 0: return "g";
    case 10: return "n";
    case 10010: return "p";
    case 10020: return "d";
    case 10030: return "t";
    case 20030: return "h";
    case 20040: return "a";
    default: return "s" + std::to_string(nsub);
  }
}

std::string elementSymbol(std::int32_t z) {
  // Tested before the subtraction and cast: Z 0 would otherwise become a huge index.
  if (z < 1 || z > static_cast<std::int32_t>(kSymbols.size())) return {};
  return std::string(kSymbols[static_cast<std::size_t>(z - 1)]);
}

std::optional<std::string> endfFileName(std::int32_t za, std::int32_t nsub, std::int32_t liso) {
  // ZA is 1000 Z + A: 95242 gives Z 95 and A 242, and with NSUB 10 and LISO 1 the name
  // n-095_Am_242m1.endf.
  const std::int32_t z = za / 1000, a = za % 1000;
  const std::string symbol = elementSymbol(z);
  if (symbol.empty() || a < 0) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "%s-%03d_%s_%03d", sublibraryLetter(nsub).c_str(), z,
                symbol.c_str(), a);
  std::string name = text;
  if (liso > 0) name += "m" + std::to_string(liso);
  return name + ".endf";
}

}  // namespace xslibgen
