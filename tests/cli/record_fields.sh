# Field writers of the CLI test scripts, which build project files byte by byte from the
# documented layouts. Sourced; `work` names the script's scratch folder.

# string[N] field: length byte and the CP932 bytes of a UTF-8 text, at an offset of a file.
field() {
    local cp932
    cp932="$(printf '%s' "$3" | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n')"
    printf "\\x$(printf %02x $((${#cp932} / 2)))" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
    printf '%s' "$3" | iconv -f UTF-8 -t CP932 |
        dd of="$1" bs=1 seek=$(($2 + 1)) conv=notrunc status=none
}
# Little-endian int32 at an offset of a file.
int32() {
    local v=$3
    printf "\\x$(printf %02x $((v & 255)))\\x$(printf %02x $(((v >> 8) & 255)))\\x$(printf %02x $(((v >> 16) & 255)))\\x$(printf %02x $(((v >> 24) & 255)))" |
        dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
# The four bytes of a block count.
count() { int32 "$work/n" 0 "$1"; cat "$work/n"; }
