// Writes the UNR block that the table of one material of a tape would carry, at a temperature,
// as text (the words six a line), with the CPU time it took on standard error: to set it
// beside the processing code's tables (bench/compare_unr.py).
//   xslibgen-unr TAPE MAT KELVIN [LADDERS [SEED]]
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "ace/ProbabilityTables.hpp"
#include "endf/EndfLine.hpp"
#include "endf/TapeInMemory.hpp"
#include "processing/MaterialCrossSections.hpp"
#include "processing/MaterialSections.hpp"

using namespace xslibgen;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: xslibgen-unr TAPE MAT KELVIN\n");
    return 2;
  }
  TapeInMemory tape(argv[1]);
  const std::int32_t mat = std::stoi(argv[2]);
  const double kelvin = std::stod(argv[3]);
  processing::ReaderSections<TapeInMemory> sections(tape, tape.path(), mat);
  processing::MaterialCrossSections material(sections);
  processing::Request request;
  request.kelvin = kelvin;
  const processing::CrossSections made = material.all(request);
  if (made.outcome != processing::Outcome::Made) {
    std::fprintf(stderr, "%s\n", made.message.c_str());
    return 1;
  }
  ace::AceMaterial m;
  m.file = argv[1];
  m.mat = mat;
  m.kelvin = kelvin;
  for (const SectionId& id : sections.sections()) m.sections.push_back(sections.section(id));
  // ZA and AWR from the head of section 451, as the table's assembly has them.
  if (const SectionText* head = m.section(1, 451); head && !head->lines.empty()) {
    m.za = readDoubleField(head->lines[0], 1).value_or(0.0);
    m.awr = readDoubleField(head->lines[0], 2).value_or(0.0);
  }
  m.crossSections = *made.tables;
  std::vector<std::string> notes;
  physics::LadderSamplingOptions options;
  if (argc > 4) options.ladders = std::stoul(argv[4]);
  if (argc > 5) options.seed = std::stoull(argv[5]);
  if (argc > 6) options.reachSpacings = std::stod(argv[6]);
  if (argc > 7) options.windowLevels = std::stod(argv[7]);
  if (argc > 8) options.gridPerSpacing = std::stod(argv[8]);
  const std::clock_t start = std::clock();
  const std::vector<double> words = ace::probabilityTables(m, notes, options);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  for (std::size_t i = 0; i < words.size(); ++i)
    std::printf("%.10g%c", words[i], i % 6 == 5 ? '\n' : ' ');
  std::printf("\n");
  std::fprintf(stderr, "%zu words in %.3f s of CPU\n", words.size(), seconds);
  for (const std::string& note : notes) std::fprintf(stderr, "note: %s\n", note.c_str());
  return 0;
}
