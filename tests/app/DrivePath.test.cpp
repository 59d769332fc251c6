/*
 * Checks how a name that starts with a drive letter and a colon becomes a host path, by way of an
 * environment variable for each drive.
 */
#include "app/DrivePath.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace xslibgen {
namespace {

class DrivePath : public testing::Test {
 protected:
  // Clears both variables before and after each test, so that neither the caller's environment nor
  // an earlier test decides a result.
  void SetUp() override {
    ::unsetenv("XSLIBGEN_DRIVE_A");
    ::unsetenv("XSLIBGEN_DRIVE_C");
  }
  void TearDown() override { SetUp(); }
};

TEST_F(DrivePath, AnUnmappedDriveIsTheCurrentDirectory) {
  EXPECT_EQ(hostPathFor("A:XSLIBGEN.INP"), "XSLIBGEN.INP");
  ::setenv("XSLIBGEN_DRIVE_A", "", 1);
  EXPECT_EQ(hostPathFor("A:XSLIBGEN.INP"), "XSLIBGEN.INP") << "an empty variable maps nothing";
}

TEST_F(DrivePath, AMappedDriveIsItsDirectoryWhateverTheLetterCase) {
  ::setenv("XSLIBGEN_DRIVE_C", "/data/libraries", 1);
  EXPECT_EQ(hostPathFor("C:XSLIBGEN.DAT"), "/data/libraries/XSLIBGEN.DAT");
  EXPECT_EQ(hostPathFor("c:XSLIBGEN.DAT"), "/data/libraries/XSLIBGEN.DAT");
  ::setenv("XSLIBGEN_DRIVE_C", "out/", 1);
  // The directory already ends in a slash, and no second one is added.
  EXPECT_EQ(hostPathFor("c:XSLIBGEN.DIR"), "out/XSLIBGEN.DIR");
}

TEST_F(DrivePath, ANameWithoutADriveIsAHostPath) {
  EXPECT_EQ(hostPathFor("/tmp/file.txt"), "/tmp/file.txt");
  // A digit is no drive letter, so the colon stays part of the name.
  EXPECT_EQ(hostPathFor("1:FILE"), "1:FILE");
}

}  // namespace
}  // namespace xslibgen
