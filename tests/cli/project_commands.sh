#!/usr/bin/env bash
# tavel-cli resave, dump, pack and unpack on a project folder built byte by byte: an oldest-
# generation Bui.dat (504-byte records, no header) with its sort flag in SortChk.Dat.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

project="$work/data/テスト邸"
mkdir -p "$project" "$work/out" "$work/other"
put() { printf "$2" | dd of="$1" bs=1 seek="$3" conv=notrunc status=none; }

head -c 1028 /dev/zero >"$project/BukenData.dat"
put "$project/BukenData.dat" '\x06TESTPJ' 123
{ printf '\x01\x00\x00\x00'; head -c 504 /dev/zero; head -c 24 /dev/zero; } >"$project/Bui.dat"
put "$project/Bui.dat" '\x05V1001' 4
put "$project/Bui.dat" '\x78\x00\x00\x00' $((4 + 336)) # thickness 120 at old offset 336
printf '1\r\n' >"$project/SortChk.Dat"

"$cli" dump "$project" | grep -q '"partsFile": "oldest"' || fail "dump names the oldest generation"
"$cli" resave "$project" 2>/dev/null
[ "$(stat -c %s "$project/Bui.dat")" -eq $((19 + 7 * 4 + 512)) ] || fail "resaved Bui.dat size"
[ "$(head -c 19 "$project/Bui.dat")" = $'\x12KORVI BUI01.00.01 ' ] || fail "current header"
dump="$("$cli" dump "$project")"
grep -q '"partName": "V1001"' <<<"$dump" || fail "part name"
grep -q '"thickness": 120' <<<"$dump" || fail "thickness moved to its new offset"
grep -q '"sortFlag": 1' <<<"$dump" || fail "sort flag from SortChk.Dat"
grep -q '"softwareCode": "KVJ"' <<<"$dump" || fail "provenance written"

"$cli" pack "$project/" --to "$work/out" >/dev/null
archive="$work/out/テスト邸.lzh"
[ -f "$archive" ] || fail "archive named after the folder"
if command -v lha >/dev/null; then lha tq "$archive" >/dev/null || fail "lha tests the archive"; fi

"$cli" unpack "$archive" --into "$work/other" >/dev/null
diff -r "$project" "$work/other/テスト邸" || fail "unpacked project equals the packed one"
if "$cli" unpack "$archive" --into "$work/data" 2>/dev/null; then fail "replaced without --replace"; fi
echo changed >"$project/extra.txt"
"$cli" unpack "$archive" --into "$work/data" --replace >/dev/null
[ ! -e "$project/extra.txt" ] || fail "--replace replaces the whole project folder"
diff -r "$project" "$work/other/テスト邸" || fail "replaced project"

# An archive whose member climbs out of the data folder is refused for that name.
cp "$(dirname "$0")/../fuzz/corpus/lzh_unpack/seed-climbing-name" "$work/climb.lzh"
if msg="$("$cli" unpack "$work/climb.lzh" --into "$work/data" 2>&1)"; then fail "climbing name"; fi
grep -q '展開できない名前「../x」' <<<"$msg" || fail "the refusal names the member: $msg"
# A folder name that Shift-JIS cannot hold is refused, never packed as "?".
mkdir -p "$work/data/a·b"
cp "$project/BukenData.dat" "$work/data/a·b/"
if msg="$("$cli" pack "$work/data/a·b" --to "$work/out" 2>&1)"; then fail "packed a·b"; fi
grep -q '「·」' <<<"$msg" || fail "the refusal names the character: $msg"

printf 'not an archive' >"$work/bad.lzh"
if "$cli" unpack "$work/bad.lzh" --into "$work/other" 2>/dev/null; then fail "bad archive"; fi
set +e
"$cli" pack "$project" 2>/dev/null; [ $? -eq 2 ] || fail "pack without --to is a usage error"
set -e
echo ok
