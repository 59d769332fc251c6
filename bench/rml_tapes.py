#!/usr/bin/env python3
"""Made-up R-Matrix Limited (LRF 7) tapes to set the reconstruction beside a processing code's
(`bench/compare_reconr.py`): Reich-Moore (KRM 3) spin groups with the photon channel
eliminated, channel radii APE 0.65 and APT 0.55 apart, and Porter-Thomas widths.

  spin0      MAT 2631, AWR 55.454, spin 0: groups of l = 0, 1 and 2, one neutron channel each
  shift      the same with the neutron pair's shift flag (SHF 1)
  fission    the same with a fission channel in every group
  spin3half  MAT 1125, AWR 22.79, spin 3/2: groups of l = 0 and 1, some with both channel
             spins (two neutron channels of one J)
  proton     spin3half with a proton pair (MT 600, Q 600 keV, charges 1 and 10) in the s-wave
             groups: Coulomb penetrabilities, bound levels below the neutron threshold
  background spin0 with background R-matrices on the neutron channels: SAMMY's logarithmic
             form (LBK 2) on the s-wave group, Froehner's (LBK 3) on a p-wave one
  cl35       MAT 1725, AWR 34.67, spin 3/2, to 1.5 MeV: s- and p-wave groups (both channel
             spins) with an (n,p) pair (Q 600 keV), an (n,alpha) pair (MT 800, Q 937 keV,
             l = |J|) and an inelastic one (MT 51, Q -1.219 MeV, open from 1.254 MeV)
  tabulated  spin0 with tabulated background R-matrices (LBK 1) from 1 eV up on the s-wave
             group: below their first energy at thermal energies (NJOY2016 RECONR stops on
             this tape with "free(): invalid pointer")
  alphajwkb  MAT 1725, Cl-35's masses: one level (J 1, an s-wave neutron channel and an
             s-wave (n,alpha) channel, charges 2 and 15, Q 937.2 keV) bound at -38.27 keV, where
             the alpha's energy is 900 keV (eta 9.4, rho 3.13), the range 0.3-1.5 MeV: the
             level's alpha width is taken to its reduced width by the Coulomb penetrability there
             (NJOY2016 RECONR's P there is 1.12 % above the exact functions', its MT 800
             as much below ours over the range)
  alphanoise the same level at 10 eV (neutron width 0.05 eV), the range 1e-5 to 1 eV: the
             alpha's energy stays at 937 keV (eta 9.21, rho 3.20), where the penetrability is
             flat to 1e-6 (RECONR's MT 800 scatters from one energy to the next, by up to
             2.5e-3, its grid 12,773 points; with Q 900 keV, outside that window, it has 355,
             and with a neutron width of 100 eV here 6 million)
  inelshift  one level at 500 keV (Cl-35's masses, J 1) of an s-wave neutron channel, capture
             and an inelastic pair with its shift (MT 51, Q -200 keV, SHF 1, l 1, B -1): a
             group with a shift, where capture at thermal energies is 1e-6 of pi / k^2

    /usr/bin/python3 bench/rml_tapes.py FOLDER    (writes FOLDER/NAME.endf for each)
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reconstruction import Tape, integer  # noqa: E402


def penetrability(l, rho):
    r2 = rho * rho
    return [rho, rho * r2 / (1 + r2), rho * r2 * r2 / (9 + 3 * r2 + r2 * r2),
            rho * r2 ** 3 / (225 + 45 * r2 + 6 * r2 * r2 + r2 ** 3)][l]


def lrf7_head(tape, za, awr, mts, el, top, njs, lfi=0):
    """Section 451 of an R-Matrix Limited bench material holding MF 2 and the MF 3 of `mts`,
    then the heads of 2/151 up to its KRM 3 record of `njs` spin groups (range el to top)."""
    for fields in ([za, awr, 1, lfi, 0, 0], [0.0, 0.0, 0, 0, 0, 6], [1.0, 2e7, 0, 0, 10, 7],
                   [0.0, 0.0, 0, 0, 5, 2 + len(mts)]):
        tape.record(fields, 1, 451)
    # The five text records ENDF-6 opens section 451 with (strict readers want them).
    for text in (" LRF 7 TEST  MADE-UP     EVAL-DEC26 XSLIBGEN BENCH", " NO REFERENCE",
                 " ----MADE-UP PARAMETERS", " -----INCIDENT NEUTRON DATA", " ------ENDF-6 FORMAT"):
        tape.put(text, 1, 451)
    for mf, mt in ((1, 451), (2, 151)) + tuple((3, mt) for mt in mts):
        tape.record([0, 0, mf, mt, 10, 0], 1, 451)
    tape.end(1, 451)
    tape.record([za, awr, 0, 0, 1, 0], 2, 151)
    tape.record([za, 1.0, 0, 0, 1, 0], 2, 151)
    tape.record([el, top, 1, 7, 0, 1], 2, 151)
    tape.record([0.0, 0.0, 0, 3, njs, 0], 2, 151)  # 0 0 IFG KRM NJS KRL


def pair_list(tape, pairs):
    """The particle pairs' LIST of 2/151, twelve values a pair."""
    tape.record([0.0, 0.0, len(pairs), 0, 12 * len(pairs), 2 * len(pairs)], 2, 151)
    tape.values([v for pair in pairs for v in pair], 2, 151)


def rml_tape(path, mat, za, awr, spi, top, groups, shift=False, fission=False, proton=False,
             seed=11, backgrounds=None, capture=(0.5, 1.5), alpha=None, inelastic=None):
    """groups: (J with its parity's sign, l, channel spins, mean spacing eV, neutron strength);
    backgrounds: group index -> [(LCH, LBK, ED, EU, parameters)]; capture: the range of the
    capture widths (eV), drawn evenly; alpha: (Q eV, largest width eV) of an (n,alpha) pair
    (MT 800) with a channel of l = |J| in every group; inelastic: the Q (eV, negative) of an
    inelastic pair (MT 51, its level of spin 1/2) with an s-wave channel in every group of
    |J| <= 1 (channel spin |J|). Returns the number of levels written."""
    backgrounds = backgrounds or {}
    rng = random.Random(seed)
    tape = Tape()
    mts = (1, 2, 102) + ((18,) if fission else ()) + ((600,) if proton else ()) + \
        ((800,) if alpha else ()) + ((51,) if inelastic else ())
    lrf7_head(tape, za, awr, mts, 1e-5, top, len(groups), lfi=1 if fission else 0)
    z = round(za / 1000)
    pairs = [[0.0, awr + 1.0, 0.0, z, 1.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0],
             [1.0, awr, 0.0, z, 0.5, spi, 0.0, 1.0, 1.0 if shift else 0.0, 2.0, 1.0, 1.0]]
    if fission:
        pairs.append([0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 18.0, 0.0, 0.0])
    if proton:
        pairs.append([0.99862, awr, 1.0, z - 1, 0.5, spi, 6e5, 1.0, 0.0, 600.0, 1.0, 1.0])
        proton_pair = len(pairs)
    if alpha:
        pairs.append([3.9726, awr - 3.0, 2.0, z - 2, 0.0, 0.0, alpha[0], 1.0, 0.0, 800.0, 1.0, 1.0])
        alpha_pair = len(pairs)
    if inelastic:
        pairs.append([1.0, awr, 0.0, z, 0.5, 0.5, inelastic, 1.0, 0.0, 51.0, 1.0, 1.0])
        inelastic_pair = len(pairs)
    pair_list(tape, pairs)
    k0 = 2.196771e-3 * awr / (awr + 1)
    count = 0
    for index, (j, l, spins, spacing, strength) in enumerate(groups):
        channels = [[1, 0, 0.0, 0, 0.0, 0.0]] + [[2, l, s, 0, 0.65, 0.55] for s in spins]
        if fission:
            channels.append([3, 0, 0.0, 0, 0.0, 0.0])
        if proton and l == 0:
            channels.append([proton_pair, 0, abs(j), 0, 0.5, 0.5])
        if alpha:
            channels.append([alpha_pair, round(abs(j)), 0.0, 0, 0.8, 0.8])
        inelastic_here = inelastic and abs(j) <= 1.0
        if inelastic_here:
            channels.append([inelastic_pair, 0, abs(j), 0, 0.55, 0.55])
        tape.record([j, 0.0, len(backgrounds.get(index, [])), 0, 6 * len(channels), len(channels)],
                    2, 151)
        tape.values([float(v) for c in channels for v in c], 2, 151)
        levels = []
        e = -spacing * rng.random()
        while e < top + spacing:
            p = penetrability(l, k0 * math.sqrt(abs(e)) * 0.55)
            row = [e, rng.uniform(*capture)]
            row += [math.copysign(2 * p * strength * rng.gauss(0, 1) ** 2, rng.random() - 0.5)
                    for _ in spins]
            if fission:
                row.append(math.copysign(rng.uniform(0.2, 3.0), rng.random() - 0.5))
            if proton and l == 0:
                row.append(rng.uniform(1.0, 200.0))
            if alpha:
                row.append(math.copysign(rng.uniform(0.0, alpha[1]), rng.random() - 0.5))
            if inelastic_here:
                row.append(math.copysign(rng.uniform(10.0, 2000.0), rng.random() - 0.5))
            width = 6 * ((len(row) + 5) // 6)
            levels.append(row + [0.0] * (width - len(row)))
            e += spacing * math.sqrt(-4 / math.pi * math.log(1 - rng.random()))
        size = len(levels[0])
        count += len(levels)
        tape.record([0.0, 0.0, 0, len(levels), size * len(levels), size * len(levels) // 6], 2, 151)
        tape.values([v for level in levels for v in level], 2, 151)
        for lch, lbk, ed, eu, values in backgrounds.get(index, []):
            tape.record([0.0, 0.0, lch, lbk, 0, 0], 2, 151)
            if lbk == 1:  # values: energies, real parts, imaginary parts, each a TAB1
                energies, parts = values[0], values[1:]
                for part in parts:
                    tape.record([0.0, 0.0, 0, 0, 1, len(energies)], 2, 151)
                    tape.put(integer(len(energies)) + integer(2), 2, 151)
                    tape.values([v for pair in zip(energies, part) for v in pair], 2, 151)
                continue
            tape.record([ed, eu, 0, 0, len(values), 0], 2, 151)
            tape.values(values, 2, 151)
    tape.end(2, 151)
    tape.zero_backgrounds(za, awr, mts, top, q={600: 6e5, 800: alpha[0] if alpha else 0.0,
                                                 51: inelastic or 0.0})
    tape.write(path, mat)
    return count


def alpha_level_tape(path, level, el, top, neutron):
    """One level of the Cl-35-shaped pairs (photon, neutron, an (n,alpha) pair MT 800 of Q
    937.2 keV): J 1, an s-wave neutron channel (APE 0.65, APT 0.55) and an s-wave alpha one
    (0.8), widths 0.5 (capture), `neutron` and 1e-4 eV (alpha) at `level` (eV); the range
    from el to top."""
    za, awr, q = 1.7035e4, 34.6685, 9.372e5
    tape = Tape()
    mts = (1, 2, 102, 800)
    lrf7_head(tape, za, awr, mts, el, top, 1)
    pairs = [[0.0, awr + 1.0, 0.0, 17.0, 1.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0],
             [1.0, awr, 0.0, 17.0, 0.5, 1.5, 0.0, 1.0, 0.0, 2.0, 1.0, 1.0],
             [3.9726, awr - 3.0, 2.0, 15.0, 0.0, 0.0, q, 1.0, 0.0, 800.0, 1.0, 1.0]]
    pair_list(tape, pairs)
    tape.record([1.0, 0.0, 0, 0, 18, 3], 2, 151)
    tape.values([1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0, 1.0, 0.0, 0.65, 0.55,
                 3.0, 0.0, 0.0, 0.0, 0.8, 0.8], 2, 151)
    tape.record([0.0, 0.0, 0, 1, 6, 1], 2, 151)
    tape.values([level, 0.5, neutron, 1e-4, 0.0, 0.0], 2, 151)
    tape.end(2, 151)
    tape.zero_backgrounds(za, awr, mts, top, q={800: q})
    tape.write(path, 1725)


# Cl-35-shaped (ENDF/B-VIII.0's Cl-35 is R-Matrix Limited to about 1.2 MeV with these pairs):
# spin 3/2, five groups of s and p waves to 1.5 MeV, an (n,p) pair (Q 0.615 MeV), an
# (n,alpha) pair (Q 0.937 MeV) with a channel of l = |J| in every group, and an inelastic
# pair (MT 51, Q -1.219 MeV) with an s-wave channel in the groups of |J| <= 1; also timed by
# bench/real_sized.py.
CL35 = dict(mat=1725, za=1.7035e4, awr=34.6685, spi=1.5, top=1.5e6, seed=35,
            groups=[(1.0, 0, [1.0], 30000.0, 3000.0), (2.0, 0, [2.0], 25000.0, 3000.0),
                    (-1.0, 1, [1.0, 2.0], 30000.0, 800.0),
                    (-2.0, 1, [1.0, 2.0], 30000.0, 800.0), (-3.0, 1, [2.0], 35000.0, 800.0)],
            proton=True, alpha=(9.372e5, 0.05), inelastic=-1.219e6, capture=(0.3, 0.8))


def inelastic_level_tape(path):
    """One level at 500 keV (Cl-35's masses and spin 3/2, J 1) of an s-wave neutron channel
    (APE 0.65, APT 0.55), capture and an inelastic pair with its shift (MT 51, Q -200 keV,
    open from 205.8 keV, SHF 1, the target's level of spin 1/2): a p-wave channel of radius
    0.55 and boundary condition B -1; widths 1 eV (capture), 1 keV (neutron), 500 eV
    (inelastic); the range 1e-5 eV to 1 MeV. The group's shift puts it on the general solution
    of the R-matrix, where capture at thermal energies is 1e-6 of pi / k^2."""
    za, awr, q = 1.7035e4, 34.6685, -2e5
    tape = Tape()
    mts = (1, 2, 51, 102)
    lrf7_head(tape, za, awr, mts, 1e-5, 1e6, 1)
    pairs = [[0.0, awr + 1.0, 0.0, 17.0, 1.0, 0.0, 0.0, 0.0, 0.0, 102.0, 0.0, 0.0],
             [1.0, awr, 0.0, 17.0, 0.5, 1.5, 0.0, 1.0, 0.0, 2.0, 1.0, 1.0],
             [1.0, awr, 0.0, 17.0, 0.5, 0.5, q, 1.0, 1.0, 51.0, 1.0, 1.0]]
    pair_list(tape, pairs)
    tape.record([1.0, 0.0, 0, 0, 18, 3], 2, 151)
    tape.values([1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0, 1.0, 0.0, 0.65, 0.55,
                 3.0, 1.0, 1.0, -1.0, 0.55, 0.55], 2, 151)
    tape.record([0.0, 0.0, 0, 1, 6, 1], 2, 151)
    tape.values([5e5, 1.0, 1e3, 500.0, 0.0, 0.0], 2, 151)
    tape.end(2, 151)
    tape.zero_backgrounds(za, awr, mts, 1e6, q={51: q})
    tape.write(path, 1725)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    iron = [(0.5, 0, [0.5], 9000.0, 3000.0), (-0.5, 1, [0.5], 18000.0, 300.0),
            (-1.5, 1, [0.5], 18000.0, 300.0), (1.5, 2, [0.5], 18000.0, 300.0),
            (2.5, 2, [0.5], 18000.0, 300.0)]
    sodium = [(1.0, 0, [1.0], 12000.0, 3000.0), (2.0, 0, [2.0], 12000.0, 3000.0),
              (-1.0, 1, [1.0, 2.0], 18000.0, 800.0), (-2.0, 1, [1.0, 2.0], 18000.0, 800.0),
              (-3.0, 1, [2.0], 18000.0, 800.0)]
    made = {
        "spin0": dict(mat=2631, za=2.6056e4, awr=55.454, spi=0.0, top=2e5, groups=iron),
        "shift": dict(mat=2631, za=2.6056e4, awr=55.454, spi=0.0, top=2e5, groups=iron, shift=True),
        "fission": dict(mat=2631, za=2.6056e4, awr=55.454, spi=0.0, top=2e5, groups=iron, fission=True),
        "spin3half": dict(mat=1125, za=1.1023e4, awr=22.7923, spi=1.5, top=3e5, groups=sodium, seed=5),
        "background": dict(mat=2631, za=2.6056e4, awr=55.454, spi=0.0, top=2e5, groups=iron,
                           backgrounds={0: [(2, 2, -1e5, 1e6, [0.05, 2e-7, 1e-13, 0.02, 1e-8])],
                                        1: [(2, 3, -1e5, 1e6, [-0.1, 0.03, 5e3])]}),
        "tabulated": dict(mat=2631, za=2.6056e4, awr=55.454, spi=0.0, top=2e5, groups=iron,
                          backgrounds={0: [(2, 1, 0.0, 0.0, [[1.0, 1e3, 1e5, 2e5],
                                                             [0.05, 0.06, 0.1, 0.12],
                                                             [0.0, 0.001, 0.01, 0.02]])]}),
        "cl35": CL35,
        "proton": dict(mat=1125, za=1.1023e4, awr=22.7923, spi=1.5, top=3e5, groups=sodium, seed=5,
                       proton=True),
    }
    for name, parameters in made.items():
        rml_tape(os.path.join(folder, name + ".endf"), **parameters)
        print(os.path.join(folder, name + ".endf"), "MAT", parameters["mat"])
    for name, level, el, top, neutron in (("alphajwkb", -38273.0, 3e5, 1.5e6, 100.0),
                                          ("alphanoise", 10.0, 1e-5, 1.0, 0.05)):
        alpha_level_tape(os.path.join(folder, name + ".endf"), level, el, top, neutron)
        print(os.path.join(folder, name + ".endf"), "MAT 1725")
    inelastic_level_tape(os.path.join(folder, "inelshift.endf"))
    print(os.path.join(folder, "inelshift.endf"), "MAT 1725")


if __name__ == "__main__":
    main()
