#!/usr/bin/env python3
"""Processor time per frame of the game screen in the real program (a
measurement, not a test).

Under a virtual display of its own, plays the 144-tile built-in board 011:
pairs are clicked in quick succession so several fly at once, then the
board is cleared and the stars burst. The program traces every frame with
the processor time it has used so far (all its threads); the script prints
the median and the 99th percentile of the time between frames.

With --full-screen the pairs are played in full screen (Alt+Enter once the
board is built), the clicks going through the letterboxed picture; --screen
sets the virtual display's size (1280x1024 by default), e.g. 1920x1080 to
measure the game's area drawn enlarged at a desktop's resolution.

    tools/bench/board_frames.py [--screen WxH] [--full-screen] [path/to/orielwyn]
"""
import argparse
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

NEXT_PAGE = (521, 470)
SLOT_011 = (498, 215)  # the third board of the second page


def frame_times(text, since):
    """Processor ms between consecutive frames traced after wall time `since`."""
    cpu = []
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[0] == "orielwyn-trace" and parts[1] == "frame" and int(parts[2]) >= since:
            cpu.append(int(parts[3]))
    return [(b - a) / 1e6 for a, b in zip(cpu, cpu[1:])]


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--screen", default="1280x1024")
    parser.add_argument("--full-screen", action="store_true")
    parser.add_argument("program", nargs="?", default=os.path.join(ROOT, "build", "orielwyn"))
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    j = journey.Journey(program, "/tmp", screen=args.screen + "x24")
    j.extra_env = {"ORIELWYN_TRACE": "frames"}
    j.share = os.path.join(j.work, "share")
    os.makedirs(j.share)
    try:
        game = j.start("bench")
        stages.to_selection(game)
        game.click(*NEXT_PAGE, pause=1.0)
        game.click(*SLOT_011)
        stages.go(game, stages.SELECT_PLAY, "the deal overlay shows", "dealt", share=0.3, seconds=20)
        stages.built(game)
        saved = journey.SavedGame(stages.save_as(j, game, "bench"))
        journey.check(saved.dealt == 144, f"board 011 has 144 tiles (has {saved.dealt})")
        place = journey.tile_point
        if args.full_screen:
            game.chord("alt", "Return", pause=1.5)
            shown = stages.settle(game, "full-screen")
            journey.check((shown.width, shown.height) != (800, 600), "the game shows full screen")
            place = lambda cell: stages.to_area(shown, *journey.tile_point(cell))  # noqa: E731
            time.sleep(1.0)
        since = time.time_ns()
        for a, b in saved.remaining_pairs():
            game.click(*place(a), pause=0.05)
            game.click(*place(b), pause=0.15)  # the next pair while this one flies
        time.sleep(5)  # the stars
        frames = frame_times(game.stderr(), since)
    finally:
        for g in j.games:
            g.kill()
        j.finish()
    journey.check(len(frames) > 100, "enough frames were traced")
    shown = f"full screen on {args.screen}" if args.full_screen else f"an 800 x 600 window on {args.screen}"
    print(f"game screen, board 011 (144 tiles), tiles flying and stars, {shown}: {len(frames)} frames")
    print(f"  processor per frame: median {statistics.median(frames):.2f} ms, "
          f"99th percentile {percentile(frames, 0.99):.2f} ms, largest {max(frames):.2f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
