#!/usr/bin/env bash
# Every example command of README.md, docs/*.md and the man pages, as the
# documents show it, run in a scratch home directory on the bundled
# example; where a document shows what a command prints, the scene checks
# that it prints exactly that. The end-to-end test docs_examples_e2e_test
# runs this script and checks that every example command of the documents,
# and every line they show printed, stands in it.
#
# Usage: docs/examples.sh EXAMPLES_DIR    (zmk and zmk-report on PATH)
set -uo pipefail
examples=$(cd "$1" && pwd)
docs=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
HOME=$(mktemp -d)
export HOME
trap 'rm -rf "$HOME"' EXIT
failed=0

# scene NAME: the expected output from standard input (empty: not checked);
# then the scene's commands write to $HOME/actual, and done compares.
scene() {
  name=$1
  cat >"$HOME/expected"
  cd "$HOME" || exit 1
}
done_scene() {
  if [ -s "$HOME/expected" ] && ! diff <(tr -d '\r' <"$HOME/actual") "$HOME/expected" >&2; then
    echo "docs/examples.sh: scene \"$name\" printed other lines" >&2
    failed=1
  fi
  echo "scene \"$name\": ran"
}
check() { # check CONDITION...: a scene's own check of what it left
  if ! "$@"; then
    echo "docs/examples.sh: scene \"$name\": failed: $*" >&2
    failed=1
  fi
}
dos_tree() {
  mkdir -p ~/dos/DRAVIK/DV_C_144/DV931102 ~/contests/nov93
  cp "$examples/LOG.DAT" ~/dos/DRAVIK/DV_C_144/DV931102/dv931102.dat
  cp "$examples/ZMK.INI" ~/contests/nov93/
}

scene "zmk(1), README: a DOS name under ZMK_DRIVE_ROOT" <<'OUT'
  Dravik to log conversion program, version 1,22
0
OUT
dos_tree
{
export ZMK_DRIVE_ROOT=~/dos
cd ~/contests/nov93            # ZMK.INI is here
zmk 'C:\DRAVIK\DV_C_144\DV931102\DV931102.DAT'
echo $?
} >"$HOME/actual" 2>&1
check test -s ~/contests/nov93/ZMK.LOG
done_scene

scene "zmk(1): ZMK.LOG is a directory" <<'OUT'
  Dravik to log conversion program, version 1,22
Runtime error 5 at WriteLog.
5
OUT
mkdir -p ~/busy/ZMK.LOG && cp "$examples/ZMK.INI" ~/busy/
{
cd ~/busy
zmk 'C:\DRAVIK\DV_C_144\DV931102\DV931102.DAT'
echo $?
} >"$HOME/actual" 2>&1
done_scene

scene "zmk(1): a shell function that fails unless the conversion was done" <<'OUT'
done
  File not found
failed
OUT
convert() {
  out=$(zmk "$1"); status=$?
  msg=$(printf '%s\n' "$out" | tr -d '\r' | sed 1d)
  if [ "$status" -ne 0 ] || [ -n "$msg" ]; then
    printf '%s\n' "$msg" >&2
    return 1
  fi
}
{
cd ~/contests/nov93
convert 'C:\DRAVIK\DV_C_144\DV931102\DV931102.DAT' && echo done
convert NOSUCH.DAT || echo failed
} >"$HOME/actual" 2>&1
done_scene

scene "zmk(1), README: LF line ends mended with sed" <<'OUT'
  Dravik to log conversion program, version 1,22
No QSOs in file
  Dravik to log conversion program, version 1,22
OUT
mkdir -p ~/lf && cp "$examples/ZMK.INI" ~/lf/ && tr -d '\r' <"$examples/LOG.DAT" >~/lf/FILE
{
cd ~/lf
zmk FILE
sed -i 's/$/\r/' FILE
zmk FILE
} >"$HOME/actual" 2>&1
check test -s ~/lf/ZMK.LOG
done_scene

scene "README: converting many logs" </dev/null
mkdir -p ~/many/logs && cp "$examples/ZMK.INI" ~/many/
for n in 1 2 3; do cp "$examples/LOG.DAT" ~/many/logs/LOG$n.DAT; done
{
cd ~/many
for f in logs/*.DAT; do d=out/$(basename "$f" .DAT); mkdir -p "$d"; cp ZMK.INI "$f" "$d"/; done
ls -d out/*/ | xargs -P 4 -I{} sh -c 'cd {} && zmk *.DAT >/dev/null'
zmk-report --json logs/*.DAT > all.jsonl
} >"$HOME/actual" 2>&1
check test -s ~/many/out/LOG1/ZMK.LOG
check test -s ~/many/out/LOG3/ZMK.LOG
check test "$(wc -l <~/many/all.jsonl)" -eq 3
done_scene

scene "README: checking logs that entrants send" </dev/null
mkdir -p ~/entries && cp "$examples/ENTRY.EDI" "$examples/LOG.DAT" "$examples/ZMK.INI" ~/entries/
{
cd ~/entries
zmk-report ENTRY.EDI LOG.DAT
cd ~
zmk-report --json entries/ > checked.jsonl
} >"$HOME/actual" 2>&1
check grep -q '^== ENTRY.EDI ==$' "$HOME/actual"
check grep -q '^== LOG.DAT ==$' "$HOME/actual"
check test "$(wc -l <~/checked.jsonl)" -eq 2
check grep -q 'entries/ZMK.INI: skipped' "$HOME/actual"
done_scene

scene "README, zmk-report(1): cross-checking a contest" </dev/null
mkdir -p ~/contest/logs && cp "$examples/ENTRY.EDI" "$examples/LOG.DAT" ~/contest/logs/
{
cd ~/contest
zmk-report --cross --lcr reports/ logs/
zmk-report --cross --contest November --csv results.csv logs/
} >"$HOME/actual" 2>&1
check grep -q '^Results: 144 MHz, weekend of 1993-11-06$' "$HOME/actual"
check grep -q '^Error listing: 144 MHz, weekend of 1993-11-06$' "$HOME/actual"
check test -s ~/contest/reports/ENTRY.EDI.lcr.txt
check test -s ~/contest/reports/LOG.DAT.lcr.txt
check grep -q '^1993-11-06,144 MHz,1,Q9ABC/P,' ~/contest/results.csv
check grep -q '^1993-11-06,144 MHz,1,Q7XYZ/P,' ~/contest/results.csv
done_scene

scene "zmk-report(1): one log, all logs, a map, an export" </dev/null
mkdir -p ~/report/logs && cd ~/report && cp "$examples/ZMK.INI" "$examples/LOG.DAT" .
cp LOG.DAT DV931102.DAT && cp LOG.DAT logs/A.DAT && cp LOG.DAT logs/B.DAT
{
cd ~/report
zmk-report DV931102.DAT
zmk-report --json logs/*.DAT > all.jsonl
zmk-report --svg map.svg DV931102.DAT
zmk-report --edi Q9ABC.EDI DV931102.DAT
} >"$HOME/actual" 2>&1
check grep -q '^== DV931102.DAT ==$' "$HOME/actual"
check test "$(wc -l <~/report/all.jsonl)" -eq 2
check test -s ~/report/map.svg
check test -s ~/report/Q9ABC.EDI
done_scene

scene "zmk-report(1): the duplicates with jq" <<'OUT'
Q2DEF
OUT
{
cd ~/report
zmk-report --json LOG.DAT |
  jq -r '.contacts[]|select(.status=="D").call'
} >"$HOME/actual" 2>&1
done_scene

# layout N: the N-th ```ini block of docs/zmk-ini.md, as ZMK.INI with CR LF.
layout() {
  awk -v n="$1" '/^```/ { if (inside) { inside = 0; next } if ($0 == "```ini") { inside = (++seen == n) } next }
    inside' "$docs/zmk-ini.md" | sed 's/$/\r/' >ZMK.INI
}
scene "docs/zmk-ini.md: a layout written step by step" <<'OUT'
Findings
  ZMK.INI: line 5: the key CALPOS is not known (did you mean CALLPOS?); the line changes nothing. Fix: write it as CALLPOS
  ZMK.INI: WWLRECEIVEDPOS 32 (line 6): a text of up to 8 characters runs into QSOPOINTSPOS at column 38, which is then not written. Fix: move QSOPOINTSPOS to column 40 or later

Findings
  none

  Dravik to log conversion program, version 1,22
1993-11-06 1400 QA1XYZ         JO62PL      12
1993-11-06 1403 Q2DEF          JO51VX     124
1993-11-06 1407 Q5GHI/P        JN69GL     344
Findings
  ZMK.INI: the lines end with LF alone, so the file reads as one line and every line of ZMK.LOG is empty. Fix: sed -i 's/$/\r/' ZMK.INI

Findings
  none

OUT
mkdir -p ~/layout && cp "$examples/LOG.DAT" ~/layout/
{
cd ~/layout
layout 1
zmk-report LOG.DAT | sed -n '/^Findings/,$p'
layout 2
zmk-report LOG.DAT | sed -n '/^Findings/,$p'
zmk LOG.DAT
head -n 3 ZMK.LOG
tr -d '\r' <ZMK.INI >LF.INI && mv LF.INI ZMK.INI
zmk-report LOG.DAT | sed -n '/^Findings/,$p'
sed -i 's/$/\r/' ZMK.INI
zmk-report LOG.DAT | sed -n '/^Findings/,$p'
} >"$HOME/actual" 2>&1
done_scene

exit "$failed"
