// xslibgen-sample [--points N] [--seed S] [--damage KIND] [-o FILE]: writes a synthetic compact
// input XSLIBGEN.INP of the 42 library materials.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "common/OutputFile.hpp"
#include "common/ToolCommandLine.hpp"
#include "sample/SyntheticInput.hpp"

namespace {

constexpr const char* kProgram = "xslibgen-sample";

}  // namespace

// Flow is parse, open, write through a stdio stream, close the stream, then commit or discard.
// Each failure after parsing ends in kTroubleExit with one reported reason.
int main(int argc, char** argv) {
  using xslibgen::sample::Damage;
  namespace tools = xslibgen::tools;
  CLI::App app(
      "Writes a synthetic compact input XSLIBGEN.INP for xslibgen: the 42 materials of its\n"
      "table in the shape of real ENDF-6 evaluations (section 451, nu-bar in MF 1 of the\n"
      "fissile ones, MF 2 resonance parameters of six, MF 3 cross sections in the shapes of the\n"
      "physics, MF 33 covariances), filled with made-up numbers. It is test data, not\n"
      "evaluated data.\n\n"
      "Exit status: 0 written, 2 usage error or a file that cannot be written.",
      kProgram);
  xslibgen::sample::SampleOptions options;
  std::string output = "-";
  bool replace = false;
  const std::map<std::string, Damage> damages = {{"za", Damage::WrongSectionZa},
                                                 {"truncated-section", Damage::TruncatedSection},
                                                 {"truncated-text", Damage::TruncatedText},
                                                 {"swapped", Damage::SwappedMaterials}};
  app.add_option("--points", options.points,
                 "energy points of a principal cross section (default 300; about 230000 give "
                 "an input of 1 GB)")
      ->check(CLI::Range(2, 50'000'000));
  app.add_option("--seed", options.seed, "seed of the covariances, line ends and numbered columns (default 1994)");
  std::string damage;
  app.add_option("--damage", damage,
                 "a damaged input: za, truncated-section, truncated-text or swapped")
      ->check([&damages](const std::string& kind) {
        // For CLI11 an empty string from a check means the value is accepted; other text is the
        // error shown to the user.
        return damages.count(kind) > 0
                   ? std::string()
                   : "'" + kind +
                         "' is no damage: za, truncated-section, truncated-text or swapped";
      });
  app.add_option("-o,--output", output, "the file to write (default: standard output)");
  app.add_flag("--force", replace, "replace the output file if it exists");
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;
  // The check on --damage let only keys of this map through, so at() finds its entry. Without the
  // option the string stays empty and Damage::None stands.
  if (!damage.empty()) options.damage = damages.at(damage);

  // The file is written beside its place and put there whole, or not at all.
  const std::string shown = output == "-" ? "standard output" : output;
  tools::OutputFile file;
  if (const auto why = file.open(output, replace, {})) {
    tools::reportFileProblem(kProgram, shown, *why);
    return tools::kTroubleExit;
  }
  // The stream gets a duplicate descriptor because fclose closes whatever the stream holds; the
  // one owned by `file` stays open for commit or discard. A failed dup passes -1 to fdopen, which
  // then returns null.
  std::FILE* out = file.isStandardOutput() ? stdout : ::fdopen(::dup(file.descriptor()), "wb");
  if (out == nullptr) {
    tools::reportFileProblem(kProgram, shown, std::strerror(errno));
    return tools::kTroubleExit;
  }
  // Cleared so that an errno left by earlier calls is not reported as the reason of a failed
  // write.
  errno = 0;
  bool written = xslibgen::sample::writeSyntheticInput(options, out);
  // The flush or close stands left of && so that it runs even after a failed write. Buffered bytes
  // may reach the file only here, so a full disk can first show at this point, and commit must
  // wait for it.
  written = (file.isStandardOutput() ? std::fflush(out) : std::fclose(out)) == 0 && written;
  // Saved before later calls can change errno. A failure that left errno at 0 is reported as lack
  // of space.
  const int error = errno != 0 ? errno : ENOSPC;
  std::optional<std::string> why;
  if (!written) {
    why = std::strerror(error);
    file.discard();
  } else {
    why = file.commit();
  }
  if (why) {
    tools::reportFileProblem(kProgram, shown, *why);
    return tools::kTroubleExit;
  }
  return 0;
}
