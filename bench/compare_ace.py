#!/usr/bin/env python3
"""Two ACE tables of one evaluation set side by side (ours and the processing code's, say):
the reactions, their Q values, TYR (yields and frames) and thresholds; every cross section of
ESZ and SIG at the second table's energies (the first interpolated lin-lin), with the largest
relative difference, where it is, and how many energies differ by more than the tolerance;
the heating numbers and nu likewise. Values below a millionth of an array's largest are not
judged.

    /usr/bin/python3 bench/compare_ace.py OURS.ace THEIRS.ace [--tolerance 0.001]
"""
import argparse
import os
import sys

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
for build in ("release", "test"):
    sys.path.insert(0, os.path.join(ROOT, "build", build, "python"))
import xslibgen  # noqa: E402


def compare(name, e1, y1, e2, y2, tolerance):
    ours = np.interp(e2, e1, y1, left=0.0, right=0.0)
    judged = np.abs(y2) > 1e-6 * max(np.abs(y2).max(), 1e-300)
    if not judged.any():
        return f"{name:12s} zero in both" if not np.any(ours) else f"{name:12s} zero in theirs only"
    diff = np.abs(ours[judged] - y2[judged]) / np.abs(y2[judged])
    k = int(np.argmax(diff))
    return (f"{name:12s} largest {diff[k]:.2e} at {e2[judged][k]:.6e} MeV "
            f"({ours[judged][k]:.6e} and {y2[judged][k]:.6e}); "
            f"{int(np.sum(diff > tolerance))} of {int(judged.sum())} beyond {tolerance:g}")


def nu_words(table):
    words = table.block("NU")
    if len(words) == 0:
        return {}
    arrays = {}
    if words[0] < 0:
        prompt = int(-words[0])
        arrays["prompt nu"], words = words[1:1 + prompt], words[1 + prompt:]
    arrays["total nu"] = words
    return arrays


def nu_curve(words):
    if int(words[0]) == 1:  # polynomial in MeV
        return None
    nr = int(words[1])
    ne = int(words[2 + 2 * nr])
    at = 3 + 2 * nr
    return words[at:at + ne], words[at + ne:at + 2 * ne]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("ours")
    parser.add_argument("theirs")
    parser.add_argument("--tolerance", type=float, default=1e-3)
    args = parser.parse_args()
    a, b = xslibgen.Ace(args.ours), xslibgen.Ace(args.theirs)
    print(f"{a.zaid} ({len(a.energy)} energies) beside {b.zaid} ({len(b.energy)} energies)")
    for table, name in ((a, "ours"), (b, "theirs")):
        problems = table.check()
        if problems:
            print(f"layout of {name}: " + "; ".join(problems))
    mts_a, mts_b = list(a.mts), list(b.mts)
    print("reactions:", "the same" if mts_a == mts_b else f"{mts_a} and {mts_b}")
    for mt in sorted(set(mts_a) & set(mts_b)):
        ta, tb = a.tyr(mt), b.tyr(mt)
        qa, qb = a.q_value(mt), b.q_value(mt)
        ea = a.energy[a.threshold_index(mt)]
        eb = b.energy[b.threshold_index(mt)]
        same = ta == tb and abs(qa - qb) <= 1e-6 * max(abs(qb), 1e-6) and abs(ea - eb) <= 1e-6 * eb
        print(f"MT {mt:3d}: TYR {ta} / {tb}, Q {qa:.6g} / {qb:.6g} MeV, threshold {ea:.7g} / "
              f"{eb:.7g} MeV" + ("" if same else "  <- differs"))
    for name in ("total", "absorption", "elastic", "heating"):
        print(compare(name, a.energy, getattr(a, name), b.energy, getattr(b, name), args.tolerance))
    for mt in sorted(set(mts_a) & set(mts_b)):
        print(compare(f"MT {mt}", a.energy, a.cross_section(mt), b.energy, b.cross_section(mt),
                      args.tolerance))
    nu_a, nu_b = nu_words(a), nu_words(b)
    for name in sorted(set(nu_a) | set(nu_b)):
        if name not in nu_a or name not in nu_b:
            print(f"{name:12s} in one table only")
            continue
        ca, cb = nu_curve(nu_a[name]), nu_curve(nu_b[name])
        if ca is None or cb is None:
            print(f"{name:12s} " + ("the same words" if np.array_equal(nu_a[name], nu_b[name])
                                    else "polynomials that differ"))
            continue
        print(compare(name, ca[0], ca[1], cb[0], cb[1], args.tolerance))


if __name__ == "__main__":
    main()
