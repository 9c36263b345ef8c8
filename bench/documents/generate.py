#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the benchmark documents next to this script.

The output is fixed by the seed, so regenerating changes nothing unless this
script changes. Documents:
  mixed.txt        10,000 lines, the line types below in turn (line i has type i mod 20)
  mixed.units      the same conversions as GNU units have/want pairs, for scripts/compare-units
  line-types.txt   the line types in document order: an id and the template
  notes.txt        200 lines of everyday notes: headings, blank lines, prose, sums
  currency.txt     1,000 currency conversions, with rates.json
  rates.json       a rate file in the format of the downloaded ones
"""

import json
import random
from pathlib import Path

HERE = Path(__file__).resolve().parent
MIXED_LINES = 10_000
NOTES_LINES = 200
CURRENCY_LINES = 1_000


def num(rng, low, high, decimals=0):
    """A number as people type it: an integer, or a few fractional digits."""
    if decimals == 0:
        return str(rng.randint(low, high))
    return f"{rng.uniform(low, high):.{decimals}f}"


def maybe_decimal(rng, low, high):
    return num(rng, low, high, rng.choice((0, 0, 1, 2)))


# Each line type: (id, template, make), where make(rng) returns the Sumlet line
# and the GNU units (have, want) pair for the same conversion; an empty want
# asks units for the plain value. Percent phrasings have no units form, so
# their pairs spell the arithmetic out.
def divide_percent(rng):
    a, b, p = num(rng, 1, 999), num(rng, 10, 999), num(rng, 1, 90)
    return f"{a} / ({b} - {p}%)", (f"{a} / ({b} - {b} * {p}%)", "")


def inches_cm(rng):
    a = maybe_decimal(rng, 1, 500)
    return f"{a} inches in cm", (f"{a} inches", "cm")


def feet_inches_cm(rng):
    a, b = num(rng, 1, 99), num(rng, 1, 11)
    return f"{a} ft {b} inch in cm", (f"{a} ft + {b} inch", "cm")


def power_of_two(rng):
    k = num(rng, 0, 62)
    return f"2^{k}", (f"2^{k}", "")


def sqrt_times(rng):
    a, b = maybe_decimal(rng, 1, 10_000), num(rng, 1, 99)
    return f"sqrt({a})*{b}", (f"sqrt({a})*{b}", "")


def percent_of(rng):
    p, a = num(rng, 1, 100), maybe_decimal(rng, 1, 100_000)
    return f"{p}% of {a}", (f"{p}% * {a}", "")


def gib_mb(rng):
    a = maybe_decimal(rng, 1, 4096)
    return f"{a} GiB in MB", (f"{a} GiB", "MB")


def arithmetic(rng):
    a, b, c, d, e = (num(rng, 1, 999) for _ in range(5))
    line = f"({a}+{b})*{c}-{d}/{e}"
    return line, (line, "")


def km_miles(rng):
    a = maybe_decimal(rng, 1, 1000)
    return f"{a} km in miles", (f"{a} km", "miles")


def celsius_fahrenheit(rng):
    t = num(rng, -40, 200)
    return f"{t} °C in °F", (f"tempC({t})", "tempF")


def kg_lb(rng):
    a = maybe_decimal(rng, 1, 500)
    return f"{a} kg in lb", (f"{a} kg", "lb")


def sine(rng):
    a = maybe_decimal(rng, 0, 360)
    return f"sin({a})", (f"sin({a})", "")


def natural_log(rng):
    a = maybe_decimal(rng, 1, 1_000_000)
    return f"ln({a})", (f"ln({a})", "")


def hours_minutes(rng):
    a, b = num(rng, 1, 23), num(rng, 1, 59)
    return f"{a} hours {b} min in min", (f"{a} hours + {b} min", "min")


def plus_percent(rng):
    a, p = maybe_decimal(rng, 1, 10_000), num(rng, 1, 50)
    return f"{a} + {p}%", (f"{a} * (1 + {p}%)", "")


def million_times(rng):
    x, c = maybe_decimal(rng, 1, 99), num(rng, 2, 12)
    return f"{x} million * {c}", (f"{x} million * {c}", "")


def acre_sqm(rng):
    a = maybe_decimal(rng, 1, 640)
    return f"{a} acre in sqm", (f"{a} acre", "m^2")


def cups_ml(rng):
    a = maybe_decimal(rng, 1, 20)
    return f"{a} cups in mL", (f"{a} cups", "mL")


def rounding(rng):
    x = num(rng, 0, 10_000, 2)
    return f"round({x})", (f"round({x})", "")


def abs_plus_hex(rng):
    a, h = num(rng, 1, 9999), f"{rng.randint(1, 0xFFFFFF):X}"
    return f"abs(-{a}) + 0x{h}", (f"abs(-{a}) + 0x{h}", "")


LINE_TYPES = [
    ("divide_percent", "a / (b - p%)", divide_percent),
    ("inches_cm", "a inches in cm", inches_cm),
    ("feet_inches_cm", "a ft b inch in cm", feet_inches_cm),
    ("power_of_two", "2^k", power_of_two),
    ("sqrt_times", "sqrt(a)*b", sqrt_times),
    ("percent_of", "p% of a", percent_of),
    ("gib_mb", "a GiB in MB", gib_mb),
    ("arithmetic", "(a+b)*c-d/e", arithmetic),
    ("km_miles", "a km in miles", km_miles),
    ("celsius_fahrenheit", "t °C in °F", celsius_fahrenheit),
    ("kg_lb", "a kg in lb", kg_lb),
    ("sine", "sin(a)", sine),
    ("natural_log", "ln(a)", natural_log),
    ("hours_minutes", "a hours b min in min", hours_minutes),
    ("plus_percent", "a + p%", plus_percent),
    ("million_times", "x million * c", million_times),
    ("acre_sqm", "a acre in sqm", acre_sqm),
    ("cups_ml", "a cups in mL", cups_ml),
    ("rounding", "round(x)", rounding),
    ("abs_plus_hex", "abs(-a) + 0xHEX", abs_plus_hex),
]


def mixed(rng):
    lines, pairs = [], []
    for i in range(MIXED_LINES):
        line, pair = LINE_TYPES[i % len(LINE_TYPES)][2](rng)
        lines.append(line)
        pairs.append(pair)
    return lines, pairs


HEADINGS = ["Groceries", "Trip to Lyon", "Kitchen renovation", "Budget", "Running log", "Baking", "Server sizing"]
PROSE = [
    "Remember to call the plumber before Friday",
    "Prices from the market on Saturday",
    "Ask Anna whether the van is free",
    "These numbers are rough estimates",
    "The shop closes at six",
    "Keep the receipts in the blue folder",
    "Check again next month",
]


def calculation(rng):
    a, b = maybe_decimal(rng, 1, 500), maybe_decimal(rng, 1, 100)
    return rng.choice(
        [
            f"{a} + {b}",
            f"{a} * {num(rng, 2, 12)}",
            f"{a} km in miles",
            f"{num(rng, 1, 50)}% of {a}",
            f"{a} - {num(rng, 5, 30)}%",
            f"{a} kg in lb",
            f"{num(rng, 2, 8)} cups in mL",
            f"{a} / {num(rng, 2, 9)}",
            f"prev * {num(rng, 2, 5)}",
            f"{num(rng, 1, 9)} hours {num(rng, 1, 59)} min in min",
        ]
    )


def notes(rng):
    lines = []
    while len(lines) < NOTES_LINES:
        lines += [f"# {rng.choice(HEADINGS)}", rng.choice(PROSE)]
        lines += [calculation(rng) for _ in range(rng.randint(3, 8))]
        if rng.random() < 0.5:
            lines.append(rng.choice(PROSE))
        lines += ["sum", ""]
    return lines[:NOTES_LINES]


# Codes the built-in vocabulary knows, with one-word names and symbols for them.
# Only one-word names: the phrase search skips the words before a longer phrase
# it has already found, so "5 USD in Swiss Francs" loses its USD.
CURRENCIES = {
    "USD": ["$", "USD", "dollars"],
    "EUR": ["€", "EUR", "Euro"],
    "GBP": ["£", "GBP"],
    "JPY": ["¥", "JPY", "Yen"],
    "CHF": ["CHF", "SFr."],
    "CAD": ["CAD"],
    "AUD": ["AUD"],
    "CNY": ["CNY", "yuan"],
    "SEK": ["SEK"],
    "NOK": ["NOK"],
    "DKK": ["DKK"],
    "PLN": ["PLN"],
    "CZK": ["CZK"],
    "INR": ["INR"],
    "BRL": ["BRL"],
    "MXN": ["MXN"],
}


def rates(rng):
    table = {code: round(rng.uniform(0.5, 150), 4) for code in CURRENCIES}
    table["USD"] = 1
    return {"base": "USD", "timestamp": 1765843200, "rates": table}


def currency(rng):
    lines = []
    codes = list(CURRENCIES)
    for _ in range(CURRENCY_LINES):
        src, dst = rng.sample(codes, 2)
        a = maybe_decimal(rng, 1, 10_000)
        word_src, word_dst = rng.choice(CURRENCIES[src]), rng.choice(CURRENCIES[dst])
        amount = f"{word_src}{a}" if len(word_src) == 1 else f"{a} {word_src}"
        if rng.random() < 0.75:
            lines.append(f"{amount} in {word_dst}")
        else:
            lines.append(f"{amount} + {maybe_decimal(rng, 1, 500)} {rng.choice(CURRENCIES[dst][1:] or [dst])}")
    return lines


def write_lines(name, lines):
    (HERE / name).write_text("".join(line + "\n" for line in lines), encoding="utf-8")


def main():
    rng = random.Random(7)
    mixed_lines, pairs = mixed(rng)
    write_lines("mixed.txt", mixed_lines)
    write_lines("mixed.units", [part for pair in pairs for part in pair])
    write_lines("line-types.txt", [f"{name}\t{template}" for name, template, _ in LINE_TYPES])
    write_lines("notes.txt", notes(rng))
    (HERE / "rates.json").write_text(json.dumps(rates(rng), indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    write_lines("currency.txt", currency(rng))


if __name__ == "__main__":
    main()
