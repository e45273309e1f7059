#!/usr/bin/python3
"""Reads the files the export tests wrote with independent readers (Python's
csv module and openpyxl) and compares them cell by cell with what the tests
say each must hold (expected.json in the same folder)."""
import csv
import io
import json
import os
import sys

import openpyxl


def fail(message):
    print("FAIL:", message)
    return 1


def check_csv(path, sheets):
    raw = open(path, "rb").read()
    problems = 0
    if raw.startswith(b"\xef\xbb\xbf"):
        problems += fail(f"{path}: starts with a byte-order mark")
    if raw.endswith(b"\n"):
        problems += fail(f"{path}: ends with a line break")
    rows = list(csv.reader(io.StringIO(raw.decode("utf-8"), newline=""), strict=True))
    return problems + compare(path, rows, sheets[0]["rows"])


def check_xlsx(path, sheets):
    book = openpyxl.load_workbook(path)
    problems = 0
    names = [sheet["name"] for sheet in sheets]
    if book.sheetnames != names:
        return fail(f"{path}: sheets {book.sheetnames}, expected {names}")
    for sheet, expected in zip(book.worksheets, sheets):
        if sheet.freeze_panes != "A2":
            problems += fail(f"{path} [{sheet.title}]: header row not frozen ({sheet.freeze_panes})")
        rows = []
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None and cell.data_type != "s":
                    problems += fail(f"{path} [{sheet.title}] {cell.coordinate}: not a text cell ({cell.data_type})")
            rows.append(["" if cell.value is None else cell.value for cell in row])
        problems += compare(f"{path} [{sheet.title}]", rows, expected["rows"])
    return problems


def compare(where, actual, expected):
    width = max([len(r) for r in expected] + [len(r) for r in actual] + [0])
    pad = lambda rows: [list(r) + [""] * (width - len(r)) for r in rows]
    actual, expected = pad(actual), pad(expected)
    if len(actual) != len(expected):
        return fail(f"{where}: {len(actual)} rows, expected {len(expected)}: {actual!r}")
    problems = 0
    for r, (got, want) in enumerate(zip(actual, expected), start=1):
        for c, (a, e) in enumerate(zip(got, want), start=1):
            if a != e:
                problems += fail(f"{where} row {r} column {c}: {a!r}, expected {e!r}")
    return problems


def main(folders):
    problems = 0
    for folder in folders:
        problems += check_folder(folder)
    return 1 if problems else 0


def check_folder(folder):
    cases = json.load(open(os.path.join(folder, "expected.json"), encoding="utf-8"))
    if not cases:
        return fail(f"{folder}: no files described")
    problems = 0
    for case in cases:
        path = os.path.join(folder, case["file"])
        check = check_csv if case["kind"] == "csv" else check_xlsx
        found = check(path, case["sheets"])
        print(("ok  " if not found else "BAD ") + case["file"])
        problems += found
    return problems


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
