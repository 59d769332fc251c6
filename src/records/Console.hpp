#pragma once
// The console: records on standard output, whose first character is carriage control (a blank
// starts a new line and is not shown), and the open-line flag that decides when a line end is
// due.

#include <string_view>

namespace xslibgen {

// Every line the console shows ends so, as on DOS.
inline constexpr std::string_view kConsoleLineEnd = "\r\n";

// Shows one console record. The record begins with a blank or is empty.
void writeConsoleRecord(std::string_view record);

// Shows the list-directed record of one text: a blank, then the text.
void writeListedRecord(std::string_view text);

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
