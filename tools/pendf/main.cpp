// xslibgen-pendf [LIBRARY DIRECTORY | TAPE] [MAT...] -o FILE: writes the pointwise tape (PENDF)
// the processing chain reads after its reconstruction and broadening steps.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "common/OutputFile.hpp"
#include "common/ReadFailures.hpp"
#include "common/ReadingInput.hpp"
#include "common/StandardTape.hpp"
#include "common/ToolCommandLine.hpp"
#include "endf/SectionReadErrors.hpp"
#include "endf/TapeIndex.hpp"
#include "endf/TapeInMemory.hpp"
#include "library/LibraryFiles.hpp"
#include "pendf/PendfMaterial.hpp"
#include "physics/DopplerBroadening.hpp"
#include "validation/CheckedReading.hpp"

namespace {

using namespace xslibgen;

constexpr const char* kProgram = "xslibgen-pendf";
constexpr int kRefusedExit = 1;

// The copies of a material a reader holds: a tape each of its temperatures (a pointwise tape
// holds one a temperature), a library one; and a section of one of them.
std::vector<const MaterialInfo*> copiesOf(const TapeInMemory& tape, const MaterialInfo& material) {
  std::vector<const MaterialInfo*> copies;
  for (const MaterialInfo& copy : tape.copies())
    if (copy.mat == material.mat) copies.push_back(&copy);
  return copies;
}
std::vector<const MaterialInfo*> copiesOf(LibraryFiles&, const MaterialInfo& material) {
  return {&material};
}
SectionText sectionOf(const TapeInMemory& tape, const SectionId& id, const MaterialInfo& copy) {
  return tape.section(id, copy.temperature);
}
SectionText sectionOf(LibraryFiles& library, const SectionId& id, const MaterialInfo&) {
  return library.section(id);
}

// The sections of one copy of a material the tape is made of.
template <class Reader>
std::vector<SectionText> sectionsOf(Reader& reader, const MaterialInfo& copy) {
  std::vector<SectionText> sections;
  for (const SectionId& id : copy.sections)
    if ((id.mf == 1 && id.mt == 451) || (id.mf == 2 && id.mt == 151) || id.mf == 3 ||
        id.mf == 13)
      sections.push_back(sectionOf(reader, id, copy));
  return sections;
}

// One copy to write: a material, the copy of it it is made from, the temperature.
struct Task {
  const MaterialInfo* material;
  const MaterialInfo* from;
  std::optional<double> kelvin;  // nothing: as the copy is
};

// Without temperatures every copy as it is; else each temperature from the copy at it or the
// hottest below it (the first where every copy is hotter, which then refuses it).
template <class Reader>
std::vector<Task> tasksOf(Reader& reader, const std::vector<const MaterialInfo*>& chosen,
                          const std::vector<double>& temperatures) {
  std::vector<Task> tasks;
  for (const MaterialInfo* material : chosen) {
    const std::vector<const MaterialInfo*> copies = copiesOf(reader, *material);
    if (temperatures.empty())
      for (const MaterialInfo* copy : copies) tasks.push_back({material, copy, std::nullopt});
    for (const double kelvin : temperatures) {
      const MaterialInfo* from = copies.front();
      for (const MaterialInfo* copy : copies)
        if ((copy->temperature <= kelvin || sameTemperature(copy->temperature, kelvin)) &&
            (from->temperature > kelvin || copy->temperature > from->temperature))
          from = copy;
      tasks.push_back({material, from, kelvin});
    }
  }
  return tasks;
}

struct Run {
  std::string input, directory, output;
  std::vector<std::int32_t> mats;
  PendfOptions options;
  std::vector<double> temperatures;  // K, rising; none: each tape's own
  unsigned jobs = 1;
  bool replace = false, skipUnsupported = false;
};

template <class Reader>
int writePendf(Reader& reader, const Run& run) {
  // The materials asked for, in the order given; every one not there is named.
  const std::optional<std::vector<const MaterialInfo*>> named =
      tools::materialsNamed(kProgram, run.input, reader.materials(), run.mats);
  if (!named) return kRefusedExit;
  const std::vector<const MaterialInfo*>& chosen = *named;

  std::vector<std::string> inputs = {run.input};
  if (!run.directory.empty()) inputs.push_back(run.directory);
  tools::OutputFile out;
  const std::string shown = run.output == "-" ? "standard output" : run.output;
  if (auto reason = out.open(run.output, run.replace, inputs)) {
    tools::reportFileProblem(kProgram, shown, *reason);
    return tools::kTroubleExit;
  }
  StandardTape tape(out, false);
  tape.label("PENDF tape by " + run.options.madeBy);
  const auto refuse = [&](int status) {
    out.discard();
    return status;
  };
  // Up to `jobs` copies (a material at a temperature) are made at once, each material's
  // sections read when its first copy is asked for; they are written in their order as each is
  // done, and let go: memory for a few copies, whatever the number of temperatures.
  struct Copy {
    const MaterialInfo* material;
    std::shared_ptr<PendfMaterial> maker;
    std::future<PendfCopy> made;
  };
  std::deque<Copy> running;
  const std::vector<Task> tasks = tasksOf(reader, chosen, run.temperatures);
  std::size_t next = 0;
  const MaterialInfo* leftOut = nullptr;  // a material left out, its later copies with it
  const MaterialInfo* noted = nullptr;    // the material whose changes were said
  std::shared_ptr<PendfMaterial> maker;    // of the copy the tasks are being made from
  const MaterialInfo* makerOf = nullptr;
  while (next < tasks.size() || !running.empty()) {
    while (next < tasks.size() && running.size() < run.jobs) {
      const Task& task = tasks[next++];
      if (task.from != makerOf) {
        maker = std::make_shared<PendfMaterial>(run.input, sectionsOf(reader, *task.from),
                                                run.options);
        makerOf = task.from;
      }
      const std::optional<double> kelvin = task.kelvin;
      running.push_back({task.material, maker,
                         std::async(run.jobs > 1 ? std::launch::async : std::launch::deferred,
                                    [maker, kelvin] { return maker->at(kelvin); })});
    }
    Copy copy = std::move(running.front());
    running.pop_front();
    if (copy.material == leftOut) {
      copy.made.wait();
      continue;
    }
    const PendfCopy made = copy.made.get();
    const MaterialInfo* material = copy.material;
    const std::string name = "MAT " + std::to_string(material->mat) +
                             (material->name.empty() ? "" : " (" + material->name + ")");
    if (!made.error.empty()) {
      if (made.unsupported && run.skipUnsupported) {
        tools::reportProblem(kProgram, "note: " + name + " left out: " + made.error);
        leftOut = material;
        continue;
      }
      tools::reportProblem(kProgram, name + ": " + made.error +
                                         (made.unsupported ? " (--skip-unsupported leaves such "
                                                             "a material out)"
                                                           : ""));
      while (!running.empty()) {  // let the others finish before the output goes
        running.front().made.wait();
        running.pop_front();
      }
      return refuse(kRefusedExit);
    }
    if (material != noted) {  // what was changed is said once a material
      for (const std::string& note : made.notes)
        tools::reportProblem(kProgram, "note: " + name + ": " + note);
      noted = material;
    }
    for (const EndfLines& lines : made.lines) tape.materialLines(lines);
    if (tape.failed()) break;
  }
  tape.tapeEnd();
  auto reason = tape.flush();
  if (!reason) reason = out.commit();
  if (reason) {
    tools::reportFileProblem(kProgram, shown, *reason);
    return refuse(tools::kTroubleExit);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(
      "Writes the pointwise tape (PENDF) that the processing chain reads after its\n"
      "reconstruction and broadening steps, from a library written by xslibgen (LIBRARY\n"
      "DIRECTORY) or from any ENDF-6 tape (TAPE). Each material, in the order given (all when\n"
      "none are named), once for each temperature in rising order: section 451 as the\n"
      "evaluation has it with LRP 2, TEMP and the tolerance, a line saying how it was made and\n"
      "its directory for the sections written; section 2/151 reduced to the scattering radius\n"
      "(LRU 0); every MF 3 section lin-lin within the tolerance on the material's grid, with\n"
      "what the resonance parameters give added and the partial reactions open below the\n"
      "broadening limit Doppler broadened, the redundant reactions (MT 1, 3, 4, 16, 18, 27,\n"
      "101, 103-107) the sums of their parts at every energy; MF 13 lin-lin. Standard sequence\n"
      "numbers, LF line ends.\n\n"
      "Exit status: 0 written, 1 a material not there or that cannot be made (nothing is\n"
      "written), 2 usage error or a file that cannot be read or written.",
      kProgram);
  Run run;
  std::vector<std::string> positional;
  std::vector<double> temperatures;
  app.add_option("INPUT", positional,
                 "LIBRARY DIRECTORY (XSLIBGEN.DAT XSLIBGEN.DIR) or one ENDF-6 TAPE, then the "
                 "MATs to write")
      ->required();
  app.add_option("-o,--output", run.output, "the tape to write")->required();
  app.add_flag("--force", run.replace, "replace the output file if it exists");
  app.add_option("--temperature", temperatures,
                 "a temperature in kelvin, once for each, made from the input's copy of the "
                 "material at it or the hottest below (default: every copy as it is, at its "
                 "TEMP of section 451)")
      ->check(tools::FiniteRange(0, physics::kHottest));
  app.add_option("--tolerance", run.options.criteria.tolerance,
                 "relative tolerance of the cross sections (default 0.001)")
      ->check(tools::FiniteRange(1e-6, 0.1));
  app.add_option("--jobs", run.jobs, "materials made at once (default 1)")
      ->check(CLI::Range(1u, 256u));
  app.add_flag("--skip-unsupported", run.skipUnsupported,
               "leave out, with a note, a material whose resonance parameters are of a "
               "formalism not evaluated here (R-Matrix Limited with background phase "
               "shifts), or in a section of which xslibgen-check finds a fault, instead of "
               "stopping");
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;

  const std::optional<tools::ReadingInput> input = tools::readingInput(kProgram, positional);
  if (!input) return tools::kTroubleExit;
  run.input = input->library;
  run.directory = input->directory.value_or("");
  int usageExit = 0;
  const auto mats = tools::matsNamed(kProgram, positional, *input, usageExit);
  if (!mats) return usageExit;
  run.mats = *mats;
  const std::set<double> rising(temperatures.begin(), temperatures.end());
  run.temperatures.assign(rising.begin(), rising.end());
  run.options.oneGrid = run.temperatures.size() > 1;
  run.options.madeBy = tools::versionText(kProgram).substr(0, tools::versionText(kProgram).find('\n'));

  return tools::reportingReadFailures(kProgram, run.input, kRefusedExit, [&] {
    if (run.directory.empty()) {
      // A tape is read through once, so "-" may be a pipe.
      TapeInMemory tape(run.input, contentCheckReading(), tools::inputPath(run.input));
      return writePendf(tape, run);
    }
    if (!tools::checkSeekable(kProgram, run.input)) return tools::kTroubleExit;
    LibraryFiles library(run.input, run.directory);
    return writePendf(library, run);
  });
}
