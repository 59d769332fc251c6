// xslibgen-ace LIBRARY DIRECTORY | TAPE [MAT...] -o DIR [--temperature K]...: writes the
// continuous-energy neutron tables (ACE, type 1) that transport codes read, one a material and
// temperature, each with its directory (xsdir) line beside it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ace/MaterialTables.hpp"
#include "common/OutputFile.hpp"
#include "common/ReadFailures.hpp"
#include "common/ReadingInput.hpp"
#include "common/ToolCommandLine.hpp"
#include "endf/SectionReadErrors.hpp"
#include "endf/TapeInMemory.hpp"
#include "io/ShortNumber.hpp"
#include "library/LibraryFiles.hpp"
#include "physics/DopplerBroadening.hpp"
#include "validation/SectionsCheck.hpp"

namespace {

using namespace xslibgen;

constexpr const char* kProgram = "xslibgen-ace";
// Returned for a material that is not there or whose table cannot be made; usage and file troubles
// have their own status.
constexpr int kRefusedExit = 1;

// The suffixes the transport codes' libraries give their usual temperatures.
const std::map<double, std::string>& usualSuffixes() {
  // The lookup compares doubles exactly: 293.6 finds 80c, while 293 or 300 finds nothing and needs
  // --suffix.
  static const std::map<double, std::string> suffixes = {
      {293.6, "80c"}, {600, "81c"}, {900, "82c"}, {1200, "83c"},
      {2500, "84c"},  {0.1, "85c"}, {250, "86c"}};
  return suffixes;
}

struct Run {
  std::string input, directory, output;
  std::vector<std::int32_t> mats;
  std::vector<double> temperatures;
  // Parallel to temperatures once main has checked the options: suffixes[t] belongs to
  // temperatures[t].
  std::vector<std::string> suffixes;
  tools::TableSettings settings;
  // Must be at least 1. With 0, writeTables would queue nothing and then take the front of an
  // empty deque; the option's range of 1 to 256 prevents that.
  unsigned jobs = 1;
  bool replace = false, skipUnsupported = false;
};

// The date is in the machine's local time zone. Its eight characters and the closing null fit in
// the buffer.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

// Works with any reader that offers materials() and section(id), here a tape in memory or a
// library on disk. The reader is used only on the calling thread; the workers get sections already
// read. Returns the exit status of the run.
template <class Reader>
int writeTables(Reader& reader, const Run& run) {
  const std::optional<std::vector<const MaterialInfo*>> named =
      tools::materialsNamed(kProgram, run.input, reader.materials(), run.mats);
  if (!named) return kRefusedExit;
  const std::vector<const MaterialInfo*>& chosen = *named;

  std::vector<std::string> inputs = {run.input};
  if (!run.directory.empty()) inputs.push_back(run.directory);
  std::vector<std::string> placed;  // the files this run has put in place
  // Takes back the files put in place so far, then hands on the status, so that a stopped run
  // leaves no partial set of tables behind.
  const auto refuse = [&](int status) {
    for (const std::string& path : placed) ::unlink(path.c_str());
    return status;
  };

  // A table a material and temperature, made up to `jobs` at once and written in order; the
  // temperatures of a material share its sections and its grid at the tape's temperature.
  struct Pending {
    const MaterialInfo* material;
    double kelvin;
    std::future<tools::TableMade> made;
  };
  // A queue in the order of the tables. Results are taken from its front, so files and messages
  // keep that order even when a later table is finished first.
  std::deque<Pending> running;
  std::size_t next = 0;
  const std::size_t total = chosen.size() * run.temperatures.size();
  std::set<std::string> written;
  std::shared_ptr<tools::MaterialTables> current;
  while (next < total || !running.empty()) {
    // Tops the queue up to `jobs` before a result is awaited. With 4 jobs and 10 tables, four are
    // started, the first is taken and written, then the fifth starts. This also bounds how many
    // finished texts wait in memory.
    while (next < total && running.size() < run.jobs) {
      // Temperatures run fastest. With 2 temperatures, table 3 is material 3 / 2 = 1 at
      // temperature 3 % 2 = 1, both counted from 0.
      const MaterialInfo* material = chosen[next / run.temperatures.size()];
      const std::size_t t = next % run.temperatures.size();
      ++next;
      // The first temperature of a material reads its sections and replaces `current`. Tables of
      // the material before may still be in the making; their tasks hold their own shared pointer,
      // so the old object lives until the last of them is done.
      if (t == 0) {
        std::vector<SectionText> sections;
        for (const SectionId& id : material->sections)
          if (tools::tableNeeds(id)) sections.push_back(reader.section(id));
        // The content check over them, whatever the reader (a library is read unchecked).
        std::vector<std::string> faults = sectionFaults(run.input, sections);
        current = std::make_shared<tools::MaterialTables>(run.input, *material, std::move(sections),
                                                          std::move(faults));
      }
      const double kelvin = run.temperatures[t];
      const std::string suffix = run.suffixes[t];
      const tools::TableSettings& settings = run.settings;
      // With one job the task is deferred: it runs on this thread when get() is called, and no
      // thread is started. The settings are captured by reference, which holds because `run`
      // outlives the queue; the pointer, temperature and suffix are copied, since those locals
      // change or end with each pass.
      running.push_back({material, kelvin,
                         std::async(run.jobs > 1 ? std::launch::async : std::launch::deferred,
                                    [tables = current, kelvin, suffix, &settings] {
                                      return tables->at(kelvin, suffix, settings);
                                    })});
    }
    Pending pending = std::move(running.front());
    running.pop_front();
    // Waits for the table. An exception that at() does not catch is thrown again here, on the main
    // thread, within the read-failure handling that main puts around this function.
    const tools::TableMade made = pending.made.get();
    const std::string name = "MAT " + std::to_string(pending.material->mat) +
                             (pending.material->name.empty() ? "" : " (" + pending.material->name + ")") +
                             " at " + shortNumber(pending.kelvin) + " K";
    if (!made.error.empty()) {
      if (run.skipUnsupported) {
        tools::reportProblem(kProgram, "note: " + name + " left out: " + made.error);
        continue;
      }
      tools::reportProblem(kProgram, name + ": " + made.error +
                                         " (--skip-unsupported leaves such a material out)");
      // Lets the tables already started finish before their entries are dropped. With one job the
      // queue is empty here, so no deferred table is computed just to be thrown away.
      while (!running.empty()) {
        running.front().made.wait();
        running.pop_front();
      }
      return refuse(kRefusedExit);
    }
    for (const std::string& note : made.notes) tools::reportProblem(kProgram, "note: " + name + ": " + note);
    // The ZAID names the files, so a second table with the same one would collide with the first.
    // Giving --suffix 80c for two temperatures of one material leads here, as main does not
    // compare the suffixes with one another.
    if (!written.insert(made.zaid).second) {
      tools::reportProblem(kProgram, name + ": a table " + made.zaid +
                                         " is written already in this run (--suffix tells them apart)");
      return refuse(kRefusedExit);
    }
    // The table goes first and its directory line second. If the second cannot be written, the
    // first is already in `placed` and is removed again.
    for (const auto& [path, text] : {std::pair{run.output + "/" + made.zaid + ".ace", made.text},
                                     std::pair{run.output + "/" + made.zaid + ".xsdir",
                                               made.xsdirLine + "\n"}}) {
      tools::OutputFile out;
      std::optional<std::string> reason = out.open(path, run.replace, inputs);
      if (!reason) reason = out.write(text);
      if (!reason) reason = out.commit();
      if (reason) {
        tools::reportFileProblem(kProgram, path, *reason);
        return refuse(tools::kTroubleExit);
      }
      // Noted only after the commit: refuse() must not unlink a file that was there before and
      // that this run failed to replace.
      placed.push_back(path);
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app(
      "Writes the continuous-energy neutron tables (ACE, type 1, as the processing code writes\n"
      "them) that transport codes such as OpenMC and MCNP read, from a library written by\n"
      "xslibgen (LIBRARY DIRECTORY) or from any ENDF-6 tape (TAPE): for each material, in the\n"
      "order given (all when none are named), and each temperature, the table DIR/ZAID.ace\n"
      "(92235.80c.ace: 1000 Z + A, the suffix of the temperature) and its directory line\n"
      "DIR/ZAID.xsdir. The cross sections are made as the PENDF tool makes them (lin-lin within\n"
      "the tolerance, Doppler broadened to the temperature); the table holds them on their one\n"
      "grid with the reactions, yields, frames, fission neutrons and distributions of the\n"
      "evaluation.\n\n"
      "Exit status: 0 written, 1 a material not there or whose table cannot be made (what this\n"
      "run wrote is removed), 2 usage error or a file that cannot be read or written.",
      kProgram);
  Run run;
  std::vector<std::string> positional;
  app.add_option("INPUT", positional,
                 "LIBRARY DIRECTORY (XSLIBGEN.DAT XSLIBGEN.DIR) or one ENDF-6 TAPE, then the "
                 "MATs to write")
      ->required();
  app.add_option("-o,--output", run.output, "the folder the tables go in")->required();
  app.add_flag("--force", run.replace, "replace tables and directory lines that exist");
  // Zero kelvin passes this range but has no usual suffix, so it is accepted only together with
  // --suffix.
  app.add_option("--temperature", run.temperatures,
                 "a temperature in kelvin, once for each (default 293.6)")
      ->check(tools::FiniteRange(0, physics::kHottest));
  app.add_option("--suffix", run.suffixes,
                 "the ZAID's suffix of each temperature, in their order (default: 80c for "
                 "293.6 K, 81c 600, 82c 900, 83c 1200, 84c 2500, 85c 0.1, 86c 250)");
  app.add_option("--tolerance", run.settings.criteria.tolerance,
                 "relative tolerance of the cross sections (default 0.001)")
      ->check(tools::FiniteRange(1e-6, 0.1));
  app.add_option("--jobs", run.jobs, "tables made at once (default 1)")->check(CLI::Range(1u, 256u));
  app.add_flag("--skip-unsupported", run.skipUnsupported,
               "leave out, with a note, a material whose table cannot be made (a section it "
               "needs missing or refused, resonance parameters not evaluated here) instead of "
               "stopping");
  // A value here means the run ends at once with that status; otherwise the options are filled in.
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;

  const std::optional<tools::ReadingInput> input = tools::readingInput(kProgram, positional);
  if (!input) return tools::kTroubleExit;
  run.input = input->library;
  run.directory = input->directory.value_or("");
  int usageExit = 0;
  // usageExit is filled in by the call and matters only when no list comes back.
  const auto mats = tools::matsNamed(kProgram, positional, *input, usageExit);
  if (!mats) return usageExit;
  run.mats = *mats;
  // The default is set after parsing, so temperatures given by the user replace 293.6 instead of
  // being added to it.
  if (run.temperatures.empty()) run.temperatures = {293.6};
  // The set drops equal values: 600 and 600.0 leave one element against two in the list, and the
  // run is refused.
  if (std::set<double>(run.temperatures.begin(), run.temperatures.end()).size() != run.temperatures.size())
    return tools::usageError(kProgram, "a temperature is given twice");
  // The two lists are paired by index, so a shorter suffix list would be read past its end in
  // writeTables.
  if (!run.suffixes.empty() && run.suffixes.size() != run.temperatures.size())
    return tools::usageError(kProgram, "--suffix is given " + std::to_string(run.suffixes.size()) +
                                           " times for " + std::to_string(run.temperatures.size()) +
                                           " temperatures");
  // The suffix becomes part of a file name, and letters and digits alone keep path separators and
  // dots out of it. The cast is needed because isalnum is undefined for negative char values.
  for (const std::string& suffix : run.suffixes)
    if (suffix.empty() || suffix.size() > 4 ||
        !std::all_of(suffix.begin(), suffix.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
      return tools::usageError(kProgram, "'" + suffix + "' is no suffix (up to four letters and digits, as 80c)");
  if (run.suffixes.empty())
    for (const double kelvin : run.temperatures) {
      // Suffixes are appended in the order of the temperatures, which keeps the pairing by index.
      // One temperature without a usual suffix is enough to refuse the run.
      const auto found = usualSuffixes().find(kelvin);
      if (found == usualSuffixes().end())
        return tools::usageError(kProgram, shortNumber(kelvin) +
                                               " K has no usual suffix: give one for each "
                                               "temperature with --suffix");
      run.suffixes.push_back(found->second);
    }
  // Checked before the input is opened, so a mistyped folder is reported at once and not after a
  // long calculation.
  struct stat folder {};
  if (::stat(run.output.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
    tools::reportFileProblem(kProgram, run.output,
                             errno == ENOENT || ::stat(run.output.c_str(), &folder) != 0
                                 ? std::strerror(errno)
                                 : "not a folder");
    return tools::kTroubleExit;
  }
  const std::string version = tools::versionText(kProgram);
  // Only the first line of the version text is kept, as it goes into the table's comment. Without
  // a line break, find gives npos and substr keeps the whole text.
  run.settings.madeBy = version.substr(0, version.find('\n'));
  run.settings.date = today();

  // The reading and the writing both run inside this wrapper, because sections are read while
  // tables are being made, not all beforehand.
  return tools::reportingReadFailures(kProgram, run.input, kRefusedExit, [&] {
    if (run.directory.empty()) {
      TapeInMemory tape(run.input);
      return writeTables(tape, run);
    }
    if (!tools::checkSeekable(kProgram, run.input)) return tools::kTroubleExit;
    LibraryFiles library(run.input, run.directory);
    return writeTables(library, run);
  });
}
