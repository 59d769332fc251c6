#include "Readers.hpp"

#include "endf/SectionReadErrors.hpp"
#include "validation/LibraryCheck.hpp"

namespace xslibgen::python {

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
    const bool libraryFailed = !library.status().ok();
    throw FileRefused{(libraryFailed ? library : directory).status().error,
                      libraryFailed ? libraryPath() : directoryPath()};
  }
  log.finish();
  return problems;
}

}  // namespace xslibgen::python
