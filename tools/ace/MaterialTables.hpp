#pragma once
// The tables of one material of the ACE tool, one a temperature: its sections held, its cross
// sections made at each temperature by the processing (the tape-temperature grid made once
// for all of them; safe to ask from several threads), each table's type 1 text and
// directory line.

#include <string>
#include <vector>

#include "endf/SectionReadings.hpp"
#include "physics/PointwiseCrossSection.hpp"
#include "processing/MaterialCrossSections.hpp"
#include "processing/MaterialSections.hpp"

namespace xslibgen::tools {

struct TableSettings {
  physics::GridCriteria criteria;
  std::string madeBy;  // the program and version, in the table's comment
  std::string date;    // mm/dd/yy
};

struct TableMade {
  std::string zaid;
  std::string text;       // the type 1 table
  std::string xsdirLine;  // for the file `zaid`.ace
  std::vector<std::string> notes;
  std::string error;  // why the table cannot be made, or empty
};

// The sections of a material a table is made from.
bool tableNeeds(const SectionId& id);

class MaterialTables {
 public:
  // `faults`: what the content check found in those sections ("FILE:LINE: reason" each).
  MaterialTables(std::string file, MaterialInfo material, std::vector<SectionText> sections,
                 std::vector<std::string> faults);

  TableMade at(double kelvin, const std::string& suffix, const TableSettings& settings);

 private:
  std::string file_;
  MaterialInfo material_;
  std::vector<SectionText> held_;
  std::vector<std::string> faults_;
  processing::SectionsInHand sections_;
  processing::MaterialCrossSections crossSections_;
};

}  // namespace xslibgen::tools
