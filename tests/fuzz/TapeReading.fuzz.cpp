// Any bytes as the lines of a tape, through what the companion tools read tapes with: the tape
// walker, the TAB1 decoder (and the plot's curve and picture of what it decodes), the library
// check (the bytes after the first 0x01, if any, as its directory file), and the Python
// module's readers of a tape and of a library with its directory. Faults and failures are expected outcomes; a crash, a sanitizer
// finding, a decoded record that breaks its own counts, or a check that finds a fault without
// a report is not.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/RecordReader.hpp"
#include "plot/LogLogCurve.hpp"
#include "plot/SvgPicture.hpp"
#include "validation/LibraryCheck.hpp"
#include "validation/ProblemLog.hpp"

#include "MemoryFile.hpp"
#include "endf/ResonanceParameters.hpp"
#include "endf/SectionReadErrors.hpp"
#include "endf/Tab1Interpolation.hpp"
#include "endf/Tab1Record.hpp"
#include "endf/TapeInMemory.hpp"
#include "endf/TapeWalker.hpp"
#include "library/LibraryFiles.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "validation/CheckedReading.hpp"

namespace {

class CountingVisitor : public xslibgen::TapeVisitor {
 public:
  void materialBegins(std::int64_t, const xslibgen::LineId&) override { ++open; }
  void materialEnds(std::int64_t) override { --open; }
  void fault(std::int64_t, xslibgen::TapeFault, const std::string& message) override {
    if (message.empty()) std::abort();  // every fault says what it is
  }
  long open = 0;
};

using xslibgen::fuzz::MemoryFile;

void check(std::string_view bytes) {
  const std::size_t split = bytes.find('\x01');
  const MemoryFile library(bytes.substr(0, split));
  const MemoryFile directory(split == std::string_view::npos ? std::string_view{} : bytes.substr(split + 1));
  xslibgen::RecordReader libraryReader, directoryReader;
  if (!libraryReader.open(library.path()).ok() || !directoryReader.open(directory.path()).ok())
    std::abort();
  long reports = 0;
  xslibgen::ProblemLog log([&reports](const xslibgen::ProblemLog::Report& report) {
    if (report.message.empty() || report.last < report.first) std::abort();
    ++reports;
  });
  xslibgen::LibraryCheck run(libraryReader, "lib", directoryReader, "dir", log);
  if (!run.run()) std::abort();
  log.finish();
  // Nothing here is a library the generator wrote unless it has a tape end line at least.
  if (reports == 0 && run.lines() < 2) std::abort();
}

// Every section of what the module reads, and every MF 3 section decoded and evaluated: each
// read ends in a value or in one of the module's errors.
template <class Reader>
void readAll(Reader& reader) {
  for (const xslibgen::SectionId& section : reader.sections()) {
    try {
      reader.section(section);
      if (section.mf == 3) {
        const xslibgen::Tab1Record record = reader.crossSection(section.mat, section.mt);
        const double energies[] = {0.0, 1.0, 1e6, -1.0};
        double values[4];
        xslibgen::tab1Values(record, energies, values, 4);
      }
    } catch (const xslibgen::DataUnsound& unsound) {
      if (unsound.message.empty()) std::abort();
    }
  }
}

// The lines as the records of a section 2/151, and, where they read, the cross sections they
// give on a small background: a grid that ends, whatever the numbers.
void reconstruct(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size() && lines.size() < 2000;) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  xslibgen::ResonanceParameters parameters;
  if (const auto error = xslibgen::readResonanceParameters(lines, parameters)) {
    if (error->message.empty()) std::abort();
    return;
  }
  std::size_t resonances = 0;
  for (const auto& isotope : parameters.isotopes)
    for (const auto& range : isotope.ranges)
      for (const auto& l : range.resolved) resonances += l.resonances.size();
  if (resonances > 200) return;  // the time of one input stays short
  xslibgen::Tab1Record background;
  background.ranges = {{2, 2}};
  background.x = {1.0, 1e3};
  background.y = {1.0, 1.0};
  const auto made = xslibgen::physics::pointwise(background, parameters, 1, 0.05);
  for (std::size_t k = 1; k < made.table.x.size(); ++k)
    if (made.table.x[k] < made.table.x[k - 1]) std::abort();
}

void readAsTheModuleDoes(std::string_view bytes) {
  const std::size_t split = bytes.find('\x01');
  const MemoryFile library(bytes.substr(0, split));
  const MemoryFile directory(split == std::string_view::npos ? std::string_view{} : bytes.substr(split + 1));
  try {
    xslibgen::TapeInMemory tape(library.path(), xslibgen::contentCheckReading());
    readAll(tape);
  } catch (const xslibgen::DataUnsound&) {
  }
  xslibgen::LibraryFiles files(library.path(), directory.path());
  files.materials();
  readAll(files);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CountingVisitor visitor;
  xslibgen::TapeWalker walker(visitor);
  xslibgen::Tab1Reader table;
  std::int64_t n = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    walker.line(++n, line);
    if (table.line(line) == xslibgen::Tab1Reader::Status::Complete) {
      const xslibgen::Tab1Record& record = table.record();
      if (record.x.size() != record.y.size() || record.ranges.empty() ||
          static_cast<std::size_t>(record.ranges.back().nbt) != record.x.size())
        std::abort();
      for (std::size_t k = 1; k < record.x.size(); ++k)
        if (record.x[k] < record.x[k - 1]) std::abort();
      // The plot's curve sampling and its SVG writer, the line's bytes as the title.
      const xslibgen::LogLogCurve curve = xslibgen::logLogCurve(record, std::nullopt, std::nullopt);
      const std::string svg = xslibgen::svgPicture({{std::string(line), curve}}, {std::string(line)},
                                                   xslibgen::PictureOptions{});
      for (const char c : svg)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n') std::abort();  // no control bytes
    }
    if (visitor.open < 0 || visitor.open > 1) std::abort();  // materials do not nest
    start = end + 1;
  }
  walker.finish(n);
  check(bytes);
  reconstruct(bytes);
  try {
    readAsTheModuleDoes(bytes);
  } catch (const xslibgen::DataUnsound&) {
    // a library whose material does not begin where its directory says
  }
  return 0;
}
