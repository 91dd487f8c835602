#!/usr/bin/env bash
# tavel-cli print on a project folder built byte by byte: every sheet written as a PDF, the page
# files kept with --pza, and the refusals (no dealer file, nothing to print, bad options).
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap "rm -rf \"$work\"" EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

project="$work/data/印刷"
mkdir -p "$project"
source "$(dirname "$0")/record_fields.sh"
part() { # name, order ID, product code, product name, thickness, positive load
    local f="$work/part"
    head -c 512 /dev/zero >"$f"
    field "$f" 0 "$1"
    field "$f" 21 "240531"
    field "$f" 262 "$2"
    field "$f" 63 "$3"
    field "$f" 273 "$4"
    int32 "$f" 340 "$5"
    int32 "$f" 328 "$6"
    cat "$f"
}
size() { # owner, width, length, quantity
    local f="$work/size"
    head -c 124 /dev/zero >"$f"
    int32 "$f" 44 "$1"
    int32 "$f" 0 "$2"
    int32 "$f" 8 "$3"
    int32 "$f" 16 "$4"
    cat "$f"
}
: >"$work/n"

head -c 1028 /dev/zero >"$project/BukenData.dat"
field "$project/BukenData.dat" 0 "240520"
field "$project/BukenData.dat" 123 "印刷"
{
    printf '\x12KORVI BUI01.00.01 '
    count 2
    part V0101 AAA001 0001 "ソレアパネル" 100 800
    part P0201 AAA002 0001 "ソレアパネル" 100 700
    count 0; count 0; count 0; count 0; count 0; count 0
} >"$project/Bui.dat"
{
    count 25
    for i in $(seq 1 12); do size 0 600 $((2000 + 100 * i)) 2; done
    for i in $(seq 1 13); do size 1 550 $((2000 + 100 * i)) 1; done
    count 0
} >"$project/PanelCona.dat"

pdfPages() { grep -a -c -E '/Type /Page([^s]|$)' "$1"; }

# Without the dealer file the order sheet is refused with its message.
if "$cli" print "$project" --sheet order --pdf "$work/o.pdf" 2>"$work/err"; then
    fail "order sheet without a dealer file"
fi
grep -q "代理店名等の設定をして下さい。" "$work/err" || fail "dealer message"

head -c 259 /dev/zero >"$project/BDairi.dat"
field "$project/BDairi.dat" 4 "柊木建材"

# Order sheet: 12 lines of V0101 (pages of 10 and 2) and 13 of P0201 (10 and 3).
out="$("$cli" print "$project" --sheet order --category 0 --pdf "$work/order.pdf" --pza "$work/pza")"
[ "$out" = "{\"pages\":4,\"pdf\":\"$work/order.pdf\"}" ] || fail "order sheet: $out"
[ "$(pdfPages "$work/order.pdf")" -eq 4 ] || fail "four PDF pages"
[ -f "$work/pza/Print_4.pza" ] && [ ! -f "$work/pza/Print_5.pza" ] || fail "page files kept"
[ "$(stat -c %s "$work/pza/印刷作業用.Tmp")" -eq 144 ] || fail "four summary records"
grep -q "御中" <(iconv -f CP932 -t UTF-8 "$work/pza/Print_1.pza") || fail "addressee line"

# The marked second part alone.
out="$("$cli" print "$project" --sheet order --rows 1 --pdf "$work/one.pdf")"
[ "$out" = "{\"pages\":2,\"pdf\":\"$work/one.pdf\"}" ] || fail "marked part: $out"

# Marking table: 12 + 13 records, one page per part; the usage, management and amounts tables
# fit one page each.
for sheet in warifu:2 usage:1 management:1 amounts:1; do
    name="${sheet%%:*}"
    pages="${sheet##*:}"
    out="$("$cli" print "$project" --sheet "$name" --pdf "$work/$name.pdf")"
    [ "$out" = "{\"pages\":$pages,\"pdf\":\"$work/$name.pdf\"}" ] || fail "$name: $out"
    [ "$(pdfPages "$work/$name.pdf")" -eq "$pages" ] || fail "$name PDF pages"
done

# Nothing to print, and bad options.
if "$cli" print "$project" --sheet order --category 6 --pdf "$work/none.pdf" 2>"$work/err"; then
    fail "empty category"
fi
grep -q "nothing to print" "$work/err" || fail "nothing to print"
set +e
"$cli" print "$project" --sheet plan --pdf "$work/x.pdf" 2>/dev/null
[ $? -eq 2 ] || fail "unknown sheet is a usage error"
"$cli" print "$project" --sheet usage 2>/dev/null
[ $? -eq 2 ] || fail "missing --pdf is a usage error"
set -e
echo ok
