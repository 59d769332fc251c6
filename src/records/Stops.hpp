#pragma once
// The two stops that end a run from the console.

namespace xslibgen {

// Ends the run with "Stop - Program terminated." and exit code 0.
[[noreturn]] void plainStop();

// Ends the run with "Return code " and the digits of `code`, and exit code `code`.
[[noreturn]] void stopWithCode(int code);

}  // namespace xslibgen
