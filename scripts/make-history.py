#!/usr/bin/env python3
"""Writes a history file (OVL6DB.OVD format) for draws FIRST..LAST of a results CSV.

    scripts/make-history.py FIRST LAST [--csv FILE] > OVL6DB.OVD

The CSV has the header draw,date,n1,...,n6,bonus with dates as YYYY-MM-DD. Draws are written
one per line with CR LF, the date code quoted as Heisei YYMMDD and the bonus negated.
"""
import argparse
import csv
import sys
from pathlib import Path

DEFAULT_CSV = Path(__file__).resolve().parent.parent / "tests" / "data" / "loto6_draws.csv"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("first", type=int)
    parser.add_argument("last", type=int)
    parser.add_argument("--csv", default=str(DEFAULT_CSV))
    args = parser.parse_args()
    out = sys.stdout.buffer
    with open(args.csv, newline="") as f:
        for row in csv.DictReader(f):
            draw = int(row["draw"])
            if not args.first <= draw <= args.last:
                continue
            y, m, d = (int(part) for part in row["date"].split("-"))
            code = "%02d%02d%02d" % (y - 1988, m, d)
            mains = ",".join(row["n%d" % k] for k in range(1, 7))
            out.write(('%d,"%s",%s,-%s\r\n' % (draw, code, mains, row["bonus"])).encode())


if __name__ == "__main__":
    main()
