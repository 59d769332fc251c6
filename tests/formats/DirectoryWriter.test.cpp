/*
 * Writes directory lines through a RecordFile on disk and compares the closed file byte for byte,
 * which fixes both the column widths and the CR LF line ends.
 */
#include "formats/DirectoryWriter.hpp"

#include <gtest/gtest.h>

#include "records/RecordFile.hpp"
#include "support/TempDir.hpp"

namespace xslibgen {
namespace {

TEST(DirectoryWriter, WritesEighteenColumnsPerSection) {
  test::TempDir dir;
  {
    RecordFile file;
    file.openNew((dir / "dir").string());
    DirectoryWriter directory(file);
    directory.writeDirectoryLine(2, 325, 1, 451);
    directory.writeDirectoryLine(37, 325, 3, 16);
    directory.writeDirectoryLine(123456, 9437, 33, 102);
    // Seven digits exceed the six columns, so asterisks fill them and the later columns keep their
    // places.
    directory.writeDirectoryLine(1000000, 9437, 3, 1);
    file.closeKeep();
  }
  EXPECT_EQ(test::readFile(dir / "dir"),
            "     2  325  1 451\r\n"
            "    37  325  3  16\r\n"
            "123456 9437 33 102\r\n"
            "****** 9437  3   1\r\n");
}

}  // namespace
}  // namespace xslibgen
