"""The module imports from an install prefix, as cmake --install puts it there, and from
/usr/local with the interpreter's default path."""

import os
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
