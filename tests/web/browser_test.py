#!/usr/bin/env python3
"""The browser build in a phone's browser: chromium, headless, in a phone held sideways
(844x390 CSS pixels, pixel ratio 3, touch). Opens the page served from 127.0.0.1, taps to
start, taps through the main menu to a campaign level, moves with the stick while another
finger fires, reloads the page and finds the saved progress kept. Saves screenshots and
prints what it measured: the download, the time to the main menu, the team match's frame
time. Exit 0 when every step held, 1 when one failed, 77 when it cannot run here."""
import argparse
import base64
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
from devtools import DevTools  # noqa: E402
import serve  # noqa: E402

WIDTH, HEIGHT, RATIO = 844, 390, 3
SKIP = 77


class Failure(Exception):
    pass


class Page:
    def __init__(self, tools, session):
        self.tools = tools
        self.session = session

    def call(self, method, params=None):
        return self.tools.call(method, params, self.session)

    def js(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise Failure("page script failed: " + json.dumps(result["exceptionDetails"])[:300])
        return result["result"].get("value")

    def state(self, key):
        return self.js(f"(window.Module && Module.fpsState && Module.fpsState[{json.dumps(key)}]) || ''")

    def game(self, function, argument):
        return self.js(f"Module.UTF8ToString(Module._{function}(Module.stringToNewUTF8 ? "
                       f"Module.stringToNewUTF8({json.dumps(argument)}) : allocateUTF8({json.dumps(argument)})))")

    def wait(self, what, test, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            value = test()
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f"waited {seconds} s for {what}")

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", {
            "type": kind,
            "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for i, x, y in points],
        })

    def tap(self, x, y, finger=0):
        self.touch("touchStart", [(finger, x, y)])
        time.sleep(0.12)
        self.touch("touchEnd", [])

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def widgets(self, name):
        out = []
        for line in self.game("fps_web_widgets", name).splitlines():
            x, y, current = line.split()
            out.append((float(x), float(y), current == "1"))
        return out


def start_browser(profile):
    browser = shutil.which("chromium")
    args = [browser, "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--remote-debugging-port=0", f"--user-data-dir={profile}", "--no-first-run", "--mute-audio",
            "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding", "about:blank"]
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    end = time.monotonic() + 30
    while time.monotonic() < end:
        if os.path.exists(port_file):
            lines = open(port_file).read().split()
            if len(lines) >= 2:
                return proc, f"ws://127.0.0.1:{lines[0]}{lines[1]}"
        if proc.poll() is not None:
            break
        time.sleep(0.1)
    proc.kill()
    raise Failure("chromium did not open its DevTools port")


def open_page(tools, ratio):
    target = tools.call("Target.createTarget", {"url": "about:blank"})["targetId"]
    session = tools.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
    page = Page(tools, session)
    page.call("Page.enable")
    page.call("Runtime.enable")
    page.call("Emulation.setDeviceMetricsOverride",
              {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": ratio, "mobile": True,
               "screenOrientation": {"type": "landscapePrimary", "angle": 90}})
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return page


def load_and_start(page, url):
    opened = time.monotonic()
    page.call("Page.navigate", {"url": url})
    page.wait("the page to say the game is ready", lambda: page.state("ready"), 90)
    ready = time.monotonic() - opened
    page.tap(WIDTH / 2, HEIGHT / 2)
    page.wait("the main menu", lambda: page.state("scene") == "MainMenu", 60)
    return ready, time.monotonic() - opened


MENU_STEPS = ["No", "CloseReward", "ClaimButton"]


def tap_to_level(page, log):
    end = time.monotonic() + 90
    while time.monotonic() < end:
        if page.state("scene") == "FpsGamePlay":
            return
        pressed = None
        for name in MENU_STEPS:
            found = page.widgets(name)
            if found:
                pressed = (name, found[0])
                break
        if not pressed:
            levels = [w for w in page.widgets("LevelButton") if w[2]]
            if levels:
                pressed = ("LevelButton", levels[0])
        if not pressed:
            found = page.widgets("CampaignButton")
            if found:
                pressed = ("CampaignButton", found[0])
        if pressed:
            name, (x, y, _) = pressed
            log(f"tap {name} at {x:.0f},{y:.0f}")
            page.tap(x, y)
            if name == "LevelButton":
                # The level loads behind the loading screen: a second tap is not needed.
                try:
                    page.wait("the level", lambda: page.state("scene") == "FpsGamePlay", 8)
                except Failure:
                    pass
        time.sleep(0.8)
    raise Failure("the taps through the main menu did not reach a campaign level")


def fight(page, log):
    page.wait("the player in the level", lambda: page.game("fps_web_position", "playercontroller"), 30)
    # The level's opening settles before the controls answer.
    time.sleep(3)
    stick = page.wait("the move stick", lambda: page.widgets("MoveStick"), 20)[0]
    fire = page.wait("the fire button", lambda: page.widgets("FireButton"), 20)[0]
    before = [float(v) for v in page.game("fps_web_position", "playercontroller").split()]
    ammo_before = page.game("fps_web_field", "genericShooter.currentammo")
    sx, sy = stick[0], stick[1]
    # Finger 0 on the stick pushed forward, finger 1 on the fire button, both down at once.
    page.touch("touchStart", [(0, sx, sy)])
    for step in range(1, 6):
        page.touch("touchMove", [(0, sx, sy - step * 8)])
        time.sleep(0.03)
    page.touch("touchStart", [(0, sx, sy - 40), (1, fire[0], fire[1])])
    time.sleep(1.5)
    held = page.game("fps_web_field", "genericShooter.currentammo")
    page.touch("touchEnd", [])
    time.sleep(0.3)
    after = [float(v) for v in page.game("fps_web_position", "playercontroller").split()]
    moved = sum((a - b) ** 2 for a, b in zip(after, before)) ** 0.5
    log(f"moved {moved:.2f} units with the stick; ammunition {ammo_before} -> {held} while both fingers were down")
    if moved < 0.5:
        raise Failure(f"the stick did not move the player (moved {moved:.2f} units)")
    if not ammo_before or not held or int(held) >= int(ammo_before):
        raise Failure(f"the second finger did not fire (ammunition {ammo_before} -> {held})")


def set_hidden(page, hidden):
    page.js(f"""Object.defineProperty(document, 'hidden', {{value: {str(hidden).lower()}, configurable: true}});
        Object.defineProperty(document, 'visibilityState',
            {{value: '{'hidden' if hidden else 'visible'}', configurable: true}});
        document.dispatchEvent(new Event('visibilitychange'));""")


def hide_and_show(page, log):
    # A hidden page pauses the game and writes the progress back at once.
    synced = page.js("Module.fpsSync ? Module.fpsSync.done : 0")
    set_hidden(page, True)
    page.wait("the progress written back as the page hid",
              lambda: page.js("Module.fpsSync && !Module.fpsSync.busy && Module.fpsSync.done") > synced, 10)
    paused = page.state("frames")
    time.sleep(1.2)
    if page.state("frames") != paused:
        raise Failure("the game went on while the page was hidden")
    set_hidden(page, False)
    page.wait("the game going on once the page shows", lambda: page.state("frames") != paused, 10)
    log("hidden: the game paused and the progress was written back; shown: it went on")


def restart(page, what):
    page.call("Page.reload", {"ignoreCache": True})
    page.wait(f"the page to say the game is ready {what}", lambda: page.state("ready"), 90)
    page.tap(WIDTH / 2, HEIGHT / 2)
    page.wait(f"the main menu {what}", lambda: page.state("scene") == "MainMenu", 60)


def damaged_store(page, kept, log):
    # The kept file spoilt while the game is paused (it writes nothing then), and kept so.
    set_hidden(page, True)
    page.js("""Module.fpsSpoilt = false;
        FS.writeFile('/persist/progress.db', 'these bytes are no store at all; the game must still start');
        FS.syncfs(false, function(err) { Module.fpsSpoilt = !err; });""")
    page.wait("the spoilt store kept", lambda: page.js("Module.fpsSpoilt"), 10)
    restart(page, "with a spoilt store")
    names = page.js("FS.readdir('/persist')")
    aside = [n for n in names if n.startswith("progress.db.damaged-")]
    fresh = json.loads(page.game("fps_web_store", ""))
    if not aside:
        raise Failure(f"the spoilt store was not set aside: {names}")
    # The sound switched off before is on again: the store began anew.
    if fresh.get("SOUND_MUTE", 0) == kept.get("SOUND_MUTE"):
        raise Failure(f"the fresh store holds the spoilt one's values: {fresh}")
    log(f"a spoilt store is set aside as {aside[0]} and the game starts fresh on the main menu")


def match_frame_time(page, log, seconds=6):
    # The team match from the main menu, the way a player opens it.
    end = time.monotonic() + 60
    while time.monotonic() < end and page.state("scene") != "Gameplay 1":
        for name in ["No", "CloseReward", "ClaimButton", "BtnStart", "TeamDeathmatchEntry", "NextButton", "PlayButton"]:
            found = page.widgets(name)
            if found:
                page.tap(found[0][0], found[0][1])
                break
        time.sleep(0.8)
    if page.state("scene") != "Gameplay 1":
        raise Failure("the taps did not reach the team match")
    # Past the cut scene and the count-down, into the fight.
    time.sleep(26)
    first = page.state("frames").split()
    t0 = time.monotonic()
    time.sleep(seconds)
    last = page.state("frames").split()
    frames = int(last[0]) - int(first[0])
    interval = 1000 * (time.monotonic() - t0) / max(frames, 1)
    log(f"team match: {frames} frames in {seconds} s ({interval:.1f} ms a frame, {1000 / interval:.0f} a second); "
        f"the game's own work {float(last[1]):.1f} ms a frame; canvas {last[2]} pixels")
    return interval, float(last[1]), last[2]


def download_size(folder):
    total = packed = 0
    for name in ("fps.wasm", "fps.data", "fps.js", "index.html"):
        data = open(os.path.join(folder, name), "rb").read()
        total += len(data)
        packed += len(gzip.compress(data, 9))
    return total, packed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", default="build/web")
    parser.add_argument("--screens", default="build/web/screens")
    parser.add_argument("--docs", help="also copy the screenshots here")
    parser.add_argument("--match", action="store_true", help="also measure the team match's frame time")
    parser.add_argument("--ratio", type=float, default=RATIO, help="the phone's pixel ratio (default 3)")
    args = parser.parse_args()
    if not shutil.which("chromium"):
        print("browser test skipped: chromium is not installed (scripts/install-deps --web installs it)")
        return SKIP
    if not os.path.exists(os.path.join(args.build, "fps.wasm")):
        print(f"browser test skipped: no browser build in {args.build} (scripts/web --build makes it)")
        return SKIP
    os.makedirs(args.screens, exist_ok=True)
    log = lambda text: print("browser test: " + text, flush=True)  # noqa: E731
    server = serve.make_server(args.build)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="fps-chromium-")
    proc = None
    failed = []
    try:
        proc, ws = start_browser(profile)
        tools = DevTools(ws)
        page = open_page(tools, args.ratio)
        raw, packed = download_size(args.build)
        log(f"download {raw / 1e6:.1f} MB, {packed / 1e6:.1f} MB compressed (gzip -9)")
        ready, menu = load_and_start(page, url)
        log(f"page open to ready {ready:.1f} s, to the main menu {menu:.1f} s (with the tap to start)")
        time.sleep(1.5)
        page.screenshot(os.path.join(args.screens, "web-menu.png"))
        # A choice of the player's that the store keeps: the sound switched off (or on).
        initial = json.loads(page.game("fps_web_store", "")).get("SOUND_MUTE")
        switch = page.wait("the sound switch", lambda: page.widgets("SoundSwitch"), 10)[0]
        page.tap(switch[0], switch[1])
        page.wait("the sound switch saved",
                             lambda: json.loads(page.game("fps_web_store", "")).get("SOUND_MUTE") != initial, 10)
        sound = json.loads(page.game("fps_web_store", "")).get("SOUND_MUTE")
        log(f"tapped the sound switch: the saved SOUND_MUTE went from {initial} to {sound}")
        tap_to_level(page, log)
        log("in the campaign level")
        fight(page, log)
        page.screenshot(os.path.join(args.screens, "web-fight.png"))
        hide_and_show(page, log)
        kept = json.loads(page.game("fps_web_store", ""))
        log("saved before the reload: " + json.dumps(kept, ensure_ascii=False)[:400])
        page.wait("the progress written back", lambda: page.js("(Module.fpsSync && !Module.fpsSync.busy && "
                                                                "Module.fpsSync.done > 0) || false"), 20)
        if not kept:
            raise Failure("nothing was saved before the reload")
        restart(page, "again")
        again = json.loads(page.game("fps_web_store", ""))
        lost = {k: v for k, v in kept.items() if again.get(k) != v}
        if lost or again.get("SOUND_MUTE") != sound:
            raise Failure(f"the reload lost the progress: {sorted(lost)[:8]}, SOUND_MUTE {again.get('Sound')}")
        log(f"after the reload the store holds {len(again)} keys; {len(kept) - len(lost)} of the {len(kept)} "
            "saved before came back unchanged")
        damaged_store(page, kept, log)
        if args.match:
            match_frame_time(page, log)
            page.screenshot(os.path.join(args.screens, "web-match.png"))
        tools.close()
    except Failure as e:
        failed.append(str(e))
        log("FAILED: " + str(e))
    finally:
        if proc:
            proc.terminate()
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    if args.docs and not failed:
        os.makedirs(args.docs, exist_ok=True)
        for name in os.listdir(args.screens):
            shutil.copy(os.path.join(args.screens, name), os.path.join(args.docs, name))
    print(f"browser: {0 if failed else 1} passed, {1 if failed else 0} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
