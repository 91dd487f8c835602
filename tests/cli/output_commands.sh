#!/usr/bin/env bash
# tavel-cli compile, korvinet, export and arrange on a project folder built byte by byte: two
# panel parts and a corner part, all with order IDs (so that no command waits on the clock).
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

project="$work/data/出力"
mkdir -p "$project"
source "$(dirname "$0")/record_fields.sh"
# A 512-byte part record: part name, order ID, product code, product name, thickness, loads.
part() {
    local f="$work/part"
    head -c 512 /dev/zero >"$f"
    field "$f" 0 "$1"
    field "$f" 262 "$2"
    field "$f" 63 "$3"
    field "$f" 273 "$4"
    int32 "$f" 340 "$5"
    int32 "$f" 328 "$6"
    cat "$f"
}
# A 124-byte panel size record: owner, width, length, second width or span, quantity.
size() {
    local f="$work/size"
    head -c 124 /dev/zero >"$f"
    int32 "$f" 44 "$1"
    int32 "$f" 0 "$2"
    int32 "$f" 8 "$3"
    int32 "$f" 12 "$4"
    int32 "$f" 16 "$5"
    cat "$f"
}
: >"$work/n"

head -c 1028 /dev/zero >"$project/BukenData.dat"
field "$project/BukenData.dat" 0 "261130"
field "$project/BukenData.dat" 123 "出力"
{
    printf '\x12KORVI BUI01.00.01 '
    count 2
    part V0101 AAA001 0001 "ソレアパネル" 100 800
    part P0201 AAA002 0001 "ソレアパネル" 100 700
    count 0; count 0; count 0
    count 1
    part C0101 AAA003 0301 "コーナー" 100 800
    count 0; count 0
} >"$project/Bui.dat"
{
    count 3
    size 0 600 3000 0 3
    size 1 500 2400 0 2
    size 0 600 3000 0 2
    count 1
    size 0 150 3000 180 1
} >"$project/PanelCona.dat"

# compile: the two identical pieces of V0101 are one line of 5 sheets.
out="$("$cli" compile "$project" --category 0 --out "$work/lines.bin")"
[ "$(grep -c '"line":' <<<"$out")" -eq 2 ] || fail "two lines"
grep -q '"quantity": 5' <<<"$out" || fail "merged quantity"
[ "$(grep -o '"markingCode": "[^"]*"' <<<"$out" | tr '\n' ' ')" = \
  '"markingCode": "V0101" "markingCode": "P0201" ' ] || fail "marking codes"
[ "$(stat -c %s "$work/lines.bin")" -eq 880 ] || fail "two raw lines of 440 bytes"
[ "$(dd if="$work/lines.bin" bs=1 skip=62 count=6 status=none)" = $'\x05V0101' ] ||
    fail "marking code at offset 62"
out="$("$cli" compile "$project" --category 0 --rows 1)"
grep -q '"markingCode": "P0201"' <<<"$out" && ! grep -q V0101 <<<"$out" || fail "--rows"

# korvinet: every category; groups numbered through the file.
"$cli" korvinet "$project" --category 10 --flag 1 --rc 2 --out "$work/korvinet.dat" >/dev/null
iconv -f CP932 -t UTF-8 "$work/korvinet.dat" >"$work/korvinet.txt"
[ "$(grep -c $'\r$' "$work/korvinet.txt")" -eq "$(wc -l <"$work/korvinet.txt")" ] ||
    fail "every line ends with CR LF"
[ "$(grep -c '^HDR ' "$work/korvinet.txt")" -eq 3 ] || fail "three groups"
grep -q '^HDR .*\[003\]' "$work/korvinet.txt" || fail "group 003"
grep -q '^&02"261130","1","2","00",' "$work/korvinet.txt" || fail "send flag and RC"
# marking, loads, thickness, width, "0000", length, joint, quantity, reinforcement, spaces,
# borders, pitches, anchors, drawing, "0000", span, type
detail='$%&V0101''0800''0000''100''0600''0000''3000''  ''00005''  ''  '
detail+='000000000000000000000000''0''0000''0000''          '
grep -qF "$detail"$'\r' "$work/korvinet.txt" || fail "detail line of V0101"
[ "$(tail -1 "$work/korvinet.txt")" = $'END     \r' ] || fail "file ends with END"

# export: a folder typed without its separator.
out="$("$cli" export "$project" --to "$work/csv")" && fail "a missing folder is refused"
mkdir "$work/csv"
"$cli" export "$project" --to "$work/csv" >/dev/null
usage="$(iconv -f CP932 -t UTF-8 "$work/csv/出力-使用数量.CSV")"
[ "$usage" = $'No,部位名,許容荷重,厚さ,数量,品種Ａ,品種Ｂ,品種Ｃ,枚数\r\n1,V0101,800,100,0.9,0.9,0.000,0.000,5\r\n2,P0201,700,100,0.24,0.000,0.24,0.000,2\r' ] ||
    fail "usage file: $usage"
[ -f "$work/csv/出力-物件管理.CSV" ] || fail "management file"

# arrange: the pieces of V0101 become one record of 5.
"$cli" arrange "$project" --category 0 >/dev/null
[ "$(stat -c %s "$project/PanelCona.dat")" -eq $((4 + 2 * 124 + 4 + 124)) ] ||
    fail "two panel pieces after arranging"
# Into a file: grep -q ends the pipe early, which pipefail would count as the dump failing.
"$cli" dump "$project" >"$work/dump.json"
grep -q '"quantity": 5' "$work/dump.json" || fail "merged piece stored"

# orderdb: the order database beside the project folder and the manifest of the per-user folder.
export XDG_DOCUMENTS_DIR="$work/docs"
"$cli" orderdb "$project" >/dev/null
db="$work/data/出力.KVL"
[ "$(sqlite3 "$db" 'SELECT COUNT(*) FROM PB_MKJUH_TBL')" -eq 3 ] || fail "three part rows"
[ "$(sqlite3 "$db" "SELECT JSU_MC8 FROM PB_MKJUD_TBL WHERE WARIFU_MC8 = 'V0101'")" = 5 ] ||
    fail "merged rows of V0101"
[ "$(sqlite3 "$db" 'SELECT Bukenmei FROM BUKEN_TBL WHERE ID = 1')" = "出力" ] || fail "header row"
grep -qF "<File>$db</File>" "$work/docs/SOREA/KORVI/Tavel.xml" || fail "manifest"

# send: refused without a complete header, then sent in test mode through the stand-in sender.
mkdir -p "$work/x"
printf '[動作環境]\r\nterminal=%s/x/\r\nkorvinet=%s/x/\r\n転送形式=1\r\n' "$work" "$work" |
    iconv -f UTF-8 -t CP932 >"$work/docs/SOREA/KORVI/Tavel.INI"
head -c 259 /dev/zero >"$project/BDairi.dat"
field "$project/BDairi.dat" $((4 + 102)) "51"
field "$project/BDairi.dat" $((4 + 153)) "0012"
set +e
msg="$("$cli" send "$project" --category 0 2>&1 >/dev/null)"
[ $? -eq 1 ] && grep -q '物件データが正しく入力されていません' <<<"$msg" || fail "header refusal: $msg"
set -e
h="$project/BukenData.dat"
field "$h" 11 "0001"; field "$h" 497 "123-4567"; field "$h" 325 "東京"; field "$h" 707 "34"
field "$h" 718 "1"; field "$h" 729 "01"; field "$h" 552 "設計"; field "$h" 583 "元請"
out="$("$cli" send "$project" --category 10 --flag 1)"
grep -q '"status": "済"' <<<"$out" || fail "first send counted: $out"
[ "$(head -c 1 "$work/x/Terminal.dat")" = 1 ] || fail "the sender answered 1"
grep -q '^HDR ' "$work/x/korvinet.dat" || fail "transmission file written"
set +e
"$cli" send "$project" --category 0 >/dev/null 2>&1
[ $? -eq 1 ] || fail "a second send asks first"
set -e
out="$("$cli" send "$project" --category 0 --resend)"
grep -q '"status": "再(1)"' <<<"$out" || fail "second send: $out"
# Direct order: the stand-in has no maker server, answers 0 and nothing is counted.
printf '[動作環境]\r\nterminal=%s/x/\r\nkorvinet=%s/x/\r\n転送形式=2\r\n' "$work" "$work" |
    iconv -f UTF-8 -t CP932 >"$work/docs/SOREA/KORVI/Tavel.INI"
set +e
"$cli" send "$project" --category 0 --resend >/dev/null 2>&1
[ $? -eq 1 ] || fail "a direct order is not sent"
set -e
[ "$(head -c 1 "$work/x/Terminal.dat")" = 0 ] || fail "the sender answered 0"
"$cli" dump "$project" >"$work/dump.json"
! grep -q '"sendCount": 3' "$work/dump.json" || fail "no third count"

set +e
"$cli" compile "$project" --category 5 2>/dev/null
[ $? -eq 2 ] || fail "category 5 is no order category"
"$cli" korvinet "$project" --category 0 --flag 12 --out "$work/x" 2>/dev/null
[ $? -eq 2 ] || fail "the send flag is one digit"
"$cli" compile "$project" --category 0 --rows 7 2>/dev/null
[ $? -eq 2 ] || fail "no part 7"
set -e
echo ok
