#!/usr/bin/env bash
# tavel-cli items on a project folder built byte by byte: one part each of the light panel,
# spare order, board and fittings categories, listed, narrowed and given quantities.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

project="$work/data/items"
mkdir -p "$project"
source "$(dirname "$0")/record_fields.sh"
# A 512-byte part record: part name, product code, type 1, product name.
part() {
    local f="$work/part"
    head -c 512 /dev/zero >"$f"
    field "$f" 0 "$1"
    field "$f" 63 "$2"
    field "$f" 105 "$3"
    field "$f" 273 "$4"
    cat "$f"
}
one='\x01\x00\x00\x00'
none='\x00\x00\x00\x00'

head -c 1028 /dev/zero >"$project/BukenData.dat"
field "$project/BukenData.dat" 123 "items"
{
    printf '\x12KORVI BUI01.00.01 '
    printf "$none"
    printf "$one"; part L0001 0101 "" "ソレアライト"
    printf "$one"; part Y0001 0103 MA-TT05 "ソレアライトファッション"
    printf "$one"; part B0001 0401 "" "ルナボード"
    printf "$none$none"
    printf "$one"; part K0001 2210 "" "ソレア取付金物"
} >"$project/Bui.dat"

out="$("$cli" items "$project" --category 2 --part 0)"
markings="$(grep -o '"C[A-Z][0-9]*"' <<<"$out" | tr -d '"' | tr '\n' ' ')"
[ "$markings" = "CD182 CD242 CM182 CM242 CY182 CY242 " ] ||
    fail "MA-TT05 lists the type numbers other than 0: $markings"
grep -q '"caption": "ソレアライト注文データの登録・修正－items"' <<<"$out" || fail "caption"

"$cli" items "$project" --category 2 --part 0 --set CM182=12,CD242=3 >/dev/null
out="$("$cli" items "$project" --category 2 --part 0)"
grep -A1 '"CM182"' <<<"$out" | grep -q '"12"' || fail "stored quantity shown again"
grep -q '"total": 15' <<<"$out" || fail "total"
[ "$("$cli" dump "$project" | grep -c '"markingCode"')" -eq 6 ] ||
    fail "OK stores one record per listed item"

if "$cli" items "$project" --category 2 --part 0 --set CY182=1.5 2>"$work/err"; then
    fail "a quantity that is not whole is refused"
fi
grep -q '1.5' "$work/err" || fail "the refusal names the bad quantity"
"$cli" items "$project" --category 2 --part 0 | grep -A1 '"CY182"' | grep -q '"0"' ||
    fail "nothing stored by a refused store"

out="$("$cli" items "$project" --category 3 --part 0)"
grep -q '"15x600x1820"' <<<"$out" || fail "size text"
grep -q '"35x600(300)x1820"' <<<"$out" || fail "size text with the second width"

out="$("$cli" items "$project" --category 6 --part 0 --position 1 --thickness 1 --load-class 1)"
grep -q '"221001"' <<<"$out" || fail "narrowed list keeps the DDD plates"
if grep -q '"221031"' <<<"$out"; then fail "anchors are not for DDD vertical walls"; fi
"$cli" items "$project" --category 6 --part 0 --set 221001=4 >/dev/null
"$cli" items "$project" --category 6 --part 0 --position 1 | grep -A1 '"221001"' | grep -q '"4"' ||
    fail "narrowed list takes the stored quantity"

set +e
"$cli" items "$project" --category 1 --part 0 --position 1 2>/dev/null
[ $? -eq 1 ] || fail "only 2210 is narrowed"
"$cli" items "$project" --category 1 --part 3 2>/dev/null
[ $? -eq 1 ] || fail "no part 3"
"$cli" items "$project" --category 4 --part 0 2>/dev/null
[ $? -eq 2 ] || fail "category 4 has no items"
set -e
echo ok
