#pragma once
// One whole run of the generator: banner, the two drive arguments, the three files, the tape
// label, the 42 materials, the tape end, and every end of a run with its exit code.

namespace xslibgen {

[[noreturn]] void GeneratorMain(int argc, const char* const* argv);

}  // namespace xslibgen
