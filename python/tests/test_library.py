"""Library and Tape on the library of the bundled sample: what they read against what the
programs write, and every error a Python user can meet."""

import os
import random
import subprocess
import sys

import numpy as np
import pytest

import xslibgen
from conftest import tool


def test_opens_the_library_and_lists_it_as_its_directory_does(sample):
    lib = xslibgen.Library(sample / "XSLIBGEN.DAT", str(sample / "XSLIBGEN.DIR"))
    directory = (sample / "XSLIBGEN.DIR").read_text().splitlines()
    expected = [(int(line[6:11]), int(line[11:14]), int(line[14:18])) for line in directory]
    assert lib.sections() == expected
    assert (9228, 3, 18) in lib and (9228, 3, 999) not in lib
    materials = lib.materials
    assert len(materials) == 42
    first, uranium = materials[0], [m for m in materials if m.mat == 9228][0]
    assert (first.mat, first.za, first.name) == (325, 3006, "3-Li-  6")
    assert first.awr == pytest.approx(5.9634)
    assert (uranium.za, uranium.name) == (92235, "92-U -235")
    assert uranium.sections[0] == (9228, 1, 451)
    assert sum(len(m.sections) for m in materials) == len(expected)


def test_a_material_by_its_mat_with_the_flags_and_text_of_its_section_451(sample, tmp_path):
    lib = xslibgen.Library(sample / "XSLIBGEN.DAT", sample / "XSLIBGEN.DIR")
    subprocess.run([tool("xslibgen-extract"), "--lf", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228",
                    "-o", str(tmp_path / "u235.endf")], cwd=sample, check=True)
    head = lib.section(9228, 1, 451).lines
    nwd = int(head[3][44:55])
    expected = (int(head[0][22:33]), int(head[0][33:44]), int(head[2][44:55]),
                [line[:66].rstrip() for line in head[4:4 + nwd]])
    for reader in (lib, xslibgen.Tape(tmp_path / "u235.endf")):
        uranium = reader[9228]
        assert (uranium.mat, uranium.name) == (9228, "92-U -235")
        assert (uranium.lrp, uranium.lfi, uranium.nsub, uranium.text) == expected
        assert uranium.nsub == 10 and len(uranium.text) == nwd > 0
        assert uranium.text[0].startswith(" 92-U -235")
        assert 9228 in reader and 1 not in reader
        with pytest.raises(KeyError) as missing:
            reader[1]
        assert missing.value.args == (1,)


def test_sections_are_what_xslibgen_section_writes(sample):
    lib = xslibgen.Library(sample / "XSLIBGEN.DAT", sample / "XSLIBGEN.DIR")
    positions = {(int(line[6:11]), int(line[11:14]), int(line[14:18])): int(line[:6])
                 for line in (sample / "XSLIBGEN.DIR").read_text().splitlines()}
    random.seed(1994)
    for mat, mf, mt in random.sample(lib.sections(), 12) + [(325, 1, 451), (9437, 3, 102)]:
        written = subprocess.run(
            [tool("xslibgen-section"), "XSLIBGEN.DAT", "XSLIBGEN.DIR", str(mat), str(mf), str(mt)],
            cwd=sample, check=True, stdout=subprocess.PIPE).stdout.decode("latin-1")
        section = lib.section(mat, mf, mt)
        assert (section.mat, section.mf, section.mt) == (mat, mf, mt)
        assert "".join(line + "\r\n" for line in section.lines) == written
        assert section.line == positions[(mat, mf, mt)]


def test_tape_and_library_give_the_same_arrays(sample, tmp_path):
    lib = xslibgen.Library(sample / "XSLIBGEN.DAT", sample / "XSLIBGEN.DIR")
    # The library itself as a tape, and the material on a standard tape of its own.
    subprocess.run([tool("xslibgen-extract"), "--lf", "XSLIBGEN.DAT", "XSLIBGEN.DIR", "9228",
                    "-o", str(tmp_path / "u235.endf")], cwd=sample, check=True)
    for tape in (xslibgen.Tape(sample / "XSLIBGEN.DAT"), xslibgen.Tape(tmp_path / "u235.endf")):
        assert tape.problems == []
        for mt in (1, 2, 18, 102):
            a, b = lib.cross_section(9228, mt), tape.cross_section(9228, mt)
            np.testing.assert_array_equal(a.energy, b.energy)
            np.testing.assert_array_equal(a.values, b.values)
            np.testing.assert_array_equal(a.nbt, b.nbt)
        assert tape.section(9228, 3, 18).lines[1][:66] == lib.section(9228, 3, 18).lines[1][:66]
    assert [m.mat for m in xslibgen.Tape(tmp_path / "u235.endf").materials] == [9228]


def test_a_sound_library_checks_sound_and_a_damaged_one_as_the_check_says(library_files):
    library, directory = library_files
    lib = xslibgen.Library(library, directory)
    assert lib.check() == []
    data = bytearray(library.read_bytes())
    data[82 * 99 + 70] = ord("7")  # MF of line 100
    library.write_bytes(bytes(data))
    problems = xslibgen.Library(library, directory).check()
    printed = subprocess.run([tool("xslibgen-check"), str(library), str(directory)],
                             stdout=subprocess.PIPE, text=True).stdout.splitlines()
    assert [str(p) for p in problems] == printed[:-1]
    assert problems[0].file == str(library) and problems[0].line == 100


def test_files_that_cannot_be_read_raise_the_matching_oserror(sample, tmp_path):
    with pytest.raises(FileNotFoundError) as missing:
        xslibgen.Library(tmp_path / "nope.dat", sample / "XSLIBGEN.DIR")
    assert missing.value.filename == str(tmp_path / "nope.dat")
    assert missing.value.errno == 2
    with pytest.raises(FileNotFoundError):
        xslibgen.Library(sample / "XSLIBGEN.DAT", tmp_path / "nope.dir")
    with pytest.raises(IsADirectoryError):
        xslibgen.Tape(tmp_path)
    # A NUL would end the name the system sees: "bad\0.x" must not open "bad".
    (tmp_path / "bad").write_bytes((sample / "XSLIBGEN.DAT").read_bytes())
    for opening in (lambda: xslibgen.Library(str(tmp_path / "bad") + "\0.x", sample / "XSLIBGEN.DIR"),
                    lambda: xslibgen.Library(sample / "XSLIBGEN.DAT", str(tmp_path / "bad") + "\0"),
                    lambda: xslibgen.Tape(bytes(tmp_path / "bad") + b"\0.x")):
        with pytest.raises(ValueError, match="embedded null byte"):
            opening()
    locked = tmp_path / "locked.endf"
    locked.write_text("x")
    locked.chmod(0)
    if os.geteuid() != 0:
        with pytest.raises(PermissionError) as refused:
            xslibgen.Tape(locked)
        assert refused.value.filename == str(locked)


def test_the_two_files_swapped_are_a_value_error_that_says_so(sample):
    with pytest.raises(ValueError, match="XSLIBGEN.DIR is a directory file and .*XSLIBGEN.DAT "
                                         "is not: the two look swapped"):
        xslibgen.Library(sample / "XSLIBGEN.DIR", sample / "XSLIBGEN.DAT")


def test_a_section_not_listed_is_a_key_error_of_its_numbers(sample):
    lib = xslibgen.Library(sample / "XSLIBGEN.DAT", sample / "XSLIBGEN.DIR")
    with pytest.raises(KeyError) as missing:
        lib.section(9228, 3, 999)
    assert missing.value.args == ((9228, 3, 999),)
    with pytest.raises(KeyError) as missing:
        lib.cross_section(1, 1)
    assert missing.value.args == ((1, 3, 1),)
    with pytest.raises(KeyError):
        xslibgen.Tape(sample / "XSLIBGEN.DAT").section(9228, 3, 999)


def test_damaged_data_is_a_value_error_naming_file_and_line(library_files, tmp_path):
    library, directory = library_files
    text = bytearray(library.read_bytes())
    # A point of MAT 325 MF 3 MT 1 (its fourth line, library line 40) that is no real.
    text[82 * 39 + 1:82 * 39 + 11] = b"1.0000x0-5"
    library.write_bytes(bytes(text))
    lib = xslibgen.Library(library, directory)
    with pytest.raises(ValueError, match=r"XSLIBGEN\.DAT:40: MAT 325 MF 3 MT 1: field 1 \(point 1\)"):
        lib.cross_section(325, 1)
    # A directory position that is not the section's first line (37).
    lines = directory.read_bytes().split(b"\r\n")
    lines[2] = b"    38" + lines[2][6:]
    directory.write_bytes(b"\r\n".join(lines))
    with pytest.raises(ValueError, match=r"XSLIBGEN\.DAT:38: the directory lists MAT 325 MF 3 MT 1"):
        xslibgen.Library(library, directory).section(325, 3, 1)
    junk = tmp_path / "junk"
    junk.write_bytes(b"not an ENDF-6 tape\n" * 10)
    with pytest.raises(ValueError, match="junk:1: no ENDF-6 material can be read"):
        xslibgen.Tape(junk)


def test_no_input_crashes_the_interpreter(sample, tmp_path):
    # Cut and scrambled copies of the library, read in a child interpreter: each ends in a
    # result or a Python exception, never a crash.
    script = """
import sys, xslibgen
for path in sys.argv[1:]:
    try:
        tape = xslibgen.Tape(path)
        for mat, mf, mt in tape.sections():
            tape.section(mat, mf, mt)
            if mf == 3:
                try:
                    tape.cross_section(mat, mt)([1.0, 1e6])
                except ValueError:
                    pass
    except ValueError:
        pass
print("done")
"""
    data = (sample / "XSLIBGEN.DAT").read_bytes()
    rng = random.Random(7)
    paths = []
    for k in range(40):
        damaged = bytearray(data[: rng.randrange(len(data))])
        for _ in range(rng.randrange(1, 200)):
            if damaged:
                damaged[rng.randrange(len(damaged))] = rng.randrange(256)
        path = tmp_path / f"damaged-{k}"
        path.write_bytes(bytes(damaged))
        paths.append(str(path))
    done = subprocess.run([sys.executable, "-c", script] + paths, stdout=subprocess.PIPE,
                          text=True, env=dict(os.environ))
    assert done.returncode == 0 and done.stdout == "done\n"


def test_the_version_is_the_programs(sample):
    printed = subprocess.run([tool("xslibgen-check"), "--version"], stdout=subprocess.PIPE,
                             text=True, check=True).stdout
    assert printed.splitlines()[0].split()[-1] == xslibgen.__version__


def test_the_records_inside_sections_are_checked_on_tapes_and_libraries(library_files, tmp_path):
    library, directory = library_files
    data = bytearray(library.read_bytes())
    head = data.find(b"9228 3102")
    ranges = (head // 82 + 2) * 82  # the TAB1 record's interpolation ranges, two lines on
    data[ranges + 21] = ord("7")    # INT of the first range
    library.write_bytes(bytes(data))
    line = ranges // 82 + 1
    fault = (f"{library}:{line}: MAT 9228 MF 3 MT 102: interpolation range 1 of the TAB1 record "
             f"of line {line - 1} has INT 7, not 1 to 5")
    lib = xslibgen.Library(library, directory)
    assert [str(p) for p in lib.check()] == [fault]
    assert lib.check(structure=True) == []
    tape = xslibgen.Tape(library)
    assert [str(p) for p in tape.problems] == [fault]
    printed = subprocess.run([tool("xslibgen-check"), str(library)], stdout=subprocess.PIPE,
                             text=True).stdout.splitlines()
    assert printed == [fault, "1 problem(s) found"]
