"""An R-Matrix Limited material written here: one s-wave level with a neutron and a proton
channel (KRM 4, the full R-matrix), through Tape.pointwise, against the values worked out by hand at the level."""

import math

import numpy as np
import pytest

import xslibgen

AWR = 100.0
LEVEL, GN, GP = 5e4, 2.0, 0.5


def real(value):
    mantissa, exponent = f"{value:.6e}".split("e")
    exponent = int(exponent)
    return (mantissa + ("-" if exponent < 0 else "+") + str(abs(exponent))).rjust(11)


def tape_text():
    lines = ["R-MATRIX LIMITED TEST".ljust(66) + "   1 0  0    0"]
    ns = 0

    def put(text, mf, mt):
        nonlocal ns
        ns = 0 if mt == 0 else ns + 1
        lines.append(text.ljust(66) + "9999" + str(mf).rjust(2) + str(mt).rjust(3) +
                     str(ns if mt else 99999).rjust(5))

    def record(fields, mf, mt):
        put("".join(real(f) if isinstance(f, float) else str(f).rjust(11) for f in fields), mf, mt)

    def values(vs, mf, mt):
        for k in range(0, len(vs), 6):
            put("".join(real(v) for v in vs[k:k + 6]), mf, mt)

    mf2 = [[1.0001e3, AWR, 0, 0, 1, 0], [1.0001e3, 1.0, 0, 0, 1, 0], [1e-5, 1e5, 1, 7, 0, 0],
           [0.0, 0.0, 0, 4, 1, 0], [0.0, 0.0, 2, 0, 24, 4]]
    pairs = [1.0, AWR, 0.0, 0.0, 0.5, 0.0, 0.0, 1.0, 0.0, 2.0, 1.0, 1.0,
             0.99862, 99.0, 1.0, 91.0, 0.5, 0.0, 1e6, 1.0, 0.0, 103.0, 1.0, 1.0]
    group = [1.0, 0.0, 0.5, 0.0, 0.6, 0.6] + [2.0, 0.0, 0.5, 0.0, 0.6, 0.6]
    levels = [LEVEL, GN, GP, 0.0, 0.0, 0.0]
    sections = {(3, 1): 4, (3, 2): 4, (3, 103): 4}
    nc2 = 5 + 4 + 1 + 2 + 1 + 1
    for fields in ([1.0001e3, AWR, 1, 0, 0, 0], [0.0, 0.0, 0, 0, 0, 6], [1.0, 2e7, 0, 0, 10, 7],
                   [0.0, 0.0, 0, 0, 1, 2 + len(sections)]):
        record(fields, 1, 451)
    put(" 10-X -  1 RML TEST", 1, 451)
    put("".ljust(22) + "1".rjust(11) + "451".rjust(11) + str(5 + 2 + len(sections)).rjust(11) + "0".rjust(11), 1, 451)
    put("".ljust(22) + "2".rjust(11) + "151".rjust(11) + str(nc2).rjust(11) + "0".rjust(11), 1, 451)
    for (mf, mt), nc in sections.items():
        put("".ljust(22) + str(mf).rjust(11) + str(mt).rjust(11) + str(nc).rjust(11) + "0".rjust(11), 1, 451)
    put("", 1, 0)
    put("", 0, 0)
    for fields in mf2[:4]:
        record(fields, 2, 151)
    record(mf2[4], 2, 151)
    values(pairs, 2, 151)
    record([0.5, 0.0, 0, 0, 12, 2], 2, 151)
    values(group, 2, 151)
    record([0.0, 0.0, 0, 1, 6, 1], 2, 151)
    values(levels, 2, 151)
    put("", 2, 0)
    put("", 0, 0)
    for (_, mt) in sections:
        record([1.0001e3, AWR, 0, 0, 0, 0], 3, mt)
        record([0.0, 0.0, 0, 0, 1, 2], 3, mt)
        put("2".rjust(11) + "2".rjust(11), 3, mt)
        values([1e-5, 0.0, 2e7, 0.0], 3, mt)
        put("", 3, 0)
    put("", 0, 0)
    lines.append("".ljust(66) + "   0 0  0    0")
    lines.append("".ljust(66) + "  -1 0  0    0")
    return "\n".join(lines) + "\n"


def test_a_charged_particle_pair_gives_its_reaction_at_the_level(tmp_path):
    path = tmp_path / "rml.endf"
    path.write_text(tape_text(), encoding="ascii")
    tape = xslibgen.Tape(path)
    assert [str(p) for p in tape.problems] == []
    k = 2.196771e-3 * AWR / (AWR + 1) * math.sqrt(LEVEL)
    expected = 4 * math.pi / k ** 2 * GN * GP / (GN + GP) ** 2  # g = 1: J 1/2 on spin 0
    proton = tape.pointwise(9999, 103, 1e-3)
    assert np.interp(LEVEL, proton.energy, proton.values) == pytest.approx(expected, rel=1e-3)
    total, elastic = tape.pointwise(9999, 1, 1e-3), tape.pointwise(9999, 2, 1e-3)
    np.testing.assert_array_equal(total.energy, proton.energy)
    np.testing.assert_allclose(total.values, elastic.values + proton.values, rtol=1e-9)


def damaged(tmp_path, old, new, mf_mt="9999 2151"):
    """The tape with the first line of section mf_mt that holds `old` given `new` instead."""
    lines = tape_text().split("\n")
    at = next(k for k, line in enumerate(lines) if line[66:75] == mf_mt and old in line[:66])
    lines[at] = lines[at].replace(old, new)
    path = tmp_path / "damaged.endf"
    path.write_text("\n".join(lines), encoding="ascii")
    return xslibgen.Tape(path)


@pytest.mark.parametrize("za, zb", [(" 1.000000+2", " 1.000000+2"), (" 3.000000+1", " 3.000000+1"),
                                    (" 2.000000+0", " 9.200000+1")])
def test_charges_of_any_size_give_finite_cross_sections_at_once(tmp_path, za, zb):
    tape = damaged(tmp_path, " 1.000000+0 9.100000+1", za + zb)
    proton = tape.pointwise(9999, 103, 1e-3)
    assert np.all(np.isfinite(proton.values)) and np.all(proton.values >= 0)


@pytest.mark.parametrize("old, new, words", [
    (" 6.000000-1 6.000000-1", " 1.000000+5 1.000000+5", "APE is 100000 .*a radius is at most 100"),
    ("          1          0", "          0          0", "NIS is 0; MF 2 gives one isotope at least"),
])
def test_what_the_check_rejects_is_refused(tmp_path, old, new, words):
    tape = damaged(tmp_path, old, new)
    assert any(words.split(" .*")[0] in str(p) for p in tape.problems)
    with pytest.raises(ValueError, match=words):
        tape.pointwise(9999, 2, 1e-3)
