#!/usr/bin/env bash
# tavel-cli dealers, dealer and prices on a program folder of their own: a copy of the built
# master database and a dealer master written here in Shift-JIS.
set -euo pipefail
cli="$1"
built="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The files are Shift-JIS: match bytes, not characters.
export LC_ALL=C

export TAVEL_PROGRAM_DIR="$work/prog"
mkdir -p "$TAVEL_PROGRAM_DIR/Master" "$work/data/p1" "$work/data/never"
cp "$built"/KORVI*.sqlite "$TAVEL_PROGRAM_DIR/"
printf '山田建材,"東 支店",51,0012,ソレア株式会社\r\n"A,B",本店,71,0345,""\r\n' |
    iconv -f utf-8 -t cp932 >"$TAVEL_PROGRAM_DIR/Master/Dairiten.dat"
head -c 1028 /dev/zero >"$work/data/p1/BukenData.dat"

[ "$("$cli" dealers | sed -n 2p)" = $'2\t0345\tA,B\t本店\t71\t' ] || fail "dealers lists the second dealer"
"$cli" dealers --json | grep -q '"storeName": "東 支店"' || fail "dealers --json keeps the space"

out="$("$cli" dealer "$work/data/p1" --choose 2)"
grep -q '"name": "A,B"' <<<"$out" || fail "dealer prints the stored record"
[ "$(stat -c %s "$work/data/p1/BDairi.dat")" -eq 259 ] || fail "BDairi.dat is the mark and one record"
[ "$(head -c 4 "$work/data/p1/BDairi.dat" | od -An -tx1 | tr -d ' ')" = "02000000" ] || fail "mark 2"
"$cli" dealer "$work/data/p1" | grep -q '"no": 2' || fail "dealer reads the project's dealer back"
if "$cli" dealer "$work/data/p1" --choose 3 2>/dev/null; then fail "no third dealer"; fi
if "$cli" dealer "$work/data/never" --choose 1 2>/dev/null; then fail "a project never saved"; fi
[ ! -e "$work/data/never/BDairi.dat" ] || fail "nothing written for a project never saved"
set +e
"$cli" dealer "$work/data/p1" --choose x 2>/dev/null; [ $? -eq 2 ] || fail "--choose x is a usage error"
"$cli" prices 2>/dev/null; [ $? -eq 2 ] || fail "prices without a file is a usage error"
set -e

"$cli" prices --backup "$work/Tanka.dat" 2>/dev/null
head -1 "$work/Tanka.dat" | iconv -f cp932 -t utf-8 | grep -q '^製品名,製品番号,種類番号,製品名２,品種Ａ,品種Ｂ,品種Ｃ' ||
    fail "backup starts with the field names"
grep -q $'^.*,0001,1,.*,26000,28000,30000\r$' "$work/Tanka.dat" || fail "backup holds the sample prices"
sed 's/,0001,1,\(.*\),26000,/,0001,1,\1,11111,/' "$work/Tanka.dat" >"$work/changed.dat"
rows=$(($(wc -l <"$work/Tanka.dat") - 1))
[ "$("$cli" prices --restore "$work/changed.dat")" = "$rows rows updated" ] || fail "every row restored"
"$cli" prices --backup "$work/after.dat" 2>/dev/null
grep -q ',0001,1,.*,11111,28000,30000' "$work/after.dat" || fail "the restored price is in the database"
printf 'a,0001,1,x,1,2\r\n' >"$work/bad.dat"
if "$cli" prices --restore "$work/bad.dat" 2>/dev/null; then fail "a short line is refused"; fi
"$cli" prices --backup "$work/after2.dat" 2>/dev/null
cmp -s "$work/after.dat" "$work/after2.dat" || fail "a refused restore changes nothing"
echo ok
