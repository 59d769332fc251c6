#pragma once
// Writes a synthetic compact input of the 42 library materials, shaped like real ENDF-6
// evaluations (section 451, MF 1 nu-bar sections of the fissile materials, MF 2 resonance
// parameters of six materials, MF 3 cross sections, MF 33 covariances) but filled with made-up
// numbers. Deterministic for a seed.

#include <cstdint>
#include <cstdio>
#include <string>

namespace xslibgen::sample {

enum class Damage {
  None,
  WrongSectionZa,    // a data section of material 20 carries another material's ZA
  TruncatedSection,  // the input ends inside the last data section of material 42
  TruncatedText,     // the input ends inside the text lines of material 5
  SwappedMaterials,  // materials 10 and 11 change places
};

struct SampleOptions {
  std::uint32_t seed = 1994;
  std::int32_t points = 300;  // energy points of a principal cross section
  Damage damage = Damage::None;
};

// Writes the whole input to `out`; false when writing failed.
bool writeSyntheticInput(const SampleOptions& options, std::FILE* out);

}  // namespace xslibgen::sample
