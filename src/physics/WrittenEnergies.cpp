#include "physics/WrittenEnergies.hpp"

#include "endf/EndfRecordWriter.hpp"

namespace xslibgen::physics {

double writtenMiddle(double a, double b) { return writtenMiddle(a, b, false, false); }

double writtenMiddle(double a, double b, bool aWritten, bool bWritten) {
  const double middle = endfRealAsWritten((a + b) / 2);
  if (!(middle > a && middle < b)) return 0;
  // A unit of the last digit is 1e-6 of the energy or less: only an interval a few units wide
  // can have its middle written as one of its ends (an end not written as it is, from MF 3).
  if (b - a < 1e-5 * b && ((!aWritten && middle == endfRealAsWritten(a)) ||
                           (!bWritten && middle == endfRealAsWritten(b))))
    return 0;
  return middle;
}

}  // namespace xslibgen::physics
