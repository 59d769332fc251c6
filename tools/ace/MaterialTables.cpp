/*
 * Turns the sections of one material into an ACE table at a requested temperature. The constructor
 * keeps the sections as text for the table and hands a second set to the cross-section processing.
 * at() asks for the cross sections, joins them with the held text and has the table assembled. The
 * failures it expects come back in the result's error field instead of as exceptions.
 */
#include "ace/MaterialTables.hpp"

#include "ace/AceTable.hpp"
#include "ace/SectionCursor.hpp"
#include "ace/TableAssembly.hpp"
#include "endf/EndfLine.hpp"
#include "endf/SectionReadErrors.hpp"
#include "io/ShortNumber.hpp"

namespace xslibgen::tools {

// MF 1 MT 460 or covariances such as MF 33 fall outside these ranges, so the tool neither reads
// nor checks them.
bool tableNeeds(const SectionId& id) {
  return (id.mf == 1 && id.mt >= 451 && id.mt <= 458) || (id.mf == 2 && id.mt == 151) ||
         (id.mf >= 3 && id.mf <= 6) || (id.mf >= 12 && id.mf <= 15);
}

// Members are initialised in the order the class declares them: held_ must copy the sections
// before sections_ takes them by move, and crossSections_ needs sections_ built.
MaterialTables::MaterialTables(std::string file, MaterialInfo material,
                               std::vector<SectionText> sections, std::vector<std::string> faults)
    : file_(std::move(file)),
      material_(std::move(material)),
      held_(sections),
      faults_(std::move(faults)),
      sections_(file_, std::move(sections)),
      crossSections_(sections_) {}

TableMade MaterialTables::at(double kelvin, const std::string& suffix,
                             const TableSettings& settings) {
  TableMade made;
  if (!faults_.empty()) {
    made.error = "the content check finds " + std::to_string(faults_.size()) +
                 " fault(s) in the sections the table needs; the first: " + faults_.front();
    return made;
  }
  processing::Request request;
  request.kelvin = kelvin;
  request.criteria = settings.criteria;
  request.refuseUnevaluated = true;
  processing::CrossSections cross;
  try {
    cross = crossSections_.all(request);
  } catch (const DataUnsound& unsound) {
    made.error = unsound.message;
    return made;
  }
  if (cross.outcome != processing::Outcome::Made) {
    made.error = cross.reason.empty() ? cross.message : cross.reason;
    return made;
  }
  ace::AceMaterial material;
  material.file = file_;
  material.mat = material_.mat;
  material.za = material_.za;
  material.awr = material_.awr;
  // Without broadening, the table states the tape's own temperature, which can differ from the one
  // asked for.
  material.kelvin = cross.broadened ? cross.broadened->toKelvin : cross.tapeKelvin;
  material.sections = held_;
  material.crossSections = *cross.tables;
  for (const SectionText& section : held_)
    if (section.section.mf == 1 && section.section.mt == 451 && section.lines.size() > 1)
      material.excitedState = readIntegerField(section.lines[1], 4).value_or(0);
  ace::TableOptions options;
  options.suffix = suffix;
  options.date = settings.date;
  options.comment = (material_.name.empty() ? "MAT " + std::to_string(material_.mat)
                                            : material_.name) +
                    " at " + shortNumber(material.kelvin) + " K by " + settings.madeBy;
  // A throw part way can leave zaid or text already filled, so a caller must look at error before
  // using them.
  try {
    ace::MadeTable table = ace::assembleTable(material, options);
    made.zaid = table.table.zaid;
    made.text = ace::typeOneText(table.table);
    made.xsdirLine = ace::xsdirLine(table.table, made.zaid + ".ace");
    made.notes = std::move(table.notes);
  } catch (const ace::TableFailure& failure) {
    made.error = failure.message;
  } catch (const ace::SectionFault& fault) {
    made.error = fault.message;
  }
  return made;
}

}  // namespace xslibgen::tools
