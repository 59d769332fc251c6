#pragma once
// Where lines are written: each line is followed by CR LF and gathered in a block, and whole
// blocks are handed on. The file-backed sink is RecordWriter; StringSink keeps the bytes in
// memory, so that a format can be tested as text in and text out.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace xslibgen {

class LineSink {
 public:
  // Bytes handed on at once: every block but the last is exactly this long, so that a file
  // is written in whole, page-aligned pieces.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 18;
  // The longest line appendLine lays out in place.
  static constexpr std::size_t kLineLimit = std::size_t{1} << 16;

  LineSink() : block_(static_cast<char*>(std::aligned_alloc(kPage, kCapacity))) {
    if (!block_) throw std::bad_alloc();
  }
  LineSink(const LineSink&) = delete;
  LineSink& operator=(const LineSink&) = delete;
  virtual ~LineSink() = default;

  // Room for a line of `length` characters (at most kLineLimit), which the caller fills in
  // full before any other call; the CR LF after it is already in place. Lets a writer lay a
  // line out where it will be written from.
  char* appendLine(std::size_t length) {
    if (used_ >= kBlockSize) handOnWholeBlock();
    char* const line = block_.get() + used_;
    std::memcpy(line + length, "\r\n", 2);
    used_ += length + 2;
    return line;
  }
  // A line of any length, followed by CR LF.
  void writeLine(std::string_view line);
  // Hands on every byte that waits, the last partial block included.
  void flush();

  // Lines appended by a hot loop: the place in the block held in the loop's own variables, so
  // that the characters the loop writes make the compiler fetch nothing again. The sink must
  // not be used otherwise until the appender ends.
  class Appender {
   public:
    explicit Appender(LineSink& sink)
        : sink_(sink),
          block_(sink.block_.get()),
          next_(block_ + sink.used_),
          full_(block_ + kBlockSize) {}
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;
    ~Appender() { sink_.used_ = used(); }

    // Hands the block on if it is full, so that there is room for a line.
    void makeRoom() {
      if (next_ < full_) return;
      sink_.used_ = used();  // a refusal of the medium may end the run from here
      sink_.handOnWholeBlock();
      next_ = block_ + sink_.used_;
    }
    // For a loop that lays lines out itself, each followed by its CR LF, calling nothing: how
    // many lines of `length` characters fit before a block has to be handed on; where the
    // next line goes; and, once the loop has laid out no more than that many, where the one
    // after them goes.
    std::size_t linesOfRoom(std::size_t length) const {
      return next_ >= full_ ? 0
                            : (static_cast<std::size_t>(full_ - next_) + length + 1) / (length + 2);
    }
    char* placeOfNextLine() const { return next_; }
    void laidOutUpTo(char* next) { next_ = next; }

   private:
    std::size_t used() const { return static_cast<std::size_t>(next_ - block_); }

    LineSink& sink_;
    char* const block_;
    char* next_;        // where the next line goes
    char* const full_;  // once the next line would start here, the block is handed on
  };

 protected:
  // The blocks, and the writes they go out in, are whole pages of this size.
  static constexpr std::size_t kPage = 4096;
  // Takes `size` bytes; called with exactly kBlockSize bytes except by flush().
  virtual void drain(const char* bytes, std::size_t size) = 0;
  // Forgets what waits (after a refusal of the medium nothing more can be written).
  void discardPending() { used_ = 0; }

 private:
  // The block may run over kBlockSize by one line: the excess stays for the next block. It
  // starts on a page, so that each block the kernel takes is whole pages.
  static constexpr std::size_t kCapacity = kBlockSize + kLineLimit + kPage;
  struct FreeBlock {
    void operator()(char* p) const { std::free(p); }
  };
  // Out of line even where a hot loop is built with everything inline: it is rare there.
  [[gnu::noinline]] void handOnWholeBlock();

  std::unique_ptr<char, FreeBlock> block_;
  std::size_t used_ = 0;
};

// Lines kept in memory.
class StringSink : public LineSink {
 public:
  // Everything written so far.
  const std::string& text() {
    flush();
    return text_;
  }

 private:
  void drain(const char* bytes, std::size_t size) override { text_.append(bytes, size); }
  std::string text_;
};

}  // namespace xslibgen
