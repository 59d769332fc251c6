#!/usr/bin/env python3
"""Speed of the resonance reconstruction on a material shaped like a real fissile actinide.

Writes a synthetic tape (made-up numbers with the statistics of U-235 of JENDL-3.3): about
3,200 Reich-Moore s-wave levels of J 3 and 4 (spin 7/2) from bound levels to 2.25 keV, Wigner
spacings (0.70 eV overall, growing twofold over the range as an evaluation misses more small
levels), Porter-Thomas neutron widths from an s-wave strength of 1e-4, capture widths
0.035-0.040 eV and two fission channels of mean 0.1 eV (J 3) and 0.04 eV (J 4) each;
an unresolved range to 30 keV, and MF 3 backgrounds; then times `Tape.pointwise` for MT 1, 2,
18 and 102 at a tolerance of 0.001 (the four are made on one grid, once), as the median CPU
time of rounds, with the number of points made. The real U-235 of JENDL-3.3 gives 242,949
points in the processing code (NJOY2016 RECONR at 0.001); the bench prints its own count
beside that. On this synthetic tape NJOY2016 RECONR makes 244,503 points in 32.6 s, xslibgen
245,159 (`bench/compare_reconr.py` sets the two side by side): the synthetic levels give
1.01 times the real one's points. The point count follows the widths: with constant spacings
and fission channels of 0.2 eV (J 3) and 0.05 eV (J 4) the tape gave 216,553 points (89 %),
with 0.2 eV for both J 175,000 (72 %); overlapping levels need fewer points.

    /usr/bin/python3 bench/reconstruction.py [--rounds 5]
"""
import argparse
import math
import os
import random
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "build", "release", "python"))


def real(value):
    mantissa, exponent = f"{value:.6e}".split("e")
    exponent = int(exponent)
    if abs(exponent) >= 10:
        mantissa, exponent = f"{value:.5e}".split("e")
        exponent = int(exponent)
    return (mantissa + ("-" if exponent < 0 else "+") + str(abs(exponent))).rjust(11)


def integer(value):
    return str(value).rjust(11)


class Tape:
    def __init__(self):
        self.lines = ["SYNTHETIC U-235 SIZED TAPE".ljust(66) + "   1 0  0    0"]
        self.ns = 0

    def put(self, text, mf, mt):
        self.ns += 1
        self.lines.append(text.ljust(66) + "9228" + str(mf).rjust(2) + str(mt).rjust(3) +
                          str(self.ns).rjust(5))

    def record(self, fields, mf, mt):
        self.put("".join(real(f) if isinstance(f, float) else integer(f) for f in fields), mf, mt)

    def values(self, values, mf, mt):
        for k in range(0, len(values), 6):
            self.put("".join(real(v) for v in values[k:k + 6]), mf, mt)

    def count_directory(self):
        """Sets NC of every directory entry of section 451 to its section's line count
        (processing codes size their storage by it)."""
        counts = {}
        for line in self.lines[1:]:
            mf, mt = int(line[70:72]), int(line[72:75])
            if mt != 0:
                counts[(mf, mt)] = counts.get((mf, mt), 0) + 1
        for k, line in enumerate(self.lines):
            if line[70:75] == " 1451" and line[:22].split() == ["0", "0"] and line[55:66].strip():
                mf, mt = int(line[22:33]), int(line[33:44])
                if (mf, mt) in counts:
                    self.lines[k] = line[:44] + integer(counts[(mf, mt)]) + line[55:]

    def end(self, mf, mt):
        self.put("", mf, 0)
        self.put("", 0, 0)

    def zero_backgrounds(self, za, awr, mts, top, q=None):
        """MF 3 of each MT: zero from 1e-5 eV to 2e7 eV with a point at `top`; q: MT -> QI."""
        for mt in mts:
            self.record([za, awr, 0, 0, 0, 0], 3, mt)
            self.record([0.0, (q or {}).get(mt, 0.0), 0, 0, 1, 3], 3, mt)
            self.put(integer(3) + integer(2), 3, mt)
            self.values([1e-5, 0.0, top, 0.0, 2e7, 0.0], 3, mt)
            self.put("", 3, 0)
        self.put("", 0, 0)

    def write(self, path, mat):
        """Ends the material and the tape, counts the directory and writes the lines with the
        material's number (LF line ends)."""
        self.lines.append("".ljust(66) + "   0 0  0    0")
        self.lines.append("".ljust(66) + "  -1 0  0    0")
        self.count_directory()
        text = "\n".join(line[:66] + str(mat).rjust(4) + line[70:] if line[66:70] == "9228" else line
                         for line in self.lines)
        with open(path, "w", newline="") as out:
            out.write(text + "\n")


def wigner_spacing(rng, mean):
    # Nearest-neighbour spacings of levels of one J repel: the Wigner surmise.
    return mean * math.sqrt(-4.0 / math.pi * math.log(1.0 - rng.random()))


def porter_thomas(rng, mean):
    # A width of one degree of freedom: the square of a normal amplitude.
    return mean * rng.gauss(0.0, 1.0) ** 2


def realistic_levels(rng, top=2250.0):
    """About 3,200 s-wave levels of a target of spin 7/2 (J 3 and 4) up to `top` eV, with the
    statistics of a real fissile actinide: level spacings of each J by the Wigner surmise with
    densities in proportion to 2J + 1, the observed spacing growing twofold from the bottom of
    the range to its top (an evaluation sees fewer of the small levels as the resolution
    falls with energy; 0.70 eV overall, as U-235 of JENDL-3.3 has 3,193 levels below
    2.25 keV), Porter-Thomas neutron widths from an s-wave strength function of 1e-4, capture
    widths 0.035-0.040 eV, two fission channels each with amplitudes of either sign, of mean
    0.1 eV a channel for the J 3 levels and 0.04 eV for the J 4 levels (the 4- states of U-236
    have fewer open fission channels, and the fission widths of U-235's J 4 resonances are the
    smaller), and two bound levels of each J."""
    levels = []
    mean, growth = 0.70, 1.0  # spacing at E: D0 (1 + growth E / top), D0 giving `mean` overall
    bottom = mean * math.log(1.0 + growth) / growth
    for j, share, fission in ((3.0, 16 / 7, 0.1), (4.0, 16 / 9, 0.04)):
        e = -2.0 * bottom * share * rng.random()
        while e < top:
            spacing = bottom * share * (1.0 + growth * max(e, 0.0) / top)
            gn0 = porter_thomas(rng, 1e-4 * spacing)
            levels.append([e, j, gn0 * math.sqrt(abs(e)), rng.uniform(0.035, 0.040),
                           math.copysign(porter_thomas(rng, fission), rng.random() - 0.5),
                           math.copysign(porter_thomas(rng, fission), rng.random() - 0.5)])
            e += wigner_spacing(rng, spacing)
    levels.sort()
    return levels


def synthetic_u235(path):
    rng = random.Random(235)
    tape = Tape()
    for text in ([9.2235e4, 233.0248, 1, 1, 0, 0], [0.0, 0.0, 0, 0, 0, 6],
                 [1.0, 2e7, 0, 0, 10, 7], [0.0, 0.0, 0, 0, 1, 6]):
        tape.record(text, 1, 451)
    tape.put(" 92-U -235 SYNTHETIC", 1, 451)
    for mf, mt in ((1, 451), (2, 151), (3, 1), (3, 2), (3, 18), (3, 102)):
        tape.record([0, 0, mf, mt, 10, 0], 1, 451)
    tape.end(1, 451)
    levels = realistic_levels(rng)
    resonances = [v for level in levels for v in level]
    top = 2250.0
    tape.record([9.2235e4, 233.0248, 0, 0, 1, 0], 2, 151)
    tape.record([9.2235e4, 1.0, 0, 0, 2, 0], 2, 151)
    tape.record([1e-5, top, 1, 3, 0, 1], 2, 151)
    tape.record([3.5, 0.9, 0, 0, 1, 1], 2, 151)  # SPI AP LAD 0 NLS NLSC
    tape.record([233.0248, 0.0, 0, 0, len(resonances), len(levels)], 2, 151)
    tape.values(resonances, 2, 151)
    tape.record([top, 3e4, 2, 1, 0, 1], 2, 151)
    tape.record([3.5, 0.9, 0, 0, 1, 0], 2, 151)
    tape.record([233.0248, 0.0, 0, 0, 12, 2], 2, 151)
    tape.values([0.5, 3.0, 1.0, 1e-4, 0.035, 0.0, 0.5, 4.0, 1.0, 1e-4, 0.035, 0.0], 2, 151)
    tape.end(2, 151)
    for mt in (1, 2, 18, 102):
        points = [(1e-5, 0.0), (3e4, 0.0), (2e7, 1.0)]
        tape.record([9.2235e4, 233.0248, 0, 0, 0, 0], 3, mt)
        tape.record([0.0, 0.0, 0, 0, 1, 3], 3, mt)
        tape.put(integer(3) + integer(2), 3, mt)
        tape.values([v for p in points for v in p], 3, mt)
        tape.put("", 3, 0)
    tape.put("", 0, 0)
    tape.lines.append("".ljust(66) + "   0 0  0    0")  # material end
    tape.lines.append("".ljust(66) + "  -1 0  0    0")
    tape.count_directory()
    # LF line ends: NJOY2016 (the processing code) reads a CR LF tape wrongly.
    with open(path, "w", newline="") as out:
        out.write("\n".join(tape.lines) + "\n")
    return len(levels)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    import xslibgen
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "u235.endf")
        levels = synthetic_u235(path)
        times, sizes = [], {}
        for _ in range(args.rounds):
            tape = xslibgen.Tape(path)  # a fresh one: the four are made together, once
            start = time.process_time()
            for mt in (1, 2, 18, 102):
                sizes[mt] = len(tape.pointwise(9228, mt, 1e-3))
            times.append(time.process_time() - start)
        print(f"MT 1, 2, 18 and 102 at 0.001: {statistics.median(times):.3f} s of CPU "
              f"(median of {args.rounds}), "
              + ", ".join(f"MT {mt} {n} points" for mt, n in sizes.items())
              + f"; {levels} levels (real U-235 of JENDL-3.3: 3,193 levels, 242,949 points)")


if __name__ == "__main__":
    main()
