/*
 * Checks directory lines through a StringSink: 18 columns, made of fields of 6, 5, 3 and 4.
 */
#include "library/DirectoryWriter.hpp"

#include <gtest/gtest.h>

#include "io/LineSink.hpp"

namespace xslibgen {
namespace {

TEST(DirectoryWriter, WritesEighteenColumnsPerSection) {
  StringSink sink;
  DirectoryWriter directory(sink);
  directory.writeDirectoryLine(2, 325, 1, 451);
  directory.writeDirectoryLine(37, 325, 3, 16);
  directory.writeDirectoryLine(123456, 9437, 33, 102);
  directory.writeDirectoryLine(999999, 9437, 3, 2);
  directory.writeDirectoryLine(1000000, 9437, 3, 1);
  // A position of 2^33 does not fit 32 bits; cut down to them it would become 0 and show as a
  // digit instead of asterisks.
  directory.writeDirectoryLine(std::int64_t{1} << 33, 9437, 3, 4);
  EXPECT_EQ(sink.text(),
            "     2  325  1 451\r\n"
            "    37  325  3  16\r\n"
            "123456 9437 33 102\r\n"
            "999999 9437  3   2\r\n"
            "****** 9437  3   1\r\n"
            "****** 9437  3   4\r\n");
}

}  // namespace
}  // namespace xslibgen
