#!/usr/bin/env python3
"""Plays the browser build in a headless Chromium as a player would: the boot screen, the
registration (a name typed on the keyboard, an icon picked and confirmed by touch), the main menu, a level answered
right, and a reload of the page that keeps the progress. Input goes through the browser (mouse and
keyboard events of the DevTools protocol); the page's read-only queries (`unveil_query`) find
where the controls are and read what happened. Prints the start-up figures it measured.

    tests/web/play.py SITE_FOLDER [--port DEVTOOLS_PORT] [--shots FOLDER for screenshots]
"""
import argparse
import functools
import gzip
import http.server
import json
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Page  # noqa: E402

DESIGN = (1080, 1920)
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}
    # The levels' package is held back until this is set: a slow line, where the menus are in
    # long before the levels' files.
    levels_released = threading.Event()

    def do_GET(self):
        if self.path.split("?")[0] == "/levels.data":
            Quiet.levels_released.wait(timeout=120)
        super().do_GET()

    def log_message(self, format, *args):
        pass


class EventServer(http.server.SimpleHTTPRequestHandler):
    """Another origin than the game's: /open/… lets any page read it (CORS), /closed/… does not."""

    def translate_path(self, path):
        for prefix in ("/open/", "/closed/"):
            if path.startswith(prefix):
                return super().translate_path("/" + path[len(prefix):])
        return super().translate_path("/nowhere/")

    def end_headers(self):
        if self.path.startswith("/open/"):
            self.send_header("Access-Control-Allow-Origin", "*")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class Game:
    def __init__(self, page, width, height):
        self.page = page
        self.width, self.height = width, height
        self.step = 0

    def query(self, line):
        return self.page.evaluate(f"Module.ccall('unveil_query', 'string', ['string'], [{json.dumps(line)}])")

    def expect(self, line, wanted, timeout=30):
        """Waits (frame by frame, in the page) until the query `line` answers `wanted`."""
        js = f"(typeof Module !== 'undefined' && Module.calledRun && " \
             f"Module.ccall('unveil_query', 'string', ['string'], [{json.dumps(line)}]) === {json.dumps(wanted)})"
        try:
            self.page.wait_for(f"{line} -> {wanted}", js, timeout)
        except TimeoutError:
            now = self.query(line) if self.page.evaluate("typeof Module !== 'undefined' && !!Module.calledRun") else "no game"
            raise AssertionError(f"expected '{wanted}' for '{line}', the game answers '{now}'") from None

    def value(self, line):
        answer = self.query(line)
        if " = " not in answer:
            raise AssertionError(f"'{line}' answered '{answer}'")
        return answer.split(" = ", 1)[1]

    def where(self, target):
        """The page point at the centre of `target`, from its place in design units."""
        x, y, w, h = (float(v) for v in self.value("rect " + target).split())
        scale = min(self.width / DESIGN[0], self.height / DESIGN[1])
        bars = ((self.width - DESIGN[0] * scale) / 2, (self.height - DESIGN[1] * scale) / 2)
        return bars[0] + (x + w / 2) * scale, bars[1] + (y + h / 2) * scale

    def frames(self, count=2):
        """Lets the game play `count` of the page's animation frames (what was sent is handled)."""
        self.page.evaluate("new Promise((resolve) => { let n = %d; (function tick() { if (n-- <= 0) resolve(true);"
                           " else requestAnimationFrame(tick); })(); })" % count, await_promise=True)

    def click(self, target):
        self.expect("shown " + target, f"{target} = true")
        self.page.click(*self.where(target))
        # The press reaches the game in its next frame (a field takes the keyboard then).
        self.frames()

    def tap(self, target):
        self.expect("shown " + target, f"{target} = true")
        self.page.tap(*self.where(target))
        self.frames()

    def press_return(self):
        self.page.key("Enter", "Enter", 13, text="\r")


def answer_for(picture):
    """The English name of the legend whose picture is `ChampSkills_NEW/N`: line N of the questions."""
    number = picture.rsplit("/", 1)[1]
    with open(os.path.join(ROOT, "resources", "MyData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("/")
            if fields[0] == number:
                return fields[1].lower()
    raise AssertionError(f"no question for picture {picture}")


def startup_figures(page, site):
    figures = page.evaluate("""(() => {
      const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
      const first = Module.unveilFirstFrameAt;
      const before = entries.filter((e) => e.responseEnd <= first);
      return {firstFrameMs: Math.round(first), bytesBeforeFirstFrame: before.reduce((n, e) => n + e.encodedBodySize, 0),
              filesBeforeFirstFrame: before.map((e) => new URL(e.name).pathname),
              gameStartMs: Math.round(first - Module.unveilStartAt)};
    })()""")
    # What a server that compresses (any static host with gzip on) would have sent for the same files.
    compressed = 0
    for path in figures["filesBeforeFirstFrame"]:
        name = os.path.join(site, path.lstrip("/") or "index.html")
        if os.path.isfile(name):
            with open(name, "rb") as f:
                compressed += len(gzip.compress(f.read(), 6))
    figures["gzipBytesBeforeFirstFrame"] = compressed
    return figures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    # 0: the browser picks a free port for its DevTools.
    parser.add_argument("--port", type=int, default=int(os.environ.get("UNVEIL_WEB_DEVTOOLS_PORT", "0")))
    parser.add_argument("--shots", default="")
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=args.site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    width, height = 540, 960
    page = Page(args.port, width, height)
    game = Game(page, width, height)
    passed = failed = 0

    def shot(name):
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            page.screenshot(os.path.join(args.shots, name + ".png"))

    def case(name, body):
        nonlocal passed, failed
        try:
            body()
            passed += 1
            print(f"ok: {name}", flush=True)
        except Exception as e:  # a failed case names itself and the run goes on to report
            failed += 1
            print(f"FAILED: {name}: {e}", flush=True)
            shot("failed-" + name.replace(" ", "-"))
            return False
        return True

    figures = {}

    # The page's frame times, from its first animation frame on, for the figures.
    page.call("Page.addScriptToEvaluateOnNewDocument", source="""
      window.unveilFrameTimes = [];
      (function tick(t) { window.unveilFrameTimes.push(t); requestAnimationFrame(tick); })(performance.now());""")

    def frame_figures():
        # The boot screen's frames (the packages arriving, the later scene files checked), and those
        # of the change to registration: from a second before it (the next scene's pictures are
        # decoded while the boot screen plays) to half a second after it.
        return page.evaluate("""(() => {
          const changes = Module.unveilSceneChanges || [];
          const change = changes[changes.length - 1];
          const t = window.unveilFrameTimes.filter((x) => x >= Module.unveilFirstFrameAt && x <= change + 500);
          const gaps = t.slice(1).map((x, i) => ({at: t[i], ms: x - t[i]}));
          const worst = (list) => list.reduce((w, g) => (g.ms > w.ms ? g : w), {at: 0, ms: 0});
          const boot = worst(gaps.filter((g) => g.at < change - 1000));
          const scene = worst(gaps.filter((g) => g.at >= change - 1000));
          const sorted = gaps.map((g) => g.ms).sort((a, b) => a - b);
          // The frames the game ran (a still screen lets the browser's frames go by) and the page's
          // thread's time in each.
          const busy = (Module.unveilFrameBusy || []).filter((b) => b[0] > Module.unveilFirstFrameAt && b[0] <= change + 500)
            .map((b) => b[1]).sort((a, b) => a - b);
          const arrivals = performance.getEntriesByType('resource').filter((e) => e.name.endsWith('.data'))
            .map((e) => new URL(e.name).pathname + ' ' + Math.round(e.responseEnd)).join(', ');
          return {steadyMs: sorted[Math.floor(sorted.length / 2)], frames: gaps.length, changeAt: Math.round(change),
                  worstBootMs: boot.ms, worstBootAt: Math.round(boot.at), worstChangeMs: scene.ms,
                  worstChangeAt: Math.round(scene.at), arrivals: arrivals, busyFrames: busy.length,
                  busyMs: busy.length ? busy[busy.length >> 1] : 0};
        })()""")

    def boot():
        page.navigate(url)
        game.expect("scene", "scene = Boot", timeout=90)
        page.wait_for("the first frame", "Module.unveilFirstFrameAt")
        figures.update(startup_figures(page, args.site))
        shot("boot")
        game.expect("scene", "scene = RegisterScene", timeout=30)
        game.frames(30)
        figures.update(frame_figures())
        # The opaque backdrop behind registration and the menus came through the browser's decoder.
        if not page.evaluate("Module.unveilBrowserDecodes > 0"):
            raise AssertionError("no picture was decoded by the browser")

    def register():
        game.click("usernameField")
        page.type_text("Ayla")
        game.expect("text usernameField", "usernameField = Ayla")
        game.click("Login")
        game.expect("get Pname", "Pname = Ayla")
        game.expect("shown IconSelector", "IconSelector = true")
        # The icon is picked and confirmed with a finger, as on a phone.
        game.tap("IconSelector/7")
        game.expect("interactable IconSelected", "IconSelected = true")
        game.tap("IconSelected")
        game.expect("scene", "scene = MainMenu")
        game.expect("get CurrentIcon", "CurrentIcon = 7")
        game.expect("text PlayerName", "PlayerName = Ayla")
        shot("main-menu")

    level = {}

    def answer_right():
        game.click("StartTheGame")
        # The levels' files are not in yet: the menu plays on under a loading line until they are.
        game.frames(90)
        if game.value("scene") != "MainMenu":
            raise AssertionError("a level began before its files were in")
        shot("level-waiting-for-its-files")
        Quiet.levels_released.set()
        game.expect("scene", "scene = GameScene")
        game.expect("interactable DoneButton", "DoneButton = true")
        level["ip"] = int(game.value("get CurrentIP"))
        picture = game.value("image MyPictureImage")
        # A phone's keyboard over the lower half of the page: the field must stay in sight above it.
        page.evaluate(f"Module.unveilWholePage = Module.unveilVisibleBottom; Module.unveilVisibleBottom = () => {height // 2}")
        game.click("PlayerAnswerText")
        # The answer as a phone's keyboard writes it: into the page's text field that took the focus.
        page.wait_for("the page's text field to take the focus", "document.activeElement.id === 'keyboard'", timeout=10)
        game.frames()
        lift = float(page.evaluate("parseFloat(Module.canvas.dataset.lift) || 0"))
        _, y, _, h = (float(v) for v in game.value("rect PlayerAnswerText").split())
        scale = min(width / DESIGN[0], height / DESIGN[1])
        field_bottom = (height - DESIGN[1] * scale) / 2 + (y + h) * scale - lift
        if lift <= 0 or field_bottom > height // 2:
            raise AssertionError(f"the answer field is under the keyboard (lifted {lift} px, its bottom at {field_bottom})")
        shot("room-for-the-keyboard")
        answer = answer_for(picture)
        page.insert_text(answer)
        game.expect("text PlayerAnswerText", f"PlayerAnswerText = {answer}")
        game.press_return()
        game.expect("get CurrentData", "CurrentData = 1")
        # The keyboard put away (the page's whole height in sight again): the canvas goes back down.
        page.evaluate("Module.unveilVisibleBottom = Module.unveilWholePage; Module.unveilMakeRoom()")
        if page.evaluate("Module.canvas.style.transform"):
            raise AssertionError("the canvas stayed lifted with the keyboard gone")
        paid = int(game.value("get CurrentIP"))
        if paid <= level["ip"]:
            raise AssertionError(f"a right answer paid no IP ({level['ip']} before, {paid} after)")
        level["paid"] = paid
        game.expect("image WinWindowCenter", "WinWindowCenter = UI/BannerRight")
        shot("right-answer")

    def reload_keeps_progress():
        page.reload()
        game.expect("scene", "scene = Boot", timeout=90)
        # A registered player passes the registration straight on to the main menu.
        game.expect("scene", "scene = MainMenu", timeout=30)
        figures["menuAfterReloadMs"] = round(page.evaluate("Module.unveilSceneChanges.slice(-1)[0]"))
        game.expect("get Pname", "Pname = Ayla")
        game.expect("get CurrentData", "CurrentData = 1")
        game.expect("get CurrentIP", f"CurrentIP = {level['paid']}")
        game.expect("text IPPointText", f"IPPointText = {level['paid']}")
        shot("after-reload")

    def second_tab_refused():
        tab = page.new_tab(url)
        try:
            tab.wait_for("the second tab's refusal", "Module.unveilRefused === true", timeout=60)
            status = tab.evaluate("document.getElementById('status').textContent")
            if "open in another tab" not in status:
                raise AssertionError(f"the second tab says '{status}'")
            if tab.evaluate("!!Module.calledRun"):
                raise AssertionError("the second tab started the game")
        finally:
            tab.close()
        # The first tab, in front again, plays on (a tab behind others gets no frames).
        page.call("Page.bringToFront")
        game.frames()
        game.expect("get Pname", "Pname = Ayla")

    events_dir = os.path.join(ROOT, "tests", "e2e", "main_menu_events.www")
    events = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(EventServer, directory=events_dir))
    threading.Thread(target=events.serve_forever, daemon=True).start()
    elsewhere = f"http://127.0.0.1:{events.server_address[1]}"

    def http_get():
        size = os.path.getsize(os.path.join(events_dir, "events.txt"))
        for address, wanted in [(f"{elsewhere}/open/events.txt", f"ok 200 {size}"),
                                (f"{elsewhere}/open/missing.txt", "error 404 HTTP 404"),
                                (f"{elsewhere}/closed/events.txt", "error 0 network error*"),
                                ("ftp://127.0.0.1/events.txt", 'error 0 unsupported URL scheme "ftp"*')]:
            page.evaluate(f"Module.ccall('unveil_http_get', null, ['string'], [{json.dumps(address)}])")
            state = page.wait_for(f"the answer to {address}",
                                  "(() => { const s = Module.ccall('unveil_http_state', 'string', [], []);"
                                  " return s === 'in flight' ? null : s; })()", timeout=30)
            matches = state.startswith(wanted[:-1]) if wanted.endswith("*") else state == wanted
            if not matches:
                raise AssertionError(f"GET {address}: wanted '{wanted}', got '{state}'")

    def high_density():
        # A phone's screen: two pixels a point. The canvas takes the screen's pixels, and a tap
        # still lands where it is aimed.
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=2, mobile=False)
        page.evaluate("window.dispatchEvent(new Event('resize'))")
        game.frames(10)
        size = page.evaluate("[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight]")
        if size[0] != 2 * size[2] or size[1] != 2 * size[3]:
            raise AssertionError(f"the canvas draws {size[0]}x{size[1]} pixels for {size[2]}x{size[3]} points")
        shot("high-density")
        game.click("OpenProfileWindow")
        game.expect("shown ProfileWindow", "ProfileWindow = true")

    def classic_level():
        # The other line: Classic, from the main menu of a page opened afresh, a level answered by
        # the phone's keyboard.
        page.reload()
        game.expect("scene", "scene = MainMenu", timeout=60)
        game.click("Classic")
        game.expect("scene", "scene = SingleScreen")
        game.expect("text PlayerNameText", "PlayerNameText = Ayla")
        game.click("LoadGame")
        game.expect("shown GameCanvas", "GameCanvas = true")
        ip = int(game.value("get CurrentIP"))
        picture = game.value("image CurrentLevelImage")
        game.click("PlayerAnswerText")
        page.wait_for("the page's text field to take the focus", "document.activeElement.id === 'keyboard'", timeout=10)
        answer = answer_for(picture)
        page.insert_text(answer)
        game.expect("text PlayerAnswerText", f"PlayerAnswerText = {answer}")
        game.press_return()
        game.expect("get CurrentIP", f"CurrentIP = {ip + 3}")
        shot("classic-right-answer")

    try:
        if case("boot screen", boot) and case("registration", register) and case("a level answered right", answer_right):
            case("a reload keeps the progress", reload_keeps_progress)
            case("a second tab is refused", second_tab_refused)
            case("the event file read over the browser's fetch", http_get)
            case("a high-density screen", high_density)
            case("a Classic level answered right", classic_level)
        problems = [line for line in page.console if line.startswith("exception") or "Aborted" in line]
        if problems:
            print("page problems:\n  " + "\n  ".join(problems[:10]))
    finally:
        page.close()
        server.shutdown()
        events.shutdown()
    if figures:
        print(f"first frame {figures['firstFrameMs']} ms after the page was asked for "
              f"({figures['gameStartMs']} ms of them the game's own start); "
              f"{figures['bytesBeforeFirstFrame']} bytes fetched for it "
              f"({figures['gzipBytesBeforeFirstFrame']} compressed: {' '.join(figures['filesBeforeFirstFrame'])})")
    if "steadyMs" in figures:
        print(f"boot screen to registration ({figures['frames']} frames): steady frame {figures['steadyMs']:.1f} ms; "
              f"worst of the boot screen {figures['worstBootMs']:.1f} ms (at {figures['worstBootAt']} ms; the packages "
              f"in at {figures['arrivals']} ms); worst of the change to registration {figures['worstChangeMs']:.1f} ms "
              f"(at {figures['worstChangeAt']} ms, the change at {figures['changeAt']} ms)")
        print(f"the game ran {figures['busyFrames']} of those frames, {figures['busyMs']:.2f} ms of the page's thread "
              f"each (median)")
    if "menuAfterReloadMs" in figures:
        print(f"a returning player's main menu {figures['menuAfterReloadMs']} ms after the page was asked for")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
