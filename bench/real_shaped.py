#!/usr/bin/env python3
"""The content check on a tape shaped like real evaluations, against its structure alone and the
I/O floor.

`bench/throughput.py` times the check on the library of the synthetic sample, nearly all of it
MF 3 cross sections (TAB1 records of three points a line). Real evaluations are otherwise made:
most of their lines are LIST records (the energy-angle distributions of MF 6, the covariance
matrices of MF 33, the resonance parameters of MF 2, the Legendre coefficients of MF 4), many
records a section, and TAB1 records of photon production (MF 12-15). This script writes a tape
of such materials, made up but in the layouts and proportions of ENDF/B-VIII-era evaluations,
and times, in rounds alternating with each other:

  xslibgen-check TAPE               the structure and the records inside every section
  xslibgen-check --structure TAPE   the structure alone (the one scan every reading tool makes)
  dd if=TAPE of=/dev/null bs=256K   a plain read, the floor of a reader

printing the median user CPU per GiB of each (the figure that counts: wall time on this VM swings
with the kernel) and its quartiles, and the tape's lines by file so that its shape can be set
beside a real library's.

The proportions by lines aimed at are estimates of a modern neutron sublibrary (no real library
is read here; the figures the script prints say what it made): MF 6 about a third, MF 3 a
quarter, MF 33 and the other covariances about a sixth, MF 4 a twelfth, MF 2 and MF 12-15 some
5 % each, MF 1 and 5 the rest. Four kinds of material are made: an actinide (a resolved range of
8000 Reich-Moore resonances and an unresolved one, fission with its spectra and nu-bar, photon
production, covariances of the resonance parameters and cross sections), a structural nuclide
(inelastic levels, charged-particle levels, MF 6 for every emitting reaction, photon production,
large covariances), a light nuclide (MF 6 two-body and continuum distributions, no resonances)
a TENDL-like one (MF 6 for every reaction, many reactions) and a pointwise one as a processing
code writes it (every reaction on one grid of 20,000 points, its reals in the fixed form
" 1000000.00" of 9 digits, which is not the usual form and is read the long way). Each is written once and copied
under new MAT numbers up to the size asked. The check finds every one of them sound (the script
stops if it does not), so that the time is that of the usual path.

    python3 bench/real_shaped.py [--size-mib 1024] [--runs 11] [--work DIR] [--keep]
"""
import argparse
import math
import os
import random
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.environ.get("XSLIBGEN_BUILD", os.path.join(ROOT, "build", "release"))
PLACEHOLDER = "@@@@"


def real(x):
    """An ENDF-6 real in 11 columns (" 1.234567+5", " 1.23456+15")."""
    if x == 0:
        return " 0.000000+0"
    sign = "-" if x < 0 else " "
    a = abs(x)
    e = int(math.floor(math.log10(a)))
    m = a / 10 ** e
    if round(m, 6) >= 10:
        m /= 10
        e += 1
    if -10 < e < 10:
        return f"{sign}{m:.6f}{'+' if e >= 0 else '-'}{abs(e)}"
    return f"{sign}{m:.5f}{'+' if e >= 0 else '-'}{abs(e):2d}"


def fixed_real(x):
    """A real as a processing code writes a pointwise tape: 9 significant digits in fixed form
    where they fit 11 columns (" 1000000.00", " 4.10000000"), else the usual form."""
    a = abs(x)
    if 0.1 <= a < 1e9:
        digits = 9 - (int(math.floor(math.log10(a))) + 1)
        text = f"{x:.{max(digits, 1)}f}"
        if len(text) <= 10:
            return text.rjust(11)
    return real(x)


def integer(n):
    return f"{n:11d}"


class Material:
    """The lines of one material (MAT as a placeholder), section by section."""

    def __init__(self, number=real):
        self.sections = []  # (mf, mt, lines of 66 columns)
        self.lines = None
        self.number = number  # how the reals of the data are written

    def section(self, mf, mt):
        self.lines = []
        self.sections.append((mf, mt, self.lines))
        return self

    def cont(self, c1, c2, l1, l2, n1, n2):
        self.lines.append(real(c1) + real(c2) + integer(l1) + integer(l2) + integer(n1) + integer(n2))

    def values(self, values):
        number = self.number
        for k in range(0, len(values), 6):
            self.lines.append("".join(number(v) for v in values[k:k + 6]).ljust(66))

    def list(self, c1, c2, l1, l2, values, n2):
        self.cont(c1, c2, l1, l2, len(values), n2)
        self.values(values)

    def tab1(self, c1, c2, l1, l2, xs, ys, law=2):
        self.cont(c1, c2, l1, l2, 1, len(xs))
        self.lines.append((integer(len(xs)) + integer(law)).ljust(66))
        flat = []
        for x, y in zip(xs, ys):
            flat += [x, y]
        self.values(flat)

    def tab2(self, c1, c2, l1, l2, nz, law=2):
        self.cont(c1, c2, l1, l2, 1, nz)
        self.lines.append((integer(nz) + integer(law)).ljust(66))

    def text(self, words):
        self.lines.append(words.ljust(66)[:66])

    def tape(self, za, awr, description):
        """The material's lines with columns 67-80, section 451 made from the sections."""
        mat = PLACEHOLDER
        out = []
        head = Material()
        head.section(1, 451)
        lrp, lfi, texts = description
        head.cont(za, awr, lrp, lfi, 0, 0)
        head.cont(0.0, 0.0, 0, 0, 0, 6)
        head.cont(1.0, 2e7, 0, 0, 10, 8)
        nxc = len(self.sections) + 1
        head.cont(0.0, 0.0, 0, 0, len(texts), nxc)
        for t in texts:
            head.text(t)
        head.lines.append((" " * 22 + integer(1) + integer(451) + integer(4 + len(texts) + nxc) + integer(0)))
        for mf, mt, lines in sorted(self.sections, key=lambda s: (s[0], s[1])):
            head.lines.append(" " * 22 + integer(mf) + integer(mt) + integer(len(lines)) + integer(0))
        sections = head.sections + sorted(self.sections, key=lambda s: (s[0], s[1]))
        last_mf = None
        for mf, mt, lines in sections:
            if last_mf is not None and mf != last_mf:
                out.append(" " * 66 + f"{mat} 0  0    0")
            last_mf = mf
            for ns, line in enumerate(lines, 1):
                out.append(f"{line}{mat}{mf:2d}{mt:3d}{ns:5d}")
            out.append(" " * 66 + f"{mat}{mf:2d}  099999")
        out.append(" " * 66 + f"{mat} 0  0    0")
        out.append(" " * 66 + "   0 0  0    0")
        return "\n".join(out) + "\n"


def grid(points, low=1e-5, high=2e7):
    return [low * (high / low) ** (k / (points - 1)) for k in range(points)]


def cross_sections(m, za, awr, reactions, points, rng):
    """MF 3 on one grid, each partial zero below its threshold; MT 1 and the other sums made as
    the sums of their parts at every point, so that the check's sums hold."""
    energies = grid(points)
    values = {}
    for mt, threshold in reactions:
        scale = rng.uniform(0.05, 3.0)
        values[mt] = [0.0 if e < threshold else scale * (1.0 + 0.3 * math.sin(k / 7.0)) * (1.0 if threshold > 0 else 1.0 + 1.0 / math.sqrt(e))
                      for k, e in enumerate(energies)]
    mts = sorted(values)
    sums = {}
    levels = [mt for mt in mts if 51 <= mt <= 91]
    if levels:
        sums[4] = [sum(values[mt][k] for mt in levels) for k in range(points)]
    for first, last, s in ((600, 649, 103), (650, 699, 104), (800, 849, 107)):
        group = [mt for mt in mts if first <= mt <= last]
        if group:
            sums[s] = [sum(values[mt][k] for mt in group) for k in range(points)]
    partials = [mt for mt in mts]
    sums[1] = [sum(values[mt][k] for mt in partials) for k in range(points)]
    # Printed values are rounded: the sums are made of the printed partials.
    every = dict(values)
    every.update(sums)
    for mt in sorted(every):
        ys = every[mt]
        first = next((k for k, y in enumerate(ys) if y != 0), 0)
        if mt in (1, 2, 102, 18):
            first = 0
        start = max(0, first - 1)
        m.section(3, mt)
        m.cont(za, awr, 0, 0, 0, 0)
        m.tab1(0.0, -1e6 if mt not in (1, 2, 102, 18) else 0.0, 0, 0, energies[start:], ys[start:])
    return sorted(every)


def legendre_angles(m, za, awr, mt, energies, orders, rng):
    m.section(4, mt)
    m.cont(za, awr, 0, 1, 0, 0)
    m.cont(0.0, awr, 0, 2, 0, 0)
    m.tab2(0.0, 0.0, 0, 0, len(energies))
    for e in energies:
        n = max(1, int(orders * math.log10(e + 10) / 7.3))
        m.list(0.0, e, 0, 0, [rng.uniform(-0.1, 0.3) / (l + 1) for l in range(n)], 0)


def continuum(m, za, awr, mt, incident, outgoing, threshold, rng, law=1):
    """MF 6: the emitted neutron by LAW 1 (Kalbach-Mann, NA 1) at each incident energy, and the
    recoil (LAW 4)."""
    m.section(6, mt)
    m.cont(za, awr, 0, 1, 2, 0)
    energies = [threshold + (2e7 - threshold) * k / (incident - 1) for k in range(incident)]
    m.tab1(1.0, 1.0, 0, law, [energies[0], 2e7], [2.0, 2.0])
    m.tab2(0.0, 0.0, 2, 1, incident)
    for e in energies:
        values = []
        for k in range(outgoing):
            values += [k * max(e - threshold, 1e3) / outgoing, rng.uniform(1e-9, 1e-6), rng.uniform(0, 0.5)]
        m.list(0.0, e, 0, 1, values, outgoing)
    m.tab1(za - 1, awr, 0, 4, [energies[0], 2e7], [1.0, 1.0])


def photon_production(m, za, awr, mt, rng, photons=6):
    m.section(12, mt)
    m.cont(za, awr, 1, 0, photons, 0)
    xs = grid(40)
    m.tab1(0.0, 0.0, 0, 0, xs, [photons * 1.0] * len(xs))
    for k in range(photons):
        m.tab1(1e5 * (k + 1) if k < photons - 1 else 0.0, 0.0, 0, 1 if k < photons - 1 else 2, xs, [1.0] * len(xs))
    m.section(14, mt)
    m.cont(za, awr, 1, 0, photons, 0)
    m.section(15, mt)
    m.cont(za, awr, 0, 0, 1, 0)
    m.tab1(0.0, 0.0, 0, 1, [1e-5, 2e7], [1.0, 1.0])
    m.tab2(0.0, 0.0, 0, 0, 12)
    for e in grid(12):
        ys = [rng.uniform(1e-8, 1e-6) for _ in range(80)]
        m.tab1(0.0, e, 0, 0, [2e4 * k for k in range(80)], ys)


def covariances(m, za, awr, mts, ne, rng):
    energies = sorted(grid(ne))
    for mt in mts:
        m.section(33, mt)
        others = [o for o in mts if o >= mt][:3]
        m.cont(za, awr, 0, 0, 0, len(others))
        for other in others:
            m.cont(0.0, 0.0, 0, other, 0, 1)
            if other == mt:
                values = energies + [rng.uniform(1e-4, 1e-2) for _ in range((ne - 1) * ne // 2)]
                m.list(0.0, 0.0, 1, 5, values, ne)
            else:
                values = energies + [rng.uniform(-1e-3, 1e-3) for _ in range((ne - 1) * (ne - 1))]
                m.list(0.0, 0.0, 0, 5, values, ne)


def radius_alone(m, za, awr, ap):
    """MF 2 of one range of LRU 0: the scattering radius alone."""
    m.section(2, 151)
    m.cont(za, awr, 0, 0, 1, 0)
    m.cont(za, 1.0, 0, 0, 1, 0)
    m.cont(1e-5, 2e7, 0, 0, 0, 0)
    m.cont(0.0, ap, 0, 0, 0, 0)


def resolved_range(m, za, awr, resonances, rng, unresolved=True):
    m.section(2, 151)
    m.cont(za, awr, 0, 0, 1, 0)
    m.cont(za, 1.0, 0, 0, 2 if unresolved else 1, 0)
    eh = 2e4 if unresolved else 1e6
    m.cont(1e-5, eh, 1, 3, 0, 0)
    m.cont(0.0, 0.94, 0, 0, 2, 2)
    for l in range(2):
        n = resonances if l == 0 else resonances // 3
        values = []
        for k in range(n):
            values += [eh * (k + rng.random()) / n, 0.5 + l, rng.uniform(1e-4, 1.0), 0.023, 0.0, 0.0]
        m.list(awr, 0.0, l, 0, values, n)
    if unresolved:
        m.cont(eh, 1.49e5, 2, 2, 0, 0)
        m.cont(0.0, 0.94, 0, 0, 1, 0)
        m.cont(awr, 0.0, 0, 0, 1, 0)
        energies = grid(30, eh, 1.49e5)
        values = [0.0, 0.0, 0.0, 1.0, 0.0, 0.0]
        for e in energies:
            values += [e, 20.0, 0.0, 2e-3, 0.023, 0.0]
        m.list(0.5, 0.0, 2, 0, values, len(energies))


def resonance_covariance(m, za, awr, nrsa, rng):
    """MF 32 in the compact form (LCOMP 2): the parameters and their correlations as INTG lines."""
    m.section(32, 151)
    m.cont(za, awr, 0, 0, 1, 0)
    m.cont(za, 1.0, 0, 0, 1, 0)
    m.cont(1e-5, 2e4, 1, 3, 0, 0)
    m.cont(0.0, 0.94, 0, 2, 0, 0)
    values = []
    for k in range(nrsa):
        values += [2e4 * (k + 0.5) / nrsa, 0.5, 1e-3, 0.023, 0.0, 0.0, 1e-2, 0.0, 1e-5, 1e-4, 0.0, 0.0]
    m.list(awr, 0.0, 0, 0, values, nrsa)
    lines = 3 * nrsa
    m.cont(0.0, 0.0, 3, 3 * nrsa, lines, 0)
    for k in range(lines):
        m.lines.append((f"{k + 1:5d}{1:5d} " + "".join(f"{rng.randint(-99, 99):4d}" for _ in range(13))).ljust(66)[:66])


def material(kind, rng):
    m = Material()
    if kind == "actinide":
        za, awr = 92238.0, 236.0058
        m.section(1, 452)
        m.cont(za, awr, 0, 2, 0, 0)
        m.tab1(0.0, 0.0, 0, 0, grid(80), [2.4 + 0.1 * k / 80 for k in range(80)])
        resolved_range(m, za, awr, 6000, rng)
        reactions = [(2, 0), (16, 6e6), (17, 1.2e7), (18, 0), (37, 1.8e7), (91, 1.2e6), (102, 0)] + \
                    [(51 + k, 4e4 + 3e4 * k) for k in range(30)]
        cross_sections(m, za, awr, reactions, 3000, rng)
        for mt in [2] + [51 + k for k in range(30)]:
            legendre_angles(m, za, awr, mt, grid(60, 1e5 if mt > 2 else 1e-5), 12, rng)
        m.section(4, 18)
        m.cont(za, awr, 0, 0, 0, 0)
        m.cont(0.0, awr, 1, 1, 0, 0)
        m.section(5, 18)
        m.cont(za, awr, 0, 0, 1, 0)
        m.tab1(0.0, 0.0, 0, 1, [1e-5, 2e7], [1.0, 1.0])
        m.tab2(0.0, 0.0, 0, 0, 20)
        for e in grid(20):
            m.tab1(0.0, e, 0, 0, [1e4 * k for k in range(1, 200)], [rng.uniform(1e-8, 1e-6) for _ in range(199)])
        for mt, threshold in ((16, 6e6), (17, 1.2e7), (37, 1.8e7), (91, 1.2e6)):
            continuum(m, za, awr, mt, 40, 80, threshold, rng)
        for mt in (3, 18, 102):
            photon_production(m, za, awr, mt, rng, 8)
        resonance_covariance(m, za, awr, 400, rng)
        covariances(m, za, awr, [1, 2, 4, 16, 18, 102], 44, rng)
        return m.tape(za, awr, (1, 1, ["actinide"] * 60))
    if kind == "structural":
        za, awr = 26056.0, 55.454
        resolved_range(m, za, awr, 2500, rng, unresolved=False)
        reactions = [(2, 0), (16, 1.1e7), (22, 8e6), (28, 1.0e7), (91, 5e6), (102, 0)] + \
                    [(51 + k, 8.6e5 + 1.4e5 * k) for k in range(35)] + [(600 + k, 3e6 + 2e5 * k) for k in range(20)] + \
                    [(800 + k, 4e6 + 2e5 * k) for k in range(15)]
        cross_sections(m, za, awr, reactions, 5000, rng)
        legendre_angles(m, za, awr, 2, grid(120), 20, rng)
        for mt in [51 + k for k in range(35)]:
            legendre_angles(m, za, awr, mt, grid(30, 1e6), 8, rng)
        for mt, threshold in ((16, 1.1e7), (22, 8e6), (28, 1.0e7), (91, 5e6), (619, 6.8e6), (814, 6.8e6)):
            continuum(m, za, awr, mt, 50, 90, threshold, rng)
        for mt in (4, 91, 102, 103, 107):
            photon_production(m, za, awr, mt, rng, 10)
        covariances(m, za, awr, [1, 2, 4, 16, 102, 103, 107], 60, rng)
        return m.tape(za, awr, (1, 0, ["structural"] * 80))
    if kind == "light":
        za, awr = 8016.0, 15.858
        radius_alone(m, za, awr, 5.6)
        reactions = [(2, 0), (16, 1.6e7), (22, 7.6e6), (28, 1.3e7), (102, 0), (103, 1e7), (107, 2.4e6)]
        cross_sections(m, za, awr, reactions, 3000, rng)
        legendre_angles(m, za, awr, 2, grid(400), 20, rng)
        for mt, threshold in ((16, 1.6e7), (22, 7.6e6), (28, 1.3e7), (103, 1e7), (107, 2.4e6)):
            continuum(m, za, awr, mt, 60, 100, threshold, rng)
        covariances(m, za, awr, [1, 2, 102, 103, 107], 50, rng)
        return m.tape(za, awr, (0, 0, ["light"] * 20))
    if kind == "pendf":
        # A pointwise tape of a processing code: MF 2 the radius alone, every MF 3 reaction on one
        # grid in the fixed form, the rest as evaluated.
        za, awr = 26054.0, 53.476
        m.number = fixed_real
        radius_alone(m, za, awr, 5.4)
        reactions = [(2, 0), (16, 1.4e7), (22, 8.4e6), (28, 9e6), (91, 3e6), (102, 0), (103, 1e6), (107, 1e6)] + \
                    [(51 + k, 1.4e6 + 1.5e5 * k) for k in range(20)]
        cross_sections(m, za, awr, reactions, 20000, rng)
        m.number = real
        legendre_angles(m, za, awr, 2, grid(120), 20, rng)
        for mt in [51 + k for k in range(20)]:
            legendre_angles(m, za, awr, mt, grid(30, 1.5e6), 8, rng)
        for mt, threshold in ((16, 1.4e7), (22, 8.4e6), (28, 9e6), (91, 3e6)):
            continuum(m, za, awr, mt, 50, 90, threshold, rng)
        return m.tape(za, awr, (0, 0, ["pendf-like"] * 10))
    # TENDL-like: many reactions, each with MF 6.
    za, awr = 40090.0, 89.132
    radius_alone(m, za, awr, 6.5)
    reactions = [(2, 0), (5, 1e7), (16, 1.2e7), (17, 1.9e7), (22, 6e6), (24, 1.5e7), (28, 8e6), (32, 1.2e7),
                 (41, 1.8e7), (44, 1.6e7), (91, 3e6), (102, 0), (111, 1.4e7)] + \
                [(51 + k, 1.8e6 + 2e5 * k) for k in range(20)] + [(600 + k, 1e6 + 2e5 * k) for k in range(25)] + \
                [(800 + k, 2e6 + 2e5 * k) for k in range(25)]
    mts = cross_sections(m, za, awr, reactions, 2500, rng)
    for mt in mts:
        if mt in (1, 4, 103, 107, 102) or (51 <= mt <= 90) or (600 <= mt <= 648) or (800 <= mt <= 848):
            continue
        threshold = dict(reactions).get(mt, 1e6) or 1e-5
        continuum(m, za, awr, mt, 30 if mt != 2 else 100, 60, threshold, rng)
    for mt in (4, 102):
        photon_production(m, za, awr, mt, rng, 12)
    covariances(m, za, awr, [1, 2, 4, 16, 102], 40, rng)
    return m.tape(za, awr, (0, 0, ["tendl-like"] * 30))


def write_tape(path, size_mib, seed=2027):
    marker = path + ".size"
    if os.path.exists(path) and os.path.exists(marker) and open(marker).read() == str(size_mib):
        return
    rng = random.Random(seed)
    # In the proportions of a library: a few actinides, many structural and light nuclides.
    templates = [(kind, material(kind, rng)) for kind in ("actinide", "structural", "light", "tendl-like", "pendf")]
    mix = ["structural", "light", "tendl-like", "structural", "actinide", "light", "tendl-like", "pendf"]
    by_kind = dict(templates)
    with open(path, "w") as out:
        out.write(" a tape shaped like real evaluations (bench/real_shaped.py)".ljust(66)[:66] + "9999 0  0    0\n")
        written, k = 0, 0
        while written < size_mib * 2**20:
            text = by_kind[mix[k % len(mix)]].replace(PLACEHOLDER, f"{100 + k:4d}")
            out.write(text)
            written += len(text)
            k += 1
        out.write(" " * 66 + "  -1 0  0    0\n")
    with open(marker, "w") as m:
        m.write(str(size_mib))


def lines_by_file(path):
    counts = {}
    with open(path, "rb") as f:
        for line in f:
            if len(line) >= 75 and line[66:70] != b"   0" and line[66:70] != b"  -1":
                mf = int(line[70:72])
                if mf and int(line[72:75]):
                    counts[mf] = counts.get(mf, 0) + 1
    return counts


class Run:
    def __init__(self, wall, user, system, peak):
        self.wall, self.user, self.system, self.peak = wall, user, system, peak


def timed(argv):
    time.sleep(0.3)
    done = subprocess.run([os.path.join(BUILD, "xslibgen-measure"), "/dev/null"] + argv, stdout=subprocess.PIPE,
                          text=True)
    wall, user, system, peak = done.stdout.split()
    return Run(float(wall), float(user), float(system), int(peak))


def quartiles(values):
    if len(values) < 2:
        return "-"
    q1, _, q3 = statistics.quantiles(values, n=4)
    return f"{q1:.3f}-{q3:.3f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--size-mib", type=float, default=1024)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--work", default=os.path.join(ROOT, "bench-work"))
    parser.add_argument("--no-build", action="store_true", help="use build/release as it is")
    args = parser.parse_args()
    if not args.no_build:
        subprocess.run(["cmake", "--workflow", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    os.makedirs(args.work, exist_ok=True)
    tape = os.path.join(args.work, "real-shaped.endf")
    write_tape(tape, args.size_mib)
    check = os.path.join(BUILD, "xslibgen-check")
    verdict = subprocess.run([check, tape], stdout=subprocess.PIPE, text=True)
    if verdict.returncode != 0:
        sys.exit("the check finds faults on the bench tape:\n" + verdict.stdout[-3000:])
    size = os.path.getsize(tape)
    gib = size / 2**30
    counts = lines_by_file(tape)
    total = sum(counts.values())
    print(f"tape: {size / 1e6:.1f} MB ({gib:.3f} GiB), {total} lines in sections; by file: " +
          ", ".join(f"MF {mf} {100 * n / total:.1f} %" for mf, n in sorted(counts.items())))
    commands = {
        "check": [check, tape],
        "check --structure": [check, "--structure", tape],
        "dd of=/dev/null": ["dd", "if=" + tape, "of=/dev/null", "bs=256K", "status=none"],
    }
    runs = {name: [] for name in commands}
    names = list(commands)
    for r in range(args.runs):
        shift = r % len(names)
        for name in names[shift:] + names[:shift]:
            runs[name].append(timed(commands[name]))
    print(f"{args.runs} rounds alternating")
    print(f"{'':18} {'wall s':>8} {'user s':>8} {'sys s':>8} {'user s/GiB':>11} {'quartiles':>12} {'peak MiB':>9}")
    for name, rs in runs.items():
        per = [r.user / gib for r in rs]
        print(f"{name:18} {statistics.median(r.wall for r in rs):8.3f} {statistics.median(r.user for r in rs):8.3f} "
              f"{statistics.median(r.system for r in rs):8.3f} {statistics.median(per):11.3f} {quartiles(per):>12} "
              f"{max(r.peak for r in rs) / 1024:9.2f}")


if __name__ == "__main__":
    main()
