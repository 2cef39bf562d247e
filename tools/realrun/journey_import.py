"""The journey of a board from another Mahjong game: imported on the command
line, found under My Boards, dealt and played to the end."""
import os
import subprocess

from journey import SavedGame, check
from journey_stages import (SELECT_CUSTOM_TYPE, SELECT_PLAY, SLOT0, built, changed_from, finish_board, go, save_as,
                            settle, to_selection)

# A step pyramid: 6 x 4 tiles, 4 x 2 on them, 2 on top; anchors in half tiles.
PYRAMID = ([(10 + 2 * i, 4 + 2 * j, 0) for i in range(6) for j in range(4)] +
           [(12 + 2 * i, 6 + 2 * j, 1) for i in range(4) for j in range(2)] +
           [(15 + 2 * i, 7, 2) for i in range(2)])


def layout_file(tiles, width=32, height=16, depth=3):
    """A ".layout" file of version 1.1, lines ending in CR LF."""
    rows = [["."] * width for _ in range(height * depth)]
    for x, y, d in tiles:
        for dx, dy, c in ((0, 0, "1"), (1, 0, "2"), (0, 1, "3"), (1, 1, "4")):
            rows[d * height + y + dy][x + dx] = c
    lines = ["kmahjongg-layout-v1.1", "# a board written by the journey", f"w{width}", f"h{height}", f"d{depth}"]
    return "\r\n".join(lines + ["".join(r) for r in rows]) + "\r\n"


def stage_import_and_play(j):
    source = os.path.join(j.work, f"layouts-{j.stage_index:02d}")
    os.makedirs(source, exist_ok=True)
    with open(os.path.join(source, "pyramid.layout"), "w", newline="") as f:
        f.write(layout_file(PYRAMID))
    with open(os.path.join(source, "pyramid.desktop"), "w") as f:
        f.write("[KMahjonggLayout]\nName=Step Pyramid\n")
    with open(os.path.join(source, "README"), "w") as f:
        f.write("not a board\n")

    # No window: the command runs without a display.
    env = dict(os.environ, XDG_DATA_HOME=j.share, XDG_RUNTIME_DIR=j.runtime)
    env.pop("DISPLAY", None)
    run = subprocess.run([j.program, "--import", source], env=env, capture_output=True, text=True, timeout=60)
    check(run.returncode == 0, f"the import succeeds (status {run.returncode}, said {run.stdout!r} {run.stderr!r})")
    check(run.stdout == os.path.join(source, "pyramid.layout") + ": imported as Step Pyramid\n",
          f"one line for the one board: {run.stdout!r}")
    board = os.path.join(j.shared, "Step Pyramid.board")
    check(os.path.exists(board), "the board is one of the player's own")
    again = subprocess.run([j.program, "--import", source], env=env, capture_output=True, text=True, timeout=60)
    check(again.returncode == 0 and "there already" in again.stdout, "importing it again makes no second copy")
    check(sorted(os.listdir(j.shared)) == ["Step Pyramid.board"], "one board file only")

    game = j.start("import")
    to_selection(game)
    mine = go(game, SELECT_CUSTOM_TYPE, "My Boards shows", "my-boards", share=0.02)
    check(mine.mean(SLOT0[0] - 60, SLOT0[1] - 30, SLOT0[0] + 60, SLOT0[1] + 30) != (0, 0, 0),
          "the imported board's thumbnail is on show")
    game.click(*SLOT0)
    go(game, SELECT_PLAY, "the imported board is dealt", "dealt", share=0.3, seconds=15)
    built(game)
    saved = SavedGame(save_as(j, game, "pyramid"))
    check(saved.dealt == len(PYRAMID), f"all {len(PYRAMID)} tiles are dealt (dealt {saved.dealt})")
    check(set(saved.tiles) == set(PYRAMID), "every tile stands where the file put it")
    pairs = finish_board(j, game, saved, "Importer")
    check(pairs * 2 >= len(PYRAMID), "the board is played to its end")
    settle(game, "end", limit=0.2)
    game.close()
    check(game.wait_exit(20) == 0, "closing the window ends the program")
