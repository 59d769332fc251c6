/*
 * Writes a closing message to standard output and exits through endRun, which first closes the
 * files still open.
 */
#include "records/Stops.hpp"

#include <string>
#include <string_view>

#include "records/Console.hpp"
#include "records/RunEnd.hpp"

namespace xslibgen {
namespace {

[[noreturn]] void stopWithText(std::string_view text, int exitCode) {
  std::string line;
  // Ends a console line left open, so the message starts its own.
  if (consoleLineIsOpen()) line = kConsoleLineEnd;
  line += text;
  line += kConsoleLineEnd;
  writeStandardOutput(line);
  endRun(exitCode);
}

}  // namespace

void plainStop() { stopWithText("Stop - Program terminated.", 0); }

void stopWithCode(int code) { stopWithText("Return code " + std::to_string(code), code); }

}  // namespace xslibgen
