#!/usr/bin/env python3
"""Speed of the whole way from an ENDF-6 tape to its ACE table at 293.6 K (reconstruction,
broadening, heating, probability tables, the table), on one core, beside the processing
code's chain (RECONR, BROADR, HEATR, PURR, ACER) when an NJOY2016 binary is given.

Two materials of the size and statistics of the real ones:
- the benchmark actinide of bench/reconstruction.py (about 3,200 Reich-Moore levels to
  2.25 keV and an unresolved range to 30 keV, as U-235 of JENDL-3.3), with the sections a
  table needs beside MF 3: nu (MF 1 MT 452 and 456, tables), elastic and fission isotropic in
  the laboratory (MF 4 LI 1), and a fission spectrum tabulated at 200 energies (MF 5 LF 1);
- a structural material shaped like Fe-56: 280 Reich-Moore levels of l 0 and 1 up to 850 keV
  (s-wave spacing 25 keV, p-wave 8 keV, neutron widths Porter-Thomas from strength functions
  2.2e-4 and 0.5e-4, capture widths near 1 eV), MF 3 backgrounds of elastic and capture, the
  elastic isotropic.
Each is timed as the median CPU time of `xslibgen-ace TAPE -o DIR` over rounds, and with
--njoy as the median CPU time of the chain, the two alternating.

    /usr/bin/python3 bench/ace.py [--rounds 3] [--njoy PATH/TO/njoy] [--tool build/release/xslibgen-ace]

NJOY2016 is not part of xslibgen and is not needed to build or test it; this only compares.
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

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import reconstruction  # noqa: E402  (the benchmark actinide)

real, integer = reconstruction.real, reconstruction.integer


def record(fields):
    return "".join(real(f) if isinstance(f, float) else integer(f) for f in fields)


def values(numbers):
    return ["".join(real(v) for v in numbers[k:k + 6]) for k in range(0, len(numbers), 6)]


def tab1(c1, c2, l1, l2, points, law=2):
    return ([record([c1, c2, l1, l2, 1, len(points)]), integer(len(points)) + integer(law)] +
            values([v for p in points for v in p]))


def maxwellian(theta, energies):
    """A fission spectrum as its table: sqrt(E) exp(-E / theta) / norm, per eV."""
    norm = theta ** 1.5 * math.sqrt(math.pi) / 2
    return [(e, math.sqrt(e) * math.exp(-e / theta) / norm) for e in energies]


def table_sections(za, awr, fissile):
    """The sections a table needs beyond MF 1 451, 2 151 and MF 3, as 66-column texts."""
    sections = {}
    isotropic = [record([za, awr, 0, 0, 0, 0]), record([0.0, awr, 1, 1, 0, 0])]
    sections[(4, 2)] = isotropic
    if fissile:
        nu = [(1e-5, 2.4367), (1e6, 2.5602), (2e7, 5.2)]
        sections[(1, 452)] = [record([za, awr, 0, 2, 0, 0])] + tab1(0.0, 0.0, 0, 0, nu)
        sections[(1, 456)] = [record([za, awr, 0, 2, 0, 0])] + tab1(
            0.0, 0.0, 0, 0, [(e, v - 0.0167) for e, v in nu])
        sections[(4, 18)] = isotropic
        energies = [0.0] + [1e2 * 10 ** (k * 5.3 / 198) for k in range(199)]
        spectrum = []
        for e in (1e-5, 2e7):
            spectrum += tab1(0.0, e, 0, 0, maxwellian(1.33e6, energies))
        sections[(5, 18)] = ([record([za, awr, 0, 0, 1, 0])] +
                             tab1(0.0, 0.0, 0, 1, [(1e-5, 1.0), (2e7, 1.0)]) +
                             [record([0.0, 0.0, 0, 0, 1, 2]), integer(2) + integer(2)] + spectrum)
    return sections


def with_sections(lines, mat, extra):
    """The tape `lines` with the sections `extra` ((mf, mt) -> texts) added and section 451's
    directory listing them: every section rewritten in (MF, MT) order, numbered anew."""
    sections, order = {}, []
    for line in lines[1:]:
        mf, mt = int(line[70:72]), int(line[72:75])
        if mt == 0:
            continue
        if (mf, mt) not in sections:
            sections[(mf, mt)] = []
            order.append((mf, mt))
        sections[(mf, mt)].append(line[:66])
    for key, texts in extra.items():
        sections[key] = texts
    keys = sorted(sections)
    head = sections[(1, 451)]
    nwd = int(head[3][44:55])
    descriptive = head[:4 + nwd]
    nc = {key: len(sections[key]) for key in keys}
    nc[(1, 451)] = 4 + nwd + len(keys)
    descriptive[3] = descriptive[3][:55] + integer(len(keys))
    sections[(1, 451)] = descriptive + [
        integer(0) + integer(0) + integer(mf) + integer(mt) + integer(nc[(mf, mt)]) + integer(0)
        for mf, mt in keys]
    out = [lines[0]]

    def put(text, mf, mt, ns):
        out.append(text.ljust(66) + str(mat).rjust(4) + str(mf).rjust(2) + str(mt).rjust(3) +
                   str(ns).rjust(5))

    for k, (mf, mt) in enumerate(keys):
        for ns, text in enumerate(sections[(mf, mt)], 1):
            put(text, mf, mt, ns)
        put("", mf, 0, 99999)
        if k + 1 == len(keys) or keys[k + 1][0] != mf:
            put("", 0, 0, 0)
    out.append("".ljust(66) + "   0 0  0    0")
    out.append("".ljust(66) + "  -1 0  0    0")
    return out


def actinide(path):
    reconstruction.synthetic_u235(path)
    with open(path) as tape:
        lines = tape.read().splitlines()
    # As the content check asks of it: NLSC of the Reich-Moore range (the l values its
    # scattering needs) at least NLS, and MT 1's background the sum of its parts' (3 b at
    # 20 MeV where each of the three rises to 1 b).
    spin = record([3.5, 0.9, 0, 0, 1, 0])
    for k in range(1, len(lines)):
        if lines[k][:66] == spin and lines[k - 1][70:75] == " 2151" and lines[k - 1][22:33] == integer(1):
            lines[k] = record([3.5, 0.9, 0, 0, 1, 1]) + lines[k][66:]
        if lines[k][70:75] == " 3  1" and real(2e7) in lines[k][:66]:
            lines[k] = lines[k][:66].replace(real(2e7) + real(1.0), real(2e7) + real(3.0)) + lines[k][66:]
    lines = with_sections(lines, 9228, table_sections(9.2235e4, 233.0248, True))
    with open(path, "w", newline="") as out:
        out.write("\n".join(lines) + "\n")


def structural(path):
    """Fe-56 shaped: 280 Reich-Moore levels of l 0 (J 1/2) and l 1 (J 1/2, 3/2) to 850 keV."""
    rng = random.Random(56)
    za, awr, top = 2.6056e4, 55.454, 8.5e5
    groups = []
    for l, spacing, strength in ((0, 2.5e4, 2.2e-4), (1, 8e3, 0.5e-4)):
        levels = []
        e = rng.uniform(0, spacing) - 3 * spacing
        while e < top + 2 * spacing:
            e += reconstruction.wigner_spacing(rng, spacing)
            j = 0.5 if l == 0 else rng.choice((0.5, 1.5, 1.5))
            gn = reconstruction.porter_thomas(rng, strength * spacing * math.sqrt(max(abs(e), 1.0)))
            levels.append((e, j, max(gn, 1e-3), rng.uniform(0.8, 1.6), 0.0, 0.0))
        groups.append((l, levels))
    lines = ["SYNTHETIC FE-56 SIZED TAPE".ljust(66) + "   1 0  0    0"]
    sections = {}
    sections[(1, 451)] = [record([za, awr, 1, 0, 0, 0]), record([0.0, 0.0, 0, 0, 0, 6]),
                          record([1.0, 2e7, 0, 0, 10, 7]), record([0.0, 0.0, 0, 0, 1, 0]),
                          " 26-Fe- 56 SYNTHETIC"]
    resonances = [record([za, awr, 0, 0, 1, 0]), record([za, 1.0, 0, 0, 1, 0]),
                  record([1e-5, top, 1, 3, 0, 0]), record([0.0, 0.6, 0, 0, 2, 2])]
    for l, levels in groups:
        resonances.append(record([awr, 0.0, l, 0, 6 * len(levels), len(levels)]))
        resonances += values([v for level in levels for v in level])
    sections[(2, 151)] = resonances
    for mt, far in ((1, 3.0), (2, 3.0), (102, 0.0)):
        points = [(1e-5, 0.0), (top, 0.0), (2e7, far)]
        sections[(3, mt)] = [record([za, awr, 0, 0, 0, 0])] + tab1(0.0, 0.0, 0, 0, points)[0:]
    sections.update(table_sections(za, awr, False))
    body = []
    for (mf, mt), texts in sorted(sections.items()):
        for text in texts:
            body.append(text.ljust(66) + "2631" + str(mf).rjust(2) + str(mt).rjust(3) + "    1")
    lines = with_sections(lines + body + ["".ljust(66) + "2631 1  0    0"], 2631, {})
    with open(path, "w", newline="") as out:
        out.write("\n".join(lines) + "\n")


def chain_deck(mat, fissile):
    return (f"reconr\n20 21/\n'pendf'/\n{mat} 0/\n0.001 0./\n0/\n"
            f"broadr\n20 21 22/\n{mat} 1 0 0 0./\n0.001/\n293.6/\n0/\n"
            f"heatr\n20 22 23/\n{mat} 3 0 0 0 0/\n302 318 402/\n"
            f"purr\n20 23 24/\n{mat} 1 1 20 64/\n293.6/\n1e10/\n0/\n"
            f"acer\n20 24 0 25 26/\n1 0 1 .80/\n'ace'/\n{mat} 293.6/\n1 1/\n/\nstop\n")


def cpu_of(command, **kwargs):
    # getrusage counts the children's CPU to the microsecond; os.times to the clock tick (10 ms).
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        script = os.path.basename(sys.argv[0])
        sys.exit(f"{script}: {command[0]} failed (exit {done.returncode}): {done.stderr[-2000:]}")
    return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--njoy", help="an NJOY2016 binary, to time its chain beside")
    parser.add_argument("--tool", default=os.path.join(ROOT, "build", "release", "xslibgen-ace"))
    args = parser.parse_args()
    resource.setrlimit(resource.RLIMIT_STACK, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))
    with tempfile.TemporaryDirectory() as folder:
        for name, make, mat, fissile in (("actinide", actinide, 9228, True),
                                         ("structural", structural, 2631, False)):
            tape = os.path.join(folder, name + ".endf")
            make(tape)
            ours, theirs = [], []
            for round_ in range(args.rounds):
                out = os.path.join(folder, f"{name}-{round_}")
                os.mkdir(out)
                ours.append(cpu_of([args.tool, tape, "-o", out]))
                if args.njoy:
                    work = os.path.join(folder, f"{name}-njoy-{round_}")
                    os.mkdir(work)
                    os.symlink(tape, os.path.join(work, "tape20"))
                    theirs.append(cpu_of([args.njoy], input=chain_deck(mat, fissile), cwd=work))
            line = f"{name}: xslibgen-ace {statistics.median(ours):.3f} s of CPU"
            if theirs:
                t = statistics.median(theirs)
                line += (f", NJOY2016 RECONR+BROADR+HEATR+PURR+ACER {t:.2f} s: "
                         f"{t / statistics.median(ours):.1f} times")
            print(line + f" (median of {args.rounds})")


if __name__ == "__main__":
    main()
