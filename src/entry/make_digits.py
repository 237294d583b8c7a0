#!/usr/bin/env python3
"""Writes the tables of decimal digits and of invisible format characters that the date and
time texts are read with.

Unicode puts every decimal digit (general category Nd) in a run of ten consecutive code
points, zero to nine, so one zero per script is the whole table. This script takes them
from Python's own Unicode database, checks that each run really is ten digits 0..9 and
that no digit is left outside a run, and writes DecimalDigitTable.h. It also writes
FormatCharTable.h, the ranges of general category Cf (marks such as U+200F or U+200B that
pasted text carries and that the readers skip). Run it from anywhere:

    python3 src/entry/make_digits.py [FOLDER]

It writes into FOLDER or else beside itself; writing into another folder and comparing
shows whether the file here is up to date. A newer Python may know a newer Unicode with
more scripts: the header names the version it was made from. Only the standard library is
used.
"""

import pathlib
import sys
import unicodedata

HERE = pathlib.Path(__file__).resolve().parent
NAME = "DecimalDigitTable.h"
FORMAT_NAME = "FormatCharTable.h"


def digit_zeros():
    digits = [cp for cp in range(sys.maxunicode + 1) if unicodedata.category(chr(cp)) == "Nd"]
    zeros = [cp for cp in digits if unicodedata.decimal(chr(cp)) == 0]
    covered = set()
    for zero in zeros:
        for value in range(10):
            c = chr(zero + value)
            if unicodedata.category(c) != "Nd" or unicodedata.decimal(c) != value:
                sys.exit(f"U+{zero:04X}: the run of digits from here is not 0..9")
            covered.add(zero + value)
    stray = sorted(set(digits) - covered)
    if stray:
        sys.exit("digits outside a run of ten: " + ", ".join(f"U+{cp:04X}" for cp in stray))
    return zeros


def opening(includes):
    """The lines every generated header starts with, up to its table's comment."""
    return (
        ["// Written by make_digits.py from the Unicode " + unicodedata.unidata_version
         + " database; do not edit.", "#pragma once", ""]
        + ["#include " + name for name in includes]
        + ["", "namespace orvanne::detail {", ""]
    )


def header(zeros):
    lines = opening(["<array>"]) + [
        "// The zero of every run of ten decimal digits (general category Nd), in code point",
        "// order; the digit n of a run is its zero plus n.",
        f"inline constexpr std::array<char32_t, {len(zeros)}> kDecimalDigitZeros{{",
    ]
    for zero in zeros:
        lines.append(f"    U'\\U{zero:08X}',  // {unicodedata.name(chr(zero))}")
    lines += ["};", "", "}  // namespace orvanne::detail", ""]
    return "\n".join(lines)


def format_ranges():
    ranges = []
    for cp in range(sys.maxunicode + 1):
        if unicodedata.category(chr(cp)) != "Cf":
            continue
        if ranges and ranges[-1][1] == cp - 1:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def format_header(ranges):
    lines = opening(["<array>", "<utility>"]) + [
        "// The runs of invisible format characters (general category Cf), first and last code",
        "// point of each, in code point order.",
        f"inline constexpr std::array<std::pair<char32_t, char32_t>, {len(ranges)}> kFormatCharRanges{{{{",
    ]
    for first, last in ranges:
        lines.append(f"    {{U'\\U{first:08X}', U'\\U{last:08X}'}},  // {unicodedata.name(chr(first), '?')}")
    lines += ["}};", "", "}  // namespace orvanne::detail", ""]
    return "\n".join(lines)


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE
    folder.mkdir(parents=True, exist_ok=True)
    (folder / NAME).write_text(header(digit_zeros()), encoding="utf-8")
    (folder / FORMAT_NAME).write_text(format_header(format_ranges()), encoding="utf-8")


if __name__ == "__main__":
    main()
