#!/usr/bin/env bash
# tavel-cli sizes, size and check on a project built from part records that `select` makes on
# the sample catalogue: two panel parts (a wall and a roof) and a corner part.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$work"

# A text field: length byte and CP932 bytes at an offset.
putText() {
    local bytes
    bytes="$(printf '%s' "$2" | iconv -f UTF-8 -t CP932)"
    { printf "\\x$(printf %02x "$(LC_ALL=C; echo ${#bytes})")"; printf '%s' "$bytes"; } |
        dd of="$1" bs=1 seek="$3" conv=notrunc status=none
}
le32() {
    local v=$1
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $(((v >> 8) & 255)))"
    printf "\\x$(printf %02x $(((v >> 16) & 255)))\\x$(printf %02x $(((v >> 24) & 255)))"
}
putInt() { le32 "$2" | dd of="$1" bs=1 seek="$3" conv=notrunc status=none; }

"$cli" select --factory アサギ --product 0001 --part-name V0001 --thickness 100 --positive 1200 \
    --negative 900 --out wall.bin >/dev/null
"$cli" select --factory アサギ --product 0001 --part-name R0002 --thickness 100 --positive 1200 \
    --negative 900 --fixed 600 --out roof.bin >/dev/null
cp wall.bin corner.bin
putText corner.bin "C0003" 0
putText corner.bin "0301" 63
putText corner.bin "ソレアコーナー" 273
putText corner.bin "" 462 # corners have no joint type

project="$work/サイズ邸"
mkdir "$project"
head -c 1028 /dev/zero >"$project/BukenData.dat"
putText "$project/BukenData.dat" "サイズ邸" 123
putText "$project/BukenData.dat" "アサギ" 773
{
    printf '\x12KORVI BUI01.00.01 '
    le32 2; cat wall.bin roof.bin
    le32 0; le32 0; le32 0
    le32 1; cat corner.bin
    le32 0; le32 0
} >"$project/Bui.dat"

expect_exit() { # code command...
    local want=$1; shift
    set +e; "$@" >out.txt 2>err.txt; local got=$?; set -e
    [ "$got" -eq "$want" ] || fail "exit $got (want $want): $* / $(cat err.txt)"
}

expect_exit 0 "$cli" sizes "$project" --category 0 --part 0
grep -q '"rows": \[\]' out.txt || fail "empty list"
grep -q '"quantity": "0 枚"' out.txt || fail "empty totals"

expect_exit 0 "$cli" size "$project" --category 0 --part 0 --new --set HabaE=600 \
    --set Nagasa1E=3000 --set MejiE=tt --set KazuE=2 --set anchor-reference=300
grep -q '"joint": "TT"' out.txt || fail "joint typed in lower case is stored in upper case"
grep -q '"m3PerSheet": "0.18"' out.txt || fail "m3 per sheet"

expect_exit 1 "$cli" size "$project" --category 0 --part 0 --new --set HabaE=455 \
    --set Nagasa1E=3000 --set MejiE=TT --set KazuE=1 --set AkijyunE=300
grep -q '巾: 巾の寸法が不正です / 300～600  ﾋﾟｯﾁ\[10\]' err.txt || fail "width message: $(cat err.txt)"

# The roof warns about the support span until one is given.
expect_exit 1 "$cli" size "$project" --category 0 --part 1 --new --set HabaE=600 \
    --set Nagasa1E=2500 --set MejiE=TT --set KazuE=1 --set AkijyunE=200 --set AkahenE=200
grep -q '支点間: 支点間距離注意！.*【持ち出し： 380 mm以下】' err.txt || fail "span warning"
expect_exit 0 "$cli" size "$project" --category 0 --part 1 --new --set HabaE=600 \
    --set Nagasa1E=2500 --set MejiE=TT --set KazuE=1 --set AkijyunE=200 --set AkahenE=200 \
    --set Nagasa2E=2140

# A corner takes no joint.
expect_exit 1 "$cli" size "$project" --category 4 --part 0 --new --set width=400 \
    --set length=3000 --set joint=TT --set count=5 --set anchor-reference=300
grep -q '目地は指定できません！' err.txt || fail "corner joint"
expect_exit 0 "$cli" size "$project" --category 4 --part 0 --new --set width=400 \
    --set length=3000 --set count=5 --set anchor-reference=300
expect_exit 0 "$cli" sizes "$project" --category 4 --part 0
grep -q '"quantity": "5 本"' out.txt || fail "corner totals"
grep -q '"volume": "15.000  m"' out.txt || fail "corner metres"

# Editing row 1 keeps what is not set.
expect_exit 0 "$cli" size "$project" --category 0 --part 0 --row 1 --set KazuE=7
grep -q '"count": "7"' out.txt && grep -q '"anchor-reference": "300"' out.txt || fail "edit"

expect_exit 0 "$cli" check "$project"
grep -q 'すべての行が登録時のチェックを通ります' out.txt || fail "clean review"

# Narrow the wall's maximum width to 500: its row fails in the review and in an edit alike.
putInt "$project/Bui.dat" 500 $((19 + 4 + 360))
expect_exit 1 "$cli" check "$project"
grep -q 'パネル  部位 V0001 (No.1)  1 行目  巾: 巾の寸法が不正です / 300～500' out.txt ||
    fail "review line: $(cat out.txt)"
grep -q '不適合: 1 行 (パネル 1 行、ソレアコーナー 0 行)' out.txt || fail "review summary"
expect_exit 1 "$cli" check "$project" --json
grep -q '"field": "width"' out.txt || fail "json review"
expect_exit 1 "$cli" size "$project" --category 0 --part 0 --row 1
grep -q '巾の寸法が不正です / 300～500' err.txt || fail "edit gives the review's verdict"

expect_exit 2 "$cli" size "$project" --category 0 --part 0 --set HabaE=600
expect_exit 2 "$cli" size "$project" --category 2 --part 0 --new
expect_exit 2 "$cli" size "$project" --category 0 --part 0 --new --set Foo=1
expect_exit 1 "$cli" sizes "$project" --category 0 --part 5
expect_exit 1 "$cli" check "$work/none"
echo ok
