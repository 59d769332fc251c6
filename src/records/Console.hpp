#pragma once
// The console: records on standard output, whose first character is carriage control (a blank
// starts a new line and is not shown), and the two stops that end a run from the console.

#include <string_view>

namespace xslibgen {

// Shows one console record. The record begins with a blank or is empty.
void writeConsoleRecord(std::string_view record);

// Shows the list-directed record of one text: a blank, then the text.
void writeListedRecord(std::string_view text);

// Ends the run with "Stop - Program terminated." and exit code 0.
[[noreturn]] void plainStop();

// Ends the run with "Return code " and the digits of `code`, and exit code `code`.
[[noreturn]] void stopWithCode(int code);

// Set by the first console record of a run: a line is open and the next record starts anew.
bool consoleLineIsOpen();

// Writes the line end that closes an open console line (at the end of a run).
void closeConsoleLine();

// Clears the open-line flag, as at the start of a run (for harnesses that run it repeatedly).
void resetConsole();

// Raw writes to the two streams; a refused write is not reported (there is nowhere to report it).
void writeStandardOutput(std::string_view bytes);
void writeErrorStream(std::string_view bytes);

}  // namespace xslibgen
