"""TAB1 records written here line by line, read through Tape, evaluated against values
worked out by hand from each interpolation law."""

import math

import numpy as np
import pytest

import xslibgen


def field(value):
    return str(value).rjust(11)


def tape_text(ranges, points, mt=1):
    """A tape of one material, MAT 125: a short section 451 and one MF 3 section."""
    lines = []
    ns = 0

    def put(text, mf, mt_):
        nonlocal ns
        ns += 1
        lines.append(text.ljust(66) + "125".rjust(4) + str(mf).rjust(2) + str(mt_).rjust(3) +
                     str(ns).rjust(5))

    lines.append("A TEST TAPE".ljust(66) + "   1 0  0    0")
    put(" 1.001000+3 9.991673-1          0          0          0          0", 1, 451)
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
