/*
 * Lays out one directory line in fixed columns and hands it to the directory file as a record.
 */
#include "formats/DirectoryWriter.hpp"

#include <array>

#include "records/FieldCodec.hpp"
#include "records/RecordFile.hpp"

namespace xslibgen {

void DirectoryWriter::writeDirectoryLine(std::int32_t libraryPosition, std::int32_t mat,
                                         std::int32_t mf, std::int32_t mt) {
  // Columns 1-6 position, 7-11 MAT, 12-14 MF, 15-18 MT.
  std::array<char, kLineWidth> line;
  // The widths 6, 5, 3 and 4 fill all 18 columns; the array itself starts uninitialized.
  putInteger(line.data(), libraryPosition, 6);
  putInteger(line.data() + 6, mat, 5);
  putInteger(line.data() + 11, mf, 3);
  putInteger(line.data() + 14, mt, 4);
  directory_.writeRecord({line.data(), line.size()});
}

}  // namespace xslibgen
