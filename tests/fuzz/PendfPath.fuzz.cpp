// Any bytes as an ENDF-6 tape through what xslibgen-pendf does with each of its materials: the
// sections read, judged by the content check, reconstructed, Doppler broadened and written
// as a pointwise copy. The first byte picks the temperature, from 0 K through temperatures
// just above zero to the hottest taken. A refusal is an expected outcome; a crash, a sanitizer
// finding, a refusal without its reason, a copy that is not whole ENDF-6 lines, or a
// material made of sections the check rejects is not.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "MemoryFile.hpp"
#include "endf/EndfLine.hpp"
#include "endf/ResonanceParameters.hpp"
#include "endf/SectionReadErrors.hpp"
#include "endf/TapeInMemory.hpp"
#include "pendf/PendfMaterial.hpp"
#include "validation/SectionsCheck.hpp"

namespace {

constexpr double kTemperatures[] = {0.0, 4.9e-324, 1e-30, 1e-12, 1e-3, 293.6, 1e5};
// Inputs larger than this, or with more resonances, take more than the time of one run.
constexpr std::size_t kLargest = 1 << 16;
constexpr std::size_t kMostResonances = 300;

using xslibgen::fuzz::MemoryFile;

std::size_t resonancesOf(const xslibgen::SectionText& section) {
  std::vector<std::string> lines = section.lines;
  if (!lines.empty()) lines.pop_back();
  xslibgen::ResonanceParameters parameters;
  if (xslibgen::readResonanceParameters(lines, parameters)) return 0;
  std::size_t count = 0;
  for (const auto& isotope : parameters.isotopes)
    for (const auto& range : isotope.ranges) {
      for (const auto& l : range.resolved) count += l.resonances.size();
      for (const auto& l : range.unresolved) count += 20 * l.js.size();
      if (range.rml)
        for (const auto& group : range.rml->groups) count += group.resonances.size() * group.channels.size();
      if (range.adler) count += range.adler->levels.size();
    }
  return count;
}

void makeEach(const xslibgen::TapeInMemory& tape, double kelvin) {
  for (const xslibgen::MaterialInfo& material : tape.materials()) {
    std::vector<xslibgen::SectionText> sections;
    bool tooMuch = false;
    for (const xslibgen::SectionId& id : material.sections) {
      if (!(id.mf == 1 && id.mt == 451) && !(id.mf == 2 && id.mt == 151) && id.mf != 3 && id.mf != 13)
        continue;
      sections.push_back(tape.section(id));
      if (id.mf == 2 && resonancesOf(sections.back()) > kMostResonances) tooMuch = true;
    }
    if (tooMuch || sections.empty()) continue;
    xslibgen::PendfOptions options;
    options.criteria.tolerance = 0.01;  // the time of one input stays short
    options.madeBy = "fuzz";
    xslibgen::PendfMaterial made("tape", sections, options);
    const xslibgen::PendfCopy copy = made.at(kelvin);
    if (!copy.error.empty()) continue;
    if (copy.lines.empty()) std::abort();
    for (const xslibgen::EndfLines& lines : copy.lines)
      for (std::size_t k = 0; k < lines.size(); ++k) {
        const auto id = xslibgen::readLineId(lines.line(k));
        if (!id || xslibgen::kindOf(*id) != lines.kind(k)) std::abort();
      }
    // What is made, the check finds sound: nothing came of a section it rejects.
    if (xslibgen::firstRecordFault(sections)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > kLargest) return 0;
  const double kelvin = kTemperatures[data[0] % std::size(kTemperatures)];
  const MemoryFile file(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    const xslibgen::TapeInMemory tape(file.path());
    makeEach(tape, kelvin);
  } catch (const xslibgen::DataUnsound& unsound) {
    if (unsound.message.empty()) std::abort();
  }
  return 0;
}
