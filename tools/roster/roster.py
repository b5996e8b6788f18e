"""Loads and validates the champion roster (tools/roster/champions.toml).

Both content generators read the roster through this module, so a roster mistake is
reported once, with the champion it belongs to, before any file is written.
"""

from __future__ import annotations

import re
import tomllib
import unicodedata
from dataclasses import dataclass
from pathlib import Path

ROSTER_PATH = Path(__file__).resolve().parent / "champions.toml"

# Question-file columns after the image id, in file order.
LANGUAGES = ("en", "pt", "pl", "es", "tr", "hu", "el", "ko", "zh", "ja")
LANGUAGE_NAMES = {
    "en": "English", "pt": "Portuguese", "pl": "Polish", "es": "Spanish", "tr": "Turkish",
    "hu": "Hungarian", "el": "Greek", "ko": "Korean", "zh": "Chinese", "ja": "Japanese",
}
SKILL_KEYS = ("q", "w", "e", "r")
MAX_TILE_LETTERS = 12

_LATIN = r"A-Za-zÀ-ÖØ-öø-ɏ"
# What each language's name may be made of. Catches a name pasted into the wrong column.
_SCRIPTS = {
    "pt": re.compile(rf"[{_LATIN}' -]+"),
    "pl": re.compile(rf"[{_LATIN}' -]+"),
    "es": re.compile(rf"[{_LATIN}' -]+"),
    "tr": re.compile(rf"[{_LATIN}' -]+"),
    "hu": re.compile(rf"[{_LATIN}' -]+"),
    "el": re.compile(r"[\u0370-\u03ff\u1f00-\u1fff' -]+"),
    "ko": re.compile(r"[\uac00-\ud7a3 ]+"),
    "zh": re.compile(r"[\u4e00-\u9fff·]+"),
    "ja": re.compile(r"[\u3040-\u30ff\u4e00-\u9fff・ー]+"),
}
_TILE_NAME = re.compile(rf"[A-Z]{{1,{MAX_TILE_LETTERS}}}")
# How an English speaker writes the name: Latin letters, spaces, hyphens and the plain
# apostrophe (a typographic one would have to be typed as such).
_WRITTEN = re.compile(rf"[{_LATIN}' -]+")
_COLOUR = re.compile(r"#[0-9a-fA-F]{6}")


class RosterError(Exception):
    pass


@dataclass(frozen=True)
class Skill:
    key: str
    emoji: tuple[str, ...]
    colour: tuple[int, int, int]
    hint: str


@dataclass(frozen=True)
class Champion:
    id: int
    culture: str
    names: dict[str, str]  # language code -> name as ordinarily written (NFC)
    written: str  # the name as an English speaker writes it ("William Tell")
    skills: tuple[Skill, ...]
    unsure: tuple[str, ...]
    # language code -> other names players of that language use ("Hercules", "Herkül")
    aliases: dict[str, tuple[str, ...]] = None  # type: ignore[assignment]

    @property
    def english(self) -> str:
        return self.names["en"]


def upper_for_language(text: str, language: str) -> str:
    """Upper-cases text the way the player's device does for that language.

    Python's str.upper() applies the language-neutral Unicode mapping (so "ß" becomes
    "SS", as ICU does); only Turkish and Azerbaijani differ among our languages, where
    dotted i becomes "İ" and dotless ı becomes "I".
    """
    if language in ("tr", "az"):
        text = text.replace("i", "\u0130").replace("\u0131", "I")
    return unicodedata.normalize("NFC", text.upper())


def stored_name(champion: Champion, language: str) -> str:
    """The form the question file holds: upper case, except Greek, which the game
    compares ignoring case and which is therefore kept as written."""
    name = champion.names[language]
    return name if language == "el" else upper_for_language(name, language)


def stored_alias(name: str, language: str) -> str:
    """An alias as the alias file holds it: stored like its language's column."""
    return name if language == "el" else upper_for_language(name, language)


def alias_entries(champion: Champion) -> list[tuple[str, str]]:
    """The (language, stored name) pairs of the alias file's line for the champion: first the
    written English name where it is not the tile form ("SUN WUKONG" for SUNWUKONG), so the game
    has the name's shape with its blanks, then the roster's aliases; each pair once."""
    entries: list[tuple[str, str]] = []
    written = stored_alias(champion.written, "en")
    if written != champion.english:
        entries.append(("en", written))
    for language in LANGUAGES:
        for name in (champion.aliases or {}).get(language, ()):
            entry = (language, stored_alias(name, language))
            if entry not in entries:
                entries.append(entry)
    return entries


def load(path: Path = ROSTER_PATH) -> list[Champion]:
    with open(path, "rb") as f:
        try:
            data = tomllib.load(f)
        except tomllib.TOMLDecodeError as error:
            raise RosterError(f"{path}: {error}") from None
    entries = data.get("champion")
    if not isinstance(entries, list) or not entries:
        raise RosterError(f"{path}: no [[champion]] entries")
    champions = [_champion(entry, index) for index, entry in enumerate(entries)]
    _check_across(champions)
    return champions


def _champion(entry: dict, index: int) -> Champion:
    where = f"champion #{index + 1} ({entry.get('en', '?')})"
    known = {"id", "culture", "unsure", "written", "aliases", *LANGUAGES, *SKILL_KEYS}
    unknown = sorted(set(entry) - known)
    if unknown:
        raise RosterError(f"{where}: unknown keys {unknown}")
    cid = entry.get("id")
    if not isinstance(cid, int) or isinstance(cid, bool) or not 0 < cid < 2**31:
        raise RosterError(f"{where}: id must be a positive 32-bit integer")
    culture = entry.get("culture")
    if not isinstance(culture, str) or not culture.strip():
        raise RosterError(f"{where}: culture is missing")
    names = {language: _name(entry, language, where) for language in LANGUAGES}
    written = _written(entry, where)
    unsure = entry.get("unsure", [])
    if not isinstance(unsure, list) or not set(unsure) <= set(LANGUAGES):
        raise RosterError(f"{where}: unsure must list language codes from {LANGUAGES}")
    skills = tuple(_skill(entry.get(key), key, where) for key in SKILL_KEYS)
    aliases = _aliases(entry.get("aliases", {}), where)
    return Champion(cid, culture, names, written, skills, tuple(unsure), aliases)


def _aliases(raw, where: str) -> dict[str, tuple[str, ...]]:
    """Other names players use, per language, checked like that language's own name."""
    if not isinstance(raw, dict) or not set(raw) <= set(LANGUAGES):
        raise RosterError(f"{where}: aliases must be a table of language codes from {LANGUAGES}")
    out: dict[str, tuple[str, ...]] = {}
    for language, names in raw.items():
        if not isinstance(names, list) or not names or not all(isinstance(n, str) and n for n in names):
            raise RosterError(f"{where}: aliases.{language} must be a list of names")
        checked = []
        for name in names:
            name = unicodedata.normalize("NFC", name)
            if name != name.strip() or "  " in name:
                raise RosterError(f"{where}: alias {name!r} has stray spaces")
            rule = _WRITTEN if language == "en" else _SCRIPTS[language]
            if not rule.fullmatch(name) or "/" in name or ":" in name:
                raise RosterError(f"{where}: alias {name!r} has characters "
                                  f"{LANGUAGE_NAMES[language]} does not write names with")
            checked.append(name)
        out[language] = tuple(checked)
    return out


def _name(entry: dict, language: str, where: str) -> str:
    raw = entry.get(language)
    if not isinstance(raw, str) or not raw:
        raise RosterError(f"{where}: {LANGUAGE_NAMES[language]} name is missing")
    name = unicodedata.normalize("NFC", raw)
    if language == "en":
        if not _TILE_NAME.fullmatch(name):
            raise RosterError(f"{where}: English name {name!r} must be 1 to "
                              f"{MAX_TILE_LETTERS} letters A-Z (it is shown on letter tiles)")
        return name
    if name != name.strip() or "  " in name:
        raise RosterError(f"{where}: {LANGUAGE_NAMES[language]} name {name!r} has stray spaces")
    if not _SCRIPTS[language].fullmatch(name):
        raise RosterError(f"{where}: {LANGUAGE_NAMES[language]} name {name!r} has characters "
                          "that language does not write names with")
    return name


def _written(entry: dict, where: str) -> str:
    """The English name as players type it. Whether the game accepts it is the content
    checker's to say: it runs the game's own answer check on it."""
    raw = entry.get("written")
    if not isinstance(raw, str) or not raw:
        raise RosterError(f"{where}: written is missing: the name as an English speaker "
                          "writes it, with its spaces, hyphens and apostrophes")
    name = unicodedata.normalize("NFC", raw)
    if name != name.strip() or "  " in name:
        raise RosterError(f"{where}: written name {name!r} has stray spaces")
    if not _WRITTEN.fullmatch(name):
        raise RosterError(f"{where}: written name {name!r} has characters other than Latin "
                          "letters, spaces, hyphens and apostrophes")
    return name


def _skill(raw, key: str, where: str) -> Skill:
    label = f"{where}: skill {key.upper()}"
    if not isinstance(raw, dict) or set(raw) != {"emoji", "colour", "hint"}:
        raise RosterError(f"{label} needs exactly emoji, colour and hint")
    emoji = raw["emoji"]
    if (not isinstance(emoji, list) or not 1 <= len(emoji) <= 2
            or not all(isinstance(e, str) and e for e in emoji)):
        raise RosterError(f"{label}: emoji must be a list of one or two emoji")
    colour = raw["colour"]
    if not isinstance(colour, str) or not _COLOUR.fullmatch(colour):
        raise RosterError(f"{label}: colour must look like #3b4aa0")
    hint = raw["hint"]
    if not isinstance(hint, str) or not hint.strip():
        raise RosterError(f"{label}: hint text is missing")
    rgb = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return Skill(key, tuple(emoji), rgb, hint)


def _check_across(champions: list[Champion]) -> None:
    previous = 0
    english_seen: dict[str, int] = {}
    for champion in champions:
        # Ids only grow down the file: the game refers to questions by line number, and a
        # player's stored level order stays valid only when new lines are appended.
        if champion.id <= previous:
            raise RosterError(f"{champion.english}: id {champion.id} must be greater than the "
                              f"id before it ({previous}); add new champions at the end")
        previous = champion.id
        if champion.english in english_seen:
            raise RosterError(f"{champion.english}: English name already used by id "
                              f"{english_seen[champion.english]}")
        english_seen[champion.english] = champion.id


# --- Legends ---------------------------------------------------------------------------------
#
# One or two sentences per champion, shown after the answer and in the profile's gallery: who
# they are in their legend and where it comes from, in every interface language. They live in
# tools/roster/legends/*.toml, each file a list of [[legend]] entries: the champion's id, then one
# key per language.

LEGENDS_DIR = Path(__file__).resolve().parent / "legends"
# The interface languages, in the terms table's order, with the names its header gives them.
LEGEND_LANGUAGES = ("en", "pt", "de", "tr", "es", "pl", "hu", "el", "ko", "zh", "ja")
INTERFACE_NAMES = {
    "en": "English (United States)", "pt": "Portuguese (Brazil)", "de": "German (Germany)",
    "tr": "Turkish", "es": "Spanish", "pl": "Polish", "hu": "Hungarian", "el": "Greek",
    "ko": "Korean", "zh": "Chinese (Simplified)", "ja": "Japanese",
}
# What the legend panel holds at a readable size: characters (code points, NFC) in the
# alphabetic languages, and in the languages written in syllable blocks and characters, which
# take about twice the width each.
MAX_LEGEND = 200
MAX_LEGEND_WIDE = 90
_WIDE_SCRIPT_LANGUAGES = ("ko", "zh", "ja")


def legend_limit(language: str) -> int:
    return MAX_LEGEND_WIDE if language in _WIDE_SCRIPT_LANGUAGES else MAX_LEGEND


@dataclass(frozen=True)
class LegendSet:
    texts: dict[int, dict[str, str]]  # champion id -> language code -> text (NFC)
    missing: tuple[int, ...]  # roster ids without any legend entry yet


def load_legends(champions: list[Champion], directory: Path = LEGENDS_DIR) -> LegendSet:
    """Every legend file of `directory`, checked against the roster: each entry names a champion
    of the roster once, in every interface language and no other, within the length the panel
    holds. A champion without an entry is not an error here (the texts are written in batches),
    but is listed in `missing`; the content checker refuses a shipped game that lacks one."""
    known = {champion.id for champion in champions}
    texts: dict[int, dict[str, str]] = {}
    where_seen: dict[int, str] = {}
    for path in sorted(directory.glob("*.toml")) if directory.is_dir() else []:
        with open(path, "rb") as f:
            try:
                data = tomllib.load(f)
            except tomllib.TOMLDecodeError as error:
                raise RosterError(f"{path}: {error}") from None
        unknown_tables = sorted(set(data) - {"legend"})
        if unknown_tables:
            raise RosterError(f"{path}: unknown keys {unknown_tables}; entries are [[legend]]")
        entries = data.get("legend", [])
        if not isinstance(entries, list):
            raise RosterError(f"{path}: legend must be a list of [[legend]] entries")
        for index, entry in enumerate(entries):
            cid, legend = _legend(entry, f"{path.name}: legend #{index + 1}", known)
            if cid in texts:
                raise RosterError(f"{path.name}: legend #{index + 1}: champion {cid} already has "
                                  f"a legend in {where_seen[cid]}")
            texts[cid] = legend
            where_seen[cid] = path.name
    missing = tuple(sorted(known - set(texts)))
    return LegendSet(dict(sorted(texts.items())), missing)


def _legend(entry, where: str, known: set[int]) -> tuple[int, dict[str, str]]:
    if not isinstance(entry, dict):
        raise RosterError(f"{where}: must be a table")
    cid = entry.get("id")
    if not isinstance(cid, int) or isinstance(cid, bool):
        raise RosterError(f"{where}: id must be a champion's id")
    where = f"{where} (id {cid})"
    if cid not in known:
        raise RosterError(f"{where}: no champion of the roster has this id")
    unknown = sorted(set(entry) - {"id", *LEGEND_LANGUAGES})
    if unknown:
        raise RosterError(f"{where}: unknown keys {unknown}; the languages are {list(LEGEND_LANGUAGES)}")
    legend = {}
    for language in LEGEND_LANGUAGES:
        raw = entry.get(language)
        if not isinstance(raw, str) or not raw.strip():
            raise RosterError(f"{where}: the {INTERFACE_NAMES[language]} text ({language}) is missing")
        text = unicodedata.normalize("NFC", raw)
        if text != text.strip() or "  " in text:
            raise RosterError(f"{where}: the {language} text has stray spaces")
        if any(unicodedata.category(c) in ("Cc", "Cf", "Zl", "Zp") for c in text):
            raise RosterError(f"{where}: the {language} text has a line break or another "
                              "control character; the panel lays out one paragraph")
        if len(text) > legend_limit(language):
            raise RosterError(f"{where}: the {language} text is {len(text)} characters, more "
                              f"than the {legend_limit(language)} its panel holds")
        legend[language] = text
    return cid, legend
