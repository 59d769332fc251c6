/*
 * Opens, reads and closes the run's record files and turns refusals of the system into failure
 * reports that end the run. A successful open registers the file for the run end, and either close
 * unregisters it. mode_ tells which of the two streams is in use, and quiet_ silences write
 * refusals during the closing at run end.
 */
#include "records/RecordFile.hpp"

#include <cerrno>
#include <string>

#include "records/Failure.hpp"

namespace xslibgen {
namespace {

FailureKind openFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FailureKind::FileNotFound;
    case EEXIST: return FailureKind::FileAlreadyExists;
    case EACCES:
    case EPERM:
    case EROFS: return FailureKind::AccessNotAllowed;
    default: return FailureKind::FileSystemError;
  }
}

// The same error can mean another kind than at an open: EACCES is AccessNotAllowed there,
// WriteProtected here.
FailureKind writeFailure(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return FailureKind::NoSpaceLeft;
    case EBADF:
    case EACCES:
    case EPERM:
    case EROFS: return FailureKind::WriteProtected;
    default: return FailureKind::FileSystemError;
  }
}

// The failure report of a refusal; one the table has no number for says the system's reason.
[[noreturn]] void report(FailureKind kind, std::string_view operation, std::string_view name,
                         const IoStatus& status) {
  // An open failing with EMFILE, for one, has no kind of its own, so it comes out as 6419 with the
  // system's reason in brackets.
  if (kind != FailureKind::FileSystemError) reportFailure(kind, operation, name);
  const FailureText text = failureText(kind);
  std::string message(text.message);
  message += " (";
  message += status.reason();
  message += ')';
  reportFailure(text.number, operation, name, message);
}

}  // namespace

RecordFile::~RecordFile() {
  if (isOpen()) closeAtRunEnd();
}

void RecordFile::opened(std::string_view fileName, Mode mode) {
  name_ = fileName;
  mode_ = mode;
  quiet_ = false;
  // The object's address is handed over, so it must stay where it is while the file is open.
  registerOpenFile(this);
}

void RecordFile::openExisting(std::string_view fileName, std::string_view path) {
  const IoStatus status = input_.open(std::string(path));
  if (!status.ok()) report(openFailure(status.error), "OPEN", fileName, status);
  opened(fileName, Mode::Reading);
}

void RecordFile::openNew(std::string_view fileName, std::string_view path) {
  const IoStatus status = output_.createNew(std::string(path));
  if (!status.ok()) report(openFailure(status.error), "OPEN", fileName, status);
  opened(fileName, Mode::Writing);
}

void RecordFile::reportReadRefused() const {
  reportFailure(FailureKind::ReadRefused, "READ", name_);
}

std::string_view RecordFile::readRecord() {
  // Here the end of the file is a failure; a caller that expects it asks readRecordOrEnd instead.
  const std::optional<std::string_view> record = readRecordOrEnd();
  if (!record) reportFailure(FailureKind::EndOfFile, "READ", name_);
  return *record;
}

void RecordFile::Output::refused(const IoStatus& status, bool closing) {
  if (file_.quiet_) return;
  report(writeFailure(status.error), closing ? "CLOSE" : "WRITE", file_.name_, status);
}

void RecordFile::endFile() { mode_ = Mode::Ended; }

void RecordFile::closeKeep() {
  // Taken before mode_ is overwritten, as the choice of stream below depends on it.
  const bool writing = isWriting();
  mode_ = Mode::Closed;
  // Unregistered before the stream is closed, so that a refusal which ends the run does not leave
  // this file registered.
  unregisterOpenFile(this);
  if (writing) {
    output_.close();  // a refusal is reported by Output
  } else {
    input_.close();
  }
}

void RecordFile::closeDelete() {
  mode_ = Mode::Closed;
  unregisterOpenFile(this);
  const IoStatus status = output_.closeAndRemove();
  // Only these refusals are reported; any other error, such as ENOENT, passes silently.
  if (status.error == EROFS || status.error == EACCES || status.error == EPERM)
    reportFailure(FailureKind::DeleteReadOnly, "CLOSE", name_);
}

void RecordFile::closeAtRunEnd() {
  // Must come before the close: a report from there would call endRun again. The next open clears
  // it.
  quiet_ = true;
  closeKeep();
}

}  // namespace xslibgen
