#!/usr/bin/env bash
# Takes every material out of the sample library, one tape each, and gives each to the field's
# processing chain and to a strict ENDF-6 parser, where those are installed (they are not part
# of xslibgen):
#   bench/validate_sample.sh CHAIN PARSER-SRC [WORK]
# CHAIN: a script `CHAIN WORKDIR TAPE MAT` that runs NJOY2016's RECONR, BROADR, HEATR, GROUPR
# and ACER on one material; PARSER-SRC: the src folder of endf-parserpy. Prints a line a
# material and a count of those that failed.
set -u
[ $# -ge 2 ] || { sed -n '2,8p' "$0"; exit 2; }
chain=$(readlink -f "$1"); parser=$(readlink -f "$2"); work=${3:-$(mktemp -d)}
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/release
mkdir -p "$work" && cd "$work" || exit 2
rm -rf tapes chain XSLIBGEN.DAT XSLIBGEN.DIR
cp "$root/examples/XSLIBGEN.INP" .
XSLIBGEN_DRIVE_A=. "$bin/xslibgen" A: A: >/dev/null || exit 1
"$bin/xslibgen-extract" --lf --split tapes XSLIBGEN.DAT XSLIBGEN.DIR || exit 1
ulimit -s unlimited
failed=0
for tape in tapes/*.endf; do
  name=$(basename "$tape" .endf)
  mat=$(sed -n 2p "$tape" | cut -c67-70 | tr -d ' ')
  bash "$chain" "chain/$name" "$tape" "$mat" >/dev/null 2>&1
  rc=$?
  PYTHONPATH=$parser /usr/bin/python3 -c \
    "import sys; from endf_parserpy import EndfParserPy; EndfParserPy(print_cache_info=False).parsefile(sys.argv[1])" \
    "$tape" >/dev/null 2>"chain/$name.parser"
  parsed=$?
  [ $rc -eq 0 ] && [ $parsed -eq 0 ] || failed=$((failed + 1))
  echo "$name MAT $mat: chain exit $rc, parser exit $parsed"
done
echo "$failed of $(ls tapes/*.endf | wc -l) failed"
