// xslibgen-compact TAPE...: writes a compact input XSLIBGEN.INP to standard output from one or
// more full ENDF-6 tapes.
#include <cstdio>
#include <string>
#include <vector>

#include "compact/CompactWriter.hpp"
#include "records/RecordFile.hpp"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: xslibgen-compact TAPE... > XSLIBGEN.INP\n", stderr);
    return 2;
  }
  xslibgen::CompactWriter writer(std::vector<std::string>(argv + 1, argv + argc));
  xslibgen::RecordFile out;
  out.openStandardOutput();
  if (const auto refusal = writer.write(out)) {
    out.closeKeep();
    std::fprintf(stderr, "xslibgen-compact: %s\n", refusal->c_str());
    return 1;
  }
  out.closeKeep();
  return 0;
}
