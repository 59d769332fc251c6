#!/usr/bin/env python3
"""Made-up tapes with an unresolved range of competitive widths, to set the unresolved
averages beside a processing code's (`bench/compare_reconr.py`):

  kr83  like Kr-83: spin 9/2, AWR 82.2, MLBW (LRF 2) s-wave levels to 272 eV, then an
        unresolved LRF 2 range to 40 keV (l = 0, 1) whose competitive width opens at
        9.5 keV (an inelastic level), AMUX 2, INT 2 (lin-lin)
  sn119 like Sn-119: spin 1/2, AWR 117.9, the same layout to 100 keV (resolved to 1.5 keV),
        l = 0, 1, 2, a competitive width from 24 keV (its first level), INT 5
  kr83lrf1  kr83 with the unresolved range in LRF 1 (energy-independent widths but for the
        neutron's, no competition): the averages computed between the range's ends

    /usr/bin/python3 bench/unresolved_tapes.py FOLDER    (writes FOLDER/NAME.endf for each)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reconstruction import Tape, porter_thomas, wigner_spacing  # noqa: E402


def tape_with_unresolved(path, mat, za, awr, spi, ap, resolved_top, top, ls, energies, law,
                         competition_from, amux, seed, lrf=2):
    rng = random.Random(seed)
    tape = Tape()
    for fields in ([za, awr, 1, 0, 0, 0], [0.0, 0.0, 0, 0, 0, 6], [1.0, 2e7, 0, 0, 10, 7],
                   [0.0, 0.0, 0, 0, 1, 5]):
        tape.record(fields, 1, 451)
    tape.put(" MADE-UP UNRESOLVED", 1, 451)
    for mf, mt in ((1, 451), (2, 151), (3, 1), (3, 2), (3, 102)):
        tape.record([0, 0, mf, mt, 10, 0], 1, 451)
    tape.end(1, 451)
    tape.record([za, awr, 0, 0, 1, 0], 2, 151)
    tape.record([za, 1.0, 0, 0, 2, 0], 2, 151)
    # The resolved range: s-wave MLBW levels of both J.
    tape.record([1e-5, resolved_top, 1, 2, 0, 0], 2, 151)
    tape.record([spi, ap, 0, 0, 1, 0], 2, 151)
    levels = []
    for j in (spi - 0.5, spi + 0.5):
        if j < 0:
            continue
        e = -20.0 * rng.random()
        while e < resolved_top * 1.05:
            gn = max(porter_thomas(rng, 1e-4 * 25.0) * math.sqrt(abs(e)), 1e-6)
            gg = rng.uniform(0.15, 0.25)
            levels.append([e, j, gn + gg, gn, gg, 0.0])
            e += wigner_spacing(rng, 25.0 * (2 * spi + 1) / (2 * j + 1))
    levels.sort()
    tape.record([awr, 0.0, 0, 0, 6 * len(levels), len(levels)], 2, 151)
    tape.values([v for level in levels for v in level], 2, 151)
    # The unresolved range.
    tape.record([resolved_top, top, 2, lrf, 0, 0], 2, 151)
    if lrf == 1:
        tape.record([spi, ap, 0, 0, len(ls), 0], 2, 151)
        for l, strength, d0 in ls:
            js = [j for j in spins(spi, l)]
            tape.record([awr, 0.0, l, 0, 6 * len(js), len(js)], 2, 151)
            tape.values([v for j in js for v in (d0 * (2 * spi + 1) / (2 * j + 1), j, 1.0,
                                                  strength * d0, 0.2, 0.0)], 2, 151)
    else:
        tape.record([spi, ap, 0, 0, len(ls), 0], 2, 151)
        for l, strength, d0 in ls:
            js = spins(spi, l)
            tape.record([awr, 0.0, l, 0, len(js), 0], 2, 151)
            for j in js:
                rows = [0.0, 0.0, float(amux), 1.0, 0.0, 0.0]
                for e in energies:
                    d = d0 * (2 * spi + 1) / (2 * j + 1) * (1 - 0.3 * e / top)
                    gx = 0.0 if e < competition_from else 0.02 * (e - competition_from) / top
                    rows += [e, d, gx, strength * d, 0.2 - 0.03 * e / top, 0.0]
                tape.record([j, 0.0, law, 0, len(rows), len(energies)], 2, 151)
                tape.values(rows, 2, 151)
    tape.end(2, 151)
    tape.zero_backgrounds(za, awr, (1, 2, 102), top)
    tape.write(path, mat)
    return len(levels)


def spins(spi, l):
    out = []
    for s in (spi - 0.5, spi + 0.5):
        if s < 0:
            continue
        j = abs(l - s)
        while j <= l + s + 1e-9:
            out.append(j)
            j += 1
    return sorted(set(out))


# The Kr-83-shaped tape's parameters (bench/real_sized.py times it too).
KR83 = dict(mat=3640, za=3.6083e4, awr=82.2, spi=4.5, ap=0.58, resolved_top=272.0, top=4e4,
            ls=[(0, 1.5e-4, 60.0), (1, 1.0e-4, 60.0)],
            energies=[272.0, 500.0, 1e3, 2e3, 5e3, 9.5e3, 1e4, 1.25e4, 1.5e4, 2e4, 3e4, 4e4],
            law=2, competition_from=9.5e3, amux=2, seed=83)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    kr = KR83
    made = {
        "kr83": kr,
        "kr83lrf1": dict(kr, lrf=1),
        "sn119": dict(mat=5046, za=5.0119e4, awr=117.9, spi=0.5, ap=0.61, resolved_top=1500.0,
                      top=1e5, ls=[(0, 0.3e-4, 150.0), (1, 3.0e-4, 150.0), (2, 0.3e-4, 150.0)],
                      energies=[1500.0, 3e3, 6e3, 1e4, 2e4, 2.4e4, 3e4, 4e4, 6e4, 8e4, 1e5],
                      law=5, competition_from=2.4e4, amux=1, seed=119),
    }
    for name, parameters in made.items():
        tape_with_unresolved(os.path.join(folder, name + ".endf"), **parameters)
        print(os.path.join(folder, name + ".endf"), "MAT", parameters["mat"])


if __name__ == "__main__":
    main()
