#pragma once
// The end of a run: every file still open is closed and kept, an open console line gets its
// line end, and the process exits. Harnesses that run the program in-process (the fuzzers)
// install a handler that takes over the exit.

namespace xslibgen {

// A file that the end of a run must close and keep.
class OpenAtRunEnd {
 public:
  // Closes and keeps the file without reporting a failure: the run is already ending, and a
  // second report would say nothing new.
  virtual void closeAtRunEnd() = 0;

 protected:
  ~OpenAtRunEnd() = default;
};

// The files open in this run, so that the end of a run can close them.
void registerOpenFile(OpenAtRunEnd* file);
void unregisterOpenFile(OpenAtRunEnd* file);

// Called with the exit code instead of exiting the process; it must not return.
using RunEndHandler = void (*)(int exitCode);
void setRunEndHandler(RunEndHandler handler);

[[noreturn]] void endRun(int exitCode);

}  // namespace xslibgen
