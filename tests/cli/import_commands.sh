#!/usr/bin/env bash
# tavel-cli import on the sample drawing data of the program folder: a new project from the
# walls and their fittings, the floors merged into it, and the imports it refuses unchanged.
set -euo pipefail
cli="$1"
export TAVEL_PROGRAM_DIR="$2"
drawing="$TAVEL_PROGRAM_DIR/LDDATA/サンプル邸"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$work/data"
counts() { "$cli" dump "$1" | grep -c "\"$2\""; }

project="$("$cli" import "$drawing" --order 1 --into "$work/data")"
[ "$project" = "$work/data/サンプル邸　新築工事　外壁" ] || fail "folder named after the header: $project"
dump="$("$cli" dump "$project")"
grep -q '"partName": "H0301"' <<<"$dump" || fail "the third wall part"
grep -q '"productCode": "2210"' <<<"$dump" || fail "the linked fittings come along"
grep -q '"softwareCode": "SHF-PANEL"' <<<"$dump" || fail "provenance of the drawing system"
[ "$(counts "$project" ownerPartIndex)" -eq 12 ] || fail "9 panel sizes (8 lines and the one filled in) and 3 fittings"

if "$cli" import "$drawing" --order 1 --into "$work/data" 2>/dev/null; then
    fail "a second project of the same name"
fi
before="$(md5sum "$project"/*)"
if "$cli" import "$drawing" --order 3 --fittings 4 --merge-into "$project" 2>/dev/null; then
    fail "fittings of another order file"
fi
if "$cli" import "$TAVEL_PROGRAM_DIR/LDDATA/ミヤビ倉庫" --order 1 --merge-into "$project" 2>/dev/null; then
    fail "drawing data of another factory"
fi
[ "$before" = "$(md5sum "$project"/*)" ] || fail "a refused import changed the project"

"$cli" import "$drawing" --order 2 --kind floor --merge-into "$project" >/dev/null
grep -q '"partName": "F0101"' <<<"$("$cli" dump "$project")" || fail "floors merged"
[ "$(counts "$project" ownerPartIndex)" -eq 14 ] || fail "two floor sizes appended"
