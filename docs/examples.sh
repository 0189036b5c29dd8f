#!/usr/bin/env bash
# Every example command of README.md, docs/*.md and the man pages, as the
# documents show it, run in a scratch home directory on the bundled example
# (and, for docs/adjudicating.md, on the real logs of
# tests/fixtures/edi-samples); where a document shows what a command
# prints, the scene checks that it prints exactly that. The end-to-end test
# docs_examples_e2e_test runs this script and checks that every example
# command of the documents, and every line they show printed, stands in it.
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

scene "README: logs that entrants send, and a directory of logs" </dev/null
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

scene "zmk-report(1): cross-checking a contest" </dev/null
mkdir -p ~/contest/logs && cp "$examples/ENTRY.EDI" "$examples/LOG.DAT" ~/contest/logs/
{
cd ~/contest
zmk-report --cross --lcr reports/ logs/
zmk-report --cross --contest November --csv results.csv logs/
} >"$HOME/actual" 2>&1
check grep -q '^Results: November VHF contest, 144 MHz, weekend of 1993-11-06$' "$HOME/actual"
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

scene "README: each mode of zmk-report" </dev/null
mkdir -p ~/modes && cp "$examples"/* ~/modes/
{
cd ~/modes
zmk-report LOG.DAT
zmk-report ENTRY.EDI
zmk-report --json LOG.DAT ENTRY.EDI > checked.jsonl
zmk-report --svg map.svg LOG.DAT
zmk-report --edi LOG.EDI LOG.DAT
} >"$HOME/actual" 2>&1
check grep -q '^== LOG.DAT ==$' "$HOME/actual"
check grep -q '^== ENTRY.EDI ==$' "$HOME/actual"
check test "$(wc -l <~/modes/checked.jsonl)" -eq 2
check grep -q '^<svg' ~/modes/map.svg
check grep -q '^\[REG1TEST;1\]' ~/modes/LOG.EDI
done_scene

scene "README: a contest of the example's two logs" <<'OUT'
Logs to look at (0)
  none

Results: November VHF contest, 144 MHz, weekend of 1993-11-06
  Rules: a window of 10 minutes; an error costs the log that made it the contact
    (--penalty receiver); a contact with a station that sent no log counts
    (--unique count); no contest period; every log ranked; every band counts 1
    in the sum across bands.

Section single
                          claimed         final
  rank  call     locator     QSOs  score   QSOs  score  red %  lost  errors
     1  Q7XYZ/P  JO62RN         6   1020      4    908   11.0     3       0

No section (PSect empty)
                          claimed         final
  rank  call     locator     QSOs  score   QSOs  score  red %  lost  errors
     1  Q9ABC/P  JO62QM        43   9864     39   9570    3.0     5       0

Best DX
  call     best DX  locator   km
  Q7XYZ/P  QP8SS    JN67WT   530
  Q9ABC/P  QP8SS    JN67WT   525

  QSOs, score: what the log claimed, and what counts after the check. red %: the
    share of the claimed score taken off; with a +, a gain: the check counted
    more than the log claimed. lost: the lines the log claims that score nothing
    after the check. errors: the lines with an error charged to the log. Best
    DX: the contact of the most points, in km.

Error listing: 144 MHz, weekend of 1993-11-06

1. nil in Q7XYZ/P (ENTRY.EDI): not in the log of Q9ABC/P (LOG.DAT)
  ENTRY.EDI:41
  931106;1410;Q9ABC/P;1;59;001;59;002;;JO62QM;7;;N;;

2. duplicate in Q7XYZ/P (ENTRY.EDI): marked a duplicate
  ENTRY.EDI:44
  931106;1522;Q9ABC;1;59;004;59;019;;JO62QM;7;;;;D

3. invalid in Q7XYZ/P (ENTRY.EDI): no time of 0000 to 2359
  ENTRY.EDI:45
  931106;2561;Q2DEF;1;59;005;57;021;;JO51VX;130;;N;;

4. invalid in Q9ABC/P (LOG.DAT): no real date
  LOG.DAT:33
  931106;1515;Q5XY;1;59;;59;4;;JO62AA;;20;300;20;;;;;V;

5. invalid in Q9ABC/P (LOG.DAT): no time of 0000 to 2359
  LOG.DAT:41
  19931106;16x5;QW5GG;1;5;;5;ab;;JO6;;-12;400;77;;;;;V;

6. invalid in Q9ABC/P (LOG.DAT): status E or I in the data file
  LOG.DAT:43
  19931106;1630;QJ8II;1;57;;57;12;;JO72JR;;99;110;99;;;;;E;

7. invalid in Q9ABC/P (LOG.DAT): no call
  LOG.DAT:48
  19931106;1740;Q1LOST

OUT
mkdir -p ~/pair && cp "$examples"/* ~/pair/
{
cd ~/pair
zmk-report --cross --lcr reports/ --csv results.csv LOG.DAT ENTRY.EDI
} >"$HOME/actual" 2>&1
check test -s ~/pair/reports/ENTRY.EDI.lcr.txt
check test -s ~/pair/reports/LOG.DAT.lcr.txt
check grep -q '^1993-11-06,144 MHz,1,Q7XYZ/P,' ~/pair/results.csv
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

scene "docs/adjudicating.md: seven real logs cross-checked" <<'OUT'
Logs to look at (1)
  YO2GL_70cm.edi: cut short: its [QSORecords;11] declares 11 records, but 10
    lines of records follow; other logs' lines after its last record are judged
    as with a station that sent no log

Results: CUPA NAPOCA, 432 MHz, weekend of 2016-05-07
  Rules: a window of 10 minutes; an error costs the log that made it the contact
    (--penalty receiver); a contact with a station that sent no log counts
    (--unique count); no contest period; every log ranked; every band counts 1
    in the sum across bands.

Section single
                           claimed         final
  rank  call      locator     QSOs  score   QSOs  score  red %  lost  errors
     1  YO2GL     KN05PS        10   1443     10   1453   +0.7     0       0
     2  YO2CDX    KN05WQ         3    239      2    195   18.4     1       1

Section multi
                           claimed         final
  rank  call      locator     QSOs  score   QSOs  score  red %  lost  errors
     1  YO5KDX/P  KN16NH        29   9416     28   9293    1.3     1       1

Section MOMB
                           claimed         final
  rank  call      locator     QSOs  score   QSOs  score  red %  lost  errors
     1  YO5KLD    KN17UL        25   5200     25   5198    0.0     0       0

Best DX
  call      best DX   locator   km
  YO2GL     HA6W      KN08FB   263
  YO2CDX    YO5KDX/P  KN16NH   119
  YO5KDX/P  S53D      JN76BD   693
  YO5KLD    S53D      JN76BD   744

  QSOs, score: what the log claimed, and what counts after the check. red %: the
    share of the claimed score taken off; with a +, a gain: the check counted
    more than the log claimed. lost: the lines the log claims that score nothing
    after the check. errors: the lines with an error charged to the log. Best
    DX: the contact of the most points, in km.

Error listing: 432 MHz, weekend of 2016-05-07

1. serial charged to YO2CDX (YO2CDX_70cm.edi)
  YO2CDX_70cm.edi:44
  160508;0942;YO2GL;1;59;002;59;010;;KN05PS;46;;;;
  YO2GL_70cm.edi:52
  160508;0942;YO2CDX;1;59;011;59;002;;KN05WQ;46;;;;

2. serial charged to YO5KDX/P (YO5KDX-P_70cm.edi)
  YO2CDX_70cm.edi:45
  160508;1102;YO5KDX/P;1;59;003;59;027;;KN16NH;118;;;;
  YO5KDX-P_70cm.edi:66
  160508;1102;YO2CDX;2;599;27;599;008/;;KN05WQ;119;;N;N;

Results: 2. ДЕН НА РАДИОТО 2016, 1.3 GHz, weekend of 2016-05-07
  Rules: a window of 10 minutes; an error costs the log that made it the contact
    (--penalty receiver); a contact with a station that sent no log counts
    (--unique count); no contest period; every log ranked; every band counts 1
    in the sum across bands.

Section single
                        claimed         final
  rank  call   locator     QSOs  score   QSOs  score  red %  lost  errors
     1  LZ2GG  KN33WN         2     86      2     86    0.0     0       0
     2  YO3VZ  KN25TF         1     25      1     25    0.0     0       0

Section multi
                        claimed         final
  rank  call   locator     QSOs  score   QSOs  score  red %  lost  errors
     1  YT5W   KN04OO        27  12926     27  12926    0.0     0       0

Best DX
  call   best DX   locator   km
  LZ2GG  LZ2QA     KN43EK    43
  YO3VZ  YO9AYN/P  KN25SA    25
  YT5W   OK2A      JO60JJ   902

Claimed totals
  YT5W claims CToSc 51704 against a claimed score of 12926

  QSOs, score: what the log claimed, and what counts after the check. red %: the
    share of the claimed score taken off; with a +, a gain: the check counted
    more than the log claimed. lost: the lines the log claims that score nothing
    after the check. errors: the lines with an error charged to the log. Best
    DX: the contact of the most points, in km.

Error listing: 1.3 GHz, weekend of 2016-05-07

No errors

Results across bands: CUPA NAPOCA, weekend of 2016-05-07

Section single
  rank  station  432 MHz  1.3 GHz  total
     1  YO2GL       1453        -   1453
     2  YO2CDX       195        -    195
     3  LZ2GG          -       86     86
     4  YO3VZ          -       25     25

Section multi
  rank  station   432 MHz  1.3 GHz  total
     1  YT5W            -    12926  12926
     2  YO5KDX/P     9293        -   9293

Section MOMB
  rank  station  432 MHz  1.3 GHz  total
     1  YO5KLD      5198        -   5198

  Each station's final score on each band, and their sum: every band counts 1 in
    the sum across bands.

Log-check report: YO2CDX (YO2CDX_70cm.edi)
  CUPA NAPOCA, 432 MHz, weekend of 2016-05-07; locator KN05WQ; section single;
    rank 2
  Rules: a window of 10 minutes; an error costs the log that made it the contact
    (--penalty receiver); a contact with a station that sent no log counts
    (--unique count); no contest period; every log ranked; every band counts 1
    in the sum across bands.

Summary
  contacts: claimed 3, counting 2
  score: claimed 239, final 195, reduced by 18.4 %
  checked against another log: 2 of 3 lines (66.7 %)

From the claimed score to the final score
  claimed score: 239
  reduced by 46: the other station's serial number copied wrongly (1 line)
  raised by 2: the IARU distance of the locators, not the points claimed (2
    lines)
  final score: 195

Findings (3)
  3 records claim points 1 km off the computed ones, as loggers that round give
    them
  CQSOP claims 239 points: the records' points (field 11) sum to 239, and the
    computed points to 242
  CODXC claims "YO5KDX/P;KN16NH;118": the largest claimed points are 118 km,
    YO5KDX/P (line 45); the largest computed distance is 119 km, YO5KDX/P (line
    45)

Lines (3)
  line  time  call      claimed  final  why
    43  1615  YU7ACO         75     76  the IARU distance
    44  0942  YO2GL          46      0  serial charged
    45  1102  YO5KDX/P      118    119  the IARU distance

Not in log (0)
  none

Duplicates (0)
  none

Busted calls (0)
  none

Locators copied wrongly (0)
  none

Serials and exchanges copied wrongly (1)
  YO2CDX_70cm.edi:44
  160508;0942;YO2GL;1;59;002;59;010;;KN05PS;46;;;;
  YO2GL_70cm.edi:52
  160508;0942;YO2CDX;1;59;011;59;002;;KN05WQ;46;;;;
    number logged 10, YO2GL sent 11

Time beyond the window (0)
  none

Outside the contest period (0)
  none

Probably busted (0)
  none

Invalid lines (0)
  none

Stations that sent no log, for information (1)
  YO2CDX_70cm.edi:43
  160507;1615;YU7ACO;1;59;001;59;012;;KN05QC;75;;;;
    YU7ACO sent no log

What others copied wrongly of this station, for information (1)
  YO5KDX-P_70cm.edi:66
  160508;1102;YO2CDX;2;599;27;599;008/;;KN05WQ;119;;N;N;
  YO2CDX_70cm.edi:45
  160508;1102;YO5KDX/P;1;59;003;59;027;;KN16NH;118;;;;
    number logged 8, YO2CDX sent 3

YO2CDX_70cm.edi	44	YO2GL	serial
YO5KDX-P_70cm.edi	66	YO2CDX	serial
OUT
mkdir -p ~/committee/logs && cp "$docs"/../tests/fixtures/edi-samples/*.edi ~/committee/logs/
{
cd ~/committee
zmk-report --cross --lcr reports/ --csv results.csv logs/
cat reports/YO2CDX_70cm.edi.lcr.txt
zmk-report --cross --json logs/ | jq -r 'select(.kind == "log") | .file as $f | .contacts[] | select(.status == "error") | [$f, .line, .call, .classes[0].class] | @tsv'
} >"$HOME/actual" 2>&1
check test "$(ls ~/committee/reports | wc -l)" -eq 7
check grep -q '^2016-05-07,432 MHz,2,YO2CDX,' ~/committee/results.csv
done_scene

exit "$failed"
