"""The journey into a dead end: a player takes pairs until the board can no
longer be cleared, the game says so above the board, and U takes him back
to the last position that could be cleared.

Which pair leads into the dead end is found with the game's own judge
(`orielwyn --solve` on a saved game with the pair taken out); which pairs
the board offers, with the game's rules written out here.

The deal is always the same one, a game the program saved just after it
dealt the third built-in board (a board of stacks): on a new deal each run
the search for a fatal pair took from a second to minutes. On this one the
pair is found at the first try after the recorded solution's first pairs."""

import os
import random
import shutil
import subprocess
import time

from journey import HERE, Failure, SavedGame, check, free_tile_point, tile_point
from journey_stages import SELECT_LOAD, open_chooser_line, save_as, settle, shown_loaded, to_selection

DEAL = os.path.join(HERE, "data", "dead_end_deal.dat")
# The recorded solution's pairs taken before the search: the way back then
# lies some pairs behind the start.
SOLUTION_PAIRS_FIRST = 4

# The notice stands above the board, in a warm yellow.
NOTICE_BOX = (210, 2, 790, 52)


def faces():
    """The face of each tile value, as the game's tile set pairs them:
    suits and honours in four copies, flowers and seasons alone."""
    table = []
    for _ in range(2):
        for _ in range(4):
            for n in range(1, 10):
                for suit in range(1, 4):
                    table.append((suit, n))
            table += [(7, 1), (7, 2), (7, 3), (6, 1), (6, 2), (6, 3), (6, 4)]
        table += [(4, 1), (4, 2), (4, 3), (4, 4), (5, 1), (5, 2), (5, 3), (5, 4)]
    return table


FACES = faces()


def is_free(tiles, cell):
    x, y, d = cell

    def occupied(cx, cy, cd):
        return (cx, cy, cd) in tiles

    left = x > 1 and any(occupied(x - 2, y + dy, d) for dy in (-1, 0, 1))
    right = x < 33 and any(occupied(x + 2, y + dy, d) for dy in (-1, 0, 1))
    if left and right:
        return False
    return not any(occupied(x + dx, y + dy, d + 1) for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def moves(tiles):
    free = sorted(c for c in tiles if is_free(tiles, c))
    return [(a, b) for i, a in enumerate(free) for b in free[i + 1:] if FACES[tiles[a]] == FACES[tiles[b]]]


def without(saved_path, out_path, cells):
    """A copy of the saved game with the tiles of `cells` taken off, and
    its count of tiles standing told so."""
    with open(saved_path, "rb") as f:
        lines = f.read().split(b"\r\n")
    for x, y, d in cells:
        row = 2 + d * 17 + y
        line = bytearray(lines[row])
        line[x * 9:x * 9 + 3] = b"000"
        lines[row] = bytes(line)
    # The last line: the solution's steps, then score, standing and dealt
    # counts, five digits each.
    tail = 1 + 9 * 17
    steps = int(lines[tail][0:3])
    at = 6 + 12 * steps + 5
    standing = int(lines[tail][at:at + 5]) - len(cells)
    lines[tail] = lines[tail][:at] + b"%05d" % standing + lines[tail][at + 5:]
    with open(out_path, "wb") as f:
        f.write(b"\r\n".join(lines))


def likely_first(tiles, next_pair):
    """The pairs that can be taken now but `next_pair`, those first that
    leave the other two tiles of their face one over the other."""
    def stacked(a, b):
        rest = [c for c in tiles if c not in (a, b) and FACES[tiles[c]] == FACES[tiles[a]]]
        if len(rest) != 2:
            return False
        (x1, y1, d1), (x2, y2, d2) = rest
        return abs(x1 - x2) <= 1 and abs(y1 - y2) <= 1 and d1 != d2

    offered = [m for m in moves(tiles) if set(m) != set(next_pair)]
    return sorted(offered, key=lambda m: not stacked(*m))


def judge(program, path):
    r = subprocess.run([program, "--solve", path], capture_output=True, text=True, timeout=60)
    return {0: "clearable", 1: "hopeless", 2: "unknown"}.get(r.returncode, "unreadable")


def notice_shown(picture):
    x0, y0, x1, y1 = NOTICE_BOX
    warm = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, g, b = picture.at(x, y)
            warm += r > 230 and 190 < g < 235 and 90 < b < 150
    return warm > 40


def walk_into_dead_end(program, path, scratch, saved, first=0):
    """Pairs that keep the board clearable, then one that does not: the
    pairs taken and the fatal one, or None for it when no walk met one.

    The recorded solution's pairs keep the board clearable, so the first
    walk follows them, asking the game's judge before each about the other
    pairs the board offers, first those that leave the last two tiles of
    their face one on the other (a tile lying on its only partner). Where
    that meets no dead end, walks of random pairs the judge finds clearable
    try other ways. The solution's `first` pairs are taken without a look."""
    def judged(tiles, taken, next_pair):
        """The first pair offered that leads into a dead end, or None and
        the pairs found to keep the board clearable."""
        clearable = []
        for x, y in likely_first(tiles, next_pair):
            without(path, scratch, taken + [x, y])
            verdict = judge(program, scratch)
            if verdict == "hopeless":
                return (x, y), clearable
            if verdict == "clearable":
                clearable.append((x, y))
        return None, clearable

    tiles, taken = dict(saved.tiles), []
    for step, (a, b) in enumerate(saved.remaining_pairs()):
        fatal = None
        if step >= first:
            fatal, _ = judged(tiles, taken, (a, b))
        if fatal:
            return taken, fatal
        taken += [a, b]
        del tiles[a], tiles[b]

    chooser = random.Random(20261213)
    for _ in range(10):
        tiles, taken = dict(saved.tiles), []
        while True:
            fatal, clearable = judged(tiles, taken, ())
            if fatal:
                return taken, fatal
            if not clearable:
                break
            a, b = chooser.choice(clearable)
            taken += [a, b]
            del tiles[a], tiles[b]
        print(f"      a walk of {len(taken) // 2} pairs met no dead end", flush=True)
    return [], None


def stage_dead_end(j):
    profiles = j.shared
    os.makedirs(profiles, exist_ok=True)
    path = os.path.join(profiles, "Walk.dat")
    shutil.copy(DEAL, path)
    saved = SavedGame(path)
    game = j.start("deadend")
    to_selection(game)
    open_chooser_line(game, SELECT_LOAD)
    shown_loaded(game)
    scratch = os.path.join(j.work, "candidate.dat")
    check(not notice_shown(game.shot("dealt")), "a fresh deal shows no dead-end notice")

    taken, fatal = walk_into_dead_end(j.program, path, scratch, saved, first=SOLUTION_PAIRS_FIRST)
    check(fatal is not None, "some pair leads into a dead end")

    standing, covered = dict(saved.tiles), 0
    for a, b in [(taken[k], taken[k + 1]) for k in range(0, len(taken), 2)] + [fatal]:
        game.click(*free_tile_point(standing, a), pause=0.05)
        game.click(*free_tile_point(standing, b), pause=0.2)
        covered += sum(free_tile_point(standing, c) != tile_point(c) for c in (a, b))
        del standing[a], standing[b]
    if covered:
        print(f"      {covered} tile(s) clicked away from the middle, a tile above reaching over it", flush=True)
    game.move(5, 300)
    # The judge takes a moment beside the game, more on a busy machine.
    try:
        game.wait_for("the notice", notice_shown, seconds=30, name="stuck")
        shown = True
    except Failure:
        shown = False
    settle(game, "stuck")
    stuck_path = save_as(j, game, "stuck")
    at_dead_end = SavedGame(stuck_path)
    missing = len(at_dead_end.tiles) - (len(saved.tiles) - len(taken) - 2)
    check(shown, "the board says it can no longer be cleared"
          f" ({missing} tile(s) clicked still standing; the judge finds the position {judge(j.program, stuck_path)})")
    check(missing == 0, "every pair clicked was taken")

    game.key("u", pause=1.0)
    back = settle(game, "back")
    check(not notice_shown(back), "U takes the notice away")
    out = save_as(j, game, "back")
    check(len(SavedGame(out).tiles) == len(saved.tiles) - len(taken), "U goes back to the last clearable position")
    check(judge(j.program, out) == "clearable", "the game's judge finds that position clearable")
