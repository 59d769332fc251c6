/*
 * Reads a small file through InputReader on a RecordFile and checks that each line arrives as
 * exactly 66 characters, cut or padded with blanks. The two ways of reading differ at the end of
 * the file: readLineOrEnd returns false, while readLine ends the process with a read failure.
 */
#include "formats/InputReader.hpp"

#include <gtest/gtest.h>

#include "records/RecordFile.hpp"
#include "support/TempDir.hpp"

namespace xslibgen {
namespace {

std::string asString(const CopiedText& line) { return {line.begin(), line.end()}; }

TEST(InputReader, GivesColumns1To66OfEveryLine) {
  test::TempDir dir;
  const std::string eighty = std::string(66, 'A') + "9999 3  1   12";
  // CR LF and bare LF are mixed, one line is empty, and the last has no line end but still counts
  // as a line.
  test::writeFile(dir / "inp", std::string(40, 'x') + "\r\n" + eighty + "\n\nT\tB\r\nlast");
  RecordFile file;
  file.openExisting((dir / "inp").string());
  InputReader reader(file);
  CopiedText line;
  ASSERT_TRUE(reader.readLineOrEnd(line));
  EXPECT_EQ(asString(line), std::string(40, 'x') + std::string(26, ' '));
  reader.readLine(line);
  EXPECT_EQ(asString(line), std::string(66, 'A')) << "columns 67-80 are never taken";
  reader.readLine(line);
  EXPECT_EQ(asString(line), std::string(66, ' '));
  reader.readLine(line);
  EXPECT_EQ(asString(line), "T\tB" + std::string(63, ' '));
  ASSERT_TRUE(reader.readLineOrEnd(line));
  EXPECT_EQ(asString(line), "last" + std::string(62, ' '));
  EXPECT_FALSE(reader.readLineOrEnd(line));
  EXPECT_EQ(asString(line), "last" + std::string(62, ' ')) << "the end leaves the line alone";
}

TEST(InputReader, AnEndWhereALineMustFollowIsTheReadFailure) {
  test::TempDir dir;
  test::writeFile(dir / "inp", "");
  const std::string name = (dir / "inp").string();
  // The statement runs in a child process, so the exit with code 1 does not end the test program.
  EXPECT_EXIT(
      {
        RecordFile file;
        file.openExisting(name);
        InputReader reader(file);
        CopiedText line;
        reader.readLine(line);
      },
      testing::ExitedWithCode(1), "F6501: READ\\(.*inp\\)\r\n- end of file encountered");
}

}  // namespace
}  // namespace xslibgen
