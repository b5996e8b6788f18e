#!/usr/bin/env python3
"""Writes the question file resources/MyData.txt from the champion roster.

One line per champion, ordered by image id: the id, then the name in English, Portuguese,
Polish, Spanish, Turkish, Hungarian, Greek, Korean, Chinese and Japanese, joined by "/".
The game upper-cases what the player types with the device's language rules and compares
it exactly, so every name except the Greek one is stored upper-cased by its own language's
rules. Lines are joined by LF with none after the last: the game would read a final line
feed as one more, empty, question.
"""

from __future__ import annotations

import argparse
import shutil
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "roster"))
import roster  # noqa: E402

REPO = Path(__file__).resolve().parent.parent
DEFAULT_OUTPUT = REPO / "resources" / "MyData.txt"
ALIAS_OUTPUT = REPO / "resources" / "Aliases.txt"


def question_line(champion: roster.Champion) -> str:
    fields = [str(champion.id)] + [roster.stored_name(champion, lang) for lang in roster.LANGUAGES]
    for field in fields:
        if "/" in field or "\n" in field or "\r" in field:
            raise roster.RosterError(f"{champion.english}: field {field!r} cannot be stored")
    return "/".join(fields)


def question_file(champions: list[roster.Champion]) -> bytes:
    ordered = sorted(champions, key=lambda c: c.id)
    return "\n".join(question_line(c) for c in ordered).encode("utf-8")


# ICU's transliterators give a Latin reading of the names in other scripts, so a reviewer
# can hear whether Κέλπι and 켈피 sound like Kelpie. Kanji are left alone: ICU would read
# them as Mandarin.
def alias_file(champions: list[roster.Champion]) -> bytes:
    """One line per champion, ordered by image id: the id, then "lang:NAME" for each other name
    players use, joined by "/" (a champion without any has its id alone)."""
    lines = []
    for champion in sorted(champions, key=lambda c: c.id):
        fields = [str(champion.id)] + [f"{language}:{name}" for language, name in roster.alias_entries(champion)]
        for field in fields[1:]:
            if "/" in field or "\n" in field or "\r" in field:
                raise roster.RosterError(f"{champion.english}: alias {field!r} cannot be stored")
        lines.append("/".join(fields))
    return "\n".join(lines).encode("utf-8")


def write_if_changed(path: Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


_READINGS = {
    "el": "Greek-Latin", "ko": "Hangul-Latin", "zh": "Han-Latin",
    "ja": "Katakana-Latin; Hiragana-Latin",
}


def latin_readings(names: list[str], language: str) -> list[str]:
    """The names read in Latin letters by ICU's uconv (icu-devtools); empty strings where
    there is no reading or uconv is missing."""
    uconv = shutil.which("uconv")
    if language not in _READINGS or not names or uconv is None:
        return [""] * len(names)
    rules = f"{_READINGS[language]}; Latin-ASCII; Lower"
    result = subprocess.run([uconv, "-x", rules], input="\n".join(names) + "\n",
                            capture_output=True, text=True, check=False)
    readings = result.stdout.split("\n") if result.returncode == 0 else []
    if len(readings) < len(names):
        return [""] * len(names)
    return [reading if reading != name else "" for reading, name in zip(readings, names)]


def unsure_report(champions: list[roster.Champion]) -> str:
    marked = [(champion, lang) for champion in champions for lang in champion.unsure]
    readings: dict[tuple[int, str], str] = {}
    for lang in roster.LANGUAGES:
        entries = [champion for champion, language in marked if language == lang]
        found = latin_readings([champion.names[lang] for champion in entries], lang)
        readings.update({(champion.id, lang): reading for champion, reading in zip(entries, found)})
    lines = []
    for champion, lang in marked:
        reading = readings[(champion.id, lang)]
        lines.append(f"{champion.id:4} {champion.written:<17}{roster.LANGUAGE_NAMES[lang]:<11}"
                     f"{champion.names[lang]}" + (f"  ({reading})" if reading else ""))
    return "\n".join(lines)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT)
    parser.add_argument("--unsure", action="store_true",
                        help="list the names marked unsure in the roster and exit")
    args = parser.parse_args()
    try:
        champions = roster.load()
    except roster.RosterError as error:
        print(f"gen_questions: {error}", file=sys.stderr)
        return 1
    if args.unsure:
        print(unsure_report(champions))
        return 0
    write_if_changed(args.output, question_file(champions))
    write_if_changed(args.output.with_name(ALIAS_OUTPUT.name), alias_file(champions))
    print(f"gen_questions: {len(champions)} questions -> {args.output.relative_to(REPO)}"
          if args.output.is_relative_to(REPO) else f"gen_questions: {args.output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
