"""The module imports from an install prefix, as cmake --install puts it there, and from
/usr/local with the interpreter's default path."""

import os
import re
import shutil
import subprocess
import sys

import pytest

needs_build = pytest.mark.skipif(not os.environ.get("XSLIBGEN_BUILD_DIR"),
                                 reason="needs the build tree")


def install(prefix):
    subprocess.run([os.environ["XSLIBGEN_CMAKE"], "--install", os.environ["XSLIBGEN_BUILD_DIR"],
                    "--prefix", str(prefix)], check=True, stdout=subprocess.DEVNULL)


@needs_build
def test_imports_from_an_install_prefix(tmp_path):
    install(tmp_path)
    modules = list(tmp_path.glob("lib/python3*/*-packages/xslibgen.*.so"))
    assert len(modules) == 1, modules
    folder = modules[0].parent
    assert (folder / "xslibgen.pyi").exists()
    env = dict(os.environ, PYTHONPATH=str(folder))
    done = subprocess.run([sys.executable, "-c", "import xslibgen; print(xslibgen.__file__)"],
                          env=env, cwd=tmp_path, stdout=subprocess.PIPE, text=True, check=True)
    assert done.stdout.startswith(str(folder))


@needs_build
def test_installed_to_usr_local_it_imports_with_the_default_path(tmp_path):
    # /usr/local as a fresh, empty folder: a tmpfs over it in a mount namespace of its own.
    if not shutil.which("unshare"):
        pytest.skip("needs unshare")
    script = ('mount -t tmpfs t /usr/local || exit 99; '
              '"$0" --install "$1" --prefix /usr/local >/dev/null || exit 98; '
              'cd / && env -u PYTHONPATH "$2" -c "import xslibgen; print(xslibgen.__file__)"')
    done = subprocess.run(["unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                           script, os.environ["XSLIBGEN_CMAKE"], os.environ["XSLIBGEN_BUILD_DIR"],
                           sys.executable], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True)
    if done.returncode == 99 or "unshare:" in done.stderr:
        pytest.skip("no private mount namespace here: " + done.stderr)
    assert done.returncode == 0, done.stderr
    assert done.stdout.startswith("/usr/local/lib/python3"), done.stdout


def test_without_numpy_the_import_names_the_interpreter_it_was_built_for():
    # numpy hidden from the interpreter, as in one it is not installed for.
    done = subprocess.run([sys.executable, "-c", "import sys; sys.modules['numpy'] = None; "
                           "import xslibgen"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          text=True)
    assert done.returncode != 0
    assert "ImportError: xslibgen needs numpy, which " + sys.executable + " cannot import" in done.stderr
    assert re.search(r"the module was built for /\S+ \(Python 3\.[0-9.]+, numpy [0-9.]+\)",
                     done.stderr), done.stderr
