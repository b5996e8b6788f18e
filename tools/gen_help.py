#!/usr/bin/env python3
"""Turns one program's help text into its --help string and its manual page.

Each program has one source text (src/app/unveil.help, tools/*/unveil-*.help), so what
--help prints and what `man` shows cannot drift apart. The build runs:

    gen_help.py SOURCE --header OUT.hpp --name IDENT --man OUT.N --version V --date YYYY-MM-DD

The source is a few header lines, a line of four dashes, then the help text exactly as
--help prints it:

    unveil(6) -- picture quiz: name the legend behind the four skills
    See also: unveil-content(1), unveil-events(1)
    ----
    usage: unveil [--headless] ...

    A paragraph of description.

    Options:
      --headless          run without a window
      --script FILE|-     run automation commands from FILE or standard input,
                          then quit

The help text is read as paragraphs (blank lines between them): the first one is the
usage (each line starting with the program's name after "usage:" is one form of the
command, the others continue it); a paragraph whose first line is a title ending in ":"
("Options:", "Exit status:") opens a section of the page of that name; a paragraph of
indented lines is a list, each entry a term and, two spaces or more after it, what it
means (deeper-indented lines go on with the meaning); any other paragraph is running text.
"""

import argparse
import gzip
import io
import re
import sys
from pathlib import Path

SEPARATOR = "----"
MANUALS = {"1": "User Commands", "6": "Games Manual"}


class HelpError(Exception):
    pass


def read_source(path):
    text = Path(path).read_text(encoding="utf-8")
    if not text.isascii():
        raise HelpError(f"{path}: help text must be plain ASCII")
    head, sep, body = text.partition("\n" + SEPARATOR + "\n")
    if not sep:
        raise HelpError(f"{path}: no '{SEPARATOR}' line between the header and the help text")
    lines = head.split("\n")
    m = re.fullmatch(r"([a-z][a-z0-9-]*)\(([1-8])\) -- (.+)", lines[0])
    if not m:
        raise HelpError(f"{path}:1: the first line is NAME(SECTION) -- SUMMARY")
    fields = {}
    for number, line in enumerate(lines[1:], start=2):
        key, colon, value = line.partition(": ")
        if not colon:
            raise HelpError(f"{path}:{number}: header lines are 'Key: value'")
        fields[key.lower()] = value
    if not body.endswith("\n") or body.endswith("\n\n"):
        raise HelpError(f"{path}: the help text ends with exactly one line end")
    if ')help"' in body:
        raise HelpError(f"{path}: the help text cannot hold the sequence )help\"")
    return {"name": m.group(1), "section": m.group(2), "summary": m.group(3),
            "see_also": fields.get("see also", ""), "body": body}


def escape(text):
    """Text for troff: backslashes and dashes written out."""
    return text.replace("\\", "\\e").replace("-", "\\-")


def line(text):
    """One line of the page that is text, never read as a request."""
    return "\\&" + text if text[:1] in (".", "'") else text


def styled(term, program=None):
    """Options in bold, placeholders (FILE, NAME, RESOURCES_DIR) in italics."""
    def one(word):
        if word.startswith("-"):
            return "\\fB" + escape(word) + "\\fR"
        if program and word == program:
            return "\\fB" + escape(word) + "\\fR"
        if re.fullmatch(r"[A-Z][A-Z_]*", word) and word != "TOML":
            return "\\fI" + word + "\\fR"
        return escape(word)
    pieces = re.split(r"(--?[A-Za-z][A-Za-z0-9-]*|[A-Za-z][A-Za-z0-9_-]*)", term)
    out = []
    for i, piece in enumerate(pieces):
        if i % 2:
            out.append(one(piece))
        else:
            out.append(escape(piece))
    return "".join(out)


def paragraphs(body):
    return [p.split("\n") for p in body.rstrip("\n").split("\n\n")]


def synopsis(lines, program, source):
    first = lines[0]
    m = re.match(r"(?i)usage: ", first)
    if not m:
        raise HelpError(f"{source}: the help text starts with 'usage: {program} ...'")
    width = m.end()
    forms = []
    for row in lines:
        text = row[width:] if row[:width].strip() in ("", "usage:", "Usage:") else None
        if text is None:
            raise HelpError(f"{source}: usage line not aligned: {row!r}")
        if text.startswith(program + " ") or text == program:
            forms.append(text[len(program):].strip())
        elif forms and text.startswith(" "):
            forms[-1] += " " + text.strip()
        else:
            raise HelpError(f"{source}: usage line neither starts nor continues a form: {row!r}")
    out = [".SH SYNOPSIS"]
    for form in forms:
        out.append(".SY " + program)
        # One bracketed option per line, so a line break never falls inside one.
        for part in words(form):
            out.append(line(styled(part, program)))
        out.append(".YS")
    return out


def words(form):
    """The pieces of a usage form: a bracketed option (brackets nest) with its "...", or a word."""
    parts, depth, current = [], 0, ""
    for ch in form:
        if ch == " " and depth == 0:
            if current:
                parts.append(current)
            current = ""
            continue
        depth += {"[": 1, "]": -1}.get(ch, 0)
        current += ch
    if current:
        parts.append(current)
    return parts


def entries(lines, source):
    indent = min(len(l) - len(l.lstrip(" ")) for l in lines)
    items = []
    for row in lines:
        depth = len(row) - len(row.lstrip(" "))
        if depth == indent:
            term, gap, meaning = row.strip().partition("  ")
            items.append([term, meaning.strip()])
        elif items:
            items[-1][1] = (items[-1][1] + " " + row.strip()).strip()
        else:
            raise HelpError(f"{source}: list starts with a continuation: {row!r}")
    return items


def man_page(doc, version, date, source):
    program, section = doc["name"], doc["section"]
    out = [
        f'.\\" Made from {source} by tools/gen_help.py: edit that file, not this one.',
        f'.TH {program.upper()} {section} {date} "Unveil {version}" "{MANUALS.get(section, "")}"',
        # Paths and options read better unbroken: no hyphenation, a ragged right edge.
        ".nr HY 0",
        ".nh",
        ".ad l",
        ".SH NAME",
        f"{escape(program)} \\- {escape(doc['summary'])}",
    ]
    paras = paragraphs(doc["body"])
    out += synopsis(paras[0], program, source)
    in_section = False
    for para in paras[1:]:
        title = re.fullmatch(r"([A-Z][A-Za-z ]*):", para[0])
        if title:
            out.append(".SH " + title.group(1).upper())
            in_section = True
            para = para[1:]
            if not para:
                continue
        elif not in_section:
            out.append(".SH DESCRIPTION")
            in_section = True
        if all(row.startswith(" ") for row in para):
            for term, meaning in entries(para, source):
                out += [".TP", line(styled(term)), line(escape(meaning))]
        else:
            if any(row.startswith(" ") for row in para):
                raise HelpError(f"{source}: a paragraph mixes running text and a list: {para[0]!r}")
            out += [".PP"] + [line(escape(row)) for row in para]
    if doc["see_also"]:
        refs = [r.strip() for r in doc["see_also"].split(",")]
        out.append(".SH SEE ALSO")
        parts = []
        for r in refs:
            m = re.fullmatch(r"([a-z][a-z0-9-]*)\(([1-8])\)", r)
            if not m:
                raise HelpError(f"{source}: 'See also' names pages as name(N): {r!r}")
            parts.append(f".BR {escape(m.group(1))} ({m.group(2)})")
        for i, p in enumerate(parts):
            out.append(p + ("," if i + 1 < len(parts) else ""))
    return "\n".join(out) + "\n"


def header(doc, ident):
    return (f"// Made from the program's help text by tools/gen_help.py: edit that file, not this one.\n"
            f"#pragma once\n\n"
            f"namespace unveil::help {{\n\n"
            f"// What `{doc['name']} --help` prints.\n"
            f"inline constexpr const char* {ident} = R\"help({doc['body']})help\";\n\n"
            f"}}  // namespace unveil::help\n")


def write_if_changed(path, data):
    path = Path(path)
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("source")
    ap.add_argument("--header")
    ap.add_argument("--name", default="text")
    ap.add_argument("--man")
    ap.add_argument("--version", default="")
    ap.add_argument("--date", default="")
    ap.add_argument("--body", action="store_true", help="print the help text alone")
    args = ap.parse_args()
    try:
        doc = read_source(args.source)
        shown = "/".join(Path(args.source).resolve().parts[-3:])
        if args.body:
            sys.stdout.write(doc["body"])
        if args.header:
            write_if_changed(args.header, header(doc, args.name).encode())
        if args.man:
            page = man_page(doc, args.version, args.date, shown).encode()
            write_if_changed(args.man, page)
            # The installed copy: gzip with no name and no time in it, so a build repeats exactly.
            packed = io.BytesIO()
            with gzip.GzipFile(filename="", mode="wb", fileobj=packed, compresslevel=9, mtime=0) as z:
                z.write(page)
            write_if_changed(args.man + ".gz", packed.getvalue())
    except HelpError as e:
        print(f"gen_help.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
