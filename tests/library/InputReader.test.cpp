/*
 * Reads small files through InputReader and checks the 66 columns it hands back, padded with
 * blanks, and its two ways of meeting the end of the input: readLineOrEnd gives an empty result,
 * readLine ends the process.
 */
#include "library/InputReader.hpp"

#include <gtest/gtest.h>

#include "records/RecordFile.hpp"
#include "support/TempDir.hpp"

namespace xslibgen {
namespace {

TEST(InputReader, GivesColumns1To66OfEveryLine) {
  test::TempDir dir;
  // 66 columns of text and 14 behind them make the 80 of a full line; the 14 must not come back.
  const std::string eighty = std::string(66, 'A') + "9999 3  1   12";
  test::writeFile(dir / "inp", std::string(40, 'x') + "\r\n" + eighty + "\n\nT\tB\r\nlast");
  RecordFile file;
  file.openExisting((dir / "inp").string());
  InputReader reader(file);
  const auto first = reader.readLineOrEnd();
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, std::string(40, 'x') + std::string(26, ' '));
  EXPECT_EQ(reader.readLine(), std::string(66, 'A')) << "columns 67-80 are never taken";
  EXPECT_EQ(reader.readLine(), std::string(66, ' '));
  EXPECT_EQ(reader.readLine(), "T\tB" + std::string(63, ' '));
  // The last line has no line end and still counts as a line.
  const auto last = reader.readLineOrEnd();
  ASSERT_TRUE(last);
  EXPECT_EQ(*last, "last" + std::string(62, ' '));
  EXPECT_FALSE(reader.readLineOrEnd());
}

TEST(InputReader, AnEndWhereALineMustFollowIsTheReadFailure) {
  test::TempDir dir;
  test::writeFile(dir / "inp", "");
  const std::string name = (dir / "inp").string();
  EXPECT_EXIT(
      {
        RecordFile file;
        file.openExisting(name);
        InputReader reader(file);
        reader.readLine();
      },
      testing::ExitedWithCode(1), "F6501: READ\\(.*inp\\)\r\n- end of file encountered");
}

}  // namespace
}  // namespace xslibgen
