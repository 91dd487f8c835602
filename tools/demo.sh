#!/usr/bin/env bash
# Headless demo: shows what tavel-cli can do on the sample installation.
set -euo pipefail
bin="$1"
cli="$bin/tavel-cli"
export TAVEL_PROGRAM_DIR="$bin"
run() { echo; echo "\$ tavel-cli $*"; "$cli" "$@" || echo "(exit code $?)"; }
run help
run timecode "2026-12-09 12:07:05"
run fullwidth "ｿﾚｱ Panel-3"
run ident
run windload --height 12 --roughness 3 --vo 34 --use V
run select --factory アサギ --product 0001 --part-name V0001 --thickness 100 --positive 1200 --negative 900 --out "${TMPDIR:-/tmp}/tavel-demo-part.bin"
# The program-wide settings as start-up reads them (defaults where the per-user file is silent).
run settings --folders
