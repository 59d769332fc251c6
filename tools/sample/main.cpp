// xslibgen-sample: writes a synthetic compact input XSLIBGEN.INP of the 42 library materials.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sample/SyntheticInput.hpp"

namespace {

int usage() {
  std::fputs(
      "usage: xslibgen-sample [--points N] [--seed S] [--damage KIND] [--output FILE]\n"
      "  --points N   energy points of a principal cross section (default 300; about\n"
      "               100000 gives an input of 1 GB)\n"
      "  --seed S     seed of the made-up numbers (default 1994)\n"
      "  --damage K   za | truncated-section | truncated-text | swapped: a damaged input\n"
      "  --output F   write to F, which must not exist yet (default: standard output)\n",
      stderr);
  return 2;
}

bool parseNumber(const char* text, long long low, long long high, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0' && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
  using xslibgen::sample::Damage;
  xslibgen::sample::SampleOptions options;
  const char* output = nullptr;
  for (int k = 1; k < argc; ++k) {
    const std::string option = argv[k];
    if (k + 1 >= argc) return usage();
    const char* value = argv[++k];
    long long number = 0;
    if (option == "--points" && parseNumber(value, 2, 50'000'000, number)) {
      options.points = static_cast<std::int32_t>(number);
    } else if (option == "--seed" && parseNumber(value, 0, 4294967295LL, number)) {
      options.seed = static_cast<std::uint32_t>(number);
    } else if (option == "--damage") {
      const std::string kind = value;
      if (kind == "za")
        options.damage = Damage::WrongSectionZa;
      else if (kind == "truncated-section")
        options.damage = Damage::TruncatedSection;
      else if (kind == "truncated-text")
        options.damage = Damage::TruncatedText;
      else if (kind == "swapped")
        options.damage = Damage::SwappedMaterials;
      else
        return usage();
    } else if (option == "--output") {
      output = value;
    } else {
      return usage();
    }
  }
  std::FILE* out = stdout;
  if (output != nullptr) {
    out = std::fopen(output, "wbx");  // never replaces an existing file
    if (out == nullptr) {
      std::fprintf(stderr, "xslibgen-sample: cannot create %s: %s\n", output, std::strerror(errno));
      return 1;
    }
  }
  const bool written = xslibgen::sample::writeSyntheticInput(options, out);
  const bool closed = output == nullptr || std::fclose(out) == 0;
  if (!written || !closed) {
    std::fputs("xslibgen-sample: writing the input failed\n", stderr);
    return 1;
  }
  return 0;
}
