#!/usr/bin/env python3
"""How long `orielwyn --import` takes for a folder of generated layouts.

Writes COUNT boards of the four formats (a quarter each; every one a
different, dealable board of 72 to 144 tiles) to a scratch folder, imports
the folder into a throw-away player folder and prints the wall time. Run it
again to time a second import, where every board is found already there.

    import_time.py PROGRAM [COUNT]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def board(n):
    """A board of its own for each n: a base of w x h tiles, a smaller layer
    on it, one more on that; its offset varies with n."""
    w, h = 6 + n % 7, 4 + n % 3
    ox, oy = n % 5, n % 3
    tiles = [(ox + 2 * i, oy + 2 * j, 0) for i in range(w) for j in range(h)]
    tiles += [(ox + 2 + 2 * i, oy + 2 + 2 * j, 1) for i in range(w - 2) for j in range(h - 2)]
    tiles += [(ox + 3 + 2 * i, oy + 3, 2) for i in range(2)]
    if len(tiles) % 2:
        tiles.append((ox + 2 * w + 2, oy, 0))
    return tiles


def grid(tiles, width, height, depth, digits):
    rows = [["0" if digits else "."] * width for _ in range(height * depth)]
    for x, y, d in tiles:
        rows[d * height + y][x] = "1"
        if not digits:
            rows[d * height + y][x + 1] = "2"
            rows[d * height + y + 1][x] = "3"
            rows[d * height + y + 1][x + 1] = "4"
    return ["".join(r) for r in rows]


def write(folder, n):
    tiles = board(n)
    kind = n % 4
    if kind == 0:
        text = "\n".join(["kmahjongg-layout-v1.0"] + grid(tiles, 32, 16, 5, False)) + "\n"
        name = f"board{n:03d}.layout"
    elif kind == 1:
        text = "\r\n".join(["Kyodai 3.0", f"Board {n}"] + grid(tiles, 34, 20, 5, True)) + "\r\n"
        name = f"board{n:03d}.lay"
    elif kind == 2:
        body = "".join(f'<tile x="{x / 2:g}" y="{y / 2:g}" z="{d}"/>\n' for x, y, d in tiles)
        text = f'<mahjongg>\n<map name="Map {n}">\n{body}</map>\n</mahjongg>\n'
        name = f"board{n:03d}.map"
    else:
        text = "".join(f"{y} {x} {d}\n" for x, y, d in tiles)
        name = f"board{n:03d}"
    with open(os.path.join(folder, name), "w", newline="") as f:
        f.write(text)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    work = tempfile.mkdtemp(prefix="orielwyn-import-time.")
    try:
        source = os.path.join(work, "layouts")
        os.makedirs(source)
        for n in range(count):
            write(source, n)
        env = dict(os.environ, XDG_DATA_HOME=os.path.join(work, "share"))
        env.pop("DISPLAY", None)
        for what in ("first import", "second import"):
            start = time.perf_counter()
            run = subprocess.run([program, "--import", source], env=env, capture_output=True, text=True)
            seconds = time.perf_counter() - start
            lines = run.stdout.splitlines()
            refused = [line for line in lines if ": refused: " in line]
            print(f"{what}: {len(lines)} boards in {seconds:.2f} s, {len(refused)} refused, status {run.returncode}")
            for line in refused[:5]:
                print("  " + line)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
