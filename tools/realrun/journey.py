#!/usr/bin/env python3
"""A player's journeys through the real game, in a real window.

Starts the real program under a virtual display of its own (with a desktop
window manager, so full screen and focus behave as on a player's desktop) and
a throw-away home, moves and clicks the X pointer and types keys with
xdotool, and checks what the window shows (screenshots) and what the game
writes to disk. Each journey is a named stage that prints ok or FAIL; a
failed stage leaves its screenshots and the program's log in the output
folder. JOURNEY_ONLY=2,5 runs only those stages; JOURNEY_WORKERS=N runs up
to N stages at once, each on a display of its own (3 unless set; 1 runs
them one after the other on one display); JOURNEY_DEBUG=1 adds the window
tree and the program's stack when its window does not appear.

    journey.py PROGRAM [OUTPUT-FOLDER]

Where tiles are, the script learns from the game's own files (a saved game
holds the board and its recorded solution) and the board's screen geometry:
a tile anchored at cell (x, y, d) is drawn at 200 + 16x + 6d, 100 + 24y - 6d.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Windows virtual-key names xdotool understands, for the keys we press.
ENTER, ESCAPE = "Return", "Escape"
MOVE_PAUSE = float(os.environ.get("JOURNEY_MOVE_PAUSE", "0.04"))


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Display:
    """A private Xvfb on a display number the server picks itself, so runs
    side by side never meet on one display."""

    def __init__(self, work, xwin, screen="1280x1024x24"):
        log = open(os.path.join(work, "xvfb.log"), "w")
        number_path = os.path.join(work, "display")
        with open(number_path, "w") as number_file:
            # The server writes its display number there once it listens.
            self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(number_file.fileno()), "-screen", "0", screen,
                                          "-nolisten", "tcp"], stdout=log, stderr=log, pass_fds=(number_file.fileno(),))
        for _ in range(100):
            with open(number_path) as f:
                number = f.read().strip()
            if number or self.proc.poll() is not None:
                break
            time.sleep(0.1)
        if not number:
            self.stop()
            raise RuntimeError("could not start a virtual display")
        self.name = f":{number}"
        env = dict(os.environ, DISPLAY=self.name)
        for _ in range(50):
            if subprocess.run([xwin, "count", "none"], env=env, capture_output=True).returncode == 0:
                self.start_window_manager(work, xwin, env)
                return
            time.sleep(0.1)
        self.stop()
        raise RuntimeError("could not reach the virtual display")

    def start_window_manager(self, work, xwin, env):
        """A desktop's window manager, so full screen is full screen and
        focus moves as on a player's desktop."""
        log_path = os.path.join(work, "wm.log")
        # A machine busy building may keep it from coming up for a while,
        # and once it did not come up at all: a second try, longer.
        for seconds in (10, 30):
            with open(log_path, "a") as log:
                self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=log, stderr=log)
            deadline = time.time() + seconds
            while time.time() < deadline:
                if subprocess.run([xwin, "wm", "-"], env=env, capture_output=True).returncode == 0:
                    return
                if self.wm.poll() is not None:
                    break
                time.sleep(0.1)
            if self.wm.poll() is None:
                self.wm.terminate()
                self.wm.wait()
        with open(log_path) as log:
            said = log.read().strip()
        raise RuntimeError("the window manager did not start" + (": " + said if said else ""))

    def stop(self):
        for proc in (getattr(self, "wm", None), self.proc):
            if proc and proc.poll() is None:
                proc.terminate()
                proc.wait()
        self.wm = None
        self.proc = None


class Picture:
    """A screenshot of the game's window (binary PPM)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        parts = data.split(b"\n", 3)
        self.width, self.height = (int(v) for v in parts[1].split())
        self.pixels = parts[3]
        self.path = path

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def mean(self, x0, y0, x1, y1):
        total, n = [0, 0, 0], 0
        for y in range(y0, y1):
            for x in range(x0, x1):
                r, g, b = self.at(x, y)
                total[0] += r
                total[1] += g
                total[2] += b
                n += 1
        return tuple(v / n for v in total)

    def differs(self, other, x0, y0, x1, y1, step=2, tolerance=24):
        """Share of the box's pixels (every `step`-th in each direction) of
        which a colour changed by more than `tolerance`."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        changed = total = 0
        a, b = self.pixels, other.pixels
        for y in range(y0, y1, step):
            start, end = (y * self.width + x0) * 3, (y * self.width + x1) * 3
            xs = range(x0, x1, step)
            total += len(xs)
            if a[start:end] == b[start:end]:
                continue
            for x in xs:
                i = (y * self.width + x) * 3
                if (abs(a[i] - b[i]) > tolerance or abs(a[i + 1] - b[i + 1]) > tolerance
                        or abs(a[i + 2] - b[i + 2]) > tolerance):
                    changed += 1
        return changed / max(total, 1)


class Game:
    """One run of the real program."""

    def __init__(self, journey, log_name):
        self.j = journey
        # The desktop's configuration and data homes are one folder here, so
        # the stages find the game's settings and the player's files in
        # `shared`; the run's markers are in `state`.
        env = dict(os.environ, DISPLAY=journey.display.name, XDG_DATA_HOME=journey.share,
                   XDG_CONFIG_HOME=journey.share, XDG_STATE_HOME=os.path.join(journey.share, "state"),
                   XDG_RUNTIME_DIR=journey.runtime, ORIELWYN_MESSAGES="stderr", ALSOFT_DRIVERS="null",
                   ORIELWYN_TRACE="1")
        env.update(journey.extra_env)
        self.err_path = os.path.join(journey.work, log_name + ".err")
        self.proc = subprocess.Popen([journey.program], env=env, stdout=subprocess.DEVNULL,
                                     stderr=open(self.err_path, "w"))
        self.window = None
        self.last_input = time.time()  # when the last click or key was sent
        self.origin_known = None

    def wait_for_window(self):
        deadline = time.time() + 30
        while time.time() < deadline and self.window is None and self.proc.poll() is None:
            r = self.xwin("id", "Orielwyn")
            if r.returncode == 0 and r.stdout.strip():
                self.window = r.stdout.strip()
            else:
                time.sleep(0.1)
        if self.window is None:
            state = "running" if self.proc.poll() is None else f"ended with {self.proc.returncode}"
            if os.environ.get("JOURNEY_DEBUG"):
                tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.j.env, capture_output=True, text=True)
                print(tree.stdout, tree.stderr)
                bt = subprocess.run(["gdb", "-p", str(self.proc.pid), "-batch", "-ex", "bt 12"], capture_output=True,
                                    text=True)
                print(bt.stdout[-1500:])
            said = [line for line in self.stderr().splitlines() if " frames " not in line]
            raise Failure(f"the window appears (the program is {state}; it said: {said[:8]})")

    def xwin(self, *args):
        return subprocess.run([self.j.xwin, *args], env=self.j.env, capture_output=True, text=True)

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.j.env, capture_output=True)

    # Input, in the window's own coordinates (the 800 x 600 area, windowed).
    def origin(self):
        """Where the window's own area starts on the screen. Asked again
        after two seconds, or at once after a change of display mode: the
        clicks of a burst share one answer."""
        if self.origin_known is None or time.time() - self.origin_known[0] > 2:
            r = self.xwin("pos", "Orielwyn")
            check(r.returncode == 0, "the window's place is known")
            x, y = r.stdout.split()
            self.origin_known = (time.time(), int(x), int(y))
        return self.origin_known[1:]

    def move(self, x, y):
        # Moved as a real mouse moves (not warped), so the game sees every
        # motion as it would a player's.
        ox, oy = self.origin()
        self.xdo("mousemove", str(ox + x), str(oy + y))
        time.sleep(MOVE_PAUSE)

    def click(self, x, y, pause=0.25, button="1"):
        """A move, a moment's rest and a press and release, in one call."""
        ox, oy = self.origin()
        self.last_input = time.time()
        self.xdo("mousemove", str(ox + x), str(oy + y), "sleep", str(MOVE_PAUSE), "mousedown", button, "sleep", "0.06",
                 "mouseup", button)
        time.sleep(pause)

    def double_click(self, x, y):
        self.move(x, y)
        self.last_input = time.time()
        self.xdo("click", "--repeat", "2", "--delay", "80", "1")
        time.sleep(0.3)

    def drag(self, points):
        self.move(*points[0])
        self.last_input = time.time()
        self.xdo("mousedown", "1")
        for p in points[1:]:
            self.move(*p)
            time.sleep(0.05)
        self.xdo("mouseup", "1")
        time.sleep(0.25)

    def key(self, name, pause=0.25):
        self.xdo("windowfocus", "--sync", self.window)
        # Sent as real key presses to the focused window: the game reads
        # modifiers (Alt+Enter) from the keyboard's state, which a synthetic
        # event sent to the window would not change.
        self.last_input = time.time()
        self.xdo("key", name)
        time.sleep(pause)

    def chord(self, modifier, name, pause=0.25):
        """A key pressed while a modifier is held, as a player does it."""
        self.xdo("windowfocus", "--sync", self.window)
        self.last_input = time.time()
        self.origin_known = None  # Alt+Enter moves the window's area
        self.xdo("keydown", modifier)
        time.sleep(0.1)
        self.xdo("key", name)
        time.sleep(0.1)
        self.xdo("keyup", modifier)
        time.sleep(pause)

    def type(self, text):
        self.xdo("windowfocus", "--sync", self.window)
        self.last_input = time.time()
        self.xdo("type", "--delay", "60", text)
        time.sleep(0.3)

    def shot(self, name):
        path = os.path.join(self.j.shots, f"{self.j.stage_index:02d}-{name}.ppm")
        r = self.xwin("shot", "Orielwyn", path)
        check(r.returncode == 0, f"screenshot {name}")
        return Picture(path)

    def wait_for(self, what, test, seconds=10, name="wait"):
        """Screenshots until test(picture) holds."""
        deadline = time.time() + seconds
        picture = None
        while time.time() < deadline:
            picture = self.shot(name)
            if test(picture):
                return picture
            time.sleep(0.2)
        raise Failure(what)

    def close(self):
        self.xwin("close", "Orielwyn")

    def wait_exit(self, seconds=20):
        try:
            return self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def stderr(self):
        with open(self.err_path) as f:
            return f.read()

    def traced_since(self, what, since):
        """Whether the game traced `what` after the time `since` (its trace
        lines carry the wall clock in nanoseconds)."""
        for line in self.stderr().splitlines():
            if line.startswith("orielwyn-trace " + what + " "):
                if int(line.split()[-2]) / 1e9 > since:
                    return True
        return False


class SavedGame:
    """The parts of a saved game the journeys need: which tiles stand where,
    and the recorded solution (cells in order of removal, in pairs)."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        lines = data.split(b"\r\n")
        check(lines[0] == b"Quorrelstane SaveGame", f"{path} starts with the saved-game header")
        self.tiles = {}  # (x, y, d) -> tile value, for tiles still on the board
        i = 1
        for d in range(9):
            i += 1
            for y in range(16):
                row = lines[i]
                i += 1
                for x in range(36):
                    value = int(row[x * 9:x * 9 + 3]) - 1
                    if value >= 0:
                        self.tiles[(x, y, d)] = value
        tail = lines[i]
        steps = int(tail[0:3])
        self.current_step = int(tail[3:6])
        self.solution = []
        for s in range(steps):
            f = tail[6 + 12 * s:18 + 12 * s]
            self.solution.append((int(f[0:3]) - 1, int(f[3:6]) - 1, int(f[6:9]) - 1))
        rest = tail[6 + 12 * steps:]
        self.score, self.active, self.dealt = int(rest[0:5]), int(rest[5:10]), int(rest[10:15])

    def remaining_pairs(self):
        """The solution's pairs whose two tiles are both still standing."""
        pairs = []
        for k in range(0, len(self.solution) - 1, 2):
            a, b = self.solution[k], self.solution[k + 1]
            if a in self.tiles and b in self.tiles:
                pairs.append((a, b))
        return pairs


def tile_point(cell):
    """Where to click a free tile: the middle of its anchor cell."""
    x, y, d = cell
    return 200 + 16 * x + 6 * d + 8, 100 + 24 * y - 6 * d + 12


def picked(tiles, px, py):
    """The tile the game takes a click at (px, py) for, as it picks: the
    highest layer first, each layer's cells shifted 6 pixels right and up."""
    for d in range(8, -1, -1):
        lx, ly = px - 6 * d, py + 6 * d
        if not (76 < ly < 484 and 200 < lx < 840):
            continue
        cx, cy = int((lx - 200) / 16), int((ly - 100) / 24)
        if cx >= 36:
            continue
        for ax, ay in ((cx, cy), (cx - 1, cy), (cx, cy - 1), (cx - 1, cy - 1)):
            if ax >= 0 and ay >= 0 and (ax, ay, d) in tiles:
                return (ax, ay, d)
    return None


def free_tile_point(tiles, cell):
    """Where a click takes the tile at `cell` among the tiles standing: the
    middle of its anchor cell, or, where a tile higher up reaches over it,
    the nearest point of its face that the game gives to it."""
    x, y, d = cell
    left, top = 200 + 16 * x + 6 * d, 100 + 24 * y - 6 * d
    points = [(left + px, top + py) for px in range(2, 31, 2) for py in range(2, 47, 2)]
    middle = tile_point(cell)
    points.sort(key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)
    for px, py in points:
        if picked(tiles, px, py) == cell:
            return px, py
    raise Failure(f"no point of the tile at {cell} takes a click")


def cell_point(x, y):
    """The middle of an empty cell of the lowest layer, where the editor
    places a tile."""
    return 200 + 16 * x + 8, 100 + 24 * y + 12


class Journey:
    def __init__(self, program, out, screen="1280x1024x24"):
        self.program = os.path.abspath(program)
        self.out = out
        self.work = tempfile.mkdtemp(prefix="orielwyn-journey.")
        self.share = os.path.join(self.work, "share")
        self.runtime = os.path.join(self.work, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.shots = os.path.join(self.work, "shots")
        os.makedirs(self.shots)
        self.xwin = os.path.join(self.work, "xwin")
        subprocess.run(["cc", "-O1", "-o", self.xwin, os.path.join(HERE, "xwin.c"), "-lX11"], check=True)
        self.display = Display(self.work, self.xwin, screen)
        self.env = dict(os.environ, DISPLAY=self.display.name)
        self.failures = 0
        self.extra_env = {}  # more environment for the program
        self.stage_index = 0
        self.games = []

    @property
    def shared(self):
        return os.path.join(self.share, "orielwyn")

    @property
    def state(self):
        return os.path.join(self.share, "state", "orielwyn")

    def start(self, log_name):
        game = Game(self, log_name)
        # Registered before anything can fail, so the stage's end kills it.
        self.games.append(game)
        game.wait_for_window()
        return game

    def stage(self, name, body):
        self.stage_index += 1
        only = os.environ.get("JOURNEY_ONLY")  # e.g. "2,5": run only those stages
        if only and str(self.stage_index) not in only.split(","):
            return
        # Each journey starts as a new player would: a folder of its own.
        self.share = os.path.join(self.work, f"share-{self.stage_index:02d}")
        os.makedirs(self.share)
        for f in os.listdir(self.shots):
            os.remove(os.path.join(self.shots, f))
        began = time.time()
        try:
            body()
            print(f"ok    {name} ({time.time() - began:.0f} s)", flush=True)
            if os.environ.get("JOURNEY_KEEP"):  # the screenshots of a stage that passed too
                keep = os.path.join(self.out, f"journey-{self.stage_index:02d}")
                shutil.rmtree(keep, ignore_errors=True)
                shutil.copytree(self.shots, keep)
        except Failure as e:
            self.failures += 1
            print(f"FAIL  {name}: {e}", flush=True)
            keep = os.path.join(self.out, f"journey-{self.stage_index:02d}")
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(self.shots, keep)
            for game in self.games:
                if os.path.exists(game.err_path):
                    shutil.copy(game.err_path, keep)
            print(f"      screenshots and logs in {keep}", flush=True)
        finally:
            for game in self.games:
                game.kill()
            self.games = []

    def finish(self):
        self.display.stop()
        shutil.rmtree(self.work, ignore_errors=True)
        print(f"{self.failures} failure(s)")
        return 1 if self.failures else 0


class StageList:
    """Stands in for a Journey to learn the stages' names and order."""

    def __init__(self):
        self.names = []

    def stage(self, name, body):
        self.names.append(name)


def stages():
    import journey_stages
    listing = StageList()
    journey_stages.run_all(listing)
    return listing.names


def run_alone(program, out):
    """The stages named by JOURNEY_ONLY (all when unset), one after the
    other on one display."""
    journey = Journey(program, out)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        import journey_stages
        journey_stages.run_all(journey)
    finally:
        code = journey.finish()
    return code


def run_side_by_side(program, out, workers):
    """Every stage in a run of its own, each on a display of its own, up to
    `workers` at once: the stages mostly wait on the game's window, so they
    share the machine well. Those that take longest start first. A stage's
    lines are printed together once it ends."""
    names = stages()
    chosen = os.environ.get("JOURNEY_ONLY")
    numbers = [n for n in range(1, len(names) + 1) if not chosen or str(n) in chosen.split(",")]
    numbers.sort(key=lambda n: n not in LONG_STAGES)
    waiting, running, failures = list(numbers), [], 0
    began = time.time()
    while waiting or running:
        while waiting and len(running) < workers:
            n = waiting.pop(0)
            env = dict(os.environ, JOURNEY_ONLY=str(n), JOURNEY_WORKERS="1")
            proc = subprocess.Popen([sys.executable, os.path.abspath(__file__), program, out], env=env,
                                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            running.append((n, proc))
        time.sleep(0.2)
        for n, proc in list(running):
            if proc.poll() is None:
                continue
            running.remove((n, proc))
            said = proc.stdout.read()
            # The run's own count of failures closes its lines: say it once, at the end.
            lines = [line for line in said.splitlines() if not line.endswith("failure(s)")]
            print("\n".join(lines), flush=True)
            if proc.returncode != 0:
                failures += 1
                if not any(line.startswith("FAIL") for line in lines):
                    print(f"FAIL  stage {n} ({names[n - 1]}) ended with status {proc.returncode}", flush=True)
    print(f"{failures} failure(s) in {time.time() - began:.0f} s")
    return 1 if failures else 0


# The stages that take longest, started first when stages run side by side.
LONG_STAGES = (2, 3, 1, 6)


def main():
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        print("usage: journey.py PROGRAM [OUTPUT-FOLDER]", file=sys.stderr)
        return 2
    program = sys.argv[1]
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(program)))
    workers = int(os.environ.get("JOURNEY_WORKERS", "3"))
    if workers > 1:
        return run_side_by_side(program, out, workers)
    return run_alone(program, out)


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    # The stages import this file as `journey`: let them share its classes.
    sys.modules["journey"] = sys.modules[__name__]
    sys.exit(main())
