#!/usr/bin/env python3
"""Writes the benchmark input of zmk into a directory.

The input is as large as the program takes: a data file LOG.DAT with 1999
contact lines that use every field at its full width, a layout ZMK.INI that
places all 22 output fields on a 255-column line, and an optional-exchange
database DATABASE/DVBEN.VOE with 500 values. The log has many duplicates,
portable and rover stations, a few hundred squares and exchange values.

Shapes:
  mixed        (default) a contest log in time order
  one-station  1999 contacts with one station
  sorted       the callsign, exchange and locator columns each in ascending
               byte order, so every checking pass sorts sorted keys
  reversed     the same columns in descending byte order

Each shape also comes in the layout family "full", named full-mixed,
full-one-station, full-sorted and full-reversed. Its layout writes a memo
of exactly 100 characters in columns 156 to 255, so that every line is
filled to its last column and nothing is cut, and the date as dd.mm.yyyy
(DATEFORMAT 12); its log has more duplicates and more contacts with
status E or I, so that about 60 % of the contacts are written. (In the
one-station order only the first contact is written, in every family.)

The family "every" (every-mixed, ...) is the full family with a layout
that sets every key ZMK.INI knows: all 22 positions, DATEFORMAT 12,
TIMEFORMAT 2, the codes of every band and mode, every QSL word, all ten
mode codes, the memo of 100 characters to column 255 and COUNTRYFILE,
the Debian country list copied beside it as CTY.CSV (the package
hamradio-files). No invented call has a country in it, so its logs are
those of the full family, the country list looked up for each contact.

The output is the same for the same shape on every run (fixed seed). The
script prints the number of lines that ZMK.LOG must have: the contacts left
valid after the duplicate pass.

Usage: make_input.py [--shape SHAPE] DIRECTORY
"""

import argparse
import os
import random
import string
import struct
import sys

SEED = 19931106
CONTACTS = 1999
EXCHANGE_VALUES = 500
SQUARES = 250  # distinct squares worked; each one is listed as new
CRLF = "\r\n"

OWN_CALL = "Q9ZK/P"
OWN_WWL = "JO62QM12"
EXCHANGE_TYPE = "BEN"
DATABASE_TAG = "BEN"  # text of record 0 of the database


class Family:
    """What a layout family sets: the layout's date form and memo, and how
    many contacts the checking leaves valid."""

    def __init__(self, prefix, first_stations, statuses, date_format, memo, memo_column,
                 country_list=False):
        self.prefix = prefix  # of its shapes' names
        self.country_list = country_list  # COUNTRYFILE names the Debian list
        self.first_stations = first_stations  # stations worked; the rest work them again
        self.statuses = statuses  # weights of V, E, I, D and no status
        self.date_format = date_format  # (DATEFORMAT, its form)
        self.memo = memo
        self.memo_column = memo_column  # None: right after the last field


FAMILIES = [
    Family("", 1300, [93, 3, 2, 1, 1], (2, "yyyy.mm.dd"),
           "Station Q9ZK/P, 300 W to 4 x 17 elements at 45 m above ground, "
           "receiver noise figure 0.6 dB, operators Q9ZK and QA1XYZ, log checked", None),
    Family("full-", 1200, [86, 7, 5, 1, 1], (12, "dd.mm.yyyy"),
           "Q9ZK/P in the November VHF contest, 144 MHz: 300 W to 4 x 17 elements "
           "at 45 m, log checked by QA1XYZ", 156),
    Family("every-", 1200, [86, 7, 5, 1, 1], (12, "dd.mm.yyyy"),
           "Q9ZK/P in the November VHF contest, 144 MHz: 300 W to 4 x 17 elements "
           "at 45 m, log checked by QA1XYZ", 156, country_list=True),
]
COUNTRY_LIST = "/usr/share/hamradio-files/cty.csv"
COUNTRY_FILE = "CTY.CSV"
ORDERS = ["mixed", "one-station", "sorted", "reversed"]
SHAPES = [family.prefix + order for family in FAMILIES for order in ORDERS]


# ---------------------------------------------------------------- pieces


def make_exchange_values(rng):
    """500 distinct exchange values of 1 to 6 characters, in byte order."""
    values = set()
    lengths = [1, 2, 3, 4, 5, 6]
    weights = [1, 4, 10, 10, 8, 6]
    while len(values) < EXCHANGE_VALUES:
        length = rng.choices(lengths, weights)[0]
        first = rng.choice(string.ascii_uppercase)
        rest = "".join(rng.choice(string.ascii_uppercase + string.digits)
                       for _ in range(length - 1))
        values.add(first + rest)
    return sorted(values, key=lambda v: v.encode("ascii"))


def make_squares(rng):
    """SQUARES distinct 4-character squares of central Europe."""
    squares = set()
    while len(squares) < SQUARES:
        field = rng.choice("IJK") + rng.choice("MNO")
        squares.add(field + rng.choice(string.digits) + rng.choice(string.digits))
    return sorted(squares)


def make_locator(rng, square):
    """A 6- or 8-character locator inside `square`."""
    loc = square + rng.choice("ABCDEFGHIJKLMNOPQRSTUVWX") + \
        rng.choice("ABCDEFGHIJKLMNOPQRSTUVWX")
    if rng.random() < 0.35:
        loc += rng.choice(string.digits) + rng.choice(string.digits)
    return loc


def make_base_calls(rng, count):
    """`count` distinct invented base callsigns such as Q9ABC or QA1XYZ."""
    calls = set()
    while len(calls) < count:
        if rng.random() < 0.45:
            prefix = "Q" + rng.choice(string.digits)
        else:
            prefix = "Q" + rng.choice(string.ascii_uppercase) + rng.choice(string.digits)
        suffix_length = rng.choices([1, 2, 3, 4], [1, 4, 12, 1])[0]
        suffix = "".join(rng.choice(string.ascii_uppercase) for _ in range(suffix_length))
        calls.add(prefix + suffix)
    return sorted(calls)


class Station:
    def __init__(self, base, locator, exchange):
        self.base = base
        self.locator = locator
        self.exchange = exchange


def station_exchange(rng, values):
    """The exchange a station sends: mostly a database value."""
    r = rng.random()
    if r < 0.90:
        return rng.choice(values)
    if r < 0.97:  # a value the database does not hold
        return rng.choice(["ZZ", "X0", "Q9", "NONE", "XX99"]) + rng.choice("0123456789")
    return ""


def portable_form(rng, base):
    """The callsign as the station signs: plain, /P, /M, /MM or a digit area."""
    r = rng.random()
    if r < 0.62:
        call = base
    elif r < 0.85:
        call = base + "/P"
    elif r < 0.91:
        call = base + "/M"
    elif r < 0.94:
        call = base + "/MM"
    elif r < 0.97:
        call = base + "/" + rng.choice(string.digits)
    else:
        call = base + "/P/QRP"
    return call[:14]


# ---------------------------------------------------------------- contacts


class Contact:
    def __init__(self, call, locator, exchange):
        self.call = call
        self.locator = locator
        self.exchange = exchange
        self.mode = 1
        self.rst_sent = "59"
        self.rst_received = "59"
        self.serial = 1
        self.distance = 0
        self.bearing = 0
        self.points = 0
        self.qsl = ""
        self.status = "V"


def mixed_contacts(rng, values, squares, family):
    """The contacts of a busy contest weekend, in no particular order."""
    rovers = 40
    rover_calls = make_base_calls(rng, 1400)
    rng.shuffle(rover_calls)
    rover_bases, station_bases = rover_calls[:rovers], rover_calls[rovers:]

    # Every square is some station's home, so all of them are worked.
    stations = []
    for k, base in enumerate(station_bases):
        square = squares[k % len(squares)] if k < len(squares) else rng.choice(squares)
        stations.append(Station(base, make_locator(rng, square), station_exchange(rng, values)))

    contacts = []
    # First contacts with the fixed stations.
    first = stations[:family.first_stations]
    for st in first:
        contacts.append(Contact(portable_form(rng, st.base), st.locator, st.exchange))
    # Rovers: each worked from several locators, now and then twice from one.
    for base in rover_bases:
        stops = [make_locator(rng, rng.choice(squares)) for _ in range(rng.randint(2, 6))]
        exchange = station_exchange(rng, values)
        for loc in stops:
            contacts.append(Contact(base + "/R", loc, exchange))
            if rng.random() < 0.25:  # worked again from the same place
                contacts.append(Contact(base + "/R", loc, exchange))
        if rng.random() < 0.3:  # back at the first stop
            contacts.append(Contact(base + "/R", stops[0], exchange))
    # Duplicates: stations worked again, in another form of their call at times.
    while len(contacts) < CONTACTS:
        st = rng.choice(first)
        contacts.append(Contact(portable_form(rng, st.base), st.locator, st.exchange))
    contacts = contacts[:CONTACTS]
    rng.shuffle(contacts)
    return contacts


def one_station_contacts(rng, values):
    """1999 contacts with one station, plain and portable."""
    locator = "JO51VX"
    exchange = values[0]
    forms = ["Q9ABC", "Q9ABC/P"]
    return [Contact(forms[k % 2], locator, exchange) for k in range(CONTACTS)]


def fill_details(rng, contacts, family):
    """Reports, serials, distances, QSL and status of every contact."""
    serials = {}
    for k, c in enumerate(contacts):
        c.mode = rng.choices([1, 2, 0, 3, 4, 5, 6, 7, 8, 9],
                             [45, 40, 2, 3, 3, 1, 3, 1, 1, 1])[0]
        if c.mode in (2, 4):
            c.rst_sent = rng.choice(["599", "579", "559", "589", "57A", "59S", "55M"])
            c.rst_received = rng.choice(["599", "589", "579", "569", "55A", "59S"])
        else:
            c.rst_sent = rng.choice(["59", "57", "55", "599", "579"])
            c.rst_received = rng.choice(["59", "58", "57", "56", "599"])
        base = c.call.split("/")[0]
        serials[base] = serials.get(base, rng.randint(1, 2500)) + rng.randint(1, 9)
        c.serial = min(serials[base], 9999)
        c.distance = rng.choices([rng.randint(5, 900), rng.randint(900, 2500),
                                  rng.randint(2500, 20018)], [85, 13, 2])[0]
        c.bearing = rng.randint(0, 360)
        c.points = c.distance
        c.qsl = rng.choices(["", "Q", "R", "S", "X", "\\"], [40, 15, 15, 15, 10, 5])[0]
        c.status = rng.choices(["V", "E", "I", "D", ""], family.statuses)[0]
    if contacts:
        contacts[0].status = "V"


def apply_order(contacts, order):
    """Sorts the callsign, exchange and locator columns for the sorted orders."""
    if order not in ("sorted", "reversed"):
        return
    reverse = order == "reversed"

    def byte_order(values):
        return sorted(values, key=lambda v: v.encode("latin-1"), reverse=reverse)

    calls = byte_order([c.call for c in contacts])
    exchanges = byte_order([c.exchange for c in contacts])
    locators = byte_order([c.locator for c in contacts])
    for c, call, exchange, locator in zip(contacts, calls, exchanges, locators):
        c.call, c.exchange, c.locator = call, exchange, locator


# ---------------------------------------------------------------- checking


def base_call(call):
    call = call[:14]
    if call == "ERROR":
        return ""
    return call.split("/")[0][:7]


def expected_log_lines(contacts):
    """The contacts still valid after the duplicate pass.

    No contact has a country, so none is complete: of each pair the earlier
    contact wins. Contacts of one station are compared, in log order, with
    the survivor before them; a rover pair is marked only from one locator.
    """
    status = []
    for c in contacts:
        s = c.status[:1]
        status.append(s if s in ("V", "D", "E", "I") else "V")
    survivor = {}
    for i, c in enumerate(contacts):
        base = base_call(c.call)
        if base not in survivor:
            survivor[base] = i
            continue
        s = survivor[base]
        rover = contacts[s].call[:14].endswith("/R") or c.call[:14].endswith("/R")
        if rover and contacts[s].locator[:8] != c.locator[:8]:
            survivor[base] = i
            continue
        status[i] = "D"
    return sum(1 for s in status if s == "V")


# ---------------------------------------------------------------- files


def contact_line(k, c):
    minutes = 14 * 60 + (k * 24 * 60) // CONTACTS  # 14:00 on day one to 13:59 on day two
    day = 6 + minutes // (24 * 60)
    minutes %= 24 * 60
    fields = [
        f"199311{day:02d}",
        f"{minutes // 60:02d}{minutes % 60:02d}",
        c.call,
        str(c.mode),
        c.rst_sent,
        "",
        c.rst_received,
        str(c.serial),
        c.exchange,
        c.locator,
        "",
        str(c.distance),
        str(c.bearing),
        str(c.points),
        "",
        "",
        "",
        c.qsl,
        c.status,
        "",
    ]
    line = ";".join(fields)
    assert len(line) <= 127, line
    return line


def data_file(contacts):
    lines = [
        "[Dravik Data]",
        "Version=3.10",
        "Comment=" + OWN_CALL + " in the November VHF contest, 144 MHz section, "
        "portable on the hill with 4 x 17 elements",
        "OwnCall=" + OWN_CALL,
        "OwnWWL=" + OWN_WWL,
        "OwnOptionalExchange=KA12",
        "RSTUSED=1",
        "QSOUSED=1",
        "WWLUSED=1",
        "WWLTYPE=N",
        "OPTIONALEXCHANGETYPE=" + EXCHANGE_TYPE,
        "INSERTOPTIONALEXCHANGE=YES",
        "MAXQSOPOINTS=99999",
        "QSOCalcMethod=1",
        "WWLBonus=0",
        "WWLMultiplier=1",
        "OptionalExchangeMultiplier=1",
        "Band=C",
        "[Operators]",
        "Operator1=Q9ZK",
        "Operator2=QA1XYZ",
        "[QSORecords]",
    ]
    lines += [contact_line(k, c) for k, c in enumerate(contacts)]
    return CRLF.join(lines) + CRLF


# Output fields in the order they stand on the line, with the widest text
# each one can have.
LAYOUT = [
    ("DATEPOS", 10),
    ("TIMEPOS", 5),
    ("FREQUENCYPOS", 10),
    ("MODEPOS", 10),
    ("CALLPOS", 14),
    ("RSTSENTPOS", 3),
    ("QSONOSENTPOS", 4),
    ("RSTRECEIVEDPOS", 3),
    ("QSONORECEIVEDPOS", 4),
    ("OPTEXCHANGERECEIVEDPOS", 6),
    ("WWLRECEIVEDPOS", 8),
    ("QRBPOS", 6),
    ("QTFPOS", 3),
    ("QSOPOINTSPOS", 6),
    ("NEWWWLPOS", 1),
    ("NEWOPTEXCHANGEPOS", 1),
    ("NEWDXCCPOS", 1),
    ("QSLPOS", 10),
    ("OWNCALLPOS", 14),
    ("OWNWWLPOS", 8),
    ("OWNOPTEXCHANGEPOS", 6),
    ("MEMOPOS", 0),
]

# The band keys with the band as written in its codes.
BANDS = [("50MHZ", "50MHZ"), ("70MHZ", "70MHZ"), ("144MHZ", "144MHZ"), ("220MHZ", "220MHZ"),
         ("432MHZ", "432MHZ"), ("902MHZ", "902MHZ"), ("1G3HZ", "1.3GHZ"), ("2G3HZ", "2.3GHZ"),
         ("3G4HZ", "3.4GHZ"), ("5G7HZ", "5.7GHZ"), ("10GHZ", "10GHZ"), ("24GHZ", "24GHZ"),
         ("47GHZ", "47GHZ"), ("76GHZ", "76GHZ"), ("120GHZ", "120GHZ"), ("144GHZ", "144GHZ")]
MODES = ["UNKNOWN", "SSB PHONE", "CW MORSE", "SSB/CW", "CW/SSB", "AM PHONE",
         "FM PHONE", "RTTY DATA", "SSTV IMAGE", "ATV VIDEO"]
QSL = [("QSLPROMISED", "PROMISED"), ("QSLRECEIVED", "RECEIVED"), ("QSLSENT", "SENT"),
       ("QSLEXCHANGED", "EXCHANGED"), ("QSLPROMRCVD", "PROM+RCVD"), ("QSLNONE", "-")]


def layout_file(family):
    lines = ["! ZMK.INI - every field on one line of 255 columns", "!"]
    column = 1
    for key, width in LAYOUT:
        if key == "MEMOPOS" and family.memo_column is not None:
            assert column <= family.memo_column
            column = family.memo_column
            width = len(family.memo)
        where = f"columns {column}-{column + width - 1}" if width else "to the end of the line"
        lines.append(f"{key:<24}= {column:3d}   ! {where}")
        column += width + 1
    date_format, date_form = family.date_format
    lines += [f"DATEFORMAT              = {date_format:3d}   ! {date_form}",
              "TIMEFORMAT              =   2   ! hh:mm",
              "TOTALLINELENGTH         = 255", "!"]
    for band, label in BANDS:
        lines.append(f"PHONE{band} = {label} SSB")
        lines.append(f"MORSE{band} = {label} CW")
    for k, mode in enumerate(MODES):
        lines.append(f"MODECODE{k} = {mode}")
    for key, code in QSL:
        lines.append(f"{key} = {code}")
    if family.memo_column is None:
        assert len(family.memo) > 255 - (column - 1)  # the memo is cut at the line's end
    else:
        assert len(family.memo) == 100  # and it ends in the last column:
        assert family.memo_column + len(family.memo) - 1 == 255
    lines.append("MEMO = " + family.memo)
    if family.country_list:
        lines.append("COUNTRYFILE = " + COUNTRY_FILE)
    assert all(len(line) <= 255 for line in lines)
    return CRLF.join(lines) + CRLF


def database_file(values, rng):
    def record(text, byte):
        data = text.encode("ascii")
        return struct.pack("B6sB", len(data), data.ljust(6, b"\0"), byte)

    out = [record(DATABASE_TAG, 0)]
    for value in values:
        out.append(record(value, rng.choices([0, 1, 2, 3], [1, 5, 3, 2])[0]))
    return b"".join(out)


def write(path, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    kwargs = {} if isinstance(data, bytes) else {"encoding": "latin-1", "newline": ""}
    with open(path, mode, **kwargs) as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--shape", default="mixed",
                        choices=SHAPES)
    parser.add_argument("directory")
    args = parser.parse_args()

    family = max((f for f in FAMILIES if args.shape.startswith(f.prefix)),
                 key=lambda f: len(f.prefix))
    order = args.shape[len(family.prefix):]

    rng = random.Random(SEED)
    values = make_exchange_values(rng)
    squares = make_squares(rng)
    database = database_file(values, rng)
    if order == "one-station":
        contacts = one_station_contacts(rng, values)
    else:
        contacts = mixed_contacts(rng, values, squares, family)
    fill_details(rng, contacts, family)
    apply_order(contacts, order)
    assert len(contacts) == CONTACTS

    os.makedirs(os.path.join(args.directory, "DATABASE"), exist_ok=True)
    write(os.path.join(args.directory, "LOG.DAT"), data_file(contacts))
    write(os.path.join(args.directory, "ZMK.INI"), layout_file(family))
    write(os.path.join(args.directory, "DATABASE", "DV" + EXCHANGE_TYPE + ".VOE"), database)
    if family.country_list:
        if not os.path.exists(COUNTRY_LIST):
            sys.exit(f"{COUNTRY_LIST} is missing: install the Debian package hamradio-files")
        with open(COUNTRY_LIST, "rb") as f:
            write(os.path.join(args.directory, COUNTRY_FILE), f.read())
    print(expected_log_lines(contacts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
