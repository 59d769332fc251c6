#!/usr/bin/env python3
"""Speed of the reconstruction on made-up materials of the size of real evaluations whose
formalisms are not the actinide's (`bench/reconstruction.py`), timed in one run alternating
with the processing code where it is installed.

  zn67  multi-level Breit-Wigner (LRF 2) like Zn-67 of ENDF/B-VIII.0: spin 5/2, AWR 66.43,
        503 levels of l = 0 (J 2, 3) and l = 1 (J 1-4) to 70 keV, Wigner spacings,
        Porter-Thomas neutron widths from S0 2.4e-4 and S1 0.5e-4, capture 0.3-0.5 eV.
        The real Zn-67 gives 43,884 points.
  mo95  R-Matrix Limited (LRF 7, KRM 3) like Mo-95 of ENDF/B-VIII.0: spin 5/2, AWR 94.09,
        315 levels in 6 spin groups (s-wave J 2, 3; p-wave J 1-4) to 5 keV, capture
        0.1-0.2 eV. The real Mo-95 gives 32,762 points.
  sr88  R-Matrix Limited like Sr-88 of ENDF/B-VIII.0: spin 0, AWR 87.0, 443 levels in 7 spin
        groups (s1/2, p1/2, p3/2, d3/2, d5/2, f5/2, f7/2) to 950 keV, keV-wide neutron widths,
        background R-matrices (SAMMY's logarithmic form) on the s- and p-wave channels.

  na23  multi-level Breit-Wigner like Na-23 of ENDF/B-VII.1: spin 3/2, AWR 22.79, a resolved
        range to 350 keV of some sixty levels of l = 0 (J 1, 2), 1 (J 0-3) and 2 (J 0-4), keV-wide
        neutron widths (S0 2.5e-4), the s-wave level at 2.85 keV (GN 410 eV) among them, bound
        levels below; then MF 3 alone above the range (600 energies to 20 MeV). The real
        evaluation has the same layout and a like count of levels; its MF 3 holds some
        thirty more reactions (inelastic levels from 440 keV, (n,2n), (n,p), (n,alpha)),
        which the processing code reads and writes too and which are left out here.
  kr83  an unresolved range after a small MLBW one, like Kr-83 of ENDF/B-VII.1 (written by
        `bench/unresolved_tapes.py`): spin 9/2, two dozen s-wave MLBW levels to 272 eV, then
        LRF 2 to 40 keV (l = 0, 1) with a competitive width from 9.5 keV, AMUX 2; the real
        one has a like resolved range and its unresolved range ends a little lower.

Times MT 1, 2 and 102 at 0.001 made on one grid (`Tape.pointwise`, a fresh `Tape` each round,
CPU time of this process) and, with --njoy, NJOY2016 RECONR on the same tape (0 K, 0.001, the
CPU time of its process), rounds alternating; prints both point counts, the medians and their
ratio.

    /usr/bin/python3 bench/real_sized.py [--rounds 5] [--njoy PATH] [--only zn67 mo95 sr88 na23 kr83]
"""
import argparse
import math
import os
import random
import resource
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reconstruction import ROOT, Tape, porter_thomas, wigner_spacing  # noqa: E402
from reconstruction import integer  # noqa: E402
from rml_tapes import rml_tape  # noqa: E402
from unresolved_tapes import KR83, tape_with_unresolved  # noqa: E402

sys.path.insert(0, os.path.join(ROOT, "build", "release", "python"))


def penetration(l, rho):
    """P_l / rho: the factor of a reduced width."""
    r2 = rho * rho
    return [1.0, r2 / (1 + r2), r2 * r2 / (9 + 3 * r2 + r2 * r2)][l]


def mlbw_tape(path, mat, za, awr, spi, ap, top, spins, strength, rng, label, reach=1.0, smallest=1e-6,
              capture=(0.3, 0.5), first_above_zero=None, backgrounds=None):
    """An MLBW range to `top`: for each l its (J, mean spacing eV), Wigner spacings from a bound
    level up to reach * top, Porter-Thomas neutron widths of strength[l] (at least `smallest`),
    capture widths drawn evenly from `capture`; first_above_zero: (l, J) -> [E, GN, GG], the
    first level of that sequence above zero; backgrounds(tape) writes MF 3 (zero if None).
    Returns the number of levels."""
    k0 = 2.196771e-3 * awr / (awr + 1)
    tape = Tape()
    for fields in ([za, awr, 1, 0, 0, 0], [0.0, 0.0, 0, 0, 0, 6], [1.0, 2e7, 0, 0, 10, 7],
                   [0.0, 0.0, 0, 0, 1, 5]):
        tape.record(fields, 1, 451)
    tape.put(label, 1, 451)
    for mf, mt in ((1, 451), (2, 151), (3, 1), (3, 2), (3, 102)):
        tape.record([0, 0, mf, mt, 10, 0], 1, 451)
    tape.end(1, 451)
    tape.record([za, awr, 0, 0, 1, 0], 2, 151)
    tape.record([za, 1.0, 0, 0, 1, 0], 2, 151)
    tape.record([1e-5, top, 1, 2, 0, 0], 2, 151)
    tape.record([spi, ap, 0, 0, len(spins), 0], 2, 151)
    count = 0
    for l, groups in spins.items():
        levels = []
        for j, spacing in groups:
            e = -spacing * rng.random()
            while e < reach * top:
                rho = k0 * math.sqrt(abs(e)) * ap
                gn = porter_thomas(rng, strength[l] * spacing) * math.sqrt(abs(e)) * penetration(l, rho)
                gn = max(gn, smallest)
                gg = rng.uniform(*capture)
                levels.append([e, j, gn + gg, gn, gg, 0.0])
                e += wigner_spacing(rng, spacing)
                given = (first_above_zero or {}).get((l, j))
                if given and levels[-1][0] < 0:
                    at, gn, gg = given
                    levels.append([at, j, gn + gg, gn, gg, 0.0])
                    e = at + wigner_spacing(rng, spacing)
        levels.sort()
        count += len(levels)
        tape.record([awr, 0.0, l, 0, 6 * len(levels), len(levels)], 2, 151)
        tape.values([v for level in levels for v in level], 2, 151)
    tape.end(2, 151)
    if backgrounds:
        backgrounds(tape)
    else:
        tape.zero_backgrounds(za, awr, (1, 2, 102), top)
    tape.write(path, mat)
    return count


def zn67(path):
    spins = {0: [(2.0, 700.0), (3.0, 550.0)],
             1: [(1.0, 1400.0), (2.0, 1000.0), (3.0, 900.0), (4.0, 900.0)]}
    return 3040, mlbw_tape(path, 3040, 3.0067e4, 66.4269, 2.5, 0.72, 7e4, spins, {0: 2.4e-4, 1: 0.5e-4},
                           random.Random(67), " 30-ZN- 67 MADE-UP MLBW")


def na23(path):
    rng = random.Random(23)
    za, awr, top = 1.1023e4, 22.7923, 3.5e5
    spins = {0: [(1.0, 40000.0), (2.0, 35000.0)],
             1: [(j, 120000.0) for j in (0.0, 1.0, 2.0, 3.0)],
             2: [(j, 200000.0) for j in (0.0, 1.0, 2.0, 3.0, 4.0)]}

    def backgrounds(tape):
        # Zero in the resolved range, the smooth cross sections alone above it (a step at its
        # end): elastic wandering about 3 b, capture falling as 1/sqrt(E), the total their sum.
        energies = [top * (2e7 / top) ** (k / 599) for k in range(600)]
        elastic, walk = [], 3.0
        for _ in energies:
            walk = min(max(walk + rng.gauss(0.0, 0.15), 1.5), 5.0)
            elastic.append(walk)
        capture = [3e-4 * math.sqrt(1e6 / e) for e in energies]
        for mt, values in ((1, [a + b for a, b in zip(elastic, capture)]), (2, elastic), (102, capture)):
            points = [(1e-5, 0.0), (top, 0.0)] + list(zip(energies, values))
            tape.record([za, awr, 0, 0, 0, 0], 3, mt)
            tape.record([0.0, 0.0, 0, 0, 1, len(points)], 3, mt)
            tape.put(integer(len(points)) + integer(2), 3, mt)
            tape.values([v for point in points for v in point], 3, mt)
            tape.put("", 3, 0)
        tape.put("", 0, 0)

    # The wide s-wave level at 2.85 keV (GN 410 eV), the first of J 1 above zero.
    return 1125, mlbw_tape(path, 1125, za, awr, 1.5, 0.42, top, spins, {0: 2.5e-4, 1: 0.5e-4, 2: 0.5e-4},
                           rng, " 11-NA- 23 MADE-UP MLBW", reach=1.1, smallest=1e-3, capture=(0.3, 1.5),
                           first_above_zero={(0, 1.0): [2850.0, 410.0, 0.33]}, backgrounds=backgrounds)


def kr83(path):
    return KR83["mat"], tape_with_unresolved(path, **KR83)


def mo95(path):
    # (J with its parity's sign, l, channel spins, mean spacing eV, mean gamma^2 eV)
    groups = [(2.0, 0, [2.0], 85.0, 1.5), (3.0, 0, [3.0], 65.0, 1.1),
              (-1.0, 1, [2.0], 140.0, 25.0), (-2.0, 1, [2.0, 3.0], 120.0, 12.5),
              (-3.0, 1, [2.0, 3.0], 110.0, 12.5), (-4.0, 1, [3.0], 120.0, 25.0)]
    return 4234, rml_tape(path, mat=4234, za=4.2095e4, awr=94.0906, spi=2.5, top=5e3, groups=groups, seed=95, alpha=(3.3e6, 1e-4),
             capture=(0.1, 0.2))


def sr88(path):
    groups = [(0.5, 0, [0.5], 20000.0, 250.0), (-0.5, 1, [0.5], 12000.0, 1500.0),
              (-1.5, 1, [0.5], 12000.0, 1500.0), (1.5, 2, [0.5], 12000.0, 500.0),
              (2.5, 2, [0.5], 12000.0, 500.0), (-2.5, 3, [0.5], 25000.0, 500.0),
              (-3.5, 3, [0.5], 25000.0, 500.0)]
    return 3837, rml_tape(path, mat=3837, za=3.8088e4, awr=86.9709, spi=0.0, top=9.5e5, groups=groups, seed=88,
             capture=(0.2, 0.4),
             backgrounds={0: [(2, 2, -1e5, 2e6, [0.05, 2e-7, 1e-14, 0.02, 1e-8])],
                          1: [(2, 2, -1e5, 2e6, [-0.03, 1e-7, 0.0, 0.01, 0.0])]})


def reconr(njoy, tape, mat, folder):
    work = tempfile.mkdtemp(dir=folder)
    os.symlink(os.path.abspath(tape), os.path.join(work, "tape20"))
    deck = f"reconr\n20 21/\n'pendf'/\n{mat} 0/\n0.001 0./\n0/\nstop\n"
    # getrusage counts the children's CPU to the microsecond; os.times to the clock tick (10 ms).
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run([njoy], input=deck, text=True, cwd=work, capture_output=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit(f"real_sized.py: {njoy} failed on {tape} (exit {done.returncode})")
    points = 0
    import xslibgen
    points = len(xslibgen.Tape(os.path.join(work, "tape21")).cross_section(mat, 1))
    return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime, points


def ours(tape, mat):
    import xslibgen
    made = xslibgen.Tape(tape)
    start = time.process_time()
    points = 0
    for mt in (1, 2, 102):
        points = len(made.pointwise(mat, mt, 1e-3))
    return time.process_time() - start, points


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--njoy", default=None)
    parser.add_argument("--only", nargs="+", default=["zn67", "mo95", "sr88"])
    args = parser.parse_args()
    resource.setrlimit(resource.RLIMIT_STACK, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    makers = {"zn67": zn67, "mo95": mo95, "sr88": sr88, "na23": na23, "kr83": kr83}
    with tempfile.TemporaryDirectory() as folder:
        for name in args.only:
            path = os.path.join(folder, name + ".endf")
            mat, levels = makers[name](path)
            mine, theirs = [], []
            for _ in range(args.rounds):
                seconds, points = ours(path, mat)
                mine.append(seconds)
                if args.njoy:
                    seconds, njoy_points = reconr(args.njoy, path, mat, folder)
                    theirs.append(seconds)
            line = (f"{name} ({levels} levels): xslibgen {points} points, {statistics.median(mine):.4f} s of CPU "
                    f"(median of {args.rounds})")
            if theirs:
                t = statistics.median(theirs)
                line += (f"; RECONR {njoy_points} points, {t:.4f} s; ratio "
                         f"{t / statistics.median(mine):.1f}")
            print(line, flush=True)


if __name__ == "__main__":
    main()
