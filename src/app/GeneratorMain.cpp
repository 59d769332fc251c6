/*
 * Drives a whole run in one pass. Both drive arguments are tested before a file is opened, then
 * the reader, tape writer and directory writer are tied to the three open files and shared by one
 * converter, which takes the materials in table order. Damaged input abandons the run and deletes
 * both outputs; otherwise the tape end is written and all three files are kept.
 */
#include "app/GeneratorMain.hpp"

#include "app/CommandLine.hpp"
#include "app/ConsoleMessages.hpp"
#include "app/DrivePath.hpp"
#include "library/DirectoryWriter.hpp"
#include "library/InputReader.hpp"
#include "library/TapeWriter.hpp"
#include "materials/MaterialConverter.hpp"
#include "materials/MaterialTable.hpp"
#include "records/Console.hpp"
#include "records/RecordFile.hpp"
#include "records/Stops.hpp"

namespace xslibgen {
namespace {

constexpr std::int16_t kLongestArgument = 77;

// Fetches and tests one drive argument completely; a fault ends the run.
DriveSpec takeDriveArgument(const CommandLine& commandLine, int n, ArgumentBuffer& buffer) {
  // The buffer is reused for both arguments, so each must be turned into its DriveSpec before the
  // next fetch overwrites it.
  const std::int16_t length = commandLine.fetchArgument(n, buffer);
  if (length < 0 || length > kLongestArgument) {
    writeListedRecord("Unidentified DOS error");
    stopWithCode(2);
  }
  DriveSpec drive;
  // A result of 1 means the text was rejected; drive is used only on the other path.
  if (checkDriveSpec(buffer, drive) == 1) {
    writeListedRecord("Invalid drive specification");
    stopWithCode(3);
  }
  return drive;
}

}  // namespace

void GeneratorMain(int argc, const char* const* argv) {
  showBanner();

  const CommandLine commandLine(argc, argv);
  ArgumentBuffer argument;
  const DriveSpec inputDrive = takeDriveArgument(commandLine, 1, argument);
  const DriveSpec outputDrive = takeDriveArgument(commandLine, 2, argument);

  RecordFile input;
  RecordFile library;
  RecordFile directoryFile;
  const std::string inputName = inputDrive.fileName("XSLIBGEN.INP");
  const std::string libraryName = outputDrive.fileName("XSLIBGEN.DAT");
  const std::string directoryName = outputDrive.fileName("XSLIBGEN.DIR");
  input.openExisting(inputName, hostPathFor(inputName));
  library.openNew(libraryName, hostPathFor(libraryName));
  directoryFile.openNew(directoryName, hostPathFor(directoryName));

  InputReader reader(input);
  TapeWriter tape(library.lines());
  DirectoryWriter directory(directoryFile.lines());
  tape.writeTapeLabel();

  MaterialConverter converter(reader, tape, directory, showProgress);
  // Material numbers are 1-based, hence the inclusive bound.
  for (std::int32_t material = 1; material <= MaterialTable::kSize; ++material) {
    if (converter.convertMaterial(material) == ConversionResult::DamagedInput) {
      // The input is kept even here; only the files this run created are deleted.
      input.closeKeep();
      showDamagedInputWarning();
      library.closeDelete();
      directoryFile.closeDelete();
      stopWithCode(1);
    }
  }

  // The tape end must follow the last material and precede the closing of the library.
  tape.writeTapeEnd();
  library.endFile();
  directoryFile.endFile();
  input.closeKeep();
  library.closeKeep();
  directoryFile.closeKeep();
  plainStop();
}

}  // namespace xslibgen
