"""xslibgen.Ace on tables xslibgen-ace writes of a small literal material (elastic isotropic,
capture), on damaged copies of them, and on files that hold no table."""

import os
import subprocess

import numpy as np
import pytest

import xslibgen
from conftest import tool


def field(value):
    return str(value).rjust(11)


def tape_text():
    """MAT 125, 1-H-1: total 14 b, elastic 4 b (MF 4 isotropic in the laboratory), capture
    10 b, from 1e-5 eV to 20 MeV; MF 2 of the scattering radius alone (LRU 0)."""
    lines = ["A TEST TAPE".ljust(66) + "   1 0  0    0"]
    ns = 0

    def put(text, mf, mt):
        nonlocal ns
        ns = 0 if mt == 0 else ns + 1
        lines.append(text.ljust(66) + "125".rjust(4) + str(mf).rjust(2) + str(mt).rjust(3) +
                     str(99999 if mt == 0 and mf else ns).rjust(5))

    for text in (" 1.001000+3 9.991673-1          0          0          0          0",
                 " 0.000000+0 0.000000+0          0          0          0          6",
                 " 1.000000+0 2.000000+7          0          0         10          6",
                 " 0.000000+0 0.000000+0          0          0          1          6",
                 "  1-H -  1 TEST",
                 "                                1        451         11          0",
                 "                                2        151          4          0",
                 "                                3          1          4          0",
                 "                                3          2          4          0",
                 "                                3        102          4          0",
                 "                                4          2          2          0"):
        put(text, 1, 451)
    put("", 1, 0)
    put("", 0, 0)
    for text in (" 1.001000+3 9.991673-1          0          0          1          0",
                 " 1.001000+3 1.000000+0          0          0          1          0",
                 " 1.000000-5 2.000000+7          0          0          0          0",
                 " 0.000000+0 6.000000-1          0          0          0          0"):
        put(text, 2, 151)
    put("", 2, 0)
    put("", 0, 0)
    for mt, value in ((1, " 1.400000+1"), (2, " 4.000000+0"), (102, " 1.000000+1")):
        put(" 1.001000+3 9.991673-1          0          0          0          0", 3, mt)
        put(" 0.000000+0 0.000000+0          0          0          1          2", 3, mt)
        put("          2          2", 3, mt)
        put(" 1.000000-5" + value + " 2.000000+7" + value, 3, mt)
        put("", 3, 0)
    put("", 0, 0)
    put(" 1.001000+3 9.991673-1          0          0          0          0", 4, 2)
    put(" 0.000000+0 9.991673-1          1          1          0          0", 4, 2)
    put("", 4, 0)
    put("", 0, 0)
    lines.append("".ljust(66) + "   0 0  0    0")
    lines.append("".ljust(66) + "  -1 0  0    0")
    return "\n".join(lines) + "\n"


@pytest.fixture
def table_path(tmp_path):
    tape = tmp_path / "h1.endf"
    tape.write_text(tape_text(), encoding="ascii")
    out = tmp_path / "out"
    out.mkdir()
    subprocess.run([tool("xslibgen-ace"), str(tape), "-o", str(out), "--temperature", "0",
                    "--suffix", "00c"], check=True, stderr=subprocess.DEVNULL)
    return out / "1001.00c.ace"


def test_the_table_as_arrays(table_path):
    ace = xslibgen.Ace(table_path)
    assert ace.zaid == "1001.00c"
    assert ace.awr == pytest.approx(0.9991673)
    assert ace.temperature == 0 and ace.mat_label == "mat125"
    assert ace.nxs.dtype == np.int32 and len(ace.nxs) == 16 and len(ace.jxs) == 32
    assert ace.nxs[0] == len(ace.xss)
    np.testing.assert_allclose(ace.energy, [1e-11, 20])
    np.testing.assert_allclose(ace.total, [14, 14])
    np.testing.assert_allclose(ace.absorption, [10, 10])
    np.testing.assert_allclose(ace.elastic, [4, 4])
    assert list(ace.mts) == [102]
    assert ace.tyr(102) == 0 and ace.q_value(102) == 0 and ace.threshold_index(102) == 0
    np.testing.assert_allclose(ace.cross_section(102), [10, 10])
    np.testing.assert_allclose(ace.cross_section(1), ace.total)
    assert list(ace.block("MTR")) == [102]
    assert list(ace.block("LAND")) == [0]
    assert len(ace.block("UNR")) == 0
    assert ace.check() == []
    assert "1001.00c" in repr(ace)


def test_what_a_table_does_not_have(table_path):
    ace = xslibgen.Ace(table_path)
    with pytest.raises(KeyError):
        ace.cross_section(16)
    with pytest.raises(KeyError):
        ace.tyr(18)
    with pytest.raises(KeyError):
        ace.block("XYZ")


def test_a_damaged_table_is_checked(table_path, tmp_path):
    text = table_path.read_text()
    lines = text.splitlines(keepends=True)
    # NXS(3), the number of energies, made 3: the ESZ arrays no longer fit their place.
    lines[6] = lines[6][:18] + "3".rjust(9) + lines[6][27:]
    damaged = tmp_path / "damaged.ace"
    damaged.write_text("".join(lines))
    problems = xslibgen.Ace(damaged).check()
    assert problems, "a table whose ESZ does not fit its blocks"


@pytest.mark.parametrize("text, message", [
    ("", ":0: the table is empty"),
    ("1001.00c 0.999 0.0\nshort\n", ":2: the table ends in its header"),
])
def test_text_that_is_no_table(tmp_path, text, message):
    path = tmp_path / "bad.ace"
    path.write_text(text)
    with pytest.raises(ValueError) as raised:
        xslibgen.Ace(path)
    assert str(raised.value) == str(path) + message


def test_a_truncated_table(table_path, tmp_path):
    path = tmp_path / "cut.ace"
    path.write_text(table_path.read_text()[:-30])
    with pytest.raises(ValueError, match="XSS ends after"):
        xslibgen.Ace(path)


def test_files_that_cannot_be_read(tmp_path):
    with pytest.raises(FileNotFoundError):
        xslibgen.Ace(tmp_path / "none.ace")
    with pytest.raises(IsADirectoryError):
        xslibgen.Ace(tmp_path)
    with pytest.raises(ValueError):
        xslibgen.Ace("a\0b")


def test_a_sample_material_written_and_read_back(sample, tmp_path):
    out = tmp_path / "tables"
    out.mkdir()
    subprocess.run([tool("xslibgen-ace"), str(sample / "XSLIBGEN.DAT"), str(sample / "XSLIBGEN.DIR"),
                    "9228", "-o", str(out)], check=True, stderr=subprocess.DEVNULL)
    ace = xslibgen.Ace(out / "92235.80c.ace")
    assert ace.check() == []
    assert ace.zaid == "92235.80c" and ace.mat_label == "mat9228"
    assert ace.temperature == pytest.approx(293.6, rel=1e-4)
    # (n,2n), fission, the continuum inelastic (MT 91; MT 4 is only its sum), capture: those
    # that emit neutrons first; (n,2n) and MT 91 in the laboratory, as their MF 5 spectra are.
    assert list(ace.mts) == [16, 18, 91, 102]
    assert [ace.tyr(mt) for mt in ace.mts] == [2, 19, 1, 0]
    assert ace.nxs[4] == 3 and ace.nxs[2] == len(ace.energy)
    # The total is the sum of its parts at every energy, the absorption capture's.
    parts = ace.elastic + sum(ace.cross_section(mt) for mt in ace.mts)
    np.testing.assert_allclose(ace.total, parts, rtol=1e-9)
    np.testing.assert_allclose(ace.absorption, ace.cross_section(102), rtol=1e-12)
    # Below its threshold (the kinematic value of Q) (n,2n) is zero, from it on it is not.
    q = ace.q_value(16)
    first = ace.threshold_index(16)
    assert ace.energy[first] == pytest.approx(-q * (ace.awr + 1) / ace.awr, rel=1e-6)
    assert ace.cross_section(16)[first] == 0 and ace.cross_section(16)[first + 1] > 0
    # nu: the prompt table, then the total's.
    nu = ace.block("NU")
    assert nu[0] < 0 and nu[1 - int(nu[0])] == 2
    assert len(ace.block("UNR")) > 0  # the unresolved range's probability tables
    xsdir = (out / "92235.80c.xsdir").read_text().split()
    assert xsdir[:3] == ["92235.80c", f"{ace.awr:.6f}", "92235.80c.ace"]
    assert int(xsdir[6]) == len(ace.xss) and xsdir[-1] == "ptable"
