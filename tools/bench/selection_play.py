#!/usr/bin/env python3
"""The board selection in the real program (a measurement, not a test):
processor time of its frames with the page's thumbnails kept, of the frame
that turns to a page not shown before (its eight boards read and their
thumbnails made), and the time from a click on Play to the first frame of
the game screen for the 144-tile built-in board 011.

Under a virtual display of its own, ROUNDS fresh runs (default 3). The
program traces every frame with the wall clock and the processor time it has
used (all its threads); the script reads the processor time before the click
on Play from the system. The wall time from Play holds the two half-second
fades the game shows on the way (the deal overlay's and the screen change)
besides the deal; the largest frame on the way is the one that deals.

    tools/bench/selection_play.py [path/to/orielwyn] [ROUNDS]
"""
import glob
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "realrun"))
import journey  # noqa: E402

sys.modules["journey"] = journey
import journey_stages as stages  # noqa: E402

SLOT_011 = stages.slot_point(2)  # the third board of the second page
SELECT_BUILT_IN_TYPE = (270, 104)


def process_cpu_ns(pid):
    """Processor time of every thread of the process so far."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(path) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total


def traces(text, kind):
    """(wall ns, processor ns) of the trace lines "orielwyn-trace <kind> ..."."""
    found = []
    for line in text.splitlines():
        parts = line.split()
        if len(parts) >= 4 and parts[0] == "orielwyn-trace" and " ".join(parts[1:-2]) == kind:
            found.append((int(parts[-2]), int(parts[-1])))
    return found


def frame_costs(text, since, until):
    """Processor ms of each frame traced between two wall times."""
    frames = [t for t in traces(text, "frame") if since <= t[0] <= until]
    return [(b[1] - a[1]) / 1e6 for a, b in zip(frames, frames[1:])]


def idle_frames(game):
    """Median processor ms of the frames of two seconds with the pointer
    resting away from the buttons (they grow under it)."""
    game.move(700, 140)
    time.sleep(1.0)
    since = time.time_ns()
    time.sleep(2.0)
    return statistics.median(frame_costs(game.stderr(), since, time.time_ns()))


def one_round(j, index):
    game = j.start(f"round{index}")
    try:
        stages.to_selection(game)
        kept = idle_frames(game)
        # No custom boards: the same screen without a page.
        game.click(*stages.SELECT_CUSTOM_TYPE)
        empty = idle_frames(game)
        game.click(*SELECT_BUILT_IN_TYPE, pause=1.0)
        since = time.time_ns()
        game.click(*stages.SELECT_RIGHT, pause=1.0)
        turn = max(frame_costs(game.stderr(), since, time.time_ns()))
        game.click(*SLOT_011, pause=1.0)
        game.move(*stages.SELECT_PLAY)
        time.sleep(0.5)
        wall0, cpu0 = time.time_ns(), process_cpu_ns(game.proc.pid)
        game.xdo("mousedown", "1")
        time.sleep(0.06)
        game.xdo("mouseup", "1")
        deadline = time.time() + 30
        shown = []
        while time.time() < deadline and not shown:
            time.sleep(0.1)
            shown = [t for t in traces(game.stderr(), "screen GameScreen") if t[0] >= wall0]
        journey.check(shown, "the game screen shows")
        wall1, cpu1 = shown[0]
        deal = max(frame_costs(game.stderr(), wall0, wall1), default=0)
        stages.built(game)
        saved = journey.SavedGame(stages.save_as(j, game, f"bench{index}"))
        journey.check(saved.dealt == 144, f"board 011 has 144 tiles (has {saved.dealt})")
        renderer = [line.split(" ", 1)[1].rsplit(" ", 2)[0] for line in game.stderr().splitlines()
                    if line.startswith("orielwyn-trace renderer ")]
        if index == 0 and renderer:
            print(renderer[0])
        return kept, empty, turn, (wall1 - wall0) / 1e6, (cpu1 - cpu0) / 1e6, deal
    finally:
        game.kill()


def main():
    program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "orielwyn"))
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    j = journey.Journey(program, "/tmp")
    j.extra_env = {"ORIELWYN_TRACE": "frames"}
    results = []
    try:
        for index in range(rounds):
            j.share = os.path.join(j.work, f"share-{index}")
            os.makedirs(j.share)
            results.append(one_round(j, index))
    finally:
        for g in j.games:
            g.kill()
        j.finish()
    kept, empty, turns, walls, cpus, deals = zip(*results)
    print(f"Board selection, {rounds} runs (processor time of whole frames, all threads):")
    print(f"  a frame, the page's thumbnails kept  median {statistics.median(kept):7.2f} ms")
    print(f"  a frame without boards (no page)     median {statistics.median(empty):7.2f} ms")
    print(f"  the frame turning to a new page      median {statistics.median(turns):7.2f} ms")
    print("Play clicked to the game screen's first frame, board 011 (144 tiles):")
    print(f"  wall time        median {statistics.median(walls):8.1f} ms  (runs: "
          + ", ".join(f"{w:.0f}" for w in walls) + ")")
    print(f"  processor time   median {statistics.median(cpus):8.1f} ms  (all threads, every frame on the way)")
    print(f"  the dealing frame median {statistics.median(deals):7.1f} ms processor time")
    return 0


if __name__ == "__main__":
    sys.exit(main())
