// The companions under hostile input and hostile output places: output files that are never
// half-written and never replace what they should not, standard output that cannot be
// written, text bytes that would break a picture's XML, pipes and FIFOs as inputs, and junk
// tapes under a memory limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/LibraryReading.hpp"
#include "support/ProgramRun.hpp"
#include "support/SampleLibrary.hpp"
#include "support/SmallLibrary.hpp"
#include "support/TempDir.hpp"
#include "support/ToolRun.hpp"

namespace xslibgen::test {
namespace {

namespace fs = std::filesystem;

// Runs a shell command line in `dir`; $T names the folder of the tools.
ProgramResult shell(const TempDir& dir, const std::string& command) {
  ProgramRun run;
  run.program = "/bin/sh";
  run.arguments = {"-c", "T=\"$0\"; " + command,
                   fs::path(toolPath("xslibgen-check")).parent_path().string()};
  run.workingDirectory = dir.path().string();
  return test::run(run);
}

bool wellFormedXml(const fs::path& file) {
  ProgramRun run;
  run.program = "/usr/bin/env";
  run.arguments = {"python3", "-c", "import sys, xml.etree.ElementTree as t; t.parse(sys.argv[1])",
                   file.string()};
  return test::run(run).exitCode == 0;
}

// Files in the folder besides the ones a case made: a temporary file left behind shows here.
std::vector<std::string> strays(const TempDir& dir, const std::vector<std::string>& expected) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (std::find(expected.begin(), expected.end(), name) == expected.end()) found.push_back(name);
  }
  return found;
}

class HostileInput : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = new TempDir;
    generateSampleLibrary(sample_->path());
  }
  static void TearDownTestSuite() { delete sample_; }
  // A folder with the sample library in it.
  static void withLibrary(const TempDir& dir) {
    for (const char* name : {"XSLIBGEN.DAT", "XSLIBGEN.DIR"})
      fs::copy_file(*sample_ / name, dir / name);
  }
  static TempDir* sample_;
};
TempDir* HostileInput::sample_ = nullptr;

const std::vector<std::string> kPlot = {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "2600", "1"};

std::vector<std::string> plotTo(std::vector<std::string> output) {
  std::vector<std::string> arguments = kPlot;
  arguments.insert(arguments.end(), output.begin(), output.end());
  return arguments;
}

struct OutputCase {
  std::string name;
  std::function<void(const TempDir&)> before;
  std::string tool;
  std::vector<std::string> arguments;
  int exitCode;
  std::string err;
  std::function<void(const TempDir&)> after;
};

TEST_F(HostileInput, OutputFilesAreWholeAndReplaceOnlyWhatTheyMay) {
  const std::vector<std::string> made = {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "out.svg", "other"};
  const std::vector<OutputCase> cases = {
      {"a new file", [](const TempDir&) {}, "xslibgen-plot", plotTo({"-o", "out.svg"}), 0, "",
       [](const TempDir& d) {
         EXPECT_TRUE(wellFormedXml(d / "out.svg"));
         EXPECT_EQ(fs::status(d / "out.svg").permissions() & fs::perms::all,
                   fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                       fs::perms::others_read);
       }},
      {"an existing file, not asked to replace it",
       [](const TempDir& d) { writeFile(d / "out.svg", "keep"); }, "xslibgen-plot",
       plotTo({"-o", "out.svg"}), 2, "xslibgen-plot: out.svg: File exists; --force replaces it\n",
       [](const TempDir& d) { EXPECT_EQ(readFile(d / "out.svg"), "keep"); }},
      {"--force keeps the permission bits",
       [](const TempDir& d) {
         writeFile(d / "out.svg", "old");
         fs::permissions(d / "out.svg", fs::perms::owner_read | fs::perms::owner_write);
       },
       "xslibgen-plot", plotTo({"-o", "out.svg", "--force"}), 0, "",
       [](const TempDir& d) {
         EXPECT_TRUE(wellFormedXml(d / "out.svg"));
         EXPECT_EQ(fs::status(d / "out.svg").permissions() & fs::perms::all,
                   fs::perms::owner_read | fs::perms::owner_write);
       }},
      {"--force on a symbolic link",
       [](const TempDir& d) {
         writeFile(d / "other", "keep");
         fs::create_symlink("other", d / "out.svg");
       },
       "xslibgen-plot", plotTo({"-o", "out.svg", "--force"}), 2,
       "xslibgen-plot: out.svg: is a symbolic link, which is not written through\n",
       [](const TempDir& d) {
         EXPECT_TRUE(fs::is_symlink(d / "out.svg"));
         EXPECT_EQ(readFile(d / "other"), "keep");
       }},
      {"--force on a device", [](const TempDir&) {}, "xslibgen-plot",
       plotTo({"-o", "/dev/null", "--force"}), 2,
       "xslibgen-plot: /dev/null: is not a regular file, and is not replaced\n",
       [](const TempDir&) { EXPECT_TRUE(fs::is_character_file("/dev/null")); }},
      {"--force on a FIFO",
       [](const TempDir& d) { ASSERT_EQ(::mkfifo((d / "out.svg").c_str(), 0644), 0); },
       "xslibgen-plot", plotTo({"-o", "out.svg", "--force"}), 2,
       "xslibgen-plot: out.svg: is not a regular file, and is not replaced\n",
       [](const TempDir& d) { EXPECT_TRUE(fs::is_fifo(d / "out.svg")); }},
      {"--force on a folder", [](const TempDir& d) { fs::create_directory(d / "out.svg"); },
       "xslibgen-plot", plotTo({"-o", "out.svg", "--force"}), 2,
       "xslibgen-plot: out.svg: Is a directory\n",
       [](const TempDir& d) { EXPECT_TRUE(fs::is_directory(d / "out.svg")); }},
      {"--force on the input library", [](const TempDir&) {}, "xslibgen-plot",
       plotTo({"-o", "XSLIBGEN.DAT", "--force"}), 2,
       "xslibgen-plot: XSLIBGEN.DAT: is one of the inputs, and is not replaced\n",
       [](const TempDir& d) {
         EXPECT_EQ(readFile(d / "XSLIBGEN.DAT"), readFile(*sample_ / "XSLIBGEN.DAT"));
       }},
      {"--force on a hard link of the input",
       [](const TempDir& d) { fs::create_hard_link(d / "XSLIBGEN.DIR", d / "other"); },
       "xslibgen-plot", plotTo({"-o", "other", "--force"}), 2,
       "xslibgen-plot: other: is one of the inputs, and is not replaced\n", [](const TempDir&) {}},
      {"stale temporary files of earlier runs",
       [](const TempDir& d) {
         writeFile(d / "out.svg.partial", "stale");
         writeFile(d / ".out.svg.AAAAAA", "stale");
       },
       "xslibgen-plot", plotTo({"-o", "out.svg"}), 0, "",
       [](const TempDir& d) {
         EXPECT_TRUE(wellFormedXml(d / "out.svg"));
         fs::remove(d / "out.svg.partial");
         fs::remove(d / ".out.svg.AAAAAA");
       }},
      {"sample: an existing file",
       [](const TempDir& d) { writeFile(d / "out.svg", "keep"); },
       "xslibgen-sample",
       {"--points", "2", "--output", "out.svg"},
       2,
       "xslibgen-sample: out.svg: File exists; --force replaces it\n",
       [](const TempDir& d) { EXPECT_EQ(readFile(d / "out.svg"), "keep"); }},
      {"extract: --force on the input library",
       [](const TempDir&) {},
       "xslibgen-extract",
       {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "-o", "XSLIBGEN.DAT", "--force"},
       2,
       "xslibgen-extract: XSLIBGEN.DAT: is one of the inputs, and is not replaced\n",
       [](const TempDir& d) {
         EXPECT_EQ(readFile(d / "XSLIBGEN.DAT"), readFile(*sample_ / "XSLIBGEN.DAT"));
       }},
      {"compact: --force keeps the permission bits",
       [](const TempDir& d) {
         writeFile(d / "out.svg", "old");
         fs::permissions(d / "out.svg", fs::perms::owner_read | fs::perms::owner_write);
       },
       "xslibgen-compact",
       {"-o", "out.svg", "--force", "XSLIBGEN.DAT"},
       0,
       "xslibgen-compact: note: XSLIBGEN.DAT: the six comment lines xslibgen adds are taken out "
       "of 42 material(s), NWD and NC(451) lowered by 6\n",
       [](const TempDir& d) {
         EXPECT_GT(fs::file_size(d / "out.svg"), 1000000u);
         EXPECT_EQ(fs::status(d / "out.svg").permissions() & fs::perms::all,
                   fs::perms::owner_read | fs::perms::owner_write);
       }},
      {"compact: an existing file",
       [](const TempDir& d) { writeFile(d / "out.svg", "keep"); },
       "xslibgen-compact",
       {"-o", "out.svg", "XSLIBGEN.DAT"},
       2,
       "xslibgen-compact: out.svg: File exists; --force replaces it\n",
       [](const TempDir& d) { EXPECT_EQ(readFile(d / "out.svg"), "keep"); }},
      {"sample: a new file",
       [](const TempDir&) {},
       "xslibgen-sample",
       {"--points", "2", "--output", "out.svg"},
       0,
       "",
       [](const TempDir& d) { EXPECT_GT(fs::file_size(d / "out.svg"), 100000u); }},
  };
  for (const OutputCase& k : cases) {
    SCOPED_TRACE(k.name);
    TempDir dir;
    withLibrary(dir);
    k.before(dir);
    const ProgramResult result = runTool(k.tool, k.arguments, dir);
    EXPECT_EQ(result.exitCode, k.exitCode);
    EXPECT_EQ(result.err, k.err);
    k.after(dir);
    EXPECT_EQ(strays(dir, made), std::vector<std::string>{});
  }
}

TEST_F(HostileInput, ConcurrentRunsOnOneOutputAllSucceedAndLeaveOneWholeFile) {
  TempDir dir;
  withLibrary(dir);
  std::vector<std::future<ProgramResult>> runs;
  for (int k = 0; k < 8; ++k)
    runs.push_back(std::async(std::launch::async, [&dir] {
      return runTool("xslibgen-plot", plotTo({"-o", "out.svg", "--force"}), dir);
    }));
  for (auto& run : runs) {
    const ProgramResult result = run.get();
    EXPECT_EQ(result.exitCode, 0) << result.err;
  }
  EXPECT_TRUE(wellFormedXml(dir / "out.svg"));
  EXPECT_EQ(strays(dir, {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "out.svg"}), std::vector<std::string>{});
}

TEST_F(HostileInput, AnInterruptedRunLeavesNoFile) {
  TempDir dir;
  // A large sample takes long enough to be stopped while it writes.
  const ProgramResult result = shell(dir,
                                     "\"$T/xslibgen-sample\" --points 2000000 --output big.inp & "
                                     "p=$!; sleep 0.3; kill -TERM $p; wait $p; echo $?");
  EXPECT_EQ(result.out, "143\n");
  EXPECT_EQ(strays(dir, {}), std::vector<std::string>{});
}

TEST_F(HostileInput, StandardOutputThatCannotBeWrittenIsExit2WithTheReason) {
  TempDir dir;
  withLibrary(dir);
  writeFile(dir / "tape", readFile(dir / "XSLIBGEN.DAT"));
  for (const std::string command :
       {"xslibgen-check XSLIBGEN.DAT XSLIBGEN.DIR",
        "xslibgen-section XSLIBGEN.DAT XSLIBGEN.DIR 2600 3 1", "xslibgen-compact tape",
        "xslibgen-plot XSLIBGEN.DAT XSLIBGEN.DIR 2600 1", "xslibgen-sample --points 2",
        "xslibgen-extract XSLIBGEN.DAT XSLIBGEN.DIR"}) {
    SCOPED_TRACE(command);
    const std::string program = command.substr(0, command.find(' '));
    const ProgramResult full = shell(dir, "\"$T/\"" + command + " > /dev/full; echo $?");
    EXPECT_EQ(full.out, "2\n");
    EXPECT_EQ(full.err.substr(full.err.rfind(program + ": ")),
              program + ": standard output: No space left on device\n");
    const ProgramResult closed = shell(dir, "\"$T/\"" + command + " >&-; echo $? >&2");
    EXPECT_EQ(closed.err.substr(closed.err.size() - 2), "2\n") << closed.err;
  }
}

TEST_F(HostileInput, TextBytesOfAnyKindMakeWellFormedPictures) {
  TempDir dir;
  withLibrary(dir);
  // ZSYMAM of MAT 2600 with a byte that is not UTF-8 and a control byte, as the check lets
  // pass: section 451's fifth line, columns 1-11.
  std::vector<std::string> lines = crlfLines(readFile(dir / "XSLIBGEN.DAT"));
  std::size_t head = 0;
  while (lines[head].substr(66, 9) != "2600 1451") ++head;
  lines[head + 4].replace(0, 3, "\xff\x01<");
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  writeFile(dir / "XSLIBGEN.DAT", bytes);
  const ProgramResult result =
      runTool("xslibgen-plot",
              plotTo({"--title", "T\x07itle \xc3\x28 & <b> \xe2\x82\xac", "-o", "p.svg"}), dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(wellFormedXml(dir / "p.svg"));
  const std::string svg = readFile(dir / "p.svg");
  // Latin-1 for the byte that is not UTF-8, U+FFFD for control bytes, the euro sign as it is.
  EXPECT_NE(svg.find("T\xef\xbf\xbditle \xc3\x83( &amp; &lt;b&gt; \xe2\x82\xac"),
            std::string::npos);
  EXPECT_NE(svg.find("\xc3\xbf\xef\xbf\xbd&lt;"), std::string::npos);
}

TEST_F(HostileInput, PipesAndFifos) {
  TempDir dir;
  withLibrary(dir);
  // Tools that go straight to a section need a file they can seek in.
  const ProgramResult section =
      shell(dir, "cat XSLIBGEN.DAT | \"$T/xslibgen-section\" - XSLIBGEN.DIR 2600 3 1; echo $?");
  EXPECT_EQ(section.out, "2\n");
  EXPECT_EQ(section.err, "xslibgen-section: -: needs a file it can seek in\n");
  // So is standard input redirected from a file: the tool reopens what it reads by name.
  const ProgramResult redirected =
      shell(dir, "\"$T/xslibgen-plot\" - XSLIBGEN.DIR 2600 1 < XSLIBGEN.DAT; echo $?");
  EXPECT_EQ(redirected.out, "2\n");
  EXPECT_EQ(redirected.err, "xslibgen-plot: -: needs a file it can seek in\n");
  // Tools that read a tape through take a FIFO, read once, and a tape named twice once.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  const ProgramResult fromFifo =
      shell(dir, "cat XSLIBGEN.DAT > fifo & \"$T/xslibgen-compact\" fifo > a.inp; echo $?");
  EXPECT_EQ(fromFifo.out, "0\n") << fromFifo.err;
  const ProgramResult twice =
      shell(dir, "\"$T/xslibgen-compact\" XSLIBGEN.DAT XSLIBGEN.DAT > b.inp; echo $?");
  EXPECT_EQ(twice.out, "0\n");
  EXPECT_EQ(twice.err,
            "xslibgen-compact: note: XSLIBGEN.DAT: the six comment lines xslibgen adds are taken "
            "out of 42 material(s), NWD and NC(451) lowered by 6\n")
      << "one note: the tape is read once";
  EXPECT_EQ(readFile(dir / "a.inp"), readFile(dir / "b.inp"));
  // A tool's standard output that is one of its inputs would overwrite it.
  const ProgramResult own = shell(
      dir,
      "\"$T/xslibgen-section\" XSLIBGEN.DAT XSLIBGEN.DIR 2600 3 1 1<> XSLIBGEN.DAT; echo $? >&2");
  EXPECT_EQ(own.err, "xslibgen-section: standard output is the input library\n2\n");
  EXPECT_EQ(readFile(dir / "XSLIBGEN.DAT"), readFile(*sample_ / "XSLIBGEN.DAT"));
}

TEST_F(HostileInput, JunkTapesUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  TempDir dir;
  std::string junk;
  for (int k = 0; k < 400000; ++k) junk += "not an ENDF-6 line at all " + std::to_string(k) + "\n";
  writeFile(dir / "junk", junk + readFile(*sample_ / "XSLIBGEN.DAT"));
  // 64 MiB of address space: a tool whose memory grew with the junk fails rather than swaps.
  // (The library's tape label line, after the junk, is one more line outside any material.)
  const ProgramResult result =
      shell(dir, "ulimit -v 65536; \"$T/xslibgen-compact\" junk > out.inp; echo $?");
  EXPECT_EQ(result.out, "0\n") << result.err;
  EXPECT_NE(
      result.err.find("xslibgen-compact: note: junk: 399996 more line(s) outside any material"),
      std::string::npos)
      << result.err.substr(0, 2000);
#endif
}

// Each tool that writes a file, on a medium too small for it: exit 2 with the system's reason,
// and nothing left there, neither the file nor a temporary one.
TEST_F(HostileInput, AFullMediumLeavesNoFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a test file system needs root";
  TempDir dir;
  withLibrary(dir);
  fs::create_directory(dir / "mnt");
  struct Case {
    std::string tool;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"xslibgen-plot", plotTo({"-o", "mnt/out"})},
      {"xslibgen-plot", plotTo({"--table", "-o", "mnt/out"})},
      {"xslibgen-sample", {"--output", "mnt/out"}},
      {"xslibgen-extract", {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "-o", "mnt/out"}},
      {"xslibgen-compact", {"-o", "mnt/out", "XSLIBGEN.DAT"}},
  };
  for (const Case& c : cases) {
    std::string command =
        "unshare --mount --propagation private /bin/sh -c 'mount -t tmpfs -o size=4k t mnt || "
        "exit 99; \"$0\" \"$@\"; echo \"exit $?\"; ls -A mnt' \"$T/" +
        c.tool + "\"";
    for (const std::string& argument : c.arguments) command += " '" + argument + "'";
    const ProgramResult result = shell(dir, command);
    if (result.exitCode == 99 || result.err.find("unshare:") != std::string::npos)
      GTEST_SKIP() << "no private mount namespace here: " << result.err;
    EXPECT_EQ(result.out, "exit 2\n") << c.tool << " " << c.arguments.back();
    EXPECT_EQ(result.err.substr(result.err.find(c.tool + ": mnt")),
              c.tool + ": mnt/out: No space left on device\n");
  }
}

// Each companion on a library whose one cross section has a million points (27 MB of text):
// none of them may hold the section, so each stays under 16 MiB resident.
TEST_F(HostileInput, AMillionPointSectionTakesFlatMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory is counted in the resident set";
#else
  TempDir dir;
  writeSmallLibrary(dir, {descriptive(), longCrossSection(1, 1000000)});
  withLibrary(dir);
  struct Case {
    std::string tool;
    std::vector<std::string> arguments;
    int exitCode;
  };
  const std::vector<Case> cases = {
      // (the small library's label and 451 are not the generator's: problems, and exit 1)
      {"xslibgen-check", {"lib", "dir"}, 1},
      {"xslibgen-section", {"lib", "dir", "125", "3", "1"}, 0},
      {"xslibgen-plot", {"lib", "dir", "125", "1", "-o", "p.svg"}, 0},
      {"xslibgen-plot", {"lib", "dir", "125", "1", "--table", "-o", "t.txt"}, 0},
      {"xslibgen-plot", {"lib", "dir", "125", "1", "--html", "-o", "p.html"}, 0},
      {"xslibgen-compact", {"XSLIBGEN.DAT", "lib"}, 0},
      {"xslibgen-extract", {"lib", "dir", "-o", "x.endf"}, 0},
  };
  constexpr long kLimitKiB = 16 * 1024;
  for (const Case& c : cases) {
    ProgramRun run;
    run.program = toolPath(c.tool);
    run.arguments = c.arguments;
    run.workingDirectory = dir.path().string();
    run.measureMemory = true;
    const ProgramResult result = test::run(run);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.tool << ": " << result.err.substr(0, 2000);
    EXPECT_GT(result.peakMemoryKiB, 0) << c.tool;
    EXPECT_LT(result.peakMemoryKiB, kLimitKiB) << c.tool << " " << c.arguments.back();
  }
  // The picture is small and whole; the table has every point.
  EXPECT_LT(fs::file_size(dir / "p.svg"), 200000u);
  EXPECT_TRUE(wellFormedXml(dir / "p.svg"));
  const std::string table = readFile(dir / "t.txt");
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1000000 + 3);
  EXPECT_LT(fs::file_size(dir / "p.html"), 1000000u);
#endif
}

// Every other point of a million zero: a gap narrower than a pixel breaks no path, so the
// picture is the size of a smooth curve's (it was a subpath a gap).
TEST_F(HostileInput, ACurveOfAMillionGapsMakesASmallPicture) {
  TempDir dir;
  writeSmallLibrary(dir, {descriptive(), longCrossSection(1, 1000000, true)});
  const ProgramResult picture =
      runTool("xslibgen-plot", {"lib", "dir", "125", "1", "-o", "p.svg"}, dir);
  ASSERT_EQ(picture.exitCode, 0) << picture.err;
  EXPECT_LT(fs::file_size(dir / "p.svg"), 200000u);
  EXPECT_TRUE(wellFormedXml(dir / "p.svg"));
}

// The sample's Fe-56 as a tape, each line through `change` (its 0-based number and text).
std::string changedTape(const TempDir& dir, const std::function<void(std::size_t, std::string&)>& change) {
  EXPECT_EQ(runTool("xslibgen-extract", {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "2631", "-o", "fe56", "--force"}, dir).exitCode, 0);
  std::vector<std::string> lines;
  std::string text = readFile(dir / "fe56"), line;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
  }
  std::string out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    change(k, lines[k]);
    out += lines[k] + "\n";
  }
  writeFile(dir / "changed", out);
  return "changed";
}

// The structure's faults come first and alone: a directory entry of MF 0 for MT 16 is that
// fault, not a sum of MT 1 without MT 16 (the sums are judged by the reactions the directory
// lists); a line of another MAT inside a section is said.
TEST_F(HostileInput, TheStructuresFaultsAreSaidFirst) {
  TempDir dir;
  withLibrary(dir);
  const std::string directory = changedTape(dir, [](std::size_t, std::string& line) {
    if (line.substr(70, 5) == " 1451" && line.substr(22, 22) == std::string(10, ' ') + "3" + std::string(9, ' ') + "16")
      line.replace(22, 11, std::string(10, ' ') + "0");
  });
  const ProgramResult entry = runTool("xslibgen-check", {directory}, dir);
  EXPECT_EQ(entry.exitCode, 1);
  EXPECT_NE(entry.out.find("MF 3 MT 16 stands where the directory of section 451 lists MF 0 MT 16"),
            std::string::npos) << entry.out;
  EXPECT_EQ(entry.out.find("MT 1 is"), std::string::npos) << entry.out;
  bool changed = false;
  const std::string other = changedTape(dir, [&changed](std::size_t, std::string& line) {
    if (!changed && line.substr(70, 5) == " 3  2" && line.substr(75, 5) == "    9") {
      line.replace(66, 4, "4631");
      changed = true;
    }
  });
  const ProgramResult mat = runTool("xslibgen-check", {other}, dir);
  EXPECT_EQ(mat.exitCode, 1);
  EXPECT_NE(mat.out.find("the line carries MAT 4631 inside MAT 2631 (in its MF 3 MT 2)"),
            std::string::npos) << mat.out;
}

// Temperatures just above zero end at once with the 0 K curve and a note; options are decimal
// numbers, so 0x10 is no temperature of 16 K.
TEST_F(HostileInput, TemperaturesJustAboveZeroAndNumbersOfOtherForms) {
  TempDir dir;
  withLibrary(dir);
  for (const char* kelvin : {"1e-30", "1e-300", "4.9e-324"}) {
    const ProgramResult made =
        runTool("xslibgen-pendf", {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "2631", "--temperature", kelvin, "-o", "p", "--force"}, dir);
    EXPECT_EQ(made.exitCode, 0) << kelvin << ": " << made.err;
    EXPECT_NE(made.err.find("the cross sections are those at 0 K"), std::string::npos) << made.err;
  }
  for (const char* number : {"0x10", "inf", " 5", "1e400"}) {
    const ProgramResult refused =
        runTool("xslibgen-pendf", {"XSLIBGEN.DAT", "XSLIBGEN.DIR", "2631", "--temperature", number, "-o", "q"}, dir);
    EXPECT_EQ(refused.exitCode, 2) << number;
    EXPECT_FALSE(fs::exists(dir / "q")) << number;
  }
}

}  // namespace
}  // namespace xslibgen::test
