#!/usr/bin/env python3
"""Speed of the resonance reconstruction on a material the size of U-235.

Writes a synthetic tape (made-up numbers): 3,000 Reich-Moore s-wave resonances with fission
widths from 1e-5 eV to 2.25 keV (mean spacing 0.5 eV, J 3 and 4, spin 7/2), an unresolved
range to 30 keV, and MF 3 backgrounds; then times `Tape.pointwise` for MT 1, 2, 18 and 102 at
a tolerance of 0.001 (the four are made on one grid, the parameters evaluated once an
energy), as the median CPU time of rounds, with the number of points made.

    /usr/bin/python3 bench/reconstruction.py [--rounds 5]
"""
import argparse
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

    def end(self, mf, mt):
        self.put("", mf, 0)
        self.put("", 0, 0)


def synthetic_u235(path):
    rng = random.Random(235)
    tape = Tape()
    for text in ([9.2235e4, 233.0248, 0, 0, 0, 0], [0.0, 0.0, 0, 0, 0, 6],
                 [1.0, 2e7, 0, 0, 10, 7], [0.0, 0.0, 0, 0, 1, 4]):
        tape.record(text, 1, 451)
    tape.put(" 92-U -235 SYNTHETIC", 1, 451)
    for mf, mt in ((1, 451), (2, 151), (3, 1), (3, 2)):
        tape.record([0, 0, mf, mt, 10, 0], 1, 451)
    tape.end(1, 451)
    resonances = []
    e = 1e-5
    while len(resonances) < 3000:
        e += rng.expovariate(2.0)
        j = 3.0 if rng.random() < 7 / 16 else 4.0
        resonances += [e - 1.0 if len(resonances) == 0 else e, j, 1e-4 * rng.expovariate(1.0) * e ** 0.5,
                       0.035, 0.1 * rng.gauss(0, 1), 0.1 * rng.gauss(0, 1)]
        resonances = resonances
        if len(resonances) // 6 >= 3000:
            break
    resonances = resonances[:6 * 3000]
    top = resonances[-6] + 1.0
    tape.record([9.2235e4, 233.0248, 0, 0, 1, 0], 2, 151)
    tape.record([9.2235e4, 1.0, 0, 1, 2, 0], 2, 151)
    tape.record([1e-5, top, 1, 3, 0, 1], 2, 151)
    tape.record([3.5, 0.9, 0, 0, 1, 0], 2, 151)
    tape.record([233.0248, 0.0, 0, 0, len(resonances), len(resonances) // 6], 2, 151)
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
    tape.put("", 0, 0)
    tape.lines.append("".ljust(66) + "  -1 0  0    0")
    with open(path, "w", newline="") as out:
        out.write("\r\n".join(tape.lines) + "\r\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    import xslibgen
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "u235.endf")
        synthetic_u235(path)
        times, sizes = [], {}
        for _ in range(args.rounds):
            tape = xslibgen.Tape(path)  # a fresh one: the four are made together, once
            start = time.process_time()
            for mt in (1, 2, 18, 102):
                sizes[mt] = len(tape.pointwise(9228, mt, 1e-3))
            times.append(time.process_time() - start)
        print(f"MT 1, 2, 18 and 102 at 0.001: {statistics.median(times):.3f} s of CPU "
              f"(median of {args.rounds}), "
              + ", ".join(f"MT {mt} {n} points" for mt, n in sizes.items()))


if __name__ == "__main__":
    main()
