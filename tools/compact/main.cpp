// xslibgen-compact TAPE...: writes a compact input XSLIBGEN.INP to standard output from one or
// more full ENDF-6 tapes.
#include <string>
#include <vector>

#include "common/ToolCommandLine.hpp"
#include "compact/CompactWriter.hpp"
#include "io/RecordWriter.hpp"

namespace {

constexpr const char* kProgram = "xslibgen-compact";
constexpr int kRefusedExit = 1;

}  // namespace

int main(int argc, char** argv) {
  using namespace xslibgen;
  CLI::App app(
      "Writes a compact input XSLIBGEN.INP for xslibgen to standard output: the 42 materials of\n"
      "its table, in table order, found by ZA in full ENDF-6 tapes (lines of 66 to 80 or more\n"
      "columns, with or without sequence numbers, LF or CR LF, any number of materials a tape).\n"
      "Where a ZA is on more than one tape, the first tape named (and its first material) is\n"
      "taken, and a note names the others. Nothing is written unless all 42 are found sound.\n\n"
      "Exit status: 0 written, 1 a material missing or not sound, 2 usage error or a file that\n"
      "cannot be read or written.",
      kProgram);
  std::vector<std::string> tapes;
  app.add_option("TAPE", tapes, "ENDF-6 tapes, searched in this order")->required();
  if (const auto done = tools::parseCommandLine(app, argc, argv)) return *done;

  RecordWriter out;
  if (const IoStatus status = out.openStandardOutput(); !status.ok()) {
    tools::reportFileProblem(kProgram, "standard output", status.reason());
    return tools::kTroubleExit;
  }
  CompactWriter writer(tapes, [](const std::string& message) {
    tools::reportProblem(kProgram, "note: " + message);
  });
  const CompactWriter::Outcome outcome = writer.write(out);
  const IoStatus closed = out.close();
  switch (outcome.kind) {
    case CompactWriter::Outcome::Kind::Refused:
      tools::reportProblem(kProgram, outcome.message);
      return kRefusedExit;
    case CompactWriter::Outcome::Kind::FileTrouble:
      tools::reportProblem(kProgram, outcome.message);
      return tools::kTroubleExit;
    case CompactWriter::Outcome::Kind::Written: break;
  }
  if (!closed.ok()) {
    tools::reportFileProblem(kProgram, "standard output", closed.reason());
    return tools::kTroubleExit;
  }
  return 0;
}
