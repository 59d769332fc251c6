/*
 * Composes the texts a run shows and hands each to writeConsoleRecord, one call a record.
 * progressRecord only builds its string, so the text can be had without being shown; showProgress
 * writes it out.
 */
#include "app/ConsoleMessages.hpp"

#include "io/FieldCodec.hpp"
#include "records/Console.hpp"

namespace xslibgen {

void showBanner() {
  writeConsoleRecord("");
  writeConsoleRecord("");
  writeConsoleRecord(" XSLIBGEN - ENDF-6 library generator, Linux edition 1.0");
  writeConsoleRecord("");
  writeConsoleRecord(" Generating the XSL-LIB/QRT-G cross section library");
  writeConsoleRecord("");
}

std::string progressRecord(std::int32_t mat, std::int32_t mf, std::int32_t mt) {
  std::string record = " Processing:  MAT=";
  // Widths 4, 2 and 3 are those lineIdColumns gives the same numbers.
  record += FieldCodec::formatInteger(mat, 4);
  record += " MF=";
  record += FieldCodec::formatInteger(mf, 2);
  record += " MT=";
  record += FieldCodec::formatInteger(mt, 3);
  return record;
}

void showProgress(std::int32_t mat, std::int32_t mf, std::int32_t mt) {
  writeConsoleRecord(progressRecord(mat, mf, mt));
}

// Text only: GeneratorMain deletes both output files after this returns.
void showDamagedInputWarning() {
  writeConsoleRecord(" Warning:");
  writeConsoleRecord(" The file XSLIBGEN.INP on the distribution diskette is DAMAGED.");
  writeConsoleRecord(" The output library XSLIBGEN.DAT is DELETED.");
  writeConsoleRecord("");
}

}  // namespace xslibgen
