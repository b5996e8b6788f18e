#!/usr/bin/env python3
"""Writes the legend table resources/Legends.csv from tools/roster/legends/*.toml.

One row per champion that has a legend, ordered by image id: the id, then the text in each
interface language, under a header that names the languages as the terms table does
("Id,English (United States),Portuguese (Brazil),..."), so the game finds the column of its
current language by name. UTF-8, RFC 4180 quoting (a text may hold commas and quotes), LF line
ends. A champion still without a legend is listed here and has no row; the content checker
refuses a game shipped that way.

    python3 tools/gen_legends.py           # rewrite the table
    python3 tools/gen_legends.py --check   # fail if the table differs from its sources
"""

from __future__ import annotations

import csv
import io
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "roster"))
import roster  # noqa: E402

REPO = Path(__file__).resolve().parent.parent
OUTPUT = REPO / "resources" / "Legends.csv"


def legend_table(legends: roster.LegendSet) -> bytes:
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
    writer.writerow(["Id"] + [roster.INTERFACE_NAMES[code] for code in roster.LEGEND_LANGUAGES])
    for cid, texts in sorted(legends.texts.items()):
        writer.writerow([str(cid)] + [texts[code] for code in roster.LEGEND_LANGUAGES])
    return out.getvalue().encode("utf-8")


def main() -> int:
    try:
        legends = roster.load_legends(roster.load())
    except roster.RosterError as error:
        print(f"gen_legends: {error}", file=sys.stderr)
        return 1
    data = legend_table(legends)
    if "--check" in sys.argv[1:]:
        if not OUTPUT.exists() or OUTPUT.read_bytes() != data:
            print(f"gen_legends: {OUTPUT.relative_to(REPO)} differs from tools/roster/legends; "
                  "run tools/gen_legends.py", file=sys.stderr)
            return 1
        return 0
    if not OUTPUT.exists() or OUTPUT.read_bytes() != data:
        OUTPUT.write_bytes(data)
    print(f"gen_legends: {len(legends.texts)} legends -> {OUTPUT.relative_to(REPO)}")
    if legends.missing:
        print(f"gen_legends: no legend yet for {_ranges(legends.missing)}", file=sys.stderr)
    return 0


def _ranges(ids: tuple[int, ...]) -> str:
    """3, 4, 5, 9 -> "3-5, 9"."""
    parts, start = [], None
    for i, cid in enumerate(ids):
        if start is None:
            start = cid
        if i + 1 == len(ids) or ids[i + 1] != cid + 1:
            parts.append(str(start) if start == cid else f"{start}-{cid}")
            start = None
    return ", ".join(parts)


if __name__ == "__main__":
    sys.exit(main())
