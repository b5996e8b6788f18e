#!/usr/bin/env python3
"""Crash soak: a seeded random player plays the game through the driver (both lines: the
single-screen game with its menu, covers, skips, answers, icon shop and timed deal, and the game
scene with its covers, answers and skips) and is killed with SIGKILL at random moments. After
every kill the game is opened again on the same store, which must:

  - open without setting the store aside (it passed its integrity check),
  - show no torn frame: the values one action writes together (a balance and what it bought)
    changed together or not at all,
  - hold level orders that are permutations of the questions,
  - reach registration (a new player's name entry) or the main menu from the boot screen, and
    the single-screen game's menu (or its name entry) when that scene is opened.

    soak.py UNVEIL KILLS [--seed N] [--workers W]

Prints one line per finding and a summary; exits 1 on any finding.
"""

import argparse
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
NAMES = [line.split("/")[1] for line in (ROOT / "resources" / "MyData.txt").read_text(encoding="utf-8").splitlines()
         if line.count("/") >= 10]
ICON_KEYS = [f"Item{n:04d}" for n in range(1, 49)]
COVERS = ["Q", "W", "E", "R"]


class Game:
    """One run of the game reading driver commands from a pipe; every command is followed by
    `scene`, whose answer marks the end of the command's output."""

    def __init__(self, unveil, work, seed):
        env = dict(os.environ, XDG_DATA_HOME=str(work), SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        self.proc = subprocess.Popen([unveil, "--headless", "--store", str(work / "player.db"), "--seed", str(seed),
                                      "--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, env=env, text=True, encoding="utf-8",
                                     errors="replace", bufsize=1)

    def run(self, line):
        self.proc.stdin.write(line + "\nscene\n")
        self.proc.stdin.flush()
        out = []
        while True:
            got = self.proc.stdout.readline()
            if not got:
                raise RuntimeError(f"the game ended during '{line}'")
            if got.startswith("scene = "):
                return out
            out.append(got.rstrip("\n"))

    def get(self, key):
        for line in self.run(f"get {key}"):
            if line.endswith(" absent"):
                return None
            if " = " in line:
                value = line.split(" = ", 1)[1]
                return int(value) if value.lstrip("-").isdigit() else value
        return None

    def send_and_kill(self, line, delay):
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
        self.proc.wait(timeout=30)


def snapshot(game, keys):
    return {k: game.get(k) for k in keys}


# Each action: (name, the commands leading up to it, the command that may be killed, the key pairs
# written together by that command).
def single_screen_actions(game, rng):
    level = game.get("CurrentLevel") or 1
    q = game.get(f"ChampionIndex_{level - 1}") or 0
    name = NAMES[q] if 0 <= q < len(NAMES) else "ZEUS"
    cover = rng.randrange(4)
    group = rng.randrange(4)
    return rng.choice([
        ("answer right", ["click LoadGame", f"type PlayerAnswerText {name}"], "click DoneButton",
         [("CurrentIP", "CurrentLevel")]),
        ("answer wrong", ["click LoadGame", "type PlayerAnswerText NOBODY"], "click DoneButton", []),
        ("buy a cover", ["click LoadGame"], f"click {COVERS[cover]}Skill", [("CurrentKeys", f"Skill_{cover}")]),
        ("skip", ["click LoadGame"], "click Skip", []),
        ("back to the menu", ["click LoadGame"], "click BackButton", []),
        ("icon shop", ["click ShopButton", f"click Group_{group}/ButtonUnlock"], "wait 2",
         [("CurrentIP", "icons")]),
        ("timed deal", ["click DealButton"], "click AcceptDeal", [("CurrentIP", "CurrentKeys")]),
        ("let time pass", [], f"wait {rng.choice([0.5, 2.5, 5])}", []),
    ])


def game_scene_actions(game, rng):
    done = game.get("CurrentData") or 0
    q = game.get(f"MyNext{done}") or 0
    name = NAMES[q] if 0 <= q < len(NAMES) else "ZEUS"
    cover = COVERS[rng.randrange(4)]
    return rng.choice([
        ("answer right", [f"type PlayerAnswerText {name}"], "click DoneButton", [("CurrentIP", "CurrentData")]),
        ("answer wrong", ["type PlayerAnswerText NOBODY"], "click DoneButton", []),
        ("buy a cover", [], f"click Unlock{cover}Skill", [("CurrentKeys", f"{cover}Unlocked")]),
        # A skip trades the current slot of the order with a later one and takes its keys.
        ("skip", [], "click SkipButton", [("CurrentKeys", f"MyNext{done}")]),
        ("let time pass", [], f"wait {rng.choice([0.3, 1, 2.5])}", []),
    ])


PAIR_KEYS = ["CurrentIP", "CurrentKeys", "CurrentLevel", "CurrentData"] + [f"Skill_{i}" for i in range(4)] + \
    [f"{c}Unlocked" for c in COVERS]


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


def reopen_check(unveil, work, seed, before, pairs, problems, landed):
    game = Game(unveil, work, seed)
    try:
        log = [l for l in game.run("log") if l.startswith("log: ")]
        for line in log:
            if line.startswith("log: error") and ("store" in line.lower() or "player.db" in line):
                problems.append(f"the store did not open cleanly: {line}")
        if any(p.name.startswith("player.db.broken") for p in work.iterdir()):
            problems.append("the store was set aside")
        after = snapshot(game, PAIR_KEYS + ICON_KEYS + [k for p in pairs for k in p])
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
        scene = current_scene(game)
        if scene not in ("RegisterScene", "MainMenu"):
            problems.append(f"the boot screen did not lead to registration or the main menu: {scene}")
        game.run("scene SingleScreen")
        menu = game.run("shown MenuCanvas")
        onboarding = game.run("shown OnBoardingCanvas")
        if "MenuCanvas = true" not in menu and "OnBoardingCanvas = true" not in onboarding:
            problems.append(f"the single-screen game did not reach its menu: {menu} {onboarding}")
    finally:
        game.close()


def worker(unveil, kills, seed, findings, lock, counter):
    rng = random.Random(seed)
    with tempfile.TemporaryDirectory(prefix="unveil-soak-") as tmp:
        work = Path(tmp)
        for k in range(kills):
            run_seed = rng.randrange(1 << 30)
            game = Game(unveil, work, run_seed)
            name, last, pairs, before, current = "start", "", [], {}, ""
            try:
                if game.get("isOnBoarding") != 1:
                    game.run("scene SingleScreen")
                    game.run(f"type usernameField Player{seed % 1000}")
                    game.run("click OnBoardingLogin")
                game.run("scene " + ("GameScene" if rng.random() < 0.4 else "SingleScreen"))
                steps = rng.randrange(1, 6)
                for step in range(steps):
                    current = current_scene(game)
                    actions = game_scene_actions if current == "GameScene" else single_screen_actions
                    name, lead, last, pairs = actions(game, rng)
                    for command in lead:
                        game.run(command)
                    if step == steps - 1:
                        before = snapshot(game, PAIR_KEYS + ICON_KEYS + [k for p in pairs for k in p])
                        game.send_and_kill(last, rng.uniform(0, 0.04))
                    else:
                        game.run(last)
            except RuntimeError as e:
                game.proc.kill()
                game.proc.wait()
                with lock:
                    findings.append(f"seed {seed} kill {k}: {e}")
                continue
            problems = []
            landed = {True: 0, False: 0}
            reopen_check(unveil, work, run_seed, before, pairs, problems, landed)
            with lock:
                counter[0] += 1
                counter[1] += landed[True]
                counter[2] += landed[False]
                counter[3] += current == "GameScene"
                for p in problems:
                    findings.append(f"seed {seed} kill {k} after '{name}' ({last}): {p}")


def current_scene(game):
    game.proc.stdin.write("scene\n")
    game.proc.stdin.flush()
    line = game.proc.stdout.readline().strip()
    return line.split(" = ", 1)[1] if " = " in line else ""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("unveil")
    parser.add_argument("kills", type=int)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--workers", type=int, default=4)
    args = parser.parse_args()
    findings, lock, counter = [], threading.Lock(), [0, 0, 0, 0]
    share = [args.kills // args.workers + (1 if i < args.kills % args.workers else 0) for i in range(args.workers)]
    threads = [threading.Thread(target=worker, args=(args.unveil, n, args.seed * 1000 + i, findings, lock, counter))
               for i, n in enumerate(share) if n > 0]
    started = time.monotonic()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for f in findings:
        print(f)
    print(f"soak: {counter[0]} kills and reopens in {time.monotonic() - started:.1f} s ({counter[3]} in the game "
          f"scene); of the paired writes in flight, {counter[1]} had landed and {counter[2]} had not; "
          f"{len(findings)} finding(s)")
    return 1 if findings or counter[0] < args.kills else 0


if __name__ == "__main__":
    sys.exit(main())
