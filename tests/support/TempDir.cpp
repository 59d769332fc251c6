/*
 * Gives a test its own folder, removed with the object, and reads and writes whole files as bytes.
 */
#include "support/TempDir.hpp"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace xslibgen::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "xslibgen-test-XXXXXX").string();
  // mkdtemp fills in the X's within `pattern` itself.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  // A fixture cut short (a full disk) would otherwise pass for a fault the program found.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the test below.
  out.close();
  if (!out) throw std::runtime_error("could not write the fixture " + path.string());
}

}  // namespace xslibgen::test
