// The companion tools take plain paths and report a file they cannot use as Unix tools do:
// "program: file: reason" on standard error, exit status 2.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

class ToolFiles : public testing::Test {
 protected:
  void SetUp() override { generateSampleLibrary(dir_.path()); }
  TempDir dir_;
};

// Each tool with one of its files replaced by `file`; the others are sound.
struct ToolCall {
  std::string tool;
  std::vector<std::string> arguments;
};
std::vector<ToolCall> callsNaming(const std::string& file) {
  return {{"xslibgen-check", {file, "XSLIBGEN.DIR"}},
          {"xslibgen-check", {"XSLIBGEN.DAT", file}},
          {"xslibgen-section", {file, "XSLIBGEN.DIR", "325", "3", "1"}},
          {"xslibgen-section", {"XSLIBGEN.DAT", file, "325", "3", "1"}},
          {"xslibgen-compact", {"XSLIBGEN.DAT", file}},
          {"xslibgen-extract", {file, "XSLIBGEN.DIR"}},
          {"xslibgen-extract", {"XSLIBGEN.DAT", file}}};
}

TEST_F(ToolFiles, NameAFileTheyCannotReadWithTheSystemsReason) {
  std::filesystem::create_directory(dir_ / "a-folder");
  struct Case {
    std::string file, reason;
  };
  for (const Case& k :
       {Case{"nope.dat", "No such file or directory"}, Case{"a-folder", "Is a directory"},
        Case{"XSLIBGEN.INP/below", "Not a directory"}}) {
    for (const ToolCall& call : callsNaming(k.file)) {
      const ProgramResult result = runTool(call.tool, call.arguments, dir_);
      EXPECT_EQ(result.exitCode, 2) << call.tool << " " << k.file;
      EXPECT_EQ(result.err, call.tool + ": " + k.file + ": " + k.reason + "\n") << call.tool;
      EXPECT_EQ(result.out, "") << call.tool;
    }
  }
}

TEST_F(ToolFiles, NameAFileTheyMayNotRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to run the tools as another user";
  // The tools run as user 65534, who may read the folder but not the file.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms(0755));
  for (const char* name : {"XSLIBGEN.DAT", "XSLIBGEN.DIR"})
    std::filesystem::permissions(dir_ / name, std::filesystem::perms(0644));
  writeFile(dir_ / "locked", "secret\n");
  std::filesystem::permissions(dir_ / "locked", std::filesystem::perms::none);
  {
    // A build tree under a folder that other users may not enter (a clone in /root, or in a
    // fresh mktemp -d) keeps the tools from that user.
    ProgramRun reach;
    reach.program = toolPath("xslibgen-check");
    reach.arguments = {"--version"};
    reach.workingDirectory = dir_.path().string();
    reach.asNobody = true;
    if (test::run(reach).exitCode != 0)
      GTEST_SKIP() << "user 65534 cannot run the tools in " << toolPath("xslibgen-check")
                   << " (a folder above the build tree is closed to other users)";
  }
  for (const ToolCall& call : callsNaming("locked")) {
    ProgramRun run;
    run.program = toolPath(call.tool);
    run.arguments = call.arguments;
    run.workingDirectory = dir_.path().string();
    run.asNobody = true;
    const ProgramResult result = test::run(run);
    EXPECT_EQ(result.exitCode, 2) << call.tool;
    EXPECT_EQ(result.err, call.tool + ": locked: Permission denied\n") << call.tool;
  }
}

TEST_F(ToolFiles, TakeANameWithAColonAsThePathItIs) {
  // A decoy of the same base name in the current directory and on drive C: of the generator.
  std::filesystem::create_directory(dir_ / "drive-c");
  for (const char* name : {"lib.dat", "lib.dir", "drive-c/lib.dat", "drive-c/lib.dir"})
    writeFile(dir_ / name, "decoy\r\n");
  std::filesystem::copy_file(dir_ / "XSLIBGEN.DAT", dir_ / "c:lib.dat");
  std::filesystem::copy_file(dir_ / "XSLIBGEN.DIR", dir_ / "c:lib.dir");
  const std::vector<std::pair<std::string, std::string>> drive = {
      {"XSLIBGEN_DRIVE_C", (dir_ / "drive-c").string()}};

  const ProgramResult check = runTool("xslibgen-check", {"c:lib.dat", "c:lib.dir"}, dir_, drive);
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  EXPECT_EQ(check.out, "sound: 42 materials, 685 sections, 24865 lines\n");

  const ProgramResult section =
      runTool("xslibgen-section", {"c:lib.dat", "c:lib.dir", "325", "3", "1"}, dir_, drive);
  EXPECT_EQ(section.exitCode, 0) << section.err;
  EXPECT_EQ(section.out.substr(66, 9), " 325 3  1");

  const ProgramResult fromColon = runTool("xslibgen-compact", {"c:lib.dat"}, dir_, drive);
  const ProgramResult fromPlain = runTool("xslibgen-compact", {"XSLIBGEN.DAT"}, dir_);
  EXPECT_EQ(fromColon.exitCode, 0) << fromColon.err;
  EXPECT_TRUE(fromColon.out == fromPlain.out);
}

}  // namespace
}  // namespace xslibgen::test
