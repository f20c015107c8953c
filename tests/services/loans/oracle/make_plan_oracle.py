#!/usr/bin/env python3
"""Writes the formula sheet of the payment-plan oracle, has a spreadsheet engine compute
it and rewrites the table the tests read (plan_oracle.tsv beside this script).

The sheet computes, for each case, with the engine's own functions: the instalment
(ROUND of PMT for "CN"; amount / (term - grace) plus the first period's interest for
"CD" and "CF"), the term that instalment pays off (ROUNDUP of NPER), the first row's
interest (ROUND of IPMT), one day-count interest between two dates of the sheet's own
date arithmetic (EDATE), and the plan row by row: payment date (EDATE, EOMONTH for a
month-end start, or the start plus k times the frequency), days (the frequency, or the
dates' difference on a 365-day base or in the first period of interest from the start
date), interest ROUND(balance x rate x days / (100 x base), 2) ("CF": the amount instead
of the balance), principal (0 in grace, the level instalment less the interest, or the
constant amortisation, never below 0 nor above the balance, the whole balance in the
last row) and balance.

Needs Debian's gnumeric (ssconvert) or LibreOffice; neither is part of ./dev: the tests
read only the committed table. Run: python3 make_plan_oracle.py
"""
import csv
import datetime
import os
import random
import shutil
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(os.path.dirname(HERE), "plan_oracle.tsv")


def cases():
    fixed = [
        # mode, amount, rate, term, grace, frequency, base, start, from start
        ("CN", "100000.00", "12", 12, 0, 30, 360, "2024-01-31", 0),
        ("CN", "250000.00", "18.5", 36, 2, 15, 360, "2023-03-15", 0),
        ("CN", "5000.00", "9.75", 26, 0, 14, 364, "2023-06-01", 0),
        ("CN", "7500.50", "24", 52, 0, 7, 364, "2022-12-30", 0),
        ("CN", "1000000.00", "7.25", 60, 0, 30, 365, "2024-01-31", 0),
        ("CN", "48000.00", "15", 24, 1, 15, 365, "2023-02-10", 0),
        ("CN", "12000.00", "0", 12, 0, 30, 360, "2023-05-05", 0),
        ("CN", "3000.00", "36", 6, 0, 30, 360, "2023-08-20", 1),
        ("CD", "100000.00", "12", 12, 0, 30, 360, "2024-01-31", 0),
        ("CD", "60000.00", "21", 24, 2, 15, 365, "2023-01-16", 0),
        ("CD", "9999.99", "11.11", 9, 0, 14, 364, "2023-11-30", 0),
        ("CD", "15000.00", "14", 40, 0, 7, 360, "2024-02-29", 0),
        ("CF", "100000.00", "12", 10, 0, 15, 365, "2023-07-01", 0),
        ("CF", "20000.00", "16", 18, 1, 30, 360, "2023-04-30", 0),
        ("CF", "8000.00", "10", 20, 0, 14, 364, "2023-09-09", 1),
        ("CF", "45000.00", "13.5", 48, 0, 7, 365, "2024-03-31", 0),
    ]
    rng = random.Random(38)
    modes = ["CN", "CN", "CD", "CF"]
    out = list(fixed)
    for _ in range(40):
        mode = rng.choice(modes)
        amount = "%d.%02d" % (rng.randint(500, 900000), rng.randint(0, 99))
        rate = "%d.%02d" % (rng.randint(0, 35), rng.choice([0, 0, 25, 50, 75, rng.randint(0, 99)]))
        term = rng.randint(1, 72)
        grace = min(rng.choice([0, 0, 0, 1, 2, 3]), term - 1)
        frequency = rng.choice([7, 14, 15, 30])
        base = rng.choice([360, 364, 365])
        start = datetime.date(2022, 1, 1) + datetime.timedelta(days=rng.randint(0, 1000))
        out.append((mode, amount, rate, term, grace, frequency, base, start.isoformat(), rng.randint(0, 3) == 0))
    return out


def col(n):
    s = ""
    n += 1
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s


class Sheet:
    def __init__(self):
        self.cells = {}

    def put(self, row, column, value):
        self.cells[(row, column)] = value

    def xml(self):
        rows = max(r for r, _ in self.cells) + 1
        cols = max(c for _, c in self.cells) + 1
        parts = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd"><gnm:Sheets><gnm:Sheet>',
                 "<gnm:Name>oracle</gnm:Name><gnm:MaxCol>%d</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow><gnm:Cells>"
                 % (cols - 1, rows - 1)]
        for (r, c), v in sorted(self.cells.items()):
            if isinstance(v, str) and v.startswith("="):
                parts.append('<gnm:Cell Row="%d" Col="%d">%s</gnm:Cell>' % (r, c, escape(v)))
            elif isinstance(v, str):
                parts.append('<gnm:Cell Row="%d" Col="%d" ValueType="60">%s</gnm:Cell>' % (r, c, escape(v)))
            else:
                parts.append('<gnm:Cell Row="%d" Col="%d" ValueType="40">%s</gnm:Cell>' % (r, c, v))
        parts.append("</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>")
        return "\n".join(parts)


# Columns of a case line.
C_KIND, C_ID, C_MODE, C_P, C_R, C_N, C_G, C_F, C_B, C_START, C_FROM, C_I, C_CUOTA, C_NPER, C_IPMT, \
    C_MONTHS, C_EXTRA, C_DAYS, C_DAYINT, C_STARTTXT = range(20)
# Columns of a row line.
R_KIND, R_ID, R_K, R_DATE, R_DAYS, R_INT, R_PRIN, R_BAL, R_DATETXT = range(9)


def build(sheet, all_cases):
    rng = random.Random(4)
    line = 0
    for n, (mode, amount, rate, term, grace, frequency, base, start, from_start) in enumerate(all_cases):
        r = line
        a = lambda c: "$%s$%d" % (col(c), r + 1)
        y, m, d = (int(x) for x in start.split("-"))
        sheet.put(r, C_KIND, "C")
        sheet.put(r, C_ID, n + 1)
        sheet.put(r, C_MODE, mode)
        sheet.put(r, C_P, float(amount))
        sheet.put(r, C_R, float(rate))
        sheet.put(r, C_N, term)
        sheet.put(r, C_G, grace)
        sheet.put(r, C_F, frequency)
        sheet.put(r, C_B, base)
        sheet.put(r, C_START, "=DATE(%d,%d,%d)" % (y, m, d))
        sheet.put(r, C_FROM, 1 if from_start else 0)
        sheet.put(r, C_I, "=%s*%s/(100*%s)" % (a(C_R), a(C_F), a(C_B)))
        paying = "(%s-%s)" % (a(C_N), a(C_G))
        if mode == "CN":
            sheet.put(r, C_CUOTA, "=IF(%s=0,ROUND(%s/%s,2),ROUND(PMT(%s,%s,-%s),2))"
                      % (a(C_R), a(C_P), paying, a(C_I), paying, a(C_P)))
            sheet.put(r, C_NPER, "=IF(%s=0,\"\",ROUNDUP(NPER(%s,-%s,%s),0))" % (a(C_R), a(C_I), a(C_CUOTA), a(C_P)))
            sheet.put(r, C_IPMT, "=IF(%s=0,\"\",ROUND(-IPMT(%s,1,%s,%s),2))" % (a(C_R), a(C_I), paying, a(C_P)))
        else:
            sheet.put(r, C_CUOTA, "=ROUND(%s/%s+%s*%s*%s/(100*%s),2)" % (a(C_P), paying, a(C_P), a(C_R), a(C_F), a(C_B)))
            sheet.put(r, C_NPER, "")
            sheet.put(r, C_IPMT, "")
        # One day count between the start and a date some months and days later.
        sheet.put(r, C_MONTHS, rng.randint(0, 14))
        sheet.put(r, C_EXTRA, rng.randint(0, 40))
        sheet.put(r, C_DAYS, "=EDATE(%s,%s)+%s-%s" % (a(C_START), a(C_MONTHS), a(C_EXTRA), a(C_START)))
        sheet.put(r, C_DAYINT, "=ROUND(%s*%s*%s/(100*%s),2)" % (a(C_P), a(C_R), a(C_DAYS), a(C_B)))
        sheet.put(r, C_STARTTXT, "=TEXT(%s,\"yyyy-mm-dd\")" % a(C_START))
        line += 1
        month_end = "(DAY(%s+1)=1)" % a(C_START)
        for k in range(1, term + 1):
            q = line
            b = lambda c: "%s%d" % (col(c), q + 1)
            prev = lambda c: "%s%d" % (col(c), q)
            sheet.put(q, R_KIND, "R")
            sheet.put(q, R_ID, n + 1)
            sheet.put(q, R_K, k)
            if frequency == 30:
                sheet.put(q, R_DATE, "=IF(%s,EOMONTH(%s,%d),EDATE(%s,%d))" % (month_end, a(C_START), k, a(C_START), k))
            else:
                sheet.put(q, R_DATE, "=%s+%d*%s" % (a(C_START), k, a(C_F)))
            before = a(C_START) if k == 1 else prev(R_DATE)
            balance = a(C_P) if k == 1 else prev(R_BAL)
            sheet.put(q, R_DAYS, "=IF(OR(%s=365,AND(%d=1,%s=1)),%s-%s,%s)" % (a(C_B), k, a(C_FROM), b(R_DATE), before, a(C_F)))
            base_amount = a(C_P) if mode == "CF" else balance
            sheet.put(q, R_INT, "=ROUND(%s*%s*%s/(100*%s),2)" % (base_amount, a(C_R), b(R_DAYS), a(C_B)))
            if mode == "CN":
                regular = "%s-%s" % (a(C_CUOTA), b(R_INT))
            else:
                regular = "ROUND(%s/%s,2)" % (a(C_P), paying)
            sheet.put(q, R_PRIN, "=IF(%d=%s,%s,IF(%d<=%s,0,MIN(MAX(%s,0),%s)))"
                      % (k, a(C_N), balance, k, a(C_G), regular, balance))
            sheet.put(q, R_BAL, "=ROUND(%s-%s,2)" % (balance, b(R_PRIN)))
            sheet.put(q, R_DATETXT, "=TEXT(%s,\"yyyy-mm-dd\")" % b(R_DATE))
            line += 1


def recalc(sheet_path, csv_path):
    if shutil.which("ssconvert"):
        subprocess.run(["ssconvert", "--recalc", sheet_path, csv_path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return
    sys.exit("ssconvert (Debian's gnumeric) is needed to compute the sheet")


def money(v):
    return "%.2f" % float(v)


def main():
    all_cases = cases()
    sheet = Sheet()
    build(sheet, all_cases)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "oracle.gnumeric")
        out = os.path.join(tmp, "oracle.csv")
        with open(src, "w", encoding="utf-8") as f:
            f.write(sheet.xml())
        recalc(src, out)
        with open(out, newline="", encoding="utf-8") as f:
            values = list(csv.reader(f))
    lines = ["# Payment-plan oracle computed by a spreadsheet engine from make_plan_oracle.py; do not edit.",
             "# C id mode amount rate term grace frequency base start fromstart instalment nperterm ipmt1 months extra days dayinterest",
             "# R id k date days interest principal balance"]
    for v in values:
        v = v + [""] * (20 - len(v))
        if v[C_KIND] == "C":
            lines.append("\t".join(["C", v[C_ID], v[C_MODE], money(v[C_P]), v[C_R], v[C_N], v[C_G], v[C_F], v[C_B],
                                    v[C_STARTTXT], v[C_FROM], money(v[C_CUOTA]), v[C_NPER] or "-",
                                    money(v[C_IPMT]) if v[C_IPMT] else "-", v[C_MONTHS], v[C_EXTRA], v[C_DAYS],
                                    money(v[C_DAYINT])]))
        elif v[R_KIND] == "R":
            lines.append("\t".join(["R", v[R_ID], v[R_K], v[R_DATETXT], v[R_DAYS], money(v[R_INT]), money(v[R_PRIN]),
                                    money(v[R_BAL])]))
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", TABLE, len(lines), "lines")


if __name__ == "__main__":
    main()
