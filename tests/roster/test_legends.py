"""The legend files' loader (tools/roster/roster.py) and the legend table it feeds
(tools/gen_legends.py), on small legend folders written for each case."""

import csv
import io
import json
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS / "roster"))
sys.path.insert(0, str(TOOLS))
import roster  # noqa: E402
import gen_legends  # noqa: E402

CHAMPIONS = [c for c in roster.load() if c.id in (1, 2, 3)]
FULL = {
    "en": "Zeus, king of the gods, rules the \"sky\".", "pt": "Zeus reina no céu.",
    "de": "Zeus herrscht am Himmel.", "tr": "Zeus göğe hükmeder.", "es": "Zeus reina en el cielo.",
    "pl": "Zeus rządzi niebem.", "hu": "Zeusz az eget uralja.", "el": "Ο Δίας κυβερνά τον ουρανό.",
    "ko": "제우스는 하늘을 다스려요.", "zh": "宙斯统治天空。", "ja": "ゼウスは天を治めます。",
}


def entry(cid, **changes):
    texts = {**FULL, **changes}
    lines = ["[[legend]]", f"id = {cid}"]
    # A JSON string is a TOML basic string too.
    lines += [f"{key} = {json.dumps(text, ensure_ascii=False)}" for key, text in texts.items() if text is not None]
    return "\n".join(lines) + "\n\n"


def load(*files):
    with tempfile.TemporaryDirectory() as folder:
        for index, text in enumerate(files):
            Path(folder, f"{index:03}.toml").write_text(text, encoding="utf-8")
        return roster.load_legends(CHAMPIONS, Path(folder))


class LegendLoader(unittest.TestCase):
    def test_refused_entries_name_the_fault(self):
        cases = [
            ("a language missing", [entry(1, el=None)], "the Greek text (el) is missing"),
            ("an empty text", [entry(1, hu="  ")], "the Hungarian text (hu) is missing"),
            ("an id of no champion", [entry(9)], "(id 9): no champion of the roster has this id"),
            ("a language the game does not speak", [entry(1) + "fr = \"Zeus\"\n"], "unknown keys ['fr']"),
            ("a Latin text over 200", [entry(1, de="a" * 201)], "the de text is 201 characters, more than the 200"),
            ("a Japanese text over 90", [entry(1, ja="あ" * 91)], "the ja text is 91 characters, more than the 90"),
            ("a line break", [entry(1, es="Zeus\nreina")], "line break"),
            ("one champion twice in a file", [entry(1) + entry(1)], "champion 1 already has a legend in 000.toml"),
            ("one champion in two files", [entry(2), entry(2)], "001.toml: legend #1: champion 2 already has a legend in 000.toml"),
            ("no [[legend]] table", ["[[legends]]\nid = 1\n"], "unknown keys ['legends']"),
        ]
        for name, files, message in cases:
            with self.subTest(name):
                with self.assertRaises(roster.RosterError) as raised:
                    load(*files)
                self.assertIn(message, str(raised.exception))

    def test_limits_are_counted_in_characters_not_bytes(self):
        legends = load(entry(1, el="α" * 200, ko="가" * 90))
        self.assertEqual(len(legends.texts[1]["el"]), 200)

    def test_champions_without_an_entry_are_listed_not_refused(self):
        legends = load(entry(2))
        self.assertEqual(sorted(legends.texts), [2])
        self.assertEqual(legends.missing, (1, 3))


class LegendTable(unittest.TestCase):
    def test_commas_and_quotes_come_back_as_written(self):
        legends = load(entry(3, pt='Ele disse: "sim, não".'), entry(1))
        rows = list(csv.reader(io.StringIO(gen_legends.legend_table(legends).decode("utf-8"))))
        self.assertEqual(rows[0], ["Id"] + [roster.INTERFACE_NAMES[c] for c in roster.LEGEND_LANGUAGES])
        self.assertEqual([row[0] for row in rows[1:]], ["1", "3"])  # ordered by id
        self.assertEqual(rows[1][1], FULL["en"])
        self.assertEqual(rows[2][2], 'Ele disse: "sim, não".')

    def test_the_shipped_files_load(self):
        legends = roster.load_legends(roster.load())
        self.assertGreaterEqual(len(legends.texts), 40)
        self.assertTrue(all(set(t) == set(roster.LEGEND_LANGUAGES) for t in legends.texts.values()))


if __name__ == "__main__":
    unittest.main()
