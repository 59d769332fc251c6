// xslibgen-section LIBRARY DIRECTORY MAT MF MT: writes one section of a library to standard
// output, its section end line included, found through the directory file: the directory
// gives the line, and the library is entered there directly, since every line of a library
// takes 82 bytes (80 characters and CR LF).
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "formats/LibraryLine.hpp"
#include "formats/LineColumns.hpp"
#include "records/RecordFile.hpp"

namespace {

int usage() {
  std::fputs("usage: xslibgen-section LIBRARY DIRECTORY MAT MF MT\n", stderr);
  return 2;
}

bool parse(const char* text, std::int32_t& value) {
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  return error == std::errc() && stop == end;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace xslibgen;
  std::int32_t mat = 0, mf = 0, mt = 0;
  if (argc != 6 || !parse(argv[3], mat) || !parse(argv[4], mf) || !parse(argv[5], mt))
    return usage();
  const std::string wanted =
      "MAT " + std::to_string(mat) + " MF " + std::to_string(mf) + " MT " + std::to_string(mt);

  RecordFile directory;
  directory.openExisting(argv[2]);
  bool listed = false;
  std::int32_t position = 0;
  std::int32_t earlier = 1;  // the last position the directory gives before the wanted section
  while (const auto record = directory.readRecordOrEnd()) {
    const auto fields = readDirectoryLine(*record);
    if (!fields) continue;
    if (fields->mat == mat && fields->mf == mf && fields->mt == mt) {
      listed = true;
      position = fields->position;
      break;
    }
    if (fields->position != kBeyondColumns) earlier = fields->position;
  }
  directory.closeKeep();
  if (!listed) {
    std::fprintf(stderr, "xslibgen-section: %s lists no section %s\n", argv[2], wanted.c_str());
    return 1;
  }

  // A section beyond line 999999 has asterisks for its position: enter the library at the
  // last line the directory does give before it, or at line 1000000, and look from there.
  const bool beyond = position == kBeyondColumns;
  const std::int64_t entry = beyond ? std::max<std::int64_t>(earlier, 1000000) : position;
  RecordFile library;
  library.openExisting(argv[1]);
  library.seekTo(static_cast<std::uint64_t>(entry - 1) * (kLibraryLineWidth + 2));
  std::optional<std::string_view> record = library.readRecordOrEnd();
  std::optional<LineId> id = record ? readLineId(*record) : std::nullopt;
  auto starts = [&] { return id && id->mat == mat && id->mf == mf && id->mt == mt; };
  std::int64_t n = entry;
  if (beyond) {
    while (record && !starts()) {
      record = library.readRecordOrEnd();
      id = record ? readLineId(*record) : std::nullopt;
      ++n;
    }
  }
  if (!starts()) {
    std::fprintf(stderr,
                 "xslibgen-section: line %lld of %s does not start %s: the directory file does not "
                 "belong to this library\n",
                 static_cast<long long>(entry), argv[1], wanted.c_str());
    return 1;
  }

  RecordFile out;
  out.openStandardOutput();
  for (;;) {
    out.writeRecord(*record);
    if (kindOf(*id) == LineKind::SectionEnd) break;
    record = library.readRecordOrEnd();
    id = record ? readLineId(*record) : std::nullopt;
    ++n;
    const bool ofSection = id && id->mat == mat && id->mf == mf &&
                           (id->mt == mt || kindOf(*id) == LineKind::SectionEnd);
    if (!ofSection) {
      out.closeKeep();
      std::fprintf(stderr, "xslibgen-section: line %lld of %s ends %s without a section end line\n",
                   static_cast<long long>(n), argv[1], wanted.c_str());
      return 1;
    }
  }
  library.closeKeep();
  out.closeKeep();
  return 0;
}
