#pragma once
// A section's layout written as the sequence of records it reads, suspended at every record
// until its lines have come: the layouts of ENDF-6 are read from a stream of lines given one
// at a time (a tape or a library is read once, and the layout check keeps nothing of it), yet
// each layout stays the plain sequence the ENDF-6 formats manual gives. A LayoutTask may
// await another (a subsection's layout, say); the innermost one waiting for a record is the
// one the record stream resumes, and a finished task goes straight back to the one that
// awaited it.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace xslibgen {

class LayoutTask {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation = std::noop_coroutine();

    LayoutTask get_return_object() {
      return LayoutTask(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept {
        return done.promise().continuation;
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  LayoutTask(LayoutTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  LayoutTask& operator=(LayoutTask&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  LayoutTask(const LayoutTask&) = delete;
  LayoutTask& operator=(const LayoutTask&) = delete;
  ~LayoutTask() {
    if (handle_) handle_.destroy();
  }

  // A layout that reads nothing (for a section whose layout is not followed).
  static LayoutTask none() { return LayoutTask(nullptr); }

  // Runs the task up to its first record (for the outermost task).
  void start() {
    if (handle_) handle_.resume();
  }
  bool done() const { return !handle_ || handle_.done(); }

  // Awaited by another task: runs this one, then goes on with the one that awaits it.
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit LayoutTask(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  explicit LayoutTask(std::nullptr_t) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace xslibgen
