#!/usr/bin/env python3
"""Writes the interface terms table resources/Localization/Terms.csv.

The source is tools/terms/: each module there holds a TERMS list of rows, one
row a term, (term, English, Portuguese (Brazil), German, Turkish, Spanish,
Polish, Hungarian, Greek, Korean, Chinese (Simplified), Japanese). A row gives
at least the languages the table is written in (HEADER), and may give the
others of that order ahead of their joining it. Run from the repository root:

    python3 tools/gen_terms.py           # rewrite the CSV
    python3 tools/gen_terms.py --check   # fail if the CSV differs from the table

The CSV is UTF-8, RFC 4180 quoting, LF line ends. Texts may carry numbered
placeholders ({0}, {1}) that the game fills in; every language of a row must
carry the same placeholders. A number that changes the words around it is written
as an ICU plural argument, which the game formats by the language's own plural
rules: "{0, plural, one {# key} other {# keys}}" (# is the number; Polish also
has few and many, Korean, Chinese and Japanese need none and write "{0}").
A module may also hold UNSURE, a dict from a term to the codes of the languages
(en, pt, de, tr, es, pl, hu, el, ko, zh, ja) whose translation wants a native
speaker's look; they are written to resources/Localization/Unsure.csv, which
`unveil-content check --unsure` lists. Language names in the language list are written
in their own language in every column, as a language picker shows them.
"""

import csv
import importlib.util
import io
import re
import sys
from pathlib import Path

OUT = Path("resources/Localization/Terms.csv")
TERMS_DIR = Path(__file__).resolve().parent / "terms"
# Every language a row may carry, in its order.
LANGUAGES = ["English (United States)", "Portuguese (Brazil)", "German (Germany)",
             "Turkish", "Spanish", "Polish", "Hungarian", "Greek", "Korean",
             "Chinese (Simplified)", "Japanese"]
# The languages the table is written in: all of them.
HEADER = ["Term"] + LANGUAGES
# The short code of each language, as the UNSURE lists of the modules name them.
CODES = dict(zip(["en", "pt", "de", "tr", "es", "pl", "hu", "el", "ko", "zh", "ja"], LANGUAGES))
UNSURE_OUT = Path("resources/Localization/Unsure.csv")


def load_modules():
    """Every module, in name order."""
    modules = []
    for path in sorted(TERMS_DIR.glob("*.py")):
        spec = importlib.util.spec_from_file_location(f"terms_{path.stem}", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        modules.append(module)
    return modules


def load_terms(modules=None):
    """Every module's rows, the modules in name order."""
    return [row for module in (modules or load_modules()) for row in module.TERMS]


def load_unsure(modules, rows, problems):
    """(term, language) pairs marked unsure, in table order."""
    marked = {}
    for module in modules:
        for term, codes in getattr(module, "UNSURE", {}).items():
            for code in codes:
                if code not in CODES:
                    problems.append(f"{term}: unsure language {code} is not one of {', '.join(CODES)}")
                else:
                    marked.setdefault(term, set()).add(CODES[code])
    known = {row[0] for row in rows}
    for term in marked:
        if term not in known:
            problems.append(f"{term}: marked unsure but not a term")
    return [(row[0], lang) for row in rows for lang in LANGUAGES if lang in marked.get(row[0], ())]


TERM_NAME = re.compile(r"^[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*$")
# A numbered argument: {0}, or the start of {0, plural, ...}.
PLACEHOLDER = re.compile(r"\{(\d+)(?=\s*[,}])")
# Terms the game names without the usual _TEXT/_TXT ending.
LEGACY_NAMES = {"LOGGING"}


def validate(rows):
    problems = []
    seen = set()
    for row in rows:
        term = row[0]
        if not len(HEADER) <= len(row) <= len(LANGUAGES) + 1:
            problems.append(f"{term}: {len(row)} columns")
            continue
        row = row[:len(HEADER)]
        if term in seen:
            problems.append(f"{term}: defined twice")
        seen.add(term)
        if not TERM_NAME.match(term):
            problems.append(f"{term}: not upper snake case")
        if term not in LEGACY_NAMES and not term.endswith(("_TEXT", "_TXT")):
            problems.append(f"{term}: must end in _TEXT or _TXT")
        texts = row[1:]
        marks = {tuple(sorted(set(PLACEHOLDER.findall(t)))) for t in texts}
        if len(marks) != 1:
            problems.append(f"{term}: placeholders differ between languages")
        for lang, text in zip(HEADER[1:], texts):
            if not text or text != text.strip() or "\n" in text:
                problems.append(f"{term}: empty or padded text for {lang}")
            elif text.count("{") != text.count("}"):
                problems.append(f"{term}: unbalanced braces in the {lang} text")
            elif "plural" in text and "other {" not in text:
                problems.append(f"{term}: the {lang} plural has no other form")
    return problems


def render(rows):
    buf = io.StringIO()
    writer = csv.writer(buf, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(HEADER)
    writer.writerows(row[:len(HEADER)] for row in rows)
    return buf.getvalue().encode("utf-8")


def render_unsure(pairs):
    buf = io.StringIO()
    writer = csv.writer(buf, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(["Term", "Language"])
    writer.writerows(pairs)
    return buf.getvalue().encode("utf-8")


def main(argv):
    modules = load_modules()
    terms = load_terms(modules)
    problems = validate(terms)
    unsure = load_unsure(modules, terms, problems)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    outputs = {OUT: render(terms), UNSURE_OUT: render_unsure(unsure)}
    if "--check" in argv:
        for path, data in outputs.items():
            if not path.exists() or path.read_bytes() != data:
                print(f"{path} is out of date; run tools/gen_terms.py", file=sys.stderr)
                return 1
        return 0
    for path, data in outputs.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    print(f"{OUT}: {len(terms)} terms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
