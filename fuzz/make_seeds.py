#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/. Run once from anywhere; the
output files are kept in the repository, so this runs again only when the
seeds are to change. Bytes are written exactly: line ends, Ctrl-Z, NUL and
bytes above 127 are as given here."""

import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
SEPARATOR = b"|||"  # fuzz_conversion's separator


def write(target, name, data):
    directory = os.path.join(CORPUS, target)
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)


def lines(items, end=b"\r\n"):
    return b"".join(item + end for item in items)


# ---- layout files

LAYOUT_FULL = [
    b"! ZMK.INI - a log sheet of 100 columns",
    b"DATEPOS                =  1   ! dd.mm.yyyy",
    b"DATEFORMAT             = 12",
    b"TIMEPOS                = 12",
    b"TIMEFORMAT             =  2",
    b"FREQUENCYPOS           = 18",
    b"MODEPOS                = 23",
    b"CALLPOS                = 28",
    b"RSTSENTPOS             = 43",
    b"QSONOSENTPOS           = 46",
    b"RSTRECEIVEDPOS         = 51",
    b"QSONORECEIVEDPOS       = 54",
    b"OPTEXCHANGERECEIVEDPOS = 59",
    b"WWLRECEIVEDPOS         = 66",
    b"QRBPOS                 = 74",
    b"QTFPOS                 = 81",
    b"QSOPOINTSPOS           = 84",
    b"NEWWWLPOS              = 91",
    b"NEWOPTEXCHANGEPOS      = 93",
    b"QSLPOS                 = 95",
    b"TOTALLINELENGTH        = 100",
    b"OWNCALLPOS             = 0",
    b"OWNWWLPOS              = 0",
    b"OWNOPTEXCHANGEPOS      = 0",
    b"NEWDXCCPOS             = 0",
    b"MEMOPOS                = 0",
    b"PHONE50MHZ  = 50",
    b"MORSE50MHZ  = 50",
    b"PHONE144MHZ = 144",
    b"MORSE144MHZ = 144CW",
    b"PHONE432MHZ = 432",
    b"MORSE432MHZ = 432",
    b"PHONE1G3HZ  = 1296",
    b"MORSE1G3HZ  = 1296",
    b"PHONE10GHZ  = 10G",
    b"MORSE144GHZ = 144G",
    b"MODECODE0 = ?",
    b"MODECODE1 = SSB",
    b"MODECODE2 = CW",
    b"MODECODE3 = SSB/CW",
    b"MODECODE4 = CW/SSB",
    b"MODECODE5 = AM",
    b"MODECODE6 = FM",
    b"MODECODE7 = RTTY",
    b"MODECODE8 = SSTV",
    b"MODECODE9 = ATV",
    b"QSLPROMISED  = PROM",
    b"QSLRECEIVED  = RCVD",
    b"QSLSENT      = SENT",
    b"QSLEXCHANGED = EXCH",
    b"QSLPROMRCVD  = PR+RC",
    b"QSLNONE      = -",
    b"MEMO = Q9ABC/P",
]

# The positions of the log sheet above and the codes its contacts use, for
# the conversions: a short layout keeps their inputs quick to run.
LAYOUT_SHORT = [
    b"DATEPOS=1", b"DATEFORMAT=12", b"TIMEPOS=12", b"TIMEFORMAT=2", b"FREQUENCYPOS=18",
    b"MODEPOS=23", b"CALLPOS=28", b"RSTSENTPOS=43", b"QSONOSENTPOS=46",
    b"RSTRECEIVEDPOS=51", b"QSONORECEIVEDPOS=54", b"OPTEXCHANGERECEIVEDPOS=59",
    b"WWLRECEIVEDPOS=66", b"QRBPOS=74", b"QTFPOS=81", b"QSOPOINTSPOS=84", b"NEWWWLPOS=91",
    b"NEWOPTEXCHANGEPOS=93", b"NEWDXCCPOS=94", b"QSLPOS=95", b"TOTALLINELENGTH=100",
    b"PHONE144MHZ=144", b"MORSE144MHZ=144CW", b"MODECODE1=SSB", b"MODECODE2=CW",
    b"QSLPROMISED=PROM", b"QSLNONE=-",
]

# Every field, some of them on the same column or inside another's text,
# the memo at the last column of a line of 255.
LAYOUT_CROWDED = [
    b"Own Call Pos = 1 ! my call",
    b"ownwwlpos=16",
    b"OWNOPTEXCHANGEPOS=16",
    b"FREQUENCYPOS=$19",
    b"MODEPOS=30",
    b"DATEPOS=34",
    b"DATEFORMAT=7",
    b"TIMEPOS=34",
    b"TIMEFORMAT=3",
    b"CALLPOS=50",
    b"RSTSENTPOS=52",
    b"QSONOSENTPOS=66",
    b"RSTRECEIVEDPOS=70",
    b"QSONORECEIVEDPOS=73",
    b"OPTEXCHANGERECEIVEDPOS=78",
    b"WWLRECEIVEDPOS=84",
    b"QSLPOS=92",
    b"QRBPOS=100",
    b"QTFPOS=106",
    b"QSOPOINTSPOS=109",
    b"NEWOPTEXCHANGEPOS=116",
    b"NEWWWLPOS=117",
    b"NEWDXCCPOS=118",
    b"MEMOPOS=255",
    b"TOTALLINELENGTH=255",
    b"MEMO=" + b"M" * 250 + b"ABCDEFGHIJ",
    b"PHONE144MHZ=ABCDEFGHIJKL",
    b"MORSE144MHZ=   padded   ",
    b"modecode25=FM",
    b"MODECODE=X",
    b"MODECODEX=X",
    b"QSLNONE=  - ",
    b"DATEPOS",
    b"DATEPOS=256",
    b"DATEPOS=-3",
    b"DATEPOS=12a",
    b"DATEPOS=120",
    b"CALPOS=7",
    b"=ignored",
    b"",
]

LAYOUT_ODD_BYTES = (
    b"CALLPOS=1\r\nTOTALLINELENGTH=40\r\nMEMOPOS=20\r\nMEMO=\x80\xe9\xfe\xff\x00x\r\n"
    b"PHONE50MHZ=\x00\x01\x02\r\nWWLRECEIVEDPOS=30\nQRBPOS=35\r\r\n"
    b"\x1aDATEPOS=5\r\nTIMEPOS=10\r\n"
)

# ---- data files

DEFINITION = [
    b"Version=3.10",
    b"Comment=Q9ABC/P in the November contest",
    b"OwnCall=q9abc/p",
    b"OwnWWL=JO62QM",
    b"OwnOptionalExchange=B12",
    b"RSTUsed=Yes",
    b"QSOUsed=Yes",
    b"WWLUsed=Yes",
    b"WWLType=N",
    b"OptionalExchangeType=LIM",
    b"InsertOptionalExchange=Yes",
    b"MaxQSOPoints=99999",
    b"QSOCalcMethod=1",
    b"Band=C",
]

CONTACTS = [
    b"19931106;1400;QA1XYZ;1;59;;59;1;B12;JO62PL;;12;200;12;;;;Q;V;",
    b"19931106;1403;Q2DEF;1;59;;57;14;C07;JO51VX;;88;245;88;;;;;V;",
    b"19931106;1407;Q5GHI/P;2;599;;579;22;A01;JN69GL;;311;190;311;;;;R;V;",
    b"19931106;1412;QB7KL;1;57S;;55A;3;;JO72AC;;85;96;85;;;;;V;",
    b"19931106;1418;Q8ROV/R;1;59;;59;5;B12;JO63WA;;78;33;78;;;;;V;",
    b"19931106;1425;Q2DEF;2;579;;589;41;C07;JO51VX;;265;268;265;;;;S;V;",
    b"19931106;1431;Q8ROV/R;1;55;;55;7;B12;JN79LK;;255;161;255;;;;;V;",
    b"19931106;1440;Q6RST/P;4;599;;599;18;ZZ9;JO70XQ;;123;140;123;;;;X;V;",
    b"19931106;1452;QD9UV;2;559;;569;9;A01;JO64AD;;146;352;146;;;;\\;V;",
    b"931106;1515;Q5XY;1;59;;59;4;;JO62AA;;20;300;20;;;;;V;",
    b"19931106;16x5;QW5GG;1;5;;5;ab;;JO6;;-12;400;77;;;;;V;",
    b"19931106;1630;QJ8II;1;57;;57;12;;JO72JR;;138;110;138;;;;;E;",
    b"19931106;1635;QK4KK;1;57;;57;13;A01;JO72JR;;138;110;138;;;;;I;",
    b"19931106;1740;Q1LOST",
    b"19931106;1750;QM7OO;1;55;;55;2;D44;jo74ml;;204;40;204;;;;Q;D;",
    b"",
    b"19931107;0650;Q1VV;2;599;;599;102;B12;JO43UK;;238;318;238;;;;;V;",
]


def data_file(definition, contacts, operators=True, end=b"\r\n"):
    items = [b"[Dravik Data]"] + definition
    if operators:
        items += [b"[Operators]", b"Operator1=Q9ABC", b"Operator2=QA1XYZ"]
    items += [b"[QSORecords]"] + contacts
    return lines(items, end)


DATA_BASIC = data_file(DEFINITION, CONTACTS)

DATA_ODD_BYTES = (
    b"[Dravik Data]\r\nOWNCALL=Q9\x00ABC\r\nOWNWWL=jo62qm12\r\nWWLTYPE=short\r\n"
    b"WWLUSED=2\r\nRSTUSED=Y ! used\r\nMAXQSOPOINTS=1000000\r\n[QSORecords]\r\n"
    b"19931106;1400;Q\x809\xe9AB;1;59;;59;1;\xff\xfe;JO62PL\x00;;12;200;12;;;;Q;V;\r\n"
    b"19931106;1401;Q9\x00NUL;1;5\x009;;59;2;;JO62PL;;12;200;12;;;;;V;\r\n"
    b"19931106;1402;QA1\nLF;1;59;;59;3;;JO62PL;;12;200;12;;;;;V;\r"
    b"19931106;1403;QA1CR;1;59;;59;4;;JO62QM;;1;2;1;;;;;V;\r\n"
    b"19931106;1404;QA1ZZZ;1;59;;59;5;;JO62QM;;1;2;1;;;;;V;\x1a"
    b"19931106;1405;QA9AFT;1;59;;59;6;;JO62QM;;1;2;1;;;;;V;\r\n"
)

LONG_CALL = b"Q9" + b"Z" * 30
DATA_LONG_LINES = data_file(
    [b"OWNCALL=" + b"Q" * 200, b"OPTIONALEXCHANGETYPE=DXCCXYZ", b"WWLTYPE=E",
     b"WWLUSED=1", b"MAXQSOPOINTS=abc", b"[Operators]"],
    [b"19931106;1400;" + LONG_CALL + b";1;59;;59;1;ABCDEFGH;JO62QM12AB;;12;200;12;;;;Q;V;"
     + b";" * 100,
     b"", b"", b"[QSORecords]",
     b"19931106;1401;QA1XYZ;1;59;;59;1;;JO62QM12;;12;200;1;;;;;V;",
     b"  19931106;1402;QA1XYZ;1;59;;59;1;;JO62QM12;;12;200;1;;;;;V;"],
    operators=False)


def big_contacts(count, seed):
    rng = random.Random(seed)
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    exchanges = [b"A01", b"B12", b"C07", b"D44", b"E50", b"ZZ9"]
    out = []
    for n in range(count):
        call = "Q%d%s" % (rng.randrange(10), "".join(rng.choice(letters) for _ in range(3)))
        if n % 3 == 0:
            call = "Q%d%s" % (n % 10, "ABC"[n % 3] + "XY")  # repeats: duplicates
        suffix = rng.choice(["", "", "", "/P", "/R"])
        wwl = "%s%s%d%d%s%s" % (rng.choice("IJK"), rng.choice("NO"), rng.randrange(10),
                                rng.randrange(10), rng.choice("ABCDEFGHIJKLMNOPQRSTUVWX"),
                                rng.choice("ABCDEFGHIJKLMNOPQRSTUVWX"))
        status = rng.choice(["V"] * 12 + ["D", "E", "I"])
        qrb = rng.randrange(900)
        line = "1993110%d;%02d%02d;%s%s;%d;59;;5%d;%d;%s;%s;;%d;;%d;;;;;%s;" % (
            6 + n // 1200, (14 + n // 60) % 24, n % 60, call, suffix, rng.choice([1, 2]),
            rng.randrange(10), n % 1000, rng.choice(exchanges).decode(), wwl, qrb, qrb,
            status)
        out.append(line.encode())
    return out


DATA_BIG = data_file(DEFINITION, big_contacts(2100, 1), operators=False)
# As many contacts in few bytes: each line a contact with fallback values,
# so that the limit of 1999 contacts lies within a short input.
DATA_BIG_SHORT = data_file([b"MAXQSOPOINTS=9", b"Band=A"], [b"%d" % (n % 10) for n in range(2100)],
                           operators=False, end=b"\r")

# ---- exchange databases


def record(text, limit, length=None):
    length = len(text) if length is None else length
    return bytes([length]) + (text + b"\x00" * 6)[:6] + bytes([limit])


DB_VALUES = [b"A01", b"B12", b"C07", b"D44", b"E50", b"ZZ9"]
DB_SORTED = record(b"LIM", 0) + b"".join(record(v, 2) for v in DB_VALUES)
DB_LIST_MODE = record(b"LIM", 3) + b"".join(record(v, 1) for v in DB_VALUES)
DB_ONE_VALUE = record(b"LIM", 0) + record(b"B12", 1)          # 16 bytes
DB_TWO_AND_A_BYTE = record(b"LIM", 0) + record(b"B12", 1) + b"\x07"  # 17 bytes
DB_500 = record(b"LIM", 0) + b"".join(record(b"%04d" % v, v % 4) for v in range(500))
DB_501 = DB_500 + record(b"9999", 1)                           # 4016 bytes: unusable
DB_ODD = (record(b"LIM", 0) + record(b"\x00\x80", 1) + record(b"ab", 1) + record(b"AB", 1)
          + record(b"\xff\xfe\xfd", 255) + record(b"TOOLONG", 1, 200) + record(b"", 1)
          + b"\x1a\r\n")
DB_EMPTY_FIRST = record(b"", 0) + record(b"A01", 1) + record(b"B12", 1)

# ---- conversions


def conversion(layout, data, db=None, countries=None):
    out = layout + SEPARATOR + data
    if db is not None or countries is not None:
        out += SEPARATOR + (db or b"")
    if countries is not None:
        out += SEPARATOR + countries
    return out


# ---------------------------------------------------------------- country lists
# Rows in the form of the field's country-prefix list, written for the seeds.

COUNTRY_ROWS = [
    b"QA,Testland,100,EU,14,28,50.00,-10.00,-1.0,QA QB =QB1WC(15)[28] QC(14)[27]<1/2>{EU}~1~;",
    b"*QB9,Testisland,100,EU,15,28,37.50,-14.00,-1.0,QB9 QB9Z =QB9/QA/LH;",
    b"QD,Other Land,200,AS,17,30,55.88,-84.08,-7.0,QD QD0(19)[33] QA =QB1WC QB1W;",
    b"QE,Far Land,300,OC,30,55,-25.00,-135.00,-10.0,QE QE1 QE2 QE3 QE4 =QE4ABC/9;",
]


def country_list(rows, end=b"\n"):
    return b"".join(row + end for row in rows)


# ---- REG1TEST logs

FIXTURES = os.path.join(HERE, "..", "tests", "fixtures")
EDI_SAMPLES = os.path.join(FIXTURES, "edi-samples")

EDI_HEADER = [b"[REG1TEST;1]", b"TName=Test", b"TDate=20160507;20160508", b"PCall=Q9ABC",
              b"PWWLo=JO62QM", b"PBand=144 MHz"]
EDI_RECORD = b"160507;1405;Q2DEF;1;59;001;57;012;;JO51VX;88;;N;N;"

# What the reader tolerates, all in one log: mail headers before the
# header, keys twice and unknown, a line without "=", text not UTF-8, and
# records with 8-digit dates, few or many fields, blanks, lower case, a
# serial number in the report, lines of ";" and "[" among them, a count
# that differs and lines after [END].
EDI_QUIRKS = (
    [b"# EMAIL : q9abc@example.org", b"", b"[REGITEST;1]"] + EDI_HEADER[1:] +
    [b"PCALL=Q9XYZ", b"CsExcs=0;0;1", b"Just words", b"RCity=Dobri\xe7 \xc4\xee",
     b"[Remarks]", b"a remark", b"[QSORecords;9]",
     b"20160507;1406;Q2DEF;1;59;002;57;013;;JO51VX;88;;N;N;",
     b"160507;1407;Q2DEF;1;59;003;57;014",
     EDI_RECORD + b";X;Y",
     b" ;;;;;;;;;;;;;;",
     b"[Remarks]",
     b"160507;1408;q2def ;1;59;004;57;015;;jo51vx;88;;;;",
     b"160507;1409;Q2DEF;2;599005;;579016;;;JO51VX;88;;;;",
     b"160532;2460;;1;59;006;57;017;M\xc3\xbcnchen;JO51VX;88\xb0;;;;",
     b"[END; test]", b"after the end"])


def edi_log(records, header=EDI_HEADER, end=b"\r\n"):
    return lines(header + [b"[QSORecords;%d]" % len(records)] + records, end)


def edi_seeds():
    for name in sorted(os.listdir(EDI_SAMPLES)):
        if name.endswith(".edi"):
            with open(os.path.join(EDI_SAMPLES, name), "rb") as f:
                write("fuzz_reg1test", name, f.read())
    with open(os.path.join(FIXTURES, "edi", "ORIGINAL.EDI"), "rb") as f:
        write("fuzz_reg1test", "export.edi", f.read())
    write("fuzz_reg1test", "quirks.edi", lines(EDI_QUIRKS))
    write("fuzz_reg1test", "quirks_lf_only.edi", lines(EDI_QUIRKS, b"\n"))
    write("fuzz_reg1test", "quirks_cr_only.edi", lines(EDI_QUIRKS, b"\r"))
    write("fuzz_reg1test", "bands.edi",
          lines([b"[reg1test;1]"] + [b"PBand=" + band for band in
                 [b"50 MHz", b"4m", b"145,500 mhz", b"70cm", b"1,3 GHz", b"1.2cm", b"10",
                  b"10368", b"47", b"99999999999 GHz"]] + [b"[QSORecords]"]))
    write("fuzz_reg1test", "data_file.edi", DATA_BASIC)
    write("fuzz_reg1test", "large_records_3000.edi",
          edi_log([b"1605%02d;%02d%02d;Q%dABC;%d;59;%03d;57;%03d;;JO%02dVX;%d;;;;" %
                   (7 + n // 1440, n // 60 % 24, n % 60, n % 10, 1 + n % 2, n % 1000,
                    (n * 7) % 1000, n % 100, n % 900) for n in range(3000)]))


# ---- cross-checked contests: an options byte, then REG1TEST logs cut
# apart at "|||"

def cross_log(call, locator, records, section=b"SINGLE", band=b"432 MHz"):
    header = [b"[REG1TEST;1]", b"TName=Test", b"TDate=20160507;20160508", b"PCall=" + call,
              b"PWWLo=" + locator, b"PBand=" + band, b"PSect=" + section]
    return edi_log([b"160507;%s;%s;1;59;%s;59;%s;%s;%s;1;;;;" % r for r in records], header)


# A line of every status and class: confirmed, serial, exchange, busted
# call, duplicate, no log and unique, invalid, time, locator; a copy of a
# log and one on another band.
CROSS_SMALL = [
    cross_log(b"S51A", b"JN76TO",
              [(b"1400", b"S52B", b"001", b"001", b"", b"JN76PO"),
               (b"1410", b"S53C", b"002", b"005", b"", b"JN86AA"),
               (b"1500", b"S54E", b"003", b"001", b"", b"JN75AA"),
               (b"1900", b"S52B", b"004", b"009", b"", b"JN76PO"),
               (b"2000", b"S58QQQ", b"005", b"001", b"", b"JN66AA"),
               (b"2460", b"S53C", b"006", b"001", b"", b"JN86AA")]),
    cross_log(b"S52B/P", b"JN76PO",
              [(b"1401", b"S51A", b"001", b"001", b"", b"JN76TO"),
               (b"1600", b"S53C", b"002", b"003", b"", b"JN86AA"),
               (b"1420", b"S54D", b"003", b"003", b"", b"JN76TO")]),
    cross_log(b"S53C", b"JN86AA",
              [(b"1411", b"S51A", b"002", b"002", b"LU", b"JN76TO"),
               (b"1700", b"S52B", b"003", b"002", b"", b"JN76PO"),
               (b"1230", b"S59XYZ", b"001", b"001", b"", b"JN66AA")], b"MULTI"),
    cross_log(b"S54D", b"JN75AA",
              [(b"1501", b"S51A", b"001", b"003", b"", b"JN76TO"),
               (b"2100", b"S51B", b"002", b"001", b"", b"JN76TO"),
               (b"1421", b"S52B", b"003", b"003", b"", b"JN76PO")]),
    cross_log(b"S51A", b"JN76TO", [(b"1400", b"S52B", b"001", b"001", b"", b"JN76PO")]),
    cross_log(b"S52B", b"JN76PO", [(b"1402", b"S51A", b"001", b"001", b"", b"JN76TO")],
              band=b"144 MHz"),
]

# Two logs whose serial columns are swapped in one of them.
CROSS_SWAPPED = [
    cross_log(b"S51A", b"JN76TO",
              [(b"14%02d" % n, b"S52B", b"%03d" % n, b"%03d" % (10 + n), b"", b"JN76PO")
               for n in range(1, 5)]),
    cross_log(b"S52B", b"JN76PO",
              [(b"14%02d" % n, b"S51A", b"%03d" % n, b"%03d" % (10 + n), b"", b"JN76TO")
               for n in range(1, 5)]),
]


def cross_seeds():
    # The options as a line of bits: 128 the logs the other way round too,
    # 64 the outputs, 32 a contest, 16 a period, 8 uniques and probable
    # busts removed, 4 the penalty to both, 3 the window.
    write("fuzz_cross", "small.edis", b"\xc0" + b"|||".join(CROSS_SMALL[:4]))
    write("fuzz_cross", "small_options.edis", b"\xff" + b"|||".join(CROSS_SMALL[:4]))
    write("fuzz_cross", "copies.edis", b"\xc0" + b"|||".join(CROSS_SMALL[:2] + CROSS_SMALL[4:]))
    write("fuzz_cross", "swapped.edis", b"\xc2" + b"|||".join(CROSS_SWAPPED))
    logs = []
    for name in ["YO2CDX_70cm.edi", "YO2GL_70cm.edi", "YO5KDX-P_70cm.edi", "YO5KLD_70cm.edi"]:
        with open(os.path.join(EDI_SAMPLES, name), "rb") as f:
            logs.append(f.read())
    write("fuzz_cross", "real_70cm.edis", b"\xc0" + b"|||".join(logs))


def main():
    cross_seeds()
    write("fuzz_layout", "full.ini", lines(LAYOUT_FULL))
    write("fuzz_layout", "full_cr_only.ini", lines(LAYOUT_FULL, b"\r"))
    write("fuzz_layout", "full_lf_only.ini", lines(LAYOUT_FULL, b"\n"))
    write("fuzz_layout", "crowded.ini", lines(LAYOUT_CROWDED))
    write("fuzz_layout", "odd_bytes.ini", LAYOUT_ODD_BYTES)
    write("fuzz_layout", "empty.ini", b"")

    write("fuzz_data_file", "basic.dat", DATA_BASIC)
    write("fuzz_data_file", "cr_only.dat", data_file(DEFINITION, CONTACTS, end=b"\r"))
    write("fuzz_data_file", "lf_only.dat", data_file(DEFINITION, CONTACTS, end=b"\n"))
    write("fuzz_data_file", "odd_bytes.dat", DATA_ODD_BYTES)
    write("fuzz_data_file", "long_lines.dat", DATA_LONG_LINES)
    write("fuzz_data_file", "contacts_2100.dat", DATA_BIG)
    write("fuzz_data_file", "contacts_2100_short.dat", DATA_BIG_SHORT)

    write("fuzz_exchange_db", "sorted.voe", DB_SORTED)
    write("fuzz_exchange_db", "list_mode.voe", DB_LIST_MODE)
    write("fuzz_exchange_db", "one_value.voe", DB_ONE_VALUE)
    write("fuzz_exchange_db", "two_and_a_byte.voe", DB_TWO_AND_A_BYTE)
    write("fuzz_exchange_db", "values_500.voe", DB_500)
    write("fuzz_exchange_db", "records_502.voe", DB_501)
    write("fuzz_exchange_db", "odd_bytes.voe", DB_ODD)
    write("fuzz_exchange_db", "empty_first.voe", DB_EMPTY_FIRST)

    write("fuzz_country_list", "rows.csv", country_list(COUNTRY_ROWS))
    write("fuzz_country_list", "rows_crlf.csv", country_list(COUNTRY_ROWS, b"\r\n"))
    write("fuzz_country_list", "broken.csv",
          country_list(COUNTRY_ROWS[:1] + [b"QF,Broken,x,EU,1,2,3,4,5,QF;", b"QG,Nine,1,2,3,4,5,6,QG;",
                                           b"", b"QH,No end,400,EU,1,2,3,4,5,QH"]))
    write("fuzz_country_list", "long_row.csv",
          b"QL,Long,500,NA,5,8,40.00,100.00,5.0," +
          b" ".join(b"=QL%dABC" % n for n in range(3000)) + b";\n")

    write("fuzz_conversion", "full.bin", conversion(lines(LAYOUT_SHORT), DATA_BASIC, DB_SORTED))
    write("fuzz_conversion", "cr_only.bin",
          conversion(lines(LAYOUT_SHORT, b"\r"), data_file(DEFINITION, CONTACTS, end=b"\r"),
                     DB_LIST_MODE))
    write("fuzz_conversion", "lf_only.bin",
          conversion(lines(LAYOUT_SHORT, b"\n"), data_file(DEFINITION, CONTACTS, end=b"\n")))
    write("fuzz_conversion", "crowded.bin",
          conversion(lines(LAYOUT_CROWDED), DATA_BASIC, DB_ODD))
    write("fuzz_conversion", "odd_bytes.bin",
          conversion(LAYOUT_ODD_BYTES, DATA_ODD_BYTES, DB_EMPTY_FIRST))
    write("fuzz_conversion", "long_lines.bin",
          conversion(lines(LAYOUT_CROWDED), DATA_LONG_LINES))
    write("fuzz_conversion", "layout_only.bin", lines(LAYOUT_SHORT))
    country_contacts = [
        b"19931102;1200;%s;1;59;;59;1;;JO62QM;;1;1;10;;;;;%s;" % (call, status)
        for call, status in [(b"QA1ABC", b"V"), (b"QA2ABC", b"V"), (b"QD1ABC", b"E"),
                             (b"QB9ZZ/P", b"V"), (b"QD1ABC/3", b"V"), (b"QB1WC", b"V"),
                             (b"QE1XY/MM", b"V"), (b"QA1ABC", b"V")]]
    write("fuzz_conversion", "countries.bin",
          conversion(lines(LAYOUT_SHORT + [b"COUNTRYFILE=CTY.CSV"]),
                     data_file([b"RSTUSED=1", b"WWLUSED=1", b"WWLTYPE=N"], country_contacts),
                     countries=country_list(COUNTRY_ROWS)))
    write("fuzz_conversion", "large_contacts_2100.bin",
          conversion(lines(LAYOUT_SHORT), DATA_BIG, DB_SORTED))
    write("fuzz_conversion", "large_contacts_2100_short.bin",
          conversion(b"CALLPOS=1\rQSONOSENTPOS=3\rTOTALLINELENGTH=8\r", DATA_BIG_SHORT))

    edi_seeds()


if __name__ == "__main__":
    main()
