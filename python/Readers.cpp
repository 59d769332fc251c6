/*
 * Adds temperatures and fault reporting to the plain library and tape readers. A library request
 * first passes a check that the material is held at the temperature named, then goes to the base
 * class. A tape request picks one copy of the material and hands it to the kept cross section
 * maker. The library check opens both files itself, gathers reports through a callback and throws
 * when a file cannot be read.
 */
#include "Readers.hpp"

#include "endf/SectionReadErrors.hpp"
#include "endf/TapeIndex.hpp"
#include "validation/LibraryCheck.hpp"

namespace xslibgen::python {

void Library::requireTemperature(std::int32_t mat, std::int32_t mf, std::int32_t mt,
                                 std::optional<double> kelvin) {
  if (!kelvin) return;
  // An unknown MAT and a known one at another temperature both fall through to the same throw, so
  // the caller sees one kind of KeyError.
  for (const MaterialInfo& material : materials())
    if (material.mat == mat && sameTemperature(material.temperature, *kelvin)) return;
  throw SectionMissing{{mat, mf, mt}};
}

SectionText Library::section(const SectionId& id, std::optional<double> kelvin) {
  requireTemperature(id.mat, id.mf, id.mt, kelvin);
  return LibraryFiles::section(id);
}

Tab1Record Library::crossSection(std::int32_t mat, std::int32_t mt, std::optional<double> kelvin) {
  requireTemperature(mat, 3, mt, kelvin);
  return LibraryFiles::crossSection(mat, mt);
}

Tab1Record Tape::pointwise(std::int32_t mat, std::int32_t mt,
                           const physics::PointwiseOptions& options,
                           const Temperature& temperature) const {
  const MaterialInfo* copy = nullptr;
  for (const MaterialInfo& held : copies()) {
    if (held.mat != mat) continue;
    if (!copy) copy = &held;  // the first
    // With copies at 0, 300 and 600 K and 500 K asked for, the choice goes from 0 to 300 and stays
    // there. The test on the chosen copy lets a cooler one replace a first copy that is too hot.
    if (temperature.kelvin && held.temperature <= *temperature.kelvin &&
        (copy->temperature > *temperature.kelvin || held.temperature > copy->temperature))
      copy = &held;
  }
  if (!copy) throw SectionMissing{{mat, 3, mt}};
  return made_.get([&] { return std::make_unique<CopySections>(*this, *copy); }, mat,
                   copy->temperature, mt, options, temperature);
}

std::vector<Problem> Library::check(bool structureOnly) const {
  RecordReader library, directory;
  if (const IoStatus status = library.open(libraryPath()); !status.ok())
    throw FileRefused{status.error, libraryPath()};
  if (const IoStatus status = directory.open(directoryPath()); !status.ok())
    throw FileRefused{status.error, directoryPath()};
  std::vector<Problem> problems;
  ProblemLog log([&problems](const ProblemLog::Report& report) {
    problems.push_back({report.file, report.first, report.last, report.message});
  });
  ContentCheck content([&log, this](const ContentFault& fault) {
    log.add(libraryPath(), fault.line, fault.message);
  });
  LibraryCheck check(library, libraryPath(), directory, directoryPath(), log,
                     structureOnly ? nullptr : &content);
  if (!check.run()) {
    // The library's status is looked at first, so it is the one named if both files failed.
    const bool libraryFailed = !library.status().ok();
    throw FileRefused{(libraryFailed ? library : directory).status().error,
                      libraryFailed ? libraryPath() : directoryPath()};
  }
  log.finish();
  return problems;
}

}  // namespace xslibgen::python
