// xslibgen-compact [-o FILE] TAPE...: writes a compact input XSLIBGEN.INP from one or more full
// ENDF-6 tapes (a library written by xslibgen among them).
#include <string>
#include <vector>

#include "common/OutputFile.hpp"
#include "common/OutputFileSink.hpp"
#include "common/ToolCommandLine.hpp"
#include "compact/CompactWriter.hpp"

namespace {

// Leads every message of this run, notes and errors alike, so that a caller joining several tools
// in a pipe can tell which one spoke.
constexpr const char* kProgram = "xslibgen-compact";
// Also the status for a tape that could be read but whose materials will not do, as against
// kTroubleExit for files that fail to open, read or write.
constexpr int kRefusedExit = 1;

}  // namespace

int main(int argc, char** argv) {
  using namespace xslibgen;
  CLI::App app(
      "Writes a compact input XSLIBGEN.INP for xslibgen: the 42 materials of its table, in table\n"
      "order, found by ZA in full ENDF-6 tapes (lines of 75 to 80 or more columns with MAT, MF\n"
      "and MT in columns 67-75, with or without sequence numbers, LF or CR LF, any number of\n"
      "materials a tape; '-' is standard input). A library written by xslibgen gives back the\n"
      "compact input it was made from: the six comment lines the generator adds to each\n"
      "material are taken out again. A material is taken from an incident-neutron evaluation\n"
      "(NSUB 10; a tape older than ENDF-6 is taken as one), never from a processed tape (LRP 2,\n"
      "a PENDF) unless --processed is given. Where a ZA is on more than one tape, the first\n"
      "tape named (and its first material) is taken, and one note names the others and why\n"
      "they were passed over. Nothing is written unless all 42 are found sound; every one that\n"
      "is not is named.\n\n"
      "Exit status: 0 written, 1 a material missing or not sound, 2 usage error or a file that\n"
      "cannot be read or written.",
      kProgram);
  std::vector<std::string> tapes;
  std::string output = "-";
  bool replace = false;
  CompactChoices choices;
  app.add_option("TAPE", tapes, "ENDF-6 tapes, searched in this order")->required();
  app.add_flag("--verbose", choices.eachTape,
               "say for each tape the comment lines taken out of it (by default one note for "
               "all tapes)");
  app.add_flag("--processed", choices.takeProcessed,
               "take a processed tape (LRP 2, a PENDF) for its ZA, before an evaluation of it");
  app.add_option("-o,--output", output, "the file to write (default: standard output)");
  app.add_flag("--force", replace, "replace the output file if it exists");
  // A value here ends the run with that exit status; nothing has been opened yet.
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;

  const std::string shown = output == "-" ? "standard output" : output;
  tools::OutputFile file;
  // Standard input has no path, so only named tapes are handed to open() as the inputs of this
  // run.
  std::vector<std::string> inputs;
  for (const std::string& tape : tapes)
    if (tape != "-") inputs.push_back(tape);
  // The output is opened before any tape is searched, so that a refused output costs no scan of
  // large tapes.
  if (auto reason = file.open(output, replace, inputs)) {
    tools::reportFileProblem(kProgram, shown, *reason);
    return tools::kTroubleExit;
  }
  tools::OutputFileSink out(file);
  // Notes share the channel of the errors, marked by their prefix, and leave the exit status
  // alone.
  CompactWriter writer(
      tapes, [](const std::string& message) { tools::reportProblem(kProgram, "note: " + message); },
      choices);
  const CompactWriter::Outcome outcome = writer.write(out);
  switch (outcome.kind) {
    // Both kinds give up the output before naming their reasons and differ only in the status: 1
    // for materials that are missing or not sound, 2 for a file that failed.
    case CompactWriter::Outcome::Kind::Refused:
    case CompactWriter::Outcome::Kind::FileTrouble:
      file.discard();
      for (const std::string& message : outcome.messages) tools::reportProblem(kProgram, message);
      return outcome.kind == CompactWriter::Outcome::Kind::Refused ? kRefusedExit
                                                                   : tools::kTroubleExit;
    case CompactWriter::Outcome::Kind::Written: break;
  }
  // The order matters: the flush comes first so that failure() also covers the last write, and
  // commit() is reached only when no write failed. A reason from either ends in the same message
  // and status 2.
  out.flush();
  std::optional<std::string> reason = out.failure();
  if (!reason) reason = file.commit();
  if (reason) {
    tools::reportFileProblem(kProgram, shown, *reason);
    return tools::kTroubleExit;
  }
  return 0;
}
