// Faults of real media: a full file system while the library or the directory file is being
// written, a read-only one, and names that are already taken. The full and read-only media are
// size-limited tmpfs mounts in a private mount namespace, which needs root; without it those
// tests are skipped, saying why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>

#include "e2e/RunFixture.hpp"
#include "io/LineSink.hpp"

namespace xslibgen::test {
namespace {

const std::string kSample = std::string(XSLIBGEN_SOURCE_DIR) + "/examples/XSLIBGEN.INP";

std::string report(const std::string& failure, const std::string& file,
                   const std::string& message) {
  return "\r\nrun-time error " + failure + "(" + file + ")\r\n- " + message + "\r\n";
}

class MediumFaults : public GeneratorRun {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(kSample, input());
    // The outputs of a complete run, for comparison.
    const ProgramResult complete = runGenerator();
    ASSERT_EQ(complete.exitCode, 0);
    fullLibrary_ = readFile(library());
    fullDirectory_ = readFile(directoryFile());
    std::filesystem::remove(library());
    std::filesystem::remove(directoryFile());
  }

  // Runs the generator with drive B: on a fresh tmpfs mounted with `options`, and copies what
  // it left there into the output drive folder before the mount goes away.
  // Empty when no such mount can be made here; skipReason_ then says why.
  std::optional<ProgramResult> runOnTmpfs(const std::string& options) {
    if (::geteuid() != 0) {
      skipReason_ = "mounting a test file system needs root (a private mount namespace)";
      return std::nullopt;
    }
    const std::filesystem::path mount = dir_ / "mnt";
    std::filesystem::create_directory(mount);
    ProgramRun run;
    run.program = "/usr/bin/unshare";
    run.arguments = {"--mount",
                     "--propagation",
                     "private",
                     "/bin/sh",
                     "-c",
                     "mount -t tmpfs -o \"$OPTIONS\" xslibgen-test \"$MNT\" || exit 99\n"
                     "XSLIBGEN_DRIVE_B=\"$MNT\" \"$GENERATOR\" A: B:\n"
                     "code=$?\n"
                     "for f in \"$MNT\"/*; do [ -e \"$f\" ] && cp \"$f\" \"$SAVE\"/; done\n"
                     "exit $code\n"};
    run.environment = {{"OPTIONS", options},
                       {"MNT", mount.string()},
                       {"SAVE", outputDrive().string()},
                       {"GENERATOR", XSLIBGEN_BINARY},
                       {"XSLIBGEN_DRIVE_A", inputDrive().string()}};
    const ProgramResult result = test::run(run);
    if (result.exitCode == 99 || result.exitCode == 127 || result.exitCode == -1 ||
        result.err.find("unshare:") != std::string::npos) {
      skipReason_ = "no private mount namespace here: " + result.err;
      return std::nullopt;
    }
    return result;
  }

  void expectPrefixes() {
    const std::string lib = readFile(library());
    const std::string dir = readFile(directoryFile());
    EXPECT_EQ(fullLibrary_.compare(0, lib.size(), lib), 0)
        << "the library is a prefix of a complete one";
    EXPECT_EQ(fullDirectory_.compare(0, dir.size(), dir), 0)
        << "the directory is a prefix of a complete one";
    EXPECT_LT(lib.size() + dir.size(), fullLibrary_.size() + fullDirectory_.size());
  }

  std::string fullLibrary_, fullDirectory_;
  std::string skipReason_;
};

#define RUN_ON_TMPFS(result, options)             \
  const auto run_##result = runOnTmpfs(options);  \
  if (!run_##result) GTEST_SKIP() << skipReason_; \
  const ProgramResult& result = *run_##result

TEST_F(MediumFaults, AFullMediumWhileTheLibraryIsWrittenIsReportedUnderWrite) {
  RUN_ON_TMPFS(result, "size=512k");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, report("F6422: WRITE", "B:XSLIBGEN.DAT", "no space left on device"));
  EXPECT_EQ(entries(outputDrive()), (std::vector<std::string>{"XSLIBGEN.DAT", "XSLIBGEN.DIR"}));
  EXPECT_EQ(readFile(library()).size(), 512u * 1024) << "what the medium took stays";
  expectPrefixes();
}

TEST_F(MediumFaults, AFullMediumAtTheLibrarysLastBlockIsReportedUnderClose) {
  // Room for every whole block of the library, which go out during the run, and none for the
  // last, short one, which goes out when the library is closed.
  const std::size_t wholeBlocks = fullLibrary_.size() / LineSink::kBlockSize;
  ASSERT_GT(wholeBlocks, 0u);
  ASSERT_GT(fullLibrary_.size() % LineSink::kBlockSize, 0u);
  RUN_ON_TMPFS(result, "size=" + std::to_string(wholeBlocks * LineSink::kBlockSize));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, report("F6422: CLOSE", "B:XSLIBGEN.DAT", "no space left on device"));
  EXPECT_NE(result.out.find("Processing:  MAT=9437 MF=33 MT=102"), std::string::npos);
  EXPECT_EQ(result.out.find("Stop - Program terminated."), std::string::npos);
  expectPrefixes();
}

TEST_F(MediumFaults, AFullMediumWhileTheDirectoryFileIsWrittenIsReportedForIt) {
  const std::size_t pages = (fullLibrary_.size() + 4095) / 4096;
  RUN_ON_TMPFS(result, "size=" + std::to_string((pages + 1) * 4096));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, report("F6422: CLOSE", "B:XSLIBGEN.DIR", "no space left on device"));
  EXPECT_TRUE(readFile(library()) == fullLibrary_) << "the library was complete";
  expectPrefixes();
}

TEST_F(MediumFaults, AReadOnlyMediumRefusesTheOpenAndNothingIsCreated) {
  RUN_ON_TMPFS(result, "ro");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, report("F6414: OPEN", "B:XSLIBGEN.DAT", "access not allowed"));
  EXPECT_TRUE(entries(outputDrive()).empty());
}

TEST_F(GeneratorRun, AnInputThatIsADirectoryFailsAtTheRead) {
  std::filesystem::create_directory(input());
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            report("F6500: READ", "A:XSLIBGEN.INP", "file not open for reading or file locked"));
}

struct TakenName {
  std::string name;
  std::string file;  // XSLIBGEN.DAT or XSLIBGEN.DIR
  std::string kind;  // file, directory, dangling-link
};

class TakenOutputName : public GeneratorRun, public testing::WithParamInterface<TakenName> {};

TEST_P(TakenOutputName, FailsItsOpenAndIsLeftUntouched) {
  std::filesystem::copy_file(kSample, input());
  const std::filesystem::path taken = outputDrive() / GetParam().file;
  const std::filesystem::path target = dir_ / "link-target";
  if (GetParam().kind == "file") writeFile(taken, "precious\n");
  if (GetParam().kind == "directory") std::filesystem::create_directory(taken);
  if (GetParam().kind == "dangling-link") std::filesystem::create_symlink(target, taken);
  const ProgramResult result = runGenerator();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, report("F6415: OPEN", "B:" + GetParam().file, "file already exists"));
  if (GetParam().kind == "file") {
    EXPECT_EQ(readFile(taken), "precious\n");
  }
  if (GetParam().kind == "directory") {
    EXPECT_TRUE(std::filesystem::is_directory(taken));
  }
  if (GetParam().kind == "dangling-link") {
    EXPECT_TRUE(std::filesystem::is_symlink(taken));
    EXPECT_FALSE(std::filesystem::exists(target)) << "nothing was written through the link";
  }
  // The library is created before the directory file: it stays behind, empty.
  if (GetParam().file == "XSLIBGEN.DIR") {
    EXPECT_EQ(readFile(library()), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TakenOutputName,
    testing::Values(TakenName{"LibraryFile", "XSLIBGEN.DAT", "file"},
                    TakenName{"LibraryDirectory", "XSLIBGEN.DAT", "directory"},
                    TakenName{"LibraryDanglingLink", "XSLIBGEN.DAT", "dangling-link"},
                    TakenName{"DirectoryFileFile", "XSLIBGEN.DIR", "file"},
                    TakenName{"DirectoryFileDirectory", "XSLIBGEN.DIR", "directory"},
                    TakenName{"DirectoryFileDanglingLink", "XSLIBGEN.DIR", "dangling-link"}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace xslibgen::test
