#!/usr/bin/env bash
# tavel-cli part and password on a project folder whose header is built byte by byte (factory
# アサギ, building height 12 m, base wind speed 34 m/s, roughness 3, automatic loads on), run
# from the sample installation of the program folder.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

project="$work/テスト邸"
mkdir -p "$project"
head -c 1028 /dev/zero >"$project/BukenData.dat"
# string[N] at an offset: a length byte and the CP932 text.
text() {
    local bytes
    bytes="$(printf '%s' "$2" | iconv -f UTF-8 -t CP932)"
    { printf "\\x$(printf %02x ${#bytes})"; printf '%s' "$bytes"; } |
        dd of="$project/BukenData.dat" bs=1 seek="$1" conv=notrunc status=none
}
LC_ALL=C text 123 "テスト邸"
LC_ALL=C text 707 "34"
LC_ALL=C text 751 "3"
LC_ALL=C text 762 "12"
LC_ALL=C text 773 "アサギ"
LC_ALL=C text 784 "1"

# A wall part from the keyboard: the loads come from the wind pressures at 6 m.
json="$("$cli" part "$project" --category 0 --new --set SHinmeiBox=ソレア --set BuiE=V1 \
    --set ToriE=6 --set ForosiE=2 --set RGSyasyu=ﾎｺ --json)"
grep -q '"partName": "V0001"' <<<"$json" || fail "use code normalised"
grep -q '"truckClassOther": "11"' <<<"$json" || fail "truck class default in the ﾎｺ slot"
grep -q '"multipleUnloading": "2"' <<<"$json" || fail "multiple unloading"
grep -q '"jointType": "NN"' <<<"$json" || fail "rules from the selection"
dump="$("$cli" dump "$project")"
grep -q '"partName": "V0001"' <<<"$dump" || fail "the part is saved"

# A refused entry says why and saves nothing.
before="$(md5sum <"$project/Bui.dat")"
set +e
err="$("$cli" part "$project" --category 0 --new --set SHinmeiBox=ソレア --set BuiE=V2 \
    --set ToriE=14 2>&1)"
rc=$?
set -e
[ $rc -eq 1 ] || fail "refused entry exits 1 (got $rc)"
grep -q '12ｍ（建物高さ）以下で入力して下さい' <<<"$err" || fail "the window's message"
[ "$(md5sum <"$project/Bui.dat")" = "$before" ] || fail "nothing saved on refusal"

# A corner part and a fittings part; the fittings part has no length.
"$cli" part "$project" --category 4 --new --set SCodeBox=0243 --set AtumiBox=100 \
    --set BuiE=L1 --set Kyoyo1E=2000 --set ForosiE=0 >/dev/null
"$cli" part "$project" --category 6 --new --set SCodeBox=2210 --json |
    grep -q '"maxLength": 0' || fail "fittings part without length"
dump="$("$cli" dump "$project")"
grep -q '"partName": "L0001"' <<<"$dump" || fail "corner part saved"

# Changing row 1: only the field typed into runs its rules.
"$cli" part "$project" --category 0 --row 1 --set Kyoyo1E=1500 --json |
    grep -q '"allowablePositiveLoad": 1500' || fail "row 1 changed"
set +e
"$cli" part "$project" --category 0 --row 9 --set Kyoyo1E=1500 2>/dev/null
[ $? -eq 1 ] || fail "a row without a part is refused"
"$cli" part "$project" --category 0 --new --set NoSuchE=1 2>/dev/null
[ $? -eq 2 ] || fail "an unknown field is a usage error"
set -e

[ "$("$cli" password --date 2026-03-07 --version 1.0.0.0)" = "V087252" ] || fail "password"
echo ok
