#!/usr/bin/env python3
"""Speed of the PENDF tool on a made-up tape of the size and layout of a real structural
evaluation (Fe-56 of ENDF/B-VIII.0), where a run's time is mostly what it spends outside the
formulas: reading, the grid's bookkeeping, writing. Times `xslibgen-pendf TAPE -o FILE
--temperature 293.6` (CPU of its process, user + system) and, with --njoy, NJOY2016 RECONR +
BROADR on the same tape (0.001, 293.6 K, as chain.sh runs them), rounds alternating; prints
the medians and their ratio. With --write it only writes the tape.

    /usr/bin/python3 bench/structural_tape.py [--rounds 5] [--njoy PATH] [--write OUT.endf]

What it holds (MAT 2631, AWR 55.454), against the real Fe-56 of ENDF/B-VIII.0:
- section 451 with 300 lines of text (the real one has about 400);
- MF 2: a Reich-Moore range to 850 keV of 280 levels of l 0 and 1 (the bench material of
  bench/ace.py; the real one has some 300 levels of l 0-2 to 850 keV);
- MF 3: 61 reactions. Elastic, capture and total on one grid of 15,000 energies (3,000 of
  background to 850 keV, 12,000 fluctuating above, as the real one's dense high-resolution
  data; its elastic has some 16,000 points); MT 4 and 51-90 (40 levels from 0.847 to 4.5 MeV),
  MT 91, 16, 22, 28, 103-107 from their thresholds with 1,300-4,000 points each on subsets of
  that grid; the redundant MT 1, 4, 203-207 the sums of their parts at every energy. The
  real one has about 70 MF 3 sections, many of them MF 3 points as dense as these.
- MF 4: Legendre coefficients (LTT 1) of elastic at 60 energies (NL 10) and of each level at
  15 energies; isotropic for the continua;
- MF 5: evaporation spectra (LF 9) for MT 16, 22, 28 and 91 (the real one has MF 6 for
  these: this only changes what the tool copies, not what it computes);
- MF 12, 14 and 15 for capture (multiplicity, isotropic, a tabulated spectrum), MF 13 and 14
  for MT 3 (a photon production cross section of 600 points);
- MF 33: symmetric covariance matrices (LB 5) of 120 groups for MT 1, 2, 4, 16, 51, 102 and
  103 (the real one's MF 33 is larger, some 2 MB).
About 5.7 MB and 70,000 lines; the real one is about 6 MB. The generator draws from a fixed
seed, so every run writes the same bytes.
"""
import argparse
import math
import os
import random
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import ace  # noqa: E402  (the tape helpers and the Fe-56-shaped resonance range)
from ace import integer, record, tab1, values  # noqa: E402

ZA, AWR, MAT, TOP = 2.6056e4, 55.454, 2631, 8.5e5


def threshold(q):
    """The kinematic threshold of a reaction of Q value q, rounded up to 7 digits."""
    e = -q * (AWR + 1) / AWR
    unit = 10 ** (math.floor(math.log10(e)) - 6)
    return math.ceil(e / unit) * unit


def interpolate(points, e):
    """Lin-lin value of the table `points` at e (zero outside)."""
    lo, hi = 0, len(points) - 1
    if e < points[0][0] or e > points[-1][0]:
        return 0.0
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if points[mid][0] <= e:
            lo = mid
        else:
            hi = mid
    (x0, y0), (x1, y1) = points[lo], points[hi]
    return y0 if x1 == x0 else y0 + (y1 - y0) * (e - x0) / (x1 - x0)


def grid():
    low = [1e-5 * (TOP / 1e-5) ** (k / 3000) for k in range(3000)]
    high = [TOP * (2e7 / TOP) ** (k / 11999) for k in range(12000)]
    return low + high


def rising(rng, energies, et, peak, width, decay, stride):
    """A threshold reaction from et: zero there, rising over `width`, falling off by `decay`,
    with fluctuations of a few per cent, on every `stride`th energy of the grid above et."""
    points = [(et, 0.0)]
    above = [e for e in energies if e > et * 1.0000001]
    for k, e in enumerate(above):
        if k % stride and k != len(above) - 1:
            continue
        x = e - et
        shape = (1 - math.exp(-x / width)) * math.exp(-x / decay)
        points.append((e, peak * shape * (1 + 0.04 * math.sin(e / 3.7e4) + 0.02 * rng.random())))
    return points


def mf3(qm, qi, points):
    return [record([ZA, AWR, 0, 0, 0, 0])] + tab1(qm, qi, 0, 0, points)


def summed(parts, energies):
    return [(e, sum(interpolate(p, e) for p in parts)) for e in energies]


def legendre(energies, nl, rng):
    out = [record([ZA, AWR, 0, 1, 0, 0]), record([0.0, AWR, 0, 2, 0, 0]),
           record([0.0, 0.0, 0, 0, 1, len(energies)]), integer(len(energies)) + integer(2)]
    for e in energies:
        n = max(1, min(nl, int(1 + nl * math.log10(max(e, 1.0)) / 7.3)))
        coefficients = [0.3 * rng.random() / (l + 1) ** 2 for l in range(1, n + 1)]
        out += [record([0.0, e, 0, 0, n, 0])] + values(coefficients)
    return out


def isotropic():
    return [record([ZA, AWR, 0, 0, 0, 0]), record([0.0, AWR, 1, 1, 0, 0])]


def evaporation(et):
    return ([record([ZA, AWR, 0, 0, 1, 0])] +
            tab1(-et, 0.0, 0, 9, [(et, 1.0), (2e7, 1.0)]) +
            tab1(0.0, 0.0, 0, 0, [(et, 1e5), (2e7, 1.2e6)]))


def covariance(mt, rng, groups=120):
    edges = [1e-5] + [1e3 * (2e7 / 1e3) ** (k / (groups - 1)) for k in range(groups)]
    ne = len(edges)
    triangle = []
    for i in range(ne - 1):
        for j in range(i, ne - 1):
            triangle.append(0.0025 * math.exp(-(j - i) / 5) + (0.0005 if i == j else 0.0))
    return ([record([ZA, AWR, 0, 0, 0, 1]), record([0.0, 0.0, 0, mt, 0, 1]),
             record([0.0, 0.0, 1, 5, ne * (ne + 1) // 2, ne])] + values(edges + triangle))


def structural_tape(path):
    rng = random.Random(5626)
    energies = grid()
    sections = {}
    text = [" 26-Fe- 56 SYNTHETIC        MADE UP FOR TIMING     EVAL-JAN27 XSLIBGEN",
            " NO REFERENCE                                       DIST-JAN27",
            "----MADE-UP          MATERIAL 2631",
            "-----INCIDENT NEUTRON DATA",
            "------ENDF-6 FORMAT"]
    while len(text) < 300:
        text.append(f" A LINE OF THE EVALUATION'S DESCRIPTION, NUMBER {len(text):3d}, OF THE KIND")
    sections[(1, 451)] = ([record([ZA, AWR, 1, 0, 0, 1]), record([0.0, 0.0, 0, 0, 0, 6]),
                           record([1.0, 2e7, 0, 0, 10, 8]), record([0.0, 0.0, 0, 0, len(text), 0])] +
                          [t[:66] for t in text])
    # The resonance range of bench/ace.py's structural material.
    ace.structural(path)
    with open(path) as made:
        sections[(2, 151)] = [line[:66] for line in made.read().splitlines() if line[70:75] == " 2151"]

    background = [(e, 0.02 + 0.01 * rng.random()) if e < TOP else
                  (e, 2.3 + 0.8 * math.sin(math.log(e) * 40) + 0.3 * rng.random()) for e in energies]
    capture = [(e, 0.0 if e < TOP else 3e-3 * math.sqrt(TOP / e)) for e in energies]
    parts = {2: background, 102: capture}
    q = {102: (7.646e6, 7.646e6)}
    levels = [8.467e5] + [2.0e6 + 2.5e6 * k / 39 for k in range(1, 40)]
    for k, level in enumerate(levels):
        mt = 51 + k
        et = threshold(-level)
        parts[mt] = rising(rng, energies, et, 0.4 / (1 + k / 4), 2e5, 4e6, 3 if k < 10 else 4)
        q[mt] = (-level, -level)
    others = {91: (-4.6e6, 0.5, 1e6, 8e6), 16: (-1.1197e7, 0.5, 1.5e6, 3e7),
              22: (-7.92e6, 0.02, 1e6, 1e7), 28: (-1.0183e7, 0.08, 1e6, 1e7),
              103: (-2.913e6, 0.12, 1e6, 5e6), 104: (-7.96e6, 0.02, 1e6, 5e6),
              105: (-1.1302e7, 0.003, 1e6, 5e6), 106: (-8.6e6, 0.01, 1e6, 5e6),
              107: (3.26e5, 0.04, 2e6, 5e6)}
    for mt, (value, peak, width, decay) in others.items():
        et = threshold(value) if value < 0 else 1.5e6
        parts[mt] = rising(rng, energies, et, peak, width, decay, 2 if mt in (91, 103) else 3)
        q[mt] = (value, value)
    for mt, points in parts.items():
        sections[(3, mt)] = mf3(*q.get(mt, (0.0, 0.0)), points)
    inelastic = [parts[mt] for mt in range(51, 92) if mt in parts]
    start = min(p[0][0] for p in inelastic)
    sections[(3, 4)] = mf3(-levels[0], -levels[0],
                           summed(inelastic, [start] + [e for e in energies if e > start]))
    production = {203: (103, 28), 204: (104,), 205: (105,), 206: (106,), 207: (107, 22)}
    for mt, made_of in production.items():
        start = min(parts[m][0][0] for m in made_of)
        sections[(3, mt)] = mf3(0.0, q[made_of[0]][1],
                                summed([parts[m] for m in made_of],
                                       [start] + [e for e in energies if e > start]))
    sections[(3, 1)] = mf3(0.0, 0.0, summed(list(parts.values()), energies))
    # Angular and energy distributions, photons, covariances: copied by the tool, not computed.
    sections[(4, 2)] = legendre([1e-5] + [1e3 * 2e4 ** (k / 58) for k in range(59)], 10, rng)
    for mt in range(51, 91):
        et = parts[mt][0][0]
        sections[(4, mt)] = legendre([et * (2e7 / et) ** (k / 14) for k in range(15)], 6, rng)
    for mt in (16, 22, 28, 91):
        sections[(4, mt)] = isotropic()
        sections[(5, mt)] = evaporation(parts[mt][0][0])
    sections[(12, 102)] = [record([ZA, AWR, 1, 0, 1, 0])] + tab1(0.0, 0.0, 0, 1,
                                                                 [(1e-5, 2.4), (2e7, 2.1)])
    sections[(14, 102)] = [record([ZA, AWR, 1, 0, 1, 0])]
    photon = [(e, 1e-6 * math.exp(-e / 2e6)) for e in [1e3 * 1.01 ** k for k in range(914)]]
    sections[(15, 102)] = ([record([ZA, AWR, 0, 0, 1, 0])] +
                           tab1(0.0, 0.0, 0, 1, [(1e-5, 1.0), (2e7, 1.0)]) +
                           [record([0.0, 0.0, 0, 0, 1, 2]), integer(2) + integer(2)] +
                           tab1(0.0, 1e-5, 0, 0, photon) + tab1(0.0, 2e7, 0, 0, photon))
    gamma = [e for e in energies if e > 9e5][::20]
    sections[(13, 3)] = [record([ZA, AWR, 0, 0, 1, 0])] + tab1(
        8.4677e5, 8.4677e5, 0, 2, [(e, 0.3 * (1 - math.exp(-(e - 9e5) / 1e6))) for e in gamma])
    sections[(14, 3)] = [record([ZA, AWR, 1, 0, 1, 0])]
    for mt in (1, 2, 4, 16, 51, 102, 103):
        sections[(33, mt)] = covariance(mt, rng)
    lines = ace.with_sections(["SYNTHETIC FE-56 OF THE REAL SIZE".ljust(66) + "   1 0  0    0"],
                              MAT, sections)
    with open(path, "w", newline="") as out:
        out.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--njoy", help="an NJOY2016 binary, to time RECONR + BROADR beside")
    parser.add_argument("--tool", default=os.path.join(ace.ROOT, "build", "release", "xslibgen-pendf"))
    parser.add_argument("--write", help="only write the tape to this path")
    args = parser.parse_args()
    if args.write:
        structural_tape(args.write)
        return
    deck = (f"reconr\n20 21/\n'pendf'/\n{MAT} 0/\n0.001 0./\n0/\n"
            f"broadr\n20 21 22/\n{MAT} 1 0 0 0./\n0.001/\n293.6/\n0/\nstop\n")
    with tempfile.TemporaryDirectory() as folder:
        tape = os.path.join(folder, "fe56.endf")
        structural_tape(tape)
        ours, theirs = [], []
        for round_ in range(args.rounds):
            out = os.path.join(folder, f"pendf-{round_}")
            ours.append(ace.cpu_of([args.tool, tape, "-o", out, "--temperature", "293.6"]))
            if args.njoy:
                work = os.path.join(folder, f"njoy-{round_}")
                os.mkdir(work)
                os.symlink(tape, os.path.join(work, "tape20"))
                theirs.append(ace.cpu_of([args.njoy], input=deck, cwd=work))
        line = (f"structural ({os.path.getsize(tape) / 1e6:.1f} MB): xslibgen-pendf "
                f"{statistics.median(ours):.4f} s of CPU")
        if theirs:
            t = statistics.median(theirs)
            line += f", NJOY2016 RECONR+BROADR {t:.2f} s: {t / statistics.median(ours):.1f} times"
        print(line + f" (median of {args.rounds})")


if __name__ == "__main__":
    main()
