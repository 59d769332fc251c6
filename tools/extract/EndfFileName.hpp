#pragma once
// The name the data centres give the file of one evaluation, as "n-092_U_235.endf": the
// sublibrary's letter, Z in three digits, the element symbol, A in three digits (000 for a
// natural element), "m1", "m2", ... for a metastable target.

#include <cstdint>
#include <optional>
#include <string>

namespace xslibgen {

// The sublibrary's letter from NSUB (10 IPART + ITYPE... as ENDF-6 numbers them): "n" for
// incident neutrons, "g" for photonuclear data, "p", "d", "t", "h", "a" for incident protons,
// deuterons, tritons, helions and alphas; "s" and the number for any other.
std::string sublibraryLetter(std::int32_t nsub);

// The element symbol of Z (1 to 118); empty for any other Z.
std::string elementSymbol(std::int32_t z);

// The file name of a material of ZA `za`, sublibrary `nsub` and isomeric state `liso`; empty
// where ZA names no element.
std::optional<std::string> endfFileName(std::int32_t za, std::int32_t nsub, std::int32_t liso);

}  // namespace xslibgen
