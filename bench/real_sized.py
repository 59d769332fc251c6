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

Times MT 1, 2 and 102 at 0.001 made on one grid (`Tape.pointwise`, a fresh `Tape` each round,
CPU time of this process) and, with --njoy, NJOY2016 RECONR on the same tape (0 K, 0.001, the
CPU time of its process), rounds alternating; prints both point counts, the medians and their
ratio.

    /usr/bin/python3 bench/real_sized.py [--rounds 5] [--njoy PATH] [--only zn67 mo95 sr88]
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
from rml_tapes import rml_tape  # noqa: E402

sys.path.insert(0, os.path.join(ROOT, "build", "release", "python"))


def penetration(l, rho):
    """P_l / rho: the factor of a reduced width."""
    r2 = rho * rho
    return [1.0, r2 / (1 + r2)][l]


def zn67(path):
    rng = random.Random(67)
    awr, spi, ap, top = 66.4269, 2.5, 0.72, 7e4
    k0 = 2.196771e-3 * awr / (awr + 1)
    spins = {0: [(2.0, 700.0), (3.0, 550.0)],
             1: [(1.0, 1400.0), (2.0, 1000.0), (3.0, 900.0), (4.0, 900.0)]}
    strength = {0: 2.4e-4, 1: 0.5e-4}
    tape = Tape()
    for fields in ([3.0067e4, awr, 1, 0, 0, 0], [0.0, 0.0, 0, 0, 0, 6], [1.0, 2e7, 0, 0, 10, 7],
                   [0.0, 0.0, 0, 0, 1, 5]):
        tape.record(fields, 1, 451)
    tape.put(" 30-ZN- 67 MADE-UP MLBW", 1, 451)
    for mf, mt in ((1, 451), (2, 151), (3, 1), (3, 2), (3, 102)):
        tape.record([0, 0, mf, mt, 10, 0], 1, 451)
    tape.end(1, 451)
    tape.record([3.0067e4, awr, 0, 0, 1, 0], 2, 151)
    tape.record([3.0067e4, 1.0, 0, 0, 1, 0], 2, 151)
    tape.record([1e-5, top, 1, 2, 0, 0], 2, 151)
    tape.record([spi, ap, 0, 0, 2, 0], 2, 151)
    count = 0
    for l, groups in spins.items():
        levels = []
        for j, spacing in groups:
            e = -spacing * rng.random()
            while e < top:
                rho = k0 * math.sqrt(abs(e)) * ap
                gn = porter_thomas(rng, strength[l] * spacing) * math.sqrt(abs(e)) * penetration(l, rho)
                gn = max(gn, 1e-6)
                gg = rng.uniform(0.3, 0.5)
                levels.append([e, j, gn + gg, gn, gg, 0.0])
                e += wigner_spacing(rng, spacing)
        levels.sort()
        count += len(levels)
        tape.record([awr, 0.0, l, 0, 6 * len(levels), len(levels)], 2, 151)
        tape.values([v for level in levels for v in level], 2, 151)
    tape.end(2, 151)
    tape.zero_backgrounds(3.0067e4, awr, (1, 2, 102), top)
    tape.write(path, 3040)
    return 3040, count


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
    before = os.times()
    done = subprocess.run([njoy], input=deck, text=True, cwd=work, capture_output=True)
    after = os.times()
    if done.returncode != 0:
        sys.exit(f"real_sized.py: {njoy} failed on {tape} (exit {done.returncode})")
    points = 0
    import xslibgen
    points = len(xslibgen.Tape(os.path.join(work, "tape21")).cross_section(mat, 1))
    return after.children_user + after.children_system - before.children_user - \
        before.children_system, points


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
    makers = {"zn67": zn67, "mo95": mo95, "sr88": sr88}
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
            line = (f"{name} ({levels} levels): xslibgen {points} points, {statistics.median(mine):.3f} s of CPU "
                    f"(median of {args.rounds})")
            if theirs:
                t = statistics.median(theirs)
                line += (f"; RECONR {njoy_points} points, {t:.3f} s; ratio "
                         f"{t / statistics.median(mine):.1f}")
            print(line, flush=True)


if __name__ == "__main__":
    main()
