#pragma once
// The end of a run: every file still open is closed and kept, an open console line gets its
// line end, and the process exits. Harnesses that run the program in-process (the fuzzers)
// install a handler that takes over the exit.

namespace xslibgen {

class RecordFile;

// The files open in this run, so that the end of a run can close them.
void registerOpenFile(RecordFile* file);
void unregisterOpenFile(RecordFile* file);

// Called with the exit code instead of exiting the process; it must not return.
using RunEndHandler = void (*)(int exitCode);
void setRunEndHandler(RunEndHandler handler);

[[noreturn]] void endRun(int exitCode);

}  // namespace xslibgen
