// Installing into a prefix of the test's: the programs run from there and each manual page
// renders.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramRun.hpp"
#include "support/TempDir.hpp"

namespace xslibgen::test {
namespace {

TEST(Install, PutsTheProgramsAndTheirManualPagesUnderThePrefix) {
  TempDir prefix;
  ProgramRun install;
  install.program = XSLIBGEN_CMAKE;
  install.arguments = {"--install", XSLIBGEN_BUILD_DIR, "--prefix", prefix.path().string()};
  const ProgramResult installed = run(install);
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;

  for (const std::string program : {"xslibgen", "xslibgen-check", "xslibgen-section",
                                    "xslibgen-compact", "xslibgen-extract", "xslibgen-plot"}) {
    const std::filesystem::path binary = prefix / "bin" / program;
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
    if (program != "xslibgen") {
      ProgramRun version;
      version.program = binary.string();
      version.arguments = {"--version"};
      const ProgramResult result = run(version);
      EXPECT_EQ(result.exitCode, 0) << program;
      EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
                program + " (xslibgen) " + XSLIBGEN_VERSION);
    }
    const std::filesystem::path page = prefix / "share" / "man" / "man1" / (program + ".1");
    ASSERT_TRUE(std::filesystem::exists(page)) << page;
    if (std::filesystem::exists("/usr/bin/groff")) {
      // Rendered without a warning of any kind.
      ProgramRun groff;
      groff.program = "/usr/bin/groff";
      groff.arguments = {"-ww", "-z", "-man", page.string()};
      const ProgramResult checked = run(groff);
      EXPECT_EQ(checked.exitCode, 0) << program;
      EXPECT_EQ(checked.err, "") << program;
    }
    if (!std::filesystem::exists("/usr/bin/man")) continue;
    ProgramRun man;
    man.program = "/usr/bin/man";
    man.arguments = {"-l", page.string()};
    man.environment = {{"MANPAGER", "cat"}, {"PAGER", "cat"}, {"MANWIDTH", "80"}};
    const ProgramResult rendered = run(man);
    EXPECT_EQ(rendered.exitCode, 0) << program << rendered.err;
    EXPECT_EQ(rendered.err, "") << program;
    EXPECT_NE(rendered.out.find("EXIT STATUS"), std::string::npos) << program;
    EXPECT_NE(rendered.out.find(XSLIBGEN_VERSION), std::string::npos) << program;
  }
  ProgramRun generator;
  generator.program = (prefix / "bin" / "xslibgen").string();
  generator.workingDirectory = prefix.path().string();
  EXPECT_EQ(run(generator).exitCode, 2) << "the installed generator runs: no arguments";
}

}  // namespace
}  // namespace xslibgen::test
