#!/usr/bin/env python3
"""Crash soak: a seeded random player plays the whole game through the driver, from the boot
screen on, and is killed with SIGKILL at a random moment of a random action. It plays both lines:
registration (the interface language, a name, an icon), the main menu (the exchange window's keys
for IP, boosters, icons and banners, the like and follow rewards and their collect window, the
profile, settings and sound, the about window's fresh start), the game scene (answers right and
wrong, covers, skips, boosters, back to the menu), the single-screen game (its own start,
answers, covers, skips, the icon shop, the timed deal, back to the main menu) and the daily puzzle
(answers, covers, the calendar and its missed days, the statistics, Share, the clock moved to
another day and back).

After every kill the game is opened again on the same store, which must:

  - open without setting the store aside (it passed its integrity check), with no error logged,
    and pass SQLite's integrity check once the game has closed it again,
  - show no torn frame: the values the killed action writes in one frame (an exchange's two
    balances, a purchase's price and what it bought, a social reward's flag and its pending keys,
    "CurrentData" and the balance it paid) changed together or not at all,
  - hold everything the game held when the kill came between two frames (each frame ends saved),
  - hold level orders that are permutations of the questions,
  - reach, from the boot screen, the main menu for a registered player and registration (its
    name entry, or its icon choice once a name is stored) for anyone else; and then the line the
    player was on: the single-screen game's menu (or its own start) through Classic, or the game
    scene through Play, at the level the store says, each showing the balances the store holds,
  - and quit cleanly: no crash on the way out and, in a sanitizer build, no report.

    soak.py UNVEIL KILLS [--seed N] [--workers W]

Prints one line per finding and a summary (kills per scene); exits 1 on any finding.
"""

import argparse
import math
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import zlib
from datetime import date
from collections import Counter
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
NAMES = [line.split("/")[1] for line in (ROOT / "resources" / "MyData.txt").read_text(encoding="utf-8").splitlines()
         if line.count("/") >= 10]
ICON_KEYS = [f"Item{n:04d}" for n in range(1, 49)]
COVERS = ["Q", "W", "E", "R"]
# Names a new player may give: too short (refused), plain, with blanks around, in other scripts.
PLAYER_NAMES = ["ab", "  x ", "Ayla", "  Bran  ", "李小龍", "Ζεύς", "Øyvind", "😀😀😀", "Player"]
EXCHANGES = {2: 10, 5: 25, 10: 45, 15: 60}   # keys: the IP they cost (the main menu's scene values)
ICON_PRICE, BANNER_PRICE, BOOSTER_PRICE = 10, 50, 70
MENU_ICONS, MENU_BANNERS, REGISTER_ICONS = 48, 24, 12
VIEW_BOTTOM, WHEEL_STEP = 1630, 90            # the exchange window's view, design units


class Game:
    """One run of the game reading driver commands from a pipe; every command is followed by
    `scene`, whose answer marks the end of the command's output."""

    def __init__(self, unveil, work, seed, events_url):
        env = dict(os.environ, XDG_DATA_HOME=str(work), SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        events = ["--set", f"EventBoxScript.url={events_url}", "--set", f"FBEventScript.url={events_url}"]
        self.errors = work / "stderr.txt"
        self.store = work / "player.db"
        with open(self.errors, "w") as errors:
            self.proc = subprocess.Popen([unveil, "--headless", "--store", str(work / "player.db"), "--seed",
                                          str(seed), *events, "--script", "-"], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=errors, env=env, text=True, encoding="utf-8",
                                         errors="replace", bufsize=1)
        self.scene = ""

    def run(self, line):
        self.proc.stdin.write(line + "\nscene\n")
        self.proc.stdin.flush()
        out = []
        while True:
            got = self.proc.stdout.readline()
            if not got:
                raise RuntimeError(f"the game ended during '{line}'")
            if got.startswith("scene = "):
                self.scene = got.rstrip("\n").split(" = ", 1)[1]
                return out
            out.append(got.rstrip("\n"))

    def ok(self, line):
        """Runs a command; False when the driver refused it (a control covered, not shown...)."""
        errors = [l for l in self.run(line) if l.startswith("error: ")]
        if errors and os.environ.get("SOAK_DEBUG"):
            print(f"[{self.scene}] {line}: {errors}", file=sys.stderr)
        return not errors

    def value(self, line):
        for got in self.run(line):
            if " = " in got and not got.startswith("error: "):
                return got.split(" = ", 1)[1]
        return None

    def get(self, key):
        for line in self.run(f"get {key}"):
            if line.endswith(" absent"):
                return None
            if " = " in line:
                value = line.split(" = ", 1)[1]
                return int(value) if value.lstrip("-").isdigit() else value
        return None

    def shown(self, target):
        return self.value(f"shown {target}") == "true"

    def send_and_kill(self, line, delay):
        if line:
            self.proc.stdin.write(line + "\n")
            self.proc.stdin.flush()
            time.sleep(delay)
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except (BrokenPipeError, OSError):
            pass
        return self.proc.wait(timeout=30)

    def sanitizer_report(self):
        """The first line a sanitizer wrote, if any."""
        text = self.errors.read_text(encoding="utf-8", errors="replace") if self.errors.exists() else ""
        return next((l for l in text.splitlines() if "Sanitizer" in l or "runtime error:" in l), "")


class EventServer:
    """The operators' event file, one for each worker: the reward box and the social event run or
    not as the worker decides before each run, the social one for its player's event id."""

    def __init__(self):
        self.files = {}
        files = self.files

        class Handler(BaseHTTPRequestHandler):
            def do_GET(self):
                body = files.get(self.path, "").encode()
                try:
                    self.send_response(200 if body else 404)
                    self.send_header("Content-Length", str(len(body)))
                    self.end_headers()
                    self.wfile.write(body)
                except OSError:
                    pass   # the game was killed while it read

            def log_message(self, *args):
                pass

        self.server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, worker):
        return f"http://127.0.0.1:{self.server.server_address[1]}/{worker}/events.txt"

    def publish(self, worker, box_version, player_id, social_version):
        self.files[f"/{worker}/events.txt"] = f"soak,{worker},now,{box_version},{player_id},{social_version}"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Action:
    """What the player does: the commands leading up to it have run; `last` is the command that may
    be killed, `pairs` the store keys it writes in one frame, `after` what lets it settle when the
    run goes on (a scene change)."""

    def __init__(self, name, last, pairs=(), after=(), slow=False):
        self.name, self.last, self.pairs, self.after = name, last, list(pairs), list(after)
        # The kill comes within this many seconds of the command: later for one whose writes come
        # after a scene's pictures are decoded or many frames on.
        self.within = 0.4 if slow else 0.04


def owned(stored, item):
    return isinstance(stored, str) and str(item) in stored.split("/")[:-1]


def top_up(game, rng, key, price):
    """Now and then the player has earned enough for what they are about to buy; otherwise the
    shop's "not enough" answer is played too."""
    balance = game.get(key) or 0
    if balance < price and rng.random() < 0.7:
        game.run(f"set {key} int {price + rng.randrange(0, 3 * price)}")


def scroll_to(game, target):
    """Turns the exchange window's wheel until the item's rectangle is inside the view."""
    rect = game.value(f"rect {target}")
    if not rect:
        return
    y, h = float(rect.split()[1]), float(rect.split()[3])
    steps = max(0, math.ceil((y + h + 200 - VIEW_BOTTOM) / WHEEL_STEP))
    if steps:
        game.run(f"wheel 540 1200 -{steps}")
        game.run("wait 0.4")   # a second press where the last one was would be a double tap


# --- Registration ---------------------------------------------------------------------------

def register_actions(game, rng, final):
    if game.shown("LanguageWindow"):
        if rng.random() < 0.6:
            if not game.ok("click LanguageDropdown"):
                return None
            return Action("language", f"click Item_{rng.randrange(4)}")
        return Action("language chosen", "click ShowLoginWindow")
    if game.shown("LoginWindow"):
        if rng.random() < 0.2:
            return Action("language window", "click ShowLanguageWindow")
        game.run(f"type usernameField {rng.choice(PLAYER_NAMES)}")
        return Action("name", rng.choice(["click Login", "key Return"]))
    if game.shown("IconSelector"):
        if not game.ok(f"click IconSelector/{rng.randrange(1, REGISTER_ICONS + 1)}"):
            return None
        # The main menu comes next and grants a new player's first balance as it starts.
        pairs = []
        if not game.get("FirstCurrent") and not game.get("CurrentIP") and game.get("CurrentKeys") != 5:
            pairs.append(("FirstCurrent", "CurrentKeys"))
        if not game.get("FirstCurrent") and game.get("CurrentPlayerID") is None:
            pairs.append(("FirstCurrent", "CurrentPlayerID"))
        return Action("icon", "click IconSelected", pairs, after=["frames 2"], slow=rng.random() < 0.5)
    return Action("let time pass", "wait 0.5")


# --- The main menu --------------------------------------------------------------------------

def close_shown(game, closers):
    """Runs the commands that close each window of `closers` that is shown, in order."""
    for window, *commands in closers:
        if game.shown(window):
            for command in commands:
                game.run(command)


MENU_WINDOWS = [
    ("errorWindow", "click errorPanel"),
    ("AboutWindow", "click OKButtonClick"),
    ("ZEL3DWindow", "click CloseZEL3D"),
    ("CreditsWindow", "click ShowMainMenu"),
    ("PopupGrp", "call MainMenuScript.ShowMainMenu", "call ExchangeScript.CloseExchange"),
]


def close_menu_windows(game):
    """Back to the bare menu from whatever window an earlier action left open."""
    close_shown(game, MENU_WINDOWS)


def exchange_keys(game, rng):
    keys = rng.choice(list(EXCHANGES))
    top_up(game, rng, "CurrentIP", EXCHANGES[keys])
    if not (game.ok("click ExchangeBtn") and game.ok("click KeysBtnClick")):
        return None
    if keys == 15:
        game.run("wheel 520 1200 -3")
        game.run("wait 0.4")
    return Action(f"exchange {keys} keys", f"click Exchange{keys}Keys", [("CurrentIP", "CurrentKeys")])


def buy_booster(game, rng):
    top_up(game, rng, "CurrentIP", BOOSTER_PRICE)
    if not (game.ok("click ExchangeBtn") and game.ok("click IPBoostBtnClick")):
        return None
    return Action("buy boosters", "click Exchange2IPBoost", [("CurrentIP", "IPBoosterUnits")])


def buy_icon(game, rng):
    icon = rng.randrange(1, MENU_ICONS + 1)
    top_up(game, rng, "CurrentIP", ICON_PRICE)
    if not game.ok("click ExchangeBtn"):
        return None
    scroll_to(game, f"IconsPanel/{icon}")
    if not game.ok(f"click IconsPanel/{icon}"):
        return None
    stored = game.get("UnlockedIcons")
    if owned(stored, icon):
        return Action("pick an owned icon", "click IconAcceptBtn")
    pairs = [("CurrentIP", "UnlockedIcons")]
    if game.get("CurrentIcon") != icon:
        pairs.append(("UnlockedIcons", "CurrentIcon"))
    return Action("buy an icon", "click IconAcceptBtn", pairs)


def buy_banner(game, rng):
    banner = rng.randrange(1, MENU_BANNERS + 1)
    top_up(game, rng, "CurrentIP", BANNER_PRICE)
    if not (game.ok("click ExchangeBtn") and game.ok("click BannersBtnClick") and game.ok("click ChangeBannerBtn")):
        return None
    scroll_to(game, f"ProfilePanel/{banner}")
    if not game.ok(f"click ProfilePanel/{banner}"):
        return None
    if owned(game.get("ProfileBanners"), banner):
        return Action("wear an owned banner", "click BannerAcceptBtn")
    pairs = [("CurrentIP", "ProfileBanners")]
    if game.get("SelectedBanner") != banner:
        pairs.append(("ProfileBanners", "SelectedBanner"))
    return Action("buy a banner", "click BannerAcceptBtn", pairs)


def social(game, rng):
    button, flag = rng.choice([("FBLikeOBJ", "FBLikeInt"), ("FollowTwitchOBJ", "TwitchFollowed")])
    if not game.shown(button):
        return None
    pairs = [(flag, "SocialRewardsPending")] if game.get(flag) != 1 else []
    return Action(f"social {flag}", f"click {button}", pairs)


def collect(game, rng):
    pairs = [("CurrentKeys", "SocialRewardsPending")] if (game.get("SocialRewardsPending") or 0) > 0 else []
    return Action("collect a social reward", "click FBLikeCollect", pairs)


def online_event(game, rng):
    """The reward box and the social event, once the menu has the event file's answer."""
    game.run("wait requests")
    offers = [(button, flag, balance) for button, flag, balance in
              [("EventBoxOBJ", "BoxUsedSTR", "CurrentIP"), ("FBEventBoxOBJ", "FBEventGivenSTR", "CurrentKeys")]
              if game.shown(button)]
    if not offers:
        return Action("event file read", "wait 0.5")
    button, flag, balance = rng.choice(offers)
    pairs = [(flag, balance)] if game.get(flag) != 1 else []
    return Action(f"collect {flag}", f"click {button}", pairs)


def fresh_start(game, rng):
    if not game.ok("click OPENButtonClick"):
        return None
    pairs = []
    if (game.get("CurrentData") or 0) != 0:
        pairs.append(("GameFinished", "CurrentData"))
    if (game.get("MyFirstUp") or 0) != 0:
        pairs.append(("GameFinished", "MyFirstUp"))
    return Action("fresh start", "click RestartGame", pairs, after=["frames 2"])


def save_line(key, value):
    def quoted(text):
        out = ""
        for b in text.encode("utf-8"):
            c = chr(b)
            out += "\\" + c if c in '"\\' else c if 0x20 <= b < 0x7f else f"\\x{b:02X}"
        return f'"{out}"'
    return f"int {quoted(key)} {value}" if isinstance(value, int) else f"str {quoted(key)} {quoted(value)}"


def restore(game, rng):
    """A save file of the store as it is, but for richer balances, dropped on the window and taken:
    killed while it replaces the store, the store is the old one or the new one, never a mix."""
    work = Path(game.store).parent
    with sqlite3.connect(f"file:{game.store}?mode=ro", uri=True) as db:
        entries = dict(db.execute("SELECT key, value FROM kv"))
    if not entries.get("Pname"):
        return None
    entries["CurrentIP"] = (entries.get("CurrentIP") or 0) % 100000 + 7
    entries["CurrentKeys"] = (entries.get("CurrentKeys") or 0) % 100000 + 3
    body = "unveil-save 1\ngame soak\ndate 2027-01-04\n" + "".join(
        save_line(k, entries[k]) + "\n" for k in sorted(entries, key=lambda k: k.encode("utf-8")))
    save = work / "restore.unveil-save"
    save.write_text(body + f"end {len(entries)} crc32 {zlib.crc32(body.encode('ascii')):08x}\n", encoding="ascii")
    if not game.ok(f"drop {save}") or not game.ok("frames 1") or not game.shown("ReplaceButton"):
        return None
    return Action("restore", "click ReplaceButton", [("CurrentIP", "CurrentKeys")], after=["wait 2.7", "frames 2"])


def browse(game, rng):
    which = rng.choice(["profile", "settings", "sound", "credits", "sibling"])
    if which == "profile":
        return Action("profile", "click OpenProfileWindow")
    if which == "settings":
        return Action("settings", "click SettingsBtn")
    if which == "sound":
        return Action("sound", "click SoundButton") if game.ok("click SettingsBtn") else None
    if which == "credits":
        return Action("credits", "click CreditsBtn")
    return Action("sibling game", "click GoZEL3D") if game.ok("click OpenZEL3D") else None


def play(game, rng):
    pairs = [("MyFirstUp", "NumChamps")] if not game.get("MyFirstUp") and game.get("NumChamps") is None else []
    if rng.random() < 0.5:
        return Action("play", "click StartTheGame", pairs, after=["wait 1.1", "frames 2"])
    # Killed while the game scene comes in (its first start builds the level order).
    game.run("click StartTheGame")
    return Action("play and wait", "wait 1.1", pairs, after=["frames 2"], slow=True)


def main_menu_actions(game, rng, final):
    if game.shown("FBLikeWindow") and rng.random() < 0.8:
        return collect(game, rng)
    close_menu_windows(game)
    choices = [(exchange_keys, 3), (buy_booster, 1), (buy_icon, 2), (buy_banner, 2), (social, 1.5), (online_event, 1.5), (browse, 1),
               (fresh_start, 0.3), (restore, 0.7), (play, 3), (lambda g, r: Action("classic", "click Classic", after=["frames 2"], slow=True), 2.5),
               (lambda g, r: Action("daily", "click OpenDaily", after=["frames 2"], slow=True), 2),
               (lambda g, r: Action("let time pass", f"wait {r.choice([0.5, 2.1, 5.5])}"), 1)]
    if final:
        # Quitting ends the run, so only the last action of a run may be that.
        choices.append((lambda g, r: Action("quit", "click ExitTheGame"), 0.3))
    action = rng.choices([c for c, _ in choices], [w for _, w in choices])[0]
    return action(game, rng)


# --- The game scene -------------------------------------------------------------------------

def game_scene_actions(game, rng, final):
    done = game.get("CurrentData") or 0
    q = game.get(f"MyNext{done}") or 0
    name = NAMES[q] if 0 <= q < len(NAMES) else "ZEUS"
    cover = COVERS[rng.randrange(4)]
    what = rng.choices(["right", "wrong", "cover", "skip", "booster", "back", "time"], [4, 1.5, 2, 1.5, 1, 1, 1.5])[0]
    if what == "booster":
        # No play earns the booster units the game scene spends: the player has some now.
        if (game.get("IPBoosterUnits") or 0) < 1:
            game.run(f"set IPBoosterUnits int {rng.randrange(1, 4)}")
            game.run("frames 1")
        what = "right"
    if what == "right":
        game.run(f"type PlayerAnswerText {name}")
        pairs = [("CurrentIP", "CurrentData")]
        if (game.get("IPBoosterUnits") or 0) >= 1:
            pairs.append(("CurrentData", "IPBoosterUnits"))
        if (game.get("UnlockedSkills") or 0) > 0:
            pairs.append(("CurrentData", "UnlockedSkills"))   # the next level's covers, set up with it
        return Action("answer right", "click DoneButton", pairs)
    if what == "wrong":
        game.run("type PlayerAnswerText NOBODY")
        return Action("answer wrong", "click DoneButton")
    if what == "cover":
        return Action("buy a cover", f"click Unlock{cover}Skill",
                      [("CurrentKeys", f"{cover}Unlocked"), ("CurrentKeys", "UnlockedSkills")])
    if what == "skip":
        # A skip trades the current slot of the order with a later one and takes its keys.
        return Action("skip", "click SkipButton", [("CurrentKeys", f"MyNext{done}")])
    if what == "back":
        return Action("back to the menu", "click BackButton", after=["frames 2"], slow=True)
    return Action("let time pass", f"wait {rng.choice([0.3, 1, 2.5])}")


# --- The single-screen game -----------------------------------------------------------------

def single_screen_menu(game):
    """Back to the single-screen game's menu from its play screen, shop or deal."""
    close_shown(game, [("ShopCanvas", "click CloseShop"), ("RVShopCanvas", "click CloseShopRV"),
                       ("errorWindow", "click errorPanel")])
    if game.shown("GameCanvas"):
        if game.shown("WinWindow"):
            game.run("wait 2.5")   # the next level comes first
        game.run("click BackButton")


def swipe_to_group(game, group):
    """Swipes the shop's row of groups until the group's unlock button is on the screen."""
    for _ in range(4):
        rect = game.value(f"rect Group_{group}/ButtonUnlock")
        if not rect:
            return
        x = float(rect.split()[0])
        if 0 <= x < 1080:
            return
        game.run("drag 900 900 250 900 0.3" if x >= 1080 else "drag 200 900 900 900 0.3")
        game.run("wait 0.5")


def single_screen_top_up(game, rng, price):
    # This game keeps the balance it shows and pays from: it is given IP through its controller.
    if (game.get("CurrentIP") or 0) < price and rng.random() < 0.7:
        game.run(f"call GameController.ChangeIP {price + rng.randrange(0, 3 * price)}")


def single_screen_actions(game, rng, final):
    if game.shown("OnBoardingCanvas"):
        pairs = [("PlayerName", "isOnBoarding")] if game.get("PlayerName") is None else []
        game.run(f"type usernameField {rng.choice(PLAYER_NAMES)}")
        return Action("single-screen start", "click OnBoardingLogin", pairs)
    what = rng.choices(["right", "wrong", "cover", "skip", "back", "shop", "deal", "main menu", "time"],
                       [3, 1, 2, 1, 1, 1.5, 1, 1.5, 1])[0]
    if what == "time":
        return Action("let time pass", f"wait {rng.choice([0.5, 2.5, 5])}")
    single_screen_menu(game)
    if what == "main menu":
        return Action("back to the main menu", "click MainMenuButton", after=["frames 2"], slow=True)
    if what == "shop":
        group = rng.randrange(4)
        currency = "Crystals" if group == 2 else "CurrentIP"
        if currency == "Crystals":
            top_up(game, rng, currency, 30)
        else:
            single_screen_top_up(game, rng, 30)
        if not game.ok("click ShopButton"):
            return None
        swipe_to_group(game, group)
        if not game.ok(f"click Group_{group}/ButtonUnlock"):
            return None
        # The unlock hops across the group's items for about 1.5 s before it pays and unlocks.
        return Action("icon shop", "wait 2", [(currency, "icons")], slow=True)
    if what == "deal":
        single_screen_top_up(game, rng, 30)
        if not game.ok("click DealButton"):
            return None
        return Action("timed deal", "click AcceptDeal", [("CurrentIP", "CurrentKeys")])
    if not game.ok("click LoadGame"):
        return None
    level = game.get("CurrentLevel") or 1
    q = game.get(f"ChampionIndex_{level - 1}") or 0
    name = NAMES[q] if 0 <= q < len(NAMES) else "ZEUS"
    if what == "right":
        game.run(f"type PlayerAnswerText {name}")
        # The next level's covers are closed in the frame of the progress.
        pairs = [("CurrentIP", "CurrentLevel")] + [("CurrentLevel", f"Skill_{i}") for i in range(4)
                                                   if game.get(f"Skill_{i}") == 1]
        return Action("answer right", "click DoneButton", pairs)
    if what == "wrong":
        game.run("type PlayerAnswerText NOBODY")
        return Action("answer wrong", "click DoneButton")
    if what == "cover":
        cover = rng.randrange(4)
        return Action("buy a cover", f"click {COVERS[cover]}Skill", [("CurrentKeys", f"Skill_{cover}")])
    if what == "skip":
        return Action("skip", "click Skip")
    return Action("back to the menu", "click BackButton")


# --- The daily puzzle ----------------------------------------------------------------------

def daily_question(day, roster):
    """The game's rule for the champion of a local day: one fixed shuffle of the roster (SplitMix64
    from the game's seed, Fisher-Yates), walked day by day."""
    mask = (1 << 64) - 1
    state = 0x756E7665696C2D64
    order = list(range(roster))
    for i in range(roster - 1, 0, -1):
        state = (state + 0x9E3779B97F4A7C15) & mask
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & mask
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & mask
        z ^= z >> 31
        j = z % (i + 1)
        order[i], order[j] = order[j], order[i]
    return order[day % roster]


DAILY_EPOCH = date(1970, 1, 1)
DAILY_DAYS = [f"2027-01-{d:02d}" for d in range(1, 15)]


def daily_actions(game, rng, final):
    if not game.shown("PuzzlePanel") and rng.random() < 0.6:
        game.run("click ShowPuzzle")
    what = rng.choices(["right", "wrong", "cover", "calendar", "missed day", "statistics", "share", "another day",
                        "back", "time"], [4, 1, 2, 1, 2, 1, 0.5, 2, 1, 1])[0]
    if what == "another day":
        # The clock goes on to another day, or back: a day turning spends freezes in that frame.
        moment = f"{rng.choice(DAILY_DAYS)}T{rng.randrange(24):02d}:30{rng.choice(['+01:00', '-05:00', '+09:00'])}"
        return Action("another day", f"date {moment}", [("Daily_Frozen", "Daily_Freezes")], after=["frames 2"])
    if what == "back":
        return Action("back to the menu", "click Back", after=["frames 2"], slow=True)
    if what == "time":
        return Action("let time pass", f"wait {rng.choice([0.5, 2.5])}")
    if what == "statistics":
        return Action("statistics", "click ShowStatistics")
    if what in ("calendar", "missed day"):
        game.run("click ShowCalendar")
        if rng.random() < 0.3:
            game.run("click PrevMonth")
        if what == "calendar":
            return Action("calendar", "click NextMonth")
        cell = rng.randrange(42)
        if game.value(f"interactable Day{cell}") != "true":
            return None
        return Action("play a missed day", f"click Day{cell}")
    shown = game.value("text DayText") or ""
    try:
        day = (date.fromisoformat(shown.split()[-1]) - DAILY_EPOCH).days
    except (ValueError, IndexError):
        return None
    solved = str(game.get("Daily_Solved") or "")
    if f"{day}:" in solved:
        return Action("share", "click Share") if what == "share" else None
    if what == "cover":
        top_up(game, rng, "CurrentKeys", 1)
        cover = rng.choice(COVERS)
        return Action("buy a cover", f"click Cover{cover}", [("CurrentKeys", "Daily_Covers")])
    if what == "wrong":
        game.run("type PlayerAnswerText NOBODY")
        return Action("answer wrong", "click DoneButton")
    game.run(f"type PlayerAnswerText {NAMES[daily_question(day, len(NAMES))]}")
    covers = bin(game.get("Daily_Covers") or 0).count("1") if game.get("Daily_PlayDay") == day else 0
    now = game.value("date") or ""
    today = now[:10] == shown.split()[-1]
    reward = max(1, 5 - covers)
    pairs = [("Daily_Solved", f"PP_SolvedCovers_{covers}"), ("Daily_Solved", "PP_numberOfWins")]
    if reward > 1 or today:   # a late solve of a day worth 1 key pays half of it: nothing
        pairs.append(("Daily_Solved", "CurrentKeys"))
    return Action("solve the daily puzzle", "click DoneButton", pairs)


ACTIONS = {"RegisterScene": register_actions, "MainMenu": main_menu_actions, "GameScene": game_scene_actions,
           "SingleScreen": single_screen_actions, "Daily": daily_actions}

PAIR_KEYS = ["CurrentIP", "CurrentKeys", "CurrentLevel", "CurrentData"] + [f"Skill_{i}" for i in range(4)] + \
    [f"{c}Unlocked" for c in COVERS]


# What a kill between two frames must leave as the game held it.
DURABLE_KEYS = PAIR_KEYS + ICON_KEYS + [
    "Pname", "CurrentIcon", "CurrentPlayerID", "FirstCurrent", "PlayerName", "isOnBoarding", "UnlockedIcons",
    "ProfileBanners", "SelectedBanner", "MMR", "BoosterCount", "IPBoosterUnits", "UnlockedSkills", "FBLikeInt",
    "TwitchFollowed", "SocialRewardsPending", "BoxUsedSTR", "FBEventGivenSTR", "MyFirstUp", "NumChamps",
    "FirstGame", "ChampionsCount", "GameFinished", "SoundSettings", "Crystals", "Daily_Start", "Daily_Solved",
    "Daily_Frozen", "Daily_Freezes", "Daily_Streak", "Daily_BestStreak", "Daily_PlayDay", "Daily_Covers",
    "PP_IPEarned", "PP_KeysEarned"]


def snapshot(game, keys):
    return {k: game.get(k) for k in keys}


def value_of(state, key):
    if key == "icons":
        return sum(1 for k in ICON_KEYS if state.get(k) == 1)
    return state.get(key)


def check_order(game, first, count, prefix, problems, what):
    built = game.get(first)
    n = game.get(count)
    if not built or not n:
        return
    slots = [game.get(f"{prefix}{s}") or 0 for s in range(n)]
    if sorted(slots) != list(range(n)):
        missing = sorted(set(range(n)) - set(slots))[:5]
        problems.append(f"{what} level order is not a permutation of 0..{n - 1} (missing {missing})")


def integrity(path):
    if not path.exists():
        return "ok"
    try:
        with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
            return "; ".join(row[0] for row in db.execute("PRAGMA integrity_check(3)"))
    except sqlite3.Error as e:
        return str(e)


def shows_balances(game, screen, labels, problems):
    """The balances a screen shows are the ones the store holds."""
    for label, key in labels.items():
        shown, stored = game.value(f"text {label}"), game.get(key)
        if shown != str(stored if stored is not None else 0):
            problems.append(f"{screen} shows {label} {shown} for {key} {stored}")


def reopen_check(unveil, work, seed, events_url, killed_in, before, held, pairs, problems, landed, restoring=False):
    game = Game(unveil, work, seed, events_url)
    try:
        for line in game.run("log"):
            if line.startswith("log: error") or (line.startswith("log: warning") and "platform.toml" in line):
                problems.append(f"the game did not open cleanly: {line}")
        if any(p.name.startswith("player.db.broken") for p in work.iterdir()):
            problems.append("the store was set aside")
        if restoring and game.get("CurrentIP") != before.get("CurrentIP") and \
                not any(p.name.startswith("player.db.before-restore-") for p in work.iterdir()):
            problems.append("the store was restored, but the store as it was is not kept beside it")
        after = snapshot(game, DURABLE_KEYS + [k for p in pairs for k in p])
        lost = [f"{k} {v} -> {after.get(k)}" for k, v in (held or {}).items() if after.get(k) != v]
        if lost:
            problems.append(f"values saved before the kill were lost: {', '.join(lost[:6])}")
        for a, b in pairs:
            changed_a = value_of(after, a) != value_of(before, a)
            changed_b = value_of(after, b) != value_of(before, b)
            landed[changed_a and changed_b] += 1
            if changed_a != changed_b:
                problems.append(f"torn frame: {a} {value_of(before, a)} -> {value_of(after, a)} but "
                                f"{b} {value_of(before, b)} -> {value_of(after, b)}")
        for key in ("CurrentIP", "CurrentKeys"):
            if isinstance(after.get(key), int) and after[key] < 0:
                problems.append(f"{key} is negative: {after[key]}")
        check_order(game, "FirstGame", "ChampionsCount", "ChampionIndex_", problems, "single-screen")
        check_order(game, "MyFirstUp", "NumChamps", "MyNext", problems, "game-scene")

        game.run("wait 2.7")
        game.run("frames 2")
        registered = bool(after.get("Pname")) and isinstance(after.get("CurrentIcon"), int) and after["CurrentIcon"] > 0
        if registered:
            if game.scene != "MainMenu":
                problems.append(f"the boot screen did not lead a registered player to the main menu: {game.scene}")
                return after
        else:
            window = "IconSelector" if after.get("Pname") else "LoginWindow"
            if game.scene != "RegisterScene" or not game.shown(window):
                problems.append(f"the boot screen did not lead to registration's {window}: {game.scene}")
            return after
        # Rewards earned before the kill wait in their collect window, over the menu.
        for _ in range(3):
            if game.shown("FBLikeWindow"):
                game.run("click FBLikeCollect")
        shows_balances(game, "the main menu", {"IPPointText": "CurrentIP", "KeysText": "CurrentKeys"}, problems)
        if killed_in == "SingleScreen":
            game.run("click Classic")
            game.run("frames 2")
            if game.scene != "SingleScreen" or not (game.shown("MenuCanvas") or game.shown("OnBoardingCanvas")):
                problems.append(f"Classic did not lead to the single-screen game's menu: {game.scene}")
            elif game.shown("MenuCanvas"):
                shows_balances(game, "the single-screen menu", {"MenuIPText": "CurrentIP", "MenuKeysText": "CurrentKeys"},
                               problems)
        elif killed_in == "Daily":
            game.run("click OpenDaily")
            game.run("frames 2")
            if game.scene != "Daily" or not game.shown("PuzzlePanel"):
                problems.append(f"Daily did not lead to the daily puzzle: {game.scene}")
            else:
                shows_balances(game, "the daily puzzle", {"KeysText": "CurrentKeys"}, problems)
        elif killed_in == "GameScene":
            game.run("click StartTheGame")
            game.run("wait 1.1")
            game.run("frames 2")
            counter = game.value("text CurrentLevel")
            expected = f"{(game.get('CurrentData') or 0) + 1}/{game.get('NumChamps')}"
            if game.scene != "GameScene" or counter != expected:
                problems.append(f"Play did not lead to the game scene at level {expected}: {game.scene}, {counter}")
            else:
                shows_balances(game, "the game scene", {"IPPointText": "CurrentIP", "KeysText": "CurrentKeys"}, problems)
        return after
    finally:
        # A quit is status 0, or 1 when a command above was refused; anything else (a crash on the
        # way out, a leak report) is the game's fault.
        status = game.close()
        if status not in (0, 1) or game.sanitizer_report():
            problems.append(f"the reopened game exited with status {status}: {game.sanitizer_report()}")


def play_run(game, rng):
    """Plays from the boot screen on; returns what the kill cut short: the scene, the action, the
    store before it, and what the game held when it was killed between two frames (else None)."""
    if rng.random() < 0.03:
        game.send_and_kill("wait 2.7", rng.uniform(0, 0.3))
        return "Boot", Action("boot", "wait 2.7"), {}, None
    game.run("wait 2.7")
    game.run("frames 2")
    steps = rng.randrange(1, 9)
    for step in range(steps):
        final = step == steps - 1
        scene = game.scene
        action = ACTIONS[scene](game, rng, final) if scene in ACTIONS else None
        if action is None:
            action = Action("let time pass", "wait 0.5")
        game.run("frames 1")   # what the leading commands set is saved before the snapshot
        if final:
            before = snapshot(game, PAIR_KEYS + ICON_KEYS + [k for p in action.pairs for k in p])
            if action.name == "quit" or rng.random() < 0.5:
                # Anywhere: in a frame, in the store's commit, or after the command.
                game.send_and_kill(action.last, rng.uniform(0, action.within))
                return scene, action, before, None
            # After a random frame of what the command set going: between two frames of an
            # action that would save its values in more than one. Every frame ends saved, so all
            # the game holds then must be there after the kill.
            if action.last.startswith("wait "):
                game.run(f"frames {rng.randrange(1, round(float(action.last.split()[1]) * 60) + 1)}")
            else:
                game.run(action.last)
                game.run(f"frames {rng.randrange(1, 13)}")
            held = snapshot(game, DURABLE_KEYS + [k for p in action.pairs for k in p])
            game.send_and_kill("", 0)
            return scene, action, before, held
        game.run(action.last)
        for command in action.after:
            game.run(command)
    raise AssertionError("a run ends with its kill")


def worker(unveil, kills, seed, findings, lock, counter, stats, by_action, server):
    rng = random.Random(seed)
    events_url = server.url(seed)
    player_id = "nobody-yet"
    with tempfile.TemporaryDirectory(prefix="unveil-soak-") as tmp:
        work = Path(tmp)
        for k in range(kills):
            run_seed = rng.randrange(1 << 30)
            if k > 0 and rng.random() < 0.12:
                # Another player starts on this phone: registration and both lines' first starts again.
                for p in work.iterdir():
                    if p.name.startswith("player.db"):
                        p.unlink()
            # An event runs at version 1; another version ends it, and the next one is new to all.
            server.publish(seed, rng.choice([1, 1, 2]), player_id, rng.choice([1, 1, 2]))
            game = Game(unveil, work, run_seed, events_url)
            try:
                scene, action, before, held = play_run(game, rng)
            except RuntimeError as e:
                game.proc.kill()
                game.proc.wait()
                with lock:
                    findings.append(f"seed {seed} kill {k}: {e} {game.sanitizer_report()}")
                continue
            if game.sanitizer_report():
                with lock:
                    findings.append(f"seed {seed} kill {k} before the kill: {game.sanitizer_report()}")
            problems = []
            landed = {True: 0, False: 0}
            try:
                after = reopen_check(unveil, work, run_seed, events_url, scene, before, held, action.pairs,
                                     problems, landed, restoring=action.name == "restore")
            except RuntimeError as e:
                after = None
                problems.append(f"the reopened game: {e}")
            # And once more from outside the game, after it has closed the store.
            verdict = integrity(work / "player.db")
            if verdict != "ok":
                problems.append(f"the store fails its integrity check after the reopen: {verdict}")
            if after and isinstance(after.get("CurrentPlayerID"), str):
                player_id = after["CurrentPlayerID"]
            with lock:
                counter[0] += 1
                stats[scene] += 1
                tally = by_action.setdefault((scene, action.name), [0, 0, 0])
                tally[0] += 1
                tally[1] += landed[True]
                tally[2] += landed[False]
                counter[1] += landed[True]
                counter[2] += landed[False]
                for p in problems:
                    findings.append(f"seed {seed} kill {k} in {scene} after '{action.name}' ({action.last}): {p}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("unveil")
    parser.add_argument("kills", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--by-action", action="store_true", help="also print the kills and paired writes per action")
    args = parser.parse_args()
    findings, lock, counter, stats, by_action = [], threading.Lock(), [0, 0, 0], Counter(), {}
    server = EventServer()
    share = [args.kills // args.workers + (1 if i < args.kills % args.workers else 0) for i in range(args.workers)]
    threads = [threading.Thread(target=worker, args=(args.unveil, n, args.seed * 1000 + i, findings, lock, counter,
                                                     stats, by_action, server))
               for i, n in enumerate(share) if n > 0]
    started = time.monotonic()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    server.close()
    for f in findings:
        print(f)
    if args.by_action:
        for (scene, name), (kills, done, undone) in sorted(by_action.items()):
            print(f"  {scene:13} {name:26} {kills:5} kills; paired writes landed {done}, not {undone}")
    scenes = ", ".join(f"{n} in {s}" for s, n in sorted(stats.items(), key=lambda i: -i[1]))
    print(f"soak: {counter[0]} kills and reopens in {time.monotonic() - started:.1f} s ({scenes}); of the paired "
          f"writes in flight, {counter[1]} had landed and {counter[2]} had not; {len(findings)} finding(s)")
    return 1 if findings or counter[0] < args.kills else 0


if __name__ == "__main__":
    sys.exit(main())
