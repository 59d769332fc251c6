// xslibgen-sample: writes a synthetic compact input XSLIBGEN.INP of the 42 library materials.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "common/OutputFile.hpp"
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
  // The file is written beside its place and put there whole, or not at all.
  xslibgen::tools::OutputFile file;
  const std::string target = output == nullptr ? "-" : output;
  if (const auto why = file.open(target, false, {})) {
    std::fprintf(stderr, "xslibgen-sample: %s: %s\n", output ? output : "standard output", why->c_str());
    return 2;
  }
  std::FILE* out = file.isStandardOutput() ? stdout : ::fdopen(::dup(file.descriptor()), "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "xslibgen-sample: %s: %s\n", target.c_str(), std::strerror(errno));
    return 2;
  }
  errno = 0;
  bool written = xslibgen::sample::writeSyntheticInput(options, out);
  written = (file.isStandardOutput() ? std::fflush(out) : std::fclose(out)) == 0 && written;
  const int error = errno != 0 ? errno : ENOSPC;
  std::optional<std::string> why;
  if (!written) {
    why = std::strerror(error);
    file.discard();
  } else {
    why = file.commit();
  }
  if (why) {
    std::fprintf(stderr, "xslibgen-sample: %s: %s\n", output ? output : "standard output", why->c_str());
    return 2;
  }
  return 0;
}
