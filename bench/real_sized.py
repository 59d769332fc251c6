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
  cl35  R-Matrix Limited with pairs open in the range, like Cl-35 of ENDF/B-VIII.0
        (`bench/rml_tapes.py` CL35): spin 3/2, AWR 34.67, 5 groups of s and p waves to 1.5 MeV
        with an (n,p) pair, an (n,alpha) pair and an inelastic one (MT 51) that opens at 1.26
        MeV; 2 to 4 channels a group. The real Cl-35's range ends at about 1.2 MeV, below its
        inelastic threshold, and its level count was not read from the file (this tape has
        282 levels); RECONR (0.001) gives 15,000-odd points on this tape, as xslibgen does.

  na23  multi-level Breit-Wigner like Na-23 of ENDF/B-VII.1: spin 3/2, AWR 22.79, a resolved
        range to 350 keV of some sixty levels of l = 0 (J 1, 2), 1 (J 0-3) and 2 (J 0-4), keV-wide
        neutron widths (S0 2.5e-4), the s-wave level at 2.85 keV (GN 410 eV) among them, bound
        levels below; then MF 3 alone above the range (600 energies to 20 MeV). The real
        evaluation has the same layout and a few dozen levels of l 0-2 (the count here, 59,
        takes in the bound ones and those above the range); its MF 3 holds some thirty more
        reactions (inelastic levels from 440 keV, (n,2n), (n,p), (n,alpha)), which the
        processing code reads and writes too and which are left out here. RECONR (0.001)
        gives 6,924 points on this tape (the real one's count is not known here).
  kr83  an unresolved range after a small MLBW one, like Kr-83 of ENDF/B-VII.1 (written by
        `bench/unresolved_tapes.py`): spin 9/2, 27 s-wave MLBW levels to 272 eV, then LRF 2
        to 40 keV (l = 0, 1) with a competitive width from 9.5 keV, AMUX 2. The real one's
        resolved range also ends at 272 eV and its unresolved range, of competitive widths
        too, at a few tens of keV; its level count was not read from the file. RECONR (0.001)
        gives 5,728 points on this tape.
  pu241 Reich-Moore (LRF 3) with fission like Pu-241 of ENDF/B-VIII.0: spin 5/2, AWR 238.978,
        s-wave levels of J 2 and 3 to 300 eV (observed spacing 1.2 eV, some 250 levels with
        two bound ones a J; Porter-Thomas neutron widths from S0 1.0e-4, capture 0.035-0.045
        eV, two fission channels a level of mean 0.2 eV (J 3) and 0.06 eV (J 2), amplitudes of
        either sign), then an unresolved LRF 2 range to 40 keV (l 0 and 1, fission widths, 12
        energies, INT 2), and MF 3 as a fissile evaluation has it above 40 keV: elastic,
        fission, capture, 20 levels from 42 keV to 1.3 MeV, the continuum from 1.4 MeV, (n,2n)
        and (n,3n), MT 1 and 4 the sums of their parts. The real evaluation's resolved range
        ends at 300 eV; its level count (some 250-300 to 300 eV, from a mean spacing of about
        1 eV) and its MF 3 layout are estimates, not read from the file; the real one's
        time against RECONR was measured at 17 times. This tape gives 264 levels, and
        RECONR (0.001) 37,225 points, xslibgen 36,540. Its section 1/452 (a polynomial
        nu) is there because NJOY2016's BROADR reads it of a fissile material (LFI 1) and
        stops with a segmentation fault without it.

Times MT 1, 2 and 102 (and 18 for pu241) at 0.001 made on one grid (`Tape.pointwise`, a fresh `Tape` each round,
CPU time of this process) and, with --njoy, NJOY2016 RECONR on the same tape (0 K, 0.001, the
CPU time of its process), rounds alternating; prints both point counts, the medians and their
ratio. With --pendf, times the PENDF instead: `xslibgen-pendf TAPE -o FILE --temperature
293.6` against RECONR + BROADR (0.001, 293.6 K), CPU of each process.

    /usr/bin/python3 bench/real_sized.py [--rounds 5] [--njoy PATH] [--pendf]
                                         [--only zn67 mo95 sr88 cl35 na23 kr83 pu241]
"""
import argparse
import math
import os
import random
import resource
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reconstruction import ROOT, Tape, porter_thomas, wigner_spacing  # noqa: E402
from reconstruction import integer  # noqa: E402
from ace import cpu_of  # noqa: E402
from rml_tapes import CL35, rml_tape  # noqa: E402
from structural_tape import interpolate as lin_lin  # noqa: E402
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


def cl35(path):
    return CL35["mat"], rml_tape(path, **CL35)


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


def kinematic_threshold(q, awr):
    """-Q (A + 1) / A rounded up to 7 digits, as an evaluation writes a threshold."""
    e = -q * (awr + 1) / awr
    unit = 10 ** (math.floor(math.log10(e)) - 6)
    return math.ceil(e / unit) * unit


def pu241(path):
    rng = random.Random(241)
    za, awr, spi, ap, top, urr_top = 9.4241e4, 238.978, 2.5, 0.95, 300.0, 4e4
    tape = Tape()
    # MF 3 above the unresolved range: (Q, points from the threshold or urr_top, shape).
    high = [urr_top * (2e7 / urr_top) ** (k / 499) for k in range(500)]
    def shaped(start, value):
        return [(start, value(start))] + [(e, value(e)) for e in high if e > start * 1.0000001]
    parts = {2: (0.0, shaped(urr_top, lambda e: 11.5 - 1.6 * math.log10(e / urr_top) +
                                     0.3 * math.sin(math.log(e) * 7))),
             18: (2.0e8, shaped(urr_top, lambda e: 1.65 - 0.25 * math.log10(e / urr_top) +
                                (0.6 if e > 6e6 else 0.0) + 0.03 * math.sin(math.log(e) * 9))),
             102: (6.31e6, shaped(urr_top, lambda e: 0.55 * math.sqrt(urr_top / e)))}
    levels = [4.2e4 + (1.3e6 - 4.2e4) * (k / 19) ** 1.5 for k in range(20)]
    for k, level in enumerate(levels):
        et = kinematic_threshold(-level, awr)
        width = 1e5 + 2e4 * k
        above = [e for e in high if e > et * 1.0000001]
        parts[51 + k] = (-level, [(et, 0.0)] + [(e, 0.3 / (1 + k / 3) * (1 - math.exp(-(e - et) / width)) *
                                                  math.exp(-e / 5e6) * (1 + 0.02 * rng.random()))
                                                 for e in above[::2] + above[-1:] * (len(above) % 2 == 0)])
    for mt, q, peak in ((91, -1.4e6, 1.2), (16, -5.24e6, 0.4), (17, -1.19e7, 0.05)):
        et = kinematic_threshold(q, awr)
        parts[mt] = (q, [(et, 0.0)] + [(e, peak * (1 - math.exp(-(e - et) / 1.5e6)))
                                       for e in high if e > et * 1.0000001])
    inelastic = [parts[mt][1] for mt in parts if 51 <= mt <= 91]
    start = min(p[0][0] for p in inelastic)
    union = sorted({e for p in inelastic for e, _ in p})
    parts[4] = (-levels[0], [(e, sum(lin_lin(p, e) for p in inelastic)) for e in union if e >= start])
    total_parts = [parts[mt][1] for mt in (2, 4, 16, 17, 18, 102)]
    union = sorted({e for p in total_parts for e, _ in p})
    parts[1] = (0.0, [(e, sum(lin_lin(p, e) for p in total_parts)) for e in union])
    # Zero under the resonance ranges, the evaluated values from their top: a step at urr_top.
    for mt in (1, 2, 18, 102):
        q, points = parts[mt]
        parts[mt] = (q, [(1e-5, 0.0), (urr_top, 0.0)] + points)

    for fields in ([za, awr, 1, 1, 0, 0], [0.0, 0.0, 0, 0, 0, 6], [1.0, 2e7, 0, 0, 10, 7],
                   [0.0, 0.0, 0, 0, 1, 3 + len(parts)]):
        tape.record(fields, 1, 451)
    tape.put(" 94-PU-241 MADE-UP REICH-MOORE AND UNRESOLVED", 1, 451)
    for mf, mt in [(1, 451), (1, 452), (2, 151)] + [(3, mt) for mt in sorted(parts)]:
        tape.record([0, 0, mf, mt, 10, 0], 1, 451)
    tape.put("", 1, 0)
    # The fission neutrons' number (a polynomial), which the processing code's broadening
    # reads of a fissile material (LFI 1): without it, it stops.
    tape.record([za, awr, 0, 1, 0, 0], 1, 452)
    tape.record([0.0, 0.0, 0, 0, 2, 0], 1, 452)
    tape.values([2.934, 1.4e-7], 1, 452)
    tape.put("", 1, 0)
    tape.put("", 0, 0)

    # The resolved range: s-wave levels of J 2 and 3 with two fission channels.
    resolved = []
    for j, fission in ((2.0, 0.06), (3.0, 0.2)):
        spacing = 1.2 * 12 / (2 * j + 1)  # 1.2 eV overall, shared as 2J + 1 (5 + 7)
        e = -spacing * (0.5 + 1.5 * rng.random())  # bound levels half a spacing or more below 0
        while e < top:
            gn = porter_thomas(rng, 1e-4 * spacing) * math.sqrt(abs(e))
            resolved.append([e, j, max(gn, 1e-8), rng.uniform(0.035, 0.045),
                             math.copysign(porter_thomas(rng, fission / 2), rng.random() - 0.5),
                             math.copysign(porter_thomas(rng, fission / 2), rng.random() - 0.5)])
            e += wigner_spacing(rng, spacing)
    resolved.sort()
    tape.record([za, awr, 0, 0, 1, 0], 2, 151)
    tape.record([za, 1.0, 0, 0, 2, 0], 2, 151)
    tape.record([1e-5, top, 1, 3, 0, 0], 2, 151)
    tape.record([spi, ap, 0, 0, 1, 1], 2, 151)
    tape.record([awr, 0.0, 0, 0, 6 * len(resolved), len(resolved)], 2, 151)
    tape.values([v for level in resolved for v in level], 2, 151)
    # The unresolved range: LRF 2, l 0 (J 2, 3) and l 1 (J 1-4), fission widths, lin-lin.
    energies = [300.0, 500.0, 1e3, 2e3, 3e3, 5e3, 7.5e3, 1e4, 1.5e4, 2e4, 3e4, 4e4]
    tape.record([top, urr_top, 2, 2, 0, 0], 2, 151)
    tape.record([spi, ap, 0, 0, 2, 0], 2, 151)
    for l, js, strength in ((0, (2.0, 3.0), 1.0e-4), (1, (1.0, 2.0, 3.0, 4.0), 2.0e-4)):
        tape.record([awr, 0.0, l, 0, len(js), 0], 2, 151)
        for j in js:
            rows = [0.0, 0.0, 0.0, 1.0, 0.0, 2.0 if j < 2.5 else 3.0]
            for e in energies:
                # s-wave spacing 1.0 eV overall, shared as 2J + 1; the same per J for l 1
                d = 1.0 * 12 / (2 * j + 1) * (1 - 0.15 * e / urr_top)
                rows += [e, d, 0.0, strength * d, 0.04, (0.35 if j > 2.5 else 0.12) * (1 + 0.1 * e / urr_top)]
            tape.record([j, 0.0, 2, 0, len(rows), len(energies)], 2, 151)
            tape.values(rows, 2, 151)
    tape.end(2, 151)
    for mt in sorted(parts):
        q, points = parts[mt]
        tape.record([za, awr, 0, 0, 0, 0], 3, mt)
        tape.record([q if mt not in (1, 2, 4) else 0.0, q, 0, 0, 1, len(points)], 3, mt)
        tape.put(integer(len(points)) + integer(2), 3, mt)
        tape.values([v for point in points for v in point], 3, mt)
        tape.put("", 3, 0)
    tape.put("", 0, 0)
    tape.write(path, 9443)
    return 9443, len(resolved)


def reconr(njoy, tape, mat, folder):
    work = tempfile.mkdtemp(dir=folder)
    os.symlink(os.path.abspath(tape), os.path.join(work, "tape20"))
    deck = f"reconr\n20 21/\n'pendf'/\n{mat} 0/\n0.001 0./\n0/\nstop\n"
    seconds = cpu_of([njoy], input=deck, cwd=work)
    import xslibgen
    points = len(xslibgen.Tape(os.path.join(work, "tape21")).cross_section(mat, 1))
    return seconds, points


def ours(tape, mat, mts):
    import xslibgen
    made = xslibgen.Tape(tape)
    start = time.process_time()
    points = [len(made.pointwise(mat, mt, 1e-3)) for mt in mts]
    return time.process_time() - start, points[0]  # MT 1's, as RECONR's count is


def pendf_rounds(args, name, path, mat, levels, folder):
    """xslibgen-pendf at 293.6 K against NJOY2016 RECONR + BROADR, rounds alternating."""
    deck = (f"reconr\n20 21/\n'pendf'/\n{mat} 0/\n0.001 0./\n0/\n"
            f"broadr\n20 21 22/\n{mat} 1 0 0 0./\n0.001/\n293.6/\n0/\nstop\n")
    mine, theirs = [], []
    for round_ in range(args.rounds):
        out = os.path.join(folder, f"{name}-{round_}.pendf")
        mine.append(cpu_of([args.tool, path, "-o", out, "--temperature", "293.6"]))
        os.remove(out)
        if args.njoy:
            work = tempfile.mkdtemp(dir=folder)
            os.symlink(os.path.abspath(path), os.path.join(work, "tape20"))
            theirs.append(cpu_of([args.njoy], input=deck, cwd=work))
    line = (f"{name} ({levels} levels) PENDF at 293.6 K: xslibgen-pendf "
            f"{statistics.median(mine):.3f} s of CPU (median of {args.rounds})")
    if theirs:
        t = statistics.median(theirs)
        line += f"; RECONR + BROADR {t:.2f} s; ratio {t / statistics.median(mine):.1f}"
    print(line, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--njoy", default=None)
    parser.add_argument("--only", nargs="+", default=["zn67", "mo95", "sr88"])
    parser.add_argument("--pendf", action="store_true",
                        help="time the PENDF tool against RECONR + BROADR instead")
    parser.add_argument("--tool", default=os.path.join(ROOT, "build", "release", "xslibgen-pendf"))
    parser.add_argument("--write", metavar="FOLDER", help="only write the tapes there")
    args = parser.parse_args()
    resource.setrlimit(resource.RLIMIT_STACK, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    makers = {"zn67": zn67, "mo95": mo95, "sr88": sr88, "cl35": cl35, "na23": na23, "kr83": kr83,
              "pu241": pu241}
    if args.write:
        for name in args.only:
            print(os.path.join(args.write, name + ".endf"), "MAT",
                  makers[name](os.path.join(args.write, name + ".endf"))[0])
        return
    with tempfile.TemporaryDirectory() as folder:
        for name in args.only:
            path = os.path.join(folder, name + ".endf")
            mat, levels = makers[name](path)
            if args.pendf:
                pendf_rounds(args, name, path, mat, levels, folder)
                continue
            mts = {"pu241": (1, 2, 18, 102), "cl35": (1, 2, 102, 600, 800, 51)}.get(name, (1, 2, 102))
            mine, theirs = [], []
            for _ in range(args.rounds):
                seconds, points = ours(path, mat, mts)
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
