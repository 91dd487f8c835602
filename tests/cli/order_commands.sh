#!/usr/bin/env bash
# tavel-cli list and parts on a project folder built byte by byte: three panel parts (the first
# sent once) owning 1, 2 and 0 panel size records.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
put() { printf "$2" | dd of="$1" bs=1 seek="$3" conv=notrunc status=none; }
int32() { printf "\\x$(printf %02x $1)\\x00\\x00\\x00"; }

project="$work/テスト邸"
mkdir -p "$project"
head -c 1028 /dev/zero >"$project/BukenData.dat"
put "$project/BukenData.dat" '\x06TESTPJ' 123
{
    printf '\x12KORVI BUI01.00.01 '
    int32 3
    head -c $((3 * 512)) /dev/zero
    for c in 1 2 3 4 5 6; do int32 0; done
} >"$project/Bui.dat"
for i in 0 1 2; do
    at=$((19 + 4 + i * 512))
    put "$project/Bui.dat" "\\x05V100$((i + 1))" $at
    put "$project/Bui.dat" '\x06260315' $((at + 21))
    put "$project/Bui.dat" "\\x02P$((i + 1))" $((at + 273))
done
put "$project/Bui.dat" '\x01' $((19 + 4 + 348)) # part 1 sent once
{
    int32 3
    head -c $((3 * 124)) /dev/zero
    int32 0
} >"$project/PanelCona.dat"
put "$project/PanelCona.dat" '\x01' $((4 + 124 + 44))
put "$project/PanelCona.dat" '\x01' $((4 + 248 + 44))

rows="$("$cli" list "$project" --category 0)"
grep -q '"count": 3' <<<"$rows" || fail "three rows"
grep -q '"V1001"' <<<"$rows" || fail "part name in column 1"
grep -q '"26/03/15"' <<<"$rows" || fail "date as yy/mm/dd"
grep -q '"済"' <<<"$rows" || fail "send status"
grep -q '"sendStatusColour": "#0000FF"' <<<"$rows" || fail "blue send status"

# A refusal saves nothing.
cp -r "$project" "$work/before"
set +e
"$cli" parts "$project" --category 0 --insert-empty 2 --count 198 2>"$work/err"; code=$?
set -e
[ $code -eq 1 ] || fail "refused insert exits 1 (got $code)"
grep -q "指定された数のデータを挿入することは不可能です。" "$work/err" || fail "refusal message"
diff -r "$project" "$work/before" >/dev/null || fail "a refusal changed the files"

"$cli" parts "$project" --category 0 --reset-send 1 2>"$work/err"
grep -q "送信済がキャンセルされるわけではありません！" "$work/err" || fail "reset notice"
"$cli" list "$project" --category 0 | grep -q '"済"' && fail "send count reset"

# Copy row 2 (two size records) over row 3: row 3 then owns two records.
"$cli" parts "$project" --category 0 --copy 2 --paste-at 3 2>/dev/null
[ "$(stat -c %s "$project/PanelCona.dat")" -eq $((4 + 5 * 124 + 4)) ] || fail "five size records"
"$cli" dump "$project" | grep -c '"ownerPartIndex": 2' | grep -qx 2 || fail "row 3 owns two"

# Delete row 1: the other records move up to owners 0 and 1.
"$cli" parts "$project" --category 0 --delete 1 2>/dev/null
"$cli" list "$project" --category 0 | grep -q '"count": 2' || fail "two rows left"
[ "$("$cli" dump "$project" | grep -c '"ownerPartIndex": [01]')" -eq 4 ] || fail "owners renumbered"

"$cli" parts "$project" --category 0 --insert-empty 1 --count 2 2>/dev/null
"$cli" list "$project" --category 0 | grep -q '"count": 4' || fail "two empty rows inserted"

set +e
"$cli" parts "$project" --category 5 --delete 1 2>/dev/null; [ $? -eq 2 ] || fail "category 5"
"$cli" parts "$project" --category 0 --delete 9 2>/dev/null; [ $? -eq 2 ] || fail "row 9"
"$cli" parts "$project" --category 0 2>/dev/null; [ $? -eq 2 ] || fail "no operation"
set -e
echo ok
