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
carry the same placeholders. Language names in the language list are written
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
# The languages the table is written in: the first of LANGUAGES.
HEADER = ["Term"] + LANGUAGES[:4]


def load_terms():
    """Every module's rows, the modules in name order."""
    rows = []
    for path in sorted(TERMS_DIR.glob("*.py")):
        spec = importlib.util.spec_from_file_location(f"terms_{path.stem}", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        rows.extend(module.TERMS)
    return rows


TERM_NAME = re.compile(r"^[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)*$")
PLACEHOLDER = re.compile(r"\{(\d+)\}")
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
        marks = {tuple(sorted(PLACEHOLDER.findall(t))) for t in texts}
        if len(marks) != 1:
            problems.append(f"{term}: placeholders differ between languages")
        for lang, text in zip(HEADER[1:], texts):
            if not text or text != text.strip() or "\n" in text:
                problems.append(f"{term}: empty or padded text for {lang}")
    return problems


def render(rows):
    buf = io.StringIO()
    writer = csv.writer(buf, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(HEADER)
    writer.writerows(row[:len(HEADER)] for row in rows)
    return buf.getvalue().encode("utf-8")


def main(argv):
    terms = load_terms()
    problems = validate(terms)
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    data = render(terms)
    if "--check" in argv:
        if not OUT.exists() or OUT.read_bytes() != data:
            print(f"{OUT} is out of date; run tools/gen_terms.py", file=sys.stderr)
            return 1
        return 0
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(data)
    print(f"{OUT}: {len(terms)} terms")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
