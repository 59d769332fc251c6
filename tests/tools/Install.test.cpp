// Installing into a prefix of the test's: the programs run from there and each manual page
// renders.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/TempDir.hpp"

namespace xslibgen::test {
namespace {

// Puts the built programs where a user would have them, once by CMake's install step and once by
// unpacking a Debian package made from the same build tree, and runs them from there. Each test
// works in a temporary folder of its own and shares only that build tree with the other.
// Installing, packing and unpacking are asserted, since what follows needs their files, while a
// failed run of one program lets the others be tried. Manual pages are rendered and the package
// linted only where the system has the tools for it.
TEST(Install, PutsTheProgramsAndTheirManualPagesUnderThePrefix) {
  TempDir prefix;
  ProgramRun install;
  install.program = XSLIBGEN_CMAKE;
  install.arguments = {"--install", XSLIBGEN_BUILD_DIR, "--prefix", prefix.path().string()};
  const ProgramResult installed = run(install);
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;

  for (const std::string program : {"xslibgen", "xslibgen-check", "xslibgen-section",
                                    "xslibgen-compact", "xslibgen-extract", "xslibgen-plot",
                                    "xslibgen-pendf", "xslibgen-ace"}) {
    const std::filesystem::path binary = prefix / "bin" / program;
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary;
    if (program != "xslibgen") {
      ProgramRun version;
      version.program = binary.string();
      version.arguments = {"--version"};
      const ProgramResult result = run(version);
      EXPECT_EQ(result.exitCode, 0) << program;
      // Only the first line is compared, such as "xslibgen-ace (xslibgen) " and the version;
      // without a line end, find gives npos and the whole output is taken.
      EXPECT_EQ(result.out.substr(0, result.out.find('\n')),
                program + " (xslibgen) " + XSLIBGEN_VERSION);
    }
    // The uncompressed page of the build tree, for groff; man below reads the installed .gz.
    const std::filesystem::path page =
        std::filesystem::path(XSLIBGEN_BUILD_DIR) / "man" / (program + ".1");
    ASSERT_TRUE(std::filesystem::exists(prefix / "share" / "man" / "man1" / (program + ".1.gz")))
        << program << ": its manual page, compressed";
    if (std::filesystem::exists("/usr/bin/groff")) {
      // Rendered without a warning of any kind.
      ProgramRun groff;
      groff.program = "/usr/bin/groff";
      // -ww turns on every warning and -z drops the formatted page. A warning leaves the exit code
      // at 0, so the empty error output is what shows there was none.
      groff.arguments = {"-ww", "-z", "-man", page.string()};
      const ProgramResult checked = run(groff);
      EXPECT_EQ(checked.exitCode, 0) << program;
      EXPECT_EQ(checked.err, "") << program;
    }
    // Goes on to the next program, so a check added below this line is skipped too where man is
    // absent.
    if (!std::filesystem::exists("/usr/bin/man")) continue;
    ProgramRun man;
    man.program = "/usr/bin/man";
    // -l has man read this very file instead of searching the system's pages by name.
    man.arguments = {"-l", (prefix / "share" / "man" / "man1" / (program + ".1.gz")).string()};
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

// The Debian package: lintian finds no error in it, and unpacked into a folder of its own every
// program runs from there, the generator on the sample input the package brings.
TEST(Install, TheDebianPackageUnpacksAndRuns) {
  const std::filesystem::path cpack = std::filesystem::path(XSLIBGEN_CMAKE).parent_path() / "cpack";
  // cpack is looked for beside the cmake of the build; without it or dpkg-deb the test is skipped,
  // not failed.
  if (!std::filesystem::exists("/usr/bin/dpkg-deb") || !std::filesystem::exists(cpack))
    GTEST_SKIP() << "needs dpkg-deb and cpack";
  TempDir work;
  ProgramRun pack;
  pack.program = cpack.string();
  pack.arguments = {
      "-G",       "DEB",
      "--config", (std::filesystem::path(XSLIBGEN_BUILD_DIR) / "CPackConfig.cmake").string(),
      "-B",       work.path().string()};
  pack.workingDirectory = work.path().string();
  const ProgramResult packed = run(pack);
  ASSERT_EQ(packed.exitCode, 0) << packed.out << packed.err;
  const std::string deb =
      (work / ("xslibgen_" + std::string(XSLIBGEN_VERSION) + "_amd64.deb")).string();
  ASSERT_TRUE(std::filesystem::exists(deb)) << packed.out;
  if (std::filesystem::exists("/usr/bin/lintian")) {
    ProgramRun lint;
    lint.program = "/usr/bin/lintian";
    lint.arguments = {deb};
    const ProgramResult linted = run(lint);
    // lintian starts an error with "E: "; its warnings, and its exit code, are not judged.
    EXPECT_EQ(linted.out.find("E: "), std::string::npos) << linted.out;
  }
  ProgramRun unpack;
  unpack.program = "/usr/bin/dpkg-deb";
  // -x only extracts the files: nothing is installed on the system and no package script runs.
  unpack.arguments = {"-x", deb, (work / "root").string()};
  ASSERT_EQ(run(unpack).exitCode, 0);
  const std::filesystem::path root = work / "root" / "usr";
  for (const std::string program : {"xslibgen-check", "xslibgen-section", "xslibgen-compact",
                                    "xslibgen-extract", "xslibgen-plot", "xslibgen-pendf",
                                    "xslibgen-ace", "xslibgen-sample"}) {
    ProgramRun version;
    version.program = (root / "bin" / program).string();
    version.arguments = {"--version"};
    EXPECT_EQ(run(version).exitCode, 0) << program;
  }
  EXPECT_TRUE(std::filesystem::exists(root / "share" / "doc" / "xslibgen" / "copyright"));
  // The Python module, where the package has it, in Debian's folder for /usr, and the package
  // bound to the CPython version it was built for (xslibgen.cpython-311-... : 3.11).
  const std::filesystem::path packages = root / "lib" / "python3" / "dist-packages";
  if (std::filesystem::exists(packages)) {
    std::string version;
    for (const auto& entry : std::filesystem::directory_iterator(packages)) {
      const std::string name = entry.path().filename().string();
      // The prefix has 18 characters with its hyphen at index 16, so the search from 17 finds the
      // hyphen after the version: in xslibgen.cpython-311-... it is at 20, and 2 characters from
      // 18 give "11".
      if (name.rfind("xslibgen.cpython-3", 0) == 0)
        version = name.substr(std::string("xslibgen.cpython-3").size(),
                              name.find('-', 17) - std::string("xslibgen.cpython-3").size());
    }
    // Has to come before std::stoi, which throws on an empty string.
    ASSERT_FALSE(version.empty()) << "no module in " << packages;
    ProgramRun field;
    field.program = "/usr/bin/dpkg-deb";
    field.arguments = {"-f", deb, "Depends"};
    const std::string depends = run(field).out;
    const int minor = std::stoi(version);
    // For "11" this looks for python3 (>= 3.11~), python3 (<< 3.12); the tilde sorts before 3.11
    // itself, so its pre-releases are let in.
    EXPECT_NE(depends.find("python3 (>= 3." + version + "~), python3 (<< 3." +
                           std::to_string(minor + 1) + ")"),
              std::string::npos)
        << depends;
  }
  const std::filesystem::path sample = root / "share" / "xslibgen" / "examples" / "XSLIBGEN.INP";
  ASSERT_TRUE(std::filesystem::exists(sample));
  std::filesystem::create_directory(work / "out");
  ProgramRun generator;
  generator.program = (root / "bin" / "xslibgen").string();
  generator.arguments = {"A:", "B:"};
  // The drive names of the arguments stand for these folders: the sample input on A:, the new
  // library on B:.
  generator.environment = {{"XSLIBGEN_DRIVE_A", sample.parent_path().string()},
                           {"XSLIBGEN_DRIVE_B", (work / "out").string()}};
  EXPECT_EQ(run(generator).exitCode, 0);
  TempDir reference;
  generateSampleLibrary(reference.path());
  // Compared inside EXPECT_TRUE, so a difference does not print two whole libraries as EXPECT_EQ
  // would.
  EXPECT_TRUE(readFile(work / "out" / "XSLIBGEN.DAT") == readFile(reference / "XSLIBGEN.DAT"));
}

}  // namespace
}  // namespace xslibgen::test
