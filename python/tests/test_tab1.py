"""TAB1 records written here line by line, read through Tape, evaluated against values
worked out by hand from each interpolation law."""

import math

import numpy as np
import pytest

import xslibgen


def field(value):
    return str(value).rjust(11)


def tape_text(ranges, points, mt=1):
    """A tape of one material, MAT 125: a short section 451 (LRP -1: no MF 2, as a material of
    no incident-neutron sublibrary may have it) and one MF 3 section."""
    lines = []
    ns = 0

    def put(text, mf, mt_):
        nonlocal ns
        ns += 1
        lines.append(text.ljust(66) + "125".rjust(4) + str(mf).rjust(2) + str(mt_).rjust(3) +
                     str(ns).rjust(5))

    lines.append("A TEST TAPE".ljust(66) + "   1 0  0    0")
    put(" 1.001000+3 9.991673-1         -1          0          0          0", 1, 451)
    put(" 0.000000+0 0.000000+0          0          0          0          6", 1, 451)
    put(" 1.000000+0 2.000000+7          0          0          0          0", 1, 451)
    put(" 0.000000+0 0.000000+0          0          0          1          2", 1, 451)
    put("  1-H -  1 TEST", 1, 451)
    put("                                1        451          7          0", 1, 451)
    nc = 2 + (len(ranges) + 2) // 3 + (len(points) + 2) // 3
    put("                                3" + field(mt) + field(nc) + field(0), 1, 451)
    put("", 1, 0)
    put("", 0, 0)
    put(" 1.001000+3 9.991673-1          0          0          0          0", 3, mt)
    put(" 2.000000+6-1.000000+5          0          1" + field(len(ranges)) + field(len(points)),
        3, mt)
    for k in range(0, len(ranges), 3):
        put("".join(field(n) + field(law) for n, law in ranges[k:k + 3]), 3, mt)
    for k in range(0, len(points), 3):
        put("".join(x.rjust(11) + y.rjust(11) for x, y in points[k:k + 3]), 3, mt)
    put("", 3, 0)
    put("", 0, 0)
    lines.append("".ljust(66) + "   0 0  0    0")
    lines.append("".ljust(66) + "  -1 0  0    0")
    return "\r\n".join(lines) + "\r\n"


def table(tmp_path, ranges, points):
    path = tmp_path / "tape.endf"
    path.write_text(tape_text(ranges, points), encoding="ascii", newline="")
    tape = xslibgen.Tape(path)
    assert [str(p) for p in tape.problems] == []
    return tape.cross_section(125, 1)


TWO_POINTS = [("1.000000+0", "1.000000+1"), ("1.000000+1", "1.000000+3")]


@pytest.mark.parametrize(
    "law, expected",
    [
        (1, 10.0),                     # histogram: the lower point's value
        (2, 10 + 990 * 4 / 9),         # lin-lin: 450
        (3, 701.9803042926585),        # lin-log: 10 + 990 log(5) / log(10)
        (4, 77.42636826811271),        # log-lin: 10 * 100^(4/9)
        (5, 250.0),                    # log-log: 10 * 5^2
    ],
)
def test_each_law_between_two_points(tmp_path, law, expected):
    xs = table(tmp_path, [(2, law)], TWO_POINTS)
    assert xs(5.0) == pytest.approx(expected, rel=1e-12)
    assert xs(1.0) == 10.0 and xs(10.0) == 1000.0
    assert xs(0.5) == 0.0 and xs(10.5) == 0.0, "zero outside the tabulated range"


def test_the_record_as_arrays(tmp_path):
    xs = table(tmp_path, [(2, 5)], TWO_POINTS)
    assert xs.energy.dtype == np.float64 and xs.values.dtype == np.float64
    np.testing.assert_array_equal(xs.energy, [1.0, 10.0])
    np.testing.assert_array_equal(xs.values, [10.0, 1000.0])
    np.testing.assert_array_equal(xs.nbt, [2])
    np.testing.assert_array_equal(xs.law, [5])
    assert (xs.qm, xs.qi, xs.lr, len(xs)) == (2e6, -1e5, 1, 2)
    with pytest.raises(ValueError):
        xs.energy[0] = 3.0  # a view of the record, read-only


def test_a_step_takes_the_upper_side_and_ranges_their_own_laws(tmp_path):
    points = [("1.000000+0", "1.000000+0"), ("2.000000+0", "1.000000+0"),
              ("2.000000+0", "5.000000+0"), ("3.000000+0", "5.000000+0"),
              ("4.000000+0", "2.000000+1")]
    xs = table(tmp_path, [(3, 2), (5, 5)], points)
    assert xs(2.0) == 5.0, "at the energy given twice, the value above the step"
    assert xs(1.5) == 1.0
    assert xs(2.5) == 5.0
    # 3 to 4 eV is log-log: 5 (x/3)^(ln 4 / ln (4/3))
    assert xs(3.5) == pytest.approx(5 * (3.5 / 3) ** (math.log(4) / math.log(4 / 3)), rel=1e-12)
    assert xs(4.0) == 20.0


def test_evaluates_floats_and_arrays_of_any_shape(tmp_path):
    xs = table(tmp_path, [(2, 2)], TWO_POINTS)
    assert isinstance(xs(5.0), float) and isinstance(xs(5), float)
    grid = np.array([[1.0, 5.0], [10.0, 20.0]])
    out = xs(grid)
    assert out.shape == (2, 2)
    np.testing.assert_allclose(out, [[10.0, 450.0], [1000.0, 0.0]], rtol=1e-12)
    np.testing.assert_allclose(xs([1.0, 5.0]), [10.0, 450.0], rtol=1e-12)
    assert xs(np.array([])).shape == (0,)
    assert math.isnan(xs(float("nan")))
    with pytest.raises(TypeError):
        xs("five")


def resonance_tape(tmp_path):
    """MAT 125 with one single-level Breit-Wigner resonance at 10 eV (GN 0.01, GG 0.04 eV,
    AWRI 100, AP 0.6) in section 2/151 and a zero MF 3 capture background."""
    text = tape_text([(2, 2)], [("1.000000-5", "0.000000+0"), ("2.000000+7", "0.000000+0")],
                     mt=102)
    # Capture gives off its Q value: QI > 0, no threshold.
    text = text.replace(" 2.000000+6-1.000000+5", " 2.000000+6 2.000000+6", 1)
    lines = text.split("\r\n")
    mf2 = [" 1.001000+3 9.991673-1          0          0          1          0",
           " 1.001000+3 1.000000+0          0          0          1          0",
           " 1.000000-5 1.000000+3          1          1          0          1",
           " 0.000000+0 6.000000-1          0          0          1          0",
           " 1.000000+2 0.000000+0          0          0          6          1",
           " 1.000000+1 5.000000-1 5.000000-2 1.000000-2 4.000000-2 0.000000+0"]
    insert = [line.ljust(66) + " 125 2151" + str(k + 1).rjust(5) for k, line in enumerate(mf2)]
    insert += ["".ljust(66) + " 125 2  0" + "99999".rjust(5), "".ljust(66) + " 125 0  0    0"]
    at = next(k for k, line in enumerate(lines) if line[70:75] == " 3102")
    lines[at:at] = insert
    path = tmp_path / "resonance.endf"
    path.write_text("\r\n".join(lines), encoding="ascii", newline="")
    return xslibgen.Tape(path)


def test_pointwise_adds_the_resonances_to_mf3(tmp_path):
    tape = resonance_tape(tmp_path)
    written = tape.cross_section(125, 102)
    assert len(written) == 2 and written(10.0) == 0.0
    made = tape.pointwise(125, 102)
    np.testing.assert_array_equal(made.law, [2])
    assert made(10.0) == pytest.approx(42499.95927, rel=1e-6)  # 4 pi / k^2 GN GG / G^2
    coarse = tape.pointwise(125, 102, tolerance=0.05)
    assert len(coarse) < len(made)
    for tolerance in (0, 1e-12, 0.5, float("nan"), float("inf")):
        with pytest.raises(ValueError, match="tolerance must lie between"):
            tape.pointwise(125, 102, tolerance=tolerance)
    with pytest.raises(ValueError, match="errmax"):
        tape.pointwise(125, 102, errmax=float("nan"))
    # errmax loosens the tolerance where the resonance integral is small; it never tightens it.
    with pytest.raises(ValueError, match="errmax must lie between 0.01 and 1.0, not 0.005"):
        tape.pointwise(125, 102, tolerance=0.01, errmax=0.005)
    assert len(tape.pointwise(125, 102, tolerance=0.01, errmax=0.01)) > 2
    # The resonance-integral criterion off: more points, each within the tolerance.
    strict = tape.pointwise(125, 102, errint=1e-12)
    assert len(strict) >= len(made)


def test_pointwise_keeps_only_the_latest_grids(tmp_path):
    import resource
    tape = resonance_tape(tmp_path)
    tape.pointwise(125, 102, tolerance=1e-5)
    before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    for k in range(100):
        tape.pointwise(125, 102, tolerance=1e-5 * (1 + k / 100))
    grown = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before
    assert grown < 20 * 1024, f"{grown} KiB more after 100 tolerances"


def test_pointwise_stops_on_ctrl_c(tmp_path):
    import subprocess
    import sys
    resonance_tape(tmp_path)
    script = f"""
import signal, threading, os, time, sys
sys.path[:0] = {sys.path!r}
import xslibgen
tape = xslibgen.Tape({str(tmp_path / "resonance.endf")!r})
threading.Timer(0.3, lambda: os.kill(os.getpid(), signal.SIGINT)).start()
start = time.monotonic()
try:
    for k in range(1000):
        xslibgen.Tape({str(tmp_path / "resonance.endf")!r}).pointwise(125, 102, tolerance=1e-6)
except KeyboardInterrupt:
    print("interrupted", time.monotonic() - start)
"""
    done = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=60)
    assert done.stdout.startswith("interrupted"), done.stdout + done.stderr
    assert float(done.stdout.split()[1]) < 5


def test_pointwise_makes_every_law_lin_lin(tmp_path):
    path = tmp_path / "tape.endf"
    path.write_text(tape_text([(2, 5)], TWO_POINTS), encoding="ascii", newline="")
    made = xslibgen.Tape(path).pointwise(125, 1, tolerance=1e-4)
    np.testing.assert_array_equal(made.law, [2])
    assert len(made) > 10
    middle = (made.energy[1:] + made.energy[:-1]) / 2
    exact = 10 * middle ** 2  # the log-log law between (1, 10) and (10, 1000)
    assert np.all(np.abs(made(middle) - exact) <= 1e-4 * exact)


def test_pointwise_at_a_temperature(tmp_path):
    tape = resonance_tape(tmp_path)
    cold = tape.pointwise(125, 102)
    warm = tape.pointwise(125, 102, temperature=293.6)
    np.testing.assert_array_equal(warm.law, [2])
    # AWR 0.999: the Doppler width sqrt(4 E kT / A) is 1 eV at 10 eV, twenty times the
    # resonance's: the peak falls to about its area over 1 eV sqrt(pi), the area stays.
    assert warm(10.0) == pytest.approx(42499.96 * np.pi * 0.05 / 2 / np.sqrt(np.pi), rel=0.1)
    e = np.linspace(2.0, 30.0, 20001)
    assert np.trapz(warm(e), e) == pytest.approx(np.trapz(cold(e), e), rel=2e-3)
    # Above the limit the 0 K values; the same results again from what is kept.
    low = tape.pointwise(125, 102, temperature=293.6, broaden_to=5.0)
    assert low(20.0) == cold(20.0) and low(4.0) != cold(4.0)
    np.testing.assert_array_equal(tape.pointwise(125, 102, temperature=293.6).values, warm.values)
    for kelvin, message in ((-1.0, "below zero"), (float("nan"), "not a number"),
                            (2e5, "above 100000 K")):
        with pytest.raises(ValueError, match=message):
            tape.pointwise(125, 102, temperature=kelvin)
    for limit in (0.0, -5.0, float("nan"), float("inf")):
        with pytest.raises(ValueError, match="broaden_to"):
            tape.pointwise(125, 102, temperature=300.0, broaden_to=limit)


def test_pointwise_from_the_temperature_a_tape_is_at(tmp_path):
    # A PENDF written at 293.6 K: read as it is by default, broadened from 293.6 K to 600 K as
    # the evaluation is from 0 K in one step, refused below 293.6 K.
    import subprocess
    from conftest import tool
    tape = resonance_tape(tmp_path)
    subprocess.run([tool("xslibgen-pendf"), "resonance.endf", "-o", "hot.pendf",
                    "--temperature", "293.6"], cwd=tmp_path, check=True)
    hot = xslibgen.Tape(tmp_path / "hot.pendf")
    warm = tape.pointwise(125, 102, temperature=293.6)
    as_read = hot.pointwise(125, 102)
    assert as_read(10.0) == pytest.approx(warm(10.0), rel=1e-3)
    np.testing.assert_array_equal(hot.pointwise(125, 102, temperature=293.6).values,
                                  as_read.values)
    e = np.linspace(2.0, 30.0, 2001)
    np.testing.assert_allclose(hot.pointwise(125, 102, temperature=600.0)(e),
                               tape.pointwise(125, 102, temperature=600.0)(e), rtol=1e-2)
    with pytest.raises(ValueError, match=r"its data are at 293.6 K .*: 200 K lies below"):
        hot.pointwise(125, 102, temperature=200.0)


def test_a_tape_of_two_temperatures_read_at_each(tmp_path):
    import subprocess
    from conftest import tool
    tape = resonance_tape(tmp_path)
    subprocess.run([tool("xslibgen-pendf"), "resonance.endf", "-o", "two.pendf",
                    "--temperature", "0", "--temperature", "293.6"], cwd=tmp_path, check=True)
    two = xslibgen.Tape(tmp_path / "two.pendf")
    assert [(m.mat, m.temperature) for m in two.materials] == [(125, 0.0), (125, 293.6)]
    assert two.problems == []
    cold, warm = two.cross_section(125, 102), two.cross_section(125, 102, temperature=293.6)
    assert cold(10.0) == pytest.approx(42499.96, rel=1e-3)
    assert warm(10.0) == pytest.approx(tape.pointwise(125, 102, temperature=293.6)(10.0),
                                       rel=1e-3)
    assert two.cross_section(125, 102, temperature=0.0)(10.0) == cold(10.0)
    assert two.section(125, 1, 451, temperature=293.6).lines[3][:11] == " 293.600000"
    with pytest.raises(KeyError):
        two.cross_section(125, 102, temperature=600.0)
    # pointwise: the copy at the temperature, or broadened from the hottest below it.
    assert two.pointwise(125, 102)(10.0) == pytest.approx(cold(10.0), rel=1e-3)
    assert two.pointwise(125, 102, temperature=293.6)(10.0) == pytest.approx(warm(10.0),
                                                                           rel=1e-3)
    e = np.linspace(2.0, 30.0, 2001)
    np.testing.assert_allclose(two.pointwise(125, 102, temperature=600.0)(e),
                               tape.pointwise(125, 102, temperature=600.0)(e), rtol=1e-2)


@pytest.mark.parametrize("kelvin", [0.0, 293.6])
def test_pointwise_is_what_the_plot_tables(tmp_path, kelvin):
    # The same tape laid out as a library with its directory file, for xslibgen-plot.
    import subprocess
    from conftest import tool
    tape = resonance_tape(tmp_path)
    lines, directory, ns = ["A SMALL TEST LIBRARY".ljust(66) + "   1 0  0    0"], [], 0
    for mat, mf, mt in tape.sections():
        directory.append(str(len(lines) + 1).rjust(6) + str(mat).rjust(5) + str(mf).rjust(3) +
                         str(mt).rjust(4))
        for line in tape.section(mat, mf, mt).lines:
            ns += 1
            lines.append(line[:75] + str(ns).rjust(5))
        if mf == 1 or mf == 2 or mf == 3:
            ns += 1
            lines.append("".ljust(66) + str(mat).rjust(4) + " 0  0" + str(ns).rjust(5))
    lines.append("".ljust(66) + "   0 0  0" + str(ns + 1).rjust(5))
    lines.append("".ljust(66) + "  -1 0  0    0")
    (tmp_path / "lib").write_text("\r\n".join(lines) + "\r\n", encoding="ascii", newline="")
    (tmp_path / "dir").write_text("\r\n".join(directory) + "\r\n", encoding="ascii", newline="")
    printed = subprocess.run([tool("xslibgen-plot"), "lib", "dir", "--table", "--temperature",
                              str(kelvin), "125", "102"],
                             cwd=tmp_path, stdout=subprocess.PIPE, text=True, check=True).stdout
    rows = np.array([[float(v) for v in line.split("\t")] for line in printed.splitlines()
                     if line and not line.startswith("#")])
    made = xslibgen.Library(tmp_path / "lib", tmp_path / "dir").pointwise(125, 102,
                                                                         temperature=kelvin)
    np.testing.assert_array_equal(rows[:, 0], made.energy)
    np.testing.assert_array_equal(rows[:, 1], made.values)
