"""The journeys journey.py runs, each a short named stage.

Button positions follow the screens' layout: menus are columns or rows of
their button pictures (data/menus) with the gaps and positions the screens
give them, in the 800 x 600 area of the window.
"""
import os
import subprocess
import time

from journey import ENTER, ESCAPE, Failure, SavedGame, cell_point, check, tile_point

# Title: five 240 x 46 buttons, gap 10, centred and moved 50 down.
TITLE_PLAY, TITLE_HELP, TITLE_OPTIONS, TITLE_SCORES, TITLE_EXIT = ((400, 238), (400, 294), (400, 350), (400, 406),
                                                                   (400, 462))
# Board selection: slot 0 of the page, and the row of four buttons at y 520.
SLOT0 = (99, 215)
SELECT_PLAY, SELECT_CUSTOM, SELECT_LOAD, SELECT_BACK = (151, 541), (316, 541), (481, 541), (646, 541)
SELECT_CUSTOM_TYPE = (530, 104)
# Game screen: the main menu's column at (20, 100) while playing.
GAME_PAUSE, GAME_SAVE, GAME_SHUFFLE, GAME_RESTART, GAME_BACK = (100, 111), (100, 143), (100, 175), (100, 207), (
    100, 239)
# Editor: pause is not there; save and load board come first.
EDIT_SAVE, EDIT_LOAD, EDIT_RESTART, EDIT_BACK = (100, 111), (100, 143), (100, 175), (100, 207)
# The board selection's page arrows.
SELECT_LEFT, SELECT_RIGHT = (281, 470), (521, 470)
# The file chooser: its list's first line, the line height, the Load button.
CHOOSER_FIRST_LINE, CHOOSER_LINE_HEIGHT, CHOOSER_LOAD = (400, 171), 34, (520, 482)
CHOOSER_UP, CHOOSER_DOWN, CHOOSER_DELETE = (588, 145), (588, 441), (400, 482)
# The game screen's play time.
TIME_BOX = (19, 530, 200, 570)
# End-of-level panel: three 160 x 22 buttons centred on the screen.
END_NEXT, END_RESTART, END_BACK = (400, 268), (400, 300), (400, 332)
# Options: five 300 x 40 toggles from y 220, the OK button, the sliders.
OPT_FULLSCREEN, OPT_TIMER = (400, 240), (400, 290)
OPT_OK = (400, 530)
# A stretch of the Full Screen toggle: green when ticked, red when not.
FULL_SCREEN_ROW = (300, 232, 540, 250)
OPT_SOUND_SLIDER_Y = 187


def dark(picture):
    """The window shows (almost) nothing yet."""
    r, g, b = picture.mean(0, 0, 800, 600)
    return r + g + b < 30


def changed_from(before, box=(0, 0, 800, 600), share=0.2):
    return lambda picture: picture.differs(before, *box) >= share


def steady(game, name, seconds=0.6, top=60):
    """Waits until two screenshots in a row agree over the board area."""
    previous = game.shot(name)
    deadline = time.time() + 15
    while time.time() < deadline:
        time.sleep(seconds)
        current = game.shot(name)
        if current.differs(previous, 200, top, 800, 500) < 0.002:
            return current
        previous = current
    raise Failure(f"{name}: the screen settles")


def settle(game, name, seconds=15, limit=0.03):
    """Waits until two screenshots a moment apart nearly agree: fades and
    slides are over (petals, stars and sparkles may still move)."""
    previous = game.shot(name)
    deadline = time.time() + seconds
    while time.time() < deadline:
        time.sleep(0.3)
        current = game.shot(name)
        if current.differs(previous, 0, 0, previous.width, previous.height) < limit:
            return current
        previous = current
    raise Failure(f"{name}: the screen settles")


def go(game, point, what, name, share=0.25, seconds=10):
    """Clicks `point` and waits for the screen to change and settle."""
    before = game.shot(name)
    game.click(*point)
    game.wait_for(what, changed_from(before, share=share), seconds=seconds, name=name)
    return settle(game, name)


def to_title(game):
    """Past the splash (a key skips it) to the title screen."""
    game.key("space", pause=0.1)
    game.wait_for("the title screen shows", lambda p: not dark(p), seconds=15, name="title")
    settle(game, "title")


def to_selection(game):
    """Past the splash and the title to the board selection."""
    to_title(game)
    go(game, TITLE_PLAY, "the board selection shows", "selection")


def start_first_board(j, game):
    """Title -> board selection -> the first built-in board dealt and built."""
    to_selection(game)
    game.click(*SLOT0)
    # The overlay fades in, the deal runs, the screens cross-fade and the
    # board builds itself: only then does the picture stand still.
    go(game, SELECT_PLAY, "the deal overlay shows", "dealt", share=0.3, seconds=15)
    built(game)


def built(game):
    """Waits until the board has built itself, as the game says once its
    last tile has landed after the player's last click or key."""
    deadline = time.time() + 30
    while not game.traced_since("board built", game.last_input):
        if time.time() > deadline:
            raise Failure("the board builds itself")
        time.sleep(0.1)
    steady(game, "built", seconds=0.3, top=0)


def shown_loaded(game, since=None):
    """Waits until a loaded game stands on the screen (it is not built
    again, only faded in): the game screen's first frame after `since`,
    or after the last click or key."""
    since = game.last_input if since is None else since
    deadline = time.time() + 30
    while not game.traced_since("screen GameScreen", since):
        if time.time() > deadline:
            raise Failure("the loaded game shows")
        time.sleep(0.1)
    steady(game, "loaded", seconds=0.3, top=0)


def time_runs(game, name):
    """Whether the play time shown changes over two seconds."""
    first = game.shot(name)
    time.sleep(2.2)
    return game.shot(name).differs(first, *TIME_BOX) > 0


# A point on the name entry's panel, in its margin left of the text field:
# a click there is the dialog's, not the board's.
NAME_PANEL = (192, 290)


def save_as(j, game, name, button=GAME_SAVE, click_panel=False):
    # The name entry makes the first letter a capital.
    stored = name[:1].upper() + name[1:]
    path = os.path.join(j.shared, stored + (".dat" if button == GAME_SAVE else ".board"))
    if os.path.exists(path):
        os.remove(path)
    # On a busy machine a click can land while the board still settles and
    # the button lets it go by: press it again until the name entry shows.
    before = game.shot("unsaved")
    for attempt in range(3):
        game.click(*button)
        try:
            game.wait_for("the name entry opens", changed_from(before, share=0.03), seconds=4, name="naming")
            break
        except Failure:
            if attempt == 2:
                raise
    time.sleep(0.3)
    if click_panel:
        # Right-clicks undo on the board, but not through a dialog.
        game.click(*NAME_PANEL, button="3")
    game.type(name)
    game.key(ENTER, pause=0.1)
    deadline = time.time() + 10
    while time.time() < deadline and not os.path.exists(path):
        time.sleep(0.2)
    check(os.path.exists(path), f"saving writes {os.path.basename(path)}")
    settle(game, "saved")
    return path


def clear_pairs(game, saved, limit=None):
    """Clicks the solution's remaining pairs in order; returns how many."""
    done = 0
    for a, b in saved.remaining_pairs():
        if limit is not None and done >= limit:
            break
        # The next pair is clicked while this one flies off, as players do.
        game.click(*tile_point(a), pause=0.05)
        game.click(*tile_point(b), pause=0.2)
        done += 1
    return done


def answer_yes(game):
    game.key("y", pause=0.8)


def high_score_name_in(path, name):
    """Names are stored with each byte shifted by the file's name offset;
    look for the name's bytes under any shift."""
    with open(path, "rb") as f:
        data = f.read()
    raw = name.encode("latin-1")
    return any(bytes((c + k) % 256 for c in raw) in data for k in range(256))


def name_entry_open(picture):
    """The high-score name entry stands over the board: its black text
    field, where boards show a background or tiles, never black."""
    return sum(picture.mean(200, 276, 600, 298)) < 40


def finish_board(j, game, saved, name):
    """Clears what is left of the board and enters the high-score name.

    A busy machine may let a click go by: when the name entry does not open
    after the pairs, a save shows which tiles still stand and their pairs
    are clicked again."""
    pairs = clear_pairs(game, saved)
    for attempt in range(3):
        try:
            game.wait_for("the name entry opens", name_entry_open, seconds=8, name="cleared")
            break
        except Failure:
            if attempt == 2:
                raise
        saved = SavedGame(save_as(j, game, "unfinished"))
        pairs += clear_pairs(game, saved)
    time.sleep(0.5)
    game.type(name)
    game.key(ENTER, pause=0.5)
    scores = os.path.join(j.shared, "hs.hsdat")
    deadline = time.time() + 10
    while time.time() < deadline and not (os.path.exists(scores) and high_score_name_in(scores, name)):
        time.sleep(0.2)
    check(os.path.exists(scores) and high_score_name_in(scores, name), f"{name} is in the high-score file")
    return pairs


def stage_play_to_end(j):
    game = j.start("play")
    start_first_board(j, game)
    saved = SavedGame(save_as(j, game, "journey"))
    check(saved.active > 0 and saved.active == saved.dealt, "a fresh deal is saved whole")
    pairs = finish_board(j, game, saved, "Journeyer")
    check(pairs * 2 >= saved.dealt, "every pair of the solution was clicked")
    won = os.path.join(j.shared, "normal.ini")
    check(os.path.exists(won) and "001" in open(won, encoding="latin-1", newline="").read().upper(), "the board is recorded won")
    end = settle(game, "end", limit=0.2)  # stars burst over the board
    game.click(*END_BACK)
    answer_yes(game)
    game.wait_for("back to the board selection", changed_from(end, share=0.3), seconds=10, name="back")
    settle(game, "selection")
    go(game, SELECT_BACK, "back to the title", "title-again", share=0.3)
    scores = go(game, TITLE_SCORES, "the high scores show", "scores", share=0.2)
    game.key(ESCAPE, pause=0.3)
    check(settle(game, "title-last").differs(scores, 0, 0, 800, 600) > 0.2, "Escape leaves the high scores")
    marker = os.path.join(j.state, "GoodExit.dat")
    if os.path.exists(marker):
        os.remove(marker)
    game.click(*TITLE_EXIT)
    check(game.wait_exit(20) == 0, "Exit ends the program with code 0")
    check(os.path.exists(marker), "the orderly shutdown writes the clean-exit marker")
    check("Orielwyn: " not in game.stderr(), "no fatal report")


def open_chooser_line(game, button, line=0):
    """Opens a file chooser with `button` and loads its line `line`."""
    before = game.shot("chooser")
    game.click(*button)
    game.wait_for("the file chooser opens", changed_from(before, share=0.02), name="chooser")
    settle(game, "chooser")
    game.click(CHOOSER_FIRST_LINE[0], CHOOSER_FIRST_LINE[1] + CHOOSER_LINE_HEIGHT * line, pause=0.4)
    game.click(*CHOOSER_LOAD, pause=0.4)


def stage_save_and_continue(j):
    game = j.start("save")
    start_first_board(j, game)
    first = SavedGame(save_as(j, game, "continued"))
    check(clear_pairs(game, first, limit=3) == 3, "three pairs removed")
    time.sleep(1.0)
    saved = SavedGame(save_as(j, game, "continued", click_panel=True))
    check(saved.active == first.dealt - 6,
          f"the saved game holds the board after three pairs, a right-click on the name entry undoing nothing "
          f"({saved.active} of {first.dealt} tiles)")
    check(saved.score > 0, "the saved game keeps the score")
    game.close()
    check(game.wait_exit(20) == 0, "closing the window ends the program")

    game = j.start("load")
    to_selection(game)
    # The player has no boards of his own: on that empty list Play and Enter
    # deal nothing, not the built-in board chosen before.
    empty = go(game, SELECT_CUSTOM_TYPE, "my boards show", "no-boards", share=0.02)
    game.click(*SELECT_PLAY, pause=1.0)
    game.key(ENTER, pause=1.0)
    check(settle(game, "still-no-boards").differs(empty, 0, 0, 800, 600) < 0.05,
          "Play and Enter on an empty list deal nothing")
    open_chooser_line(game, SELECT_LOAD)
    chosen = game.last_input
    # Enter again while the loaded game fades in starts no other board.
    game.key(ENTER, pause=0.05)
    game.key(ENTER, pause=0.05)
    shown_loaded(game, since=chosen)
    again = SavedGame(save_as(j, game, "again"))
    check(again.tiles == saved.tiles, "the loaded board is the saved one")
    check(again.score == saved.score, "the loaded game has the saved score")
    finish_board(j, game, again, "Loader")
    game.close()
    check(game.wait_exit(20) == 0, "closing the window ends the program")


def stage_editor(j):
    game = j.start("editor")
    to_selection(game)
    empty = go(game, SELECT_CUSTOM, "the editor shows", "editor", share=0.3)
    # Two rows painted with the button held: a tile every second cell.
    for row in (4, 8):
        game.drag([cell_point(x, row) for x in range(6, 22)])
    painted = settle(game, "painted")
    check(painted.differs(empty, 200, 100, 776, 484) > 0.05, "the painted tiles show")
    path = save_as(j, game, "castle", button=EDIT_SAVE)
    with open(path, "rb") as f:
        layout = f.read()
    tiles = sum(row.count(b"1") for row in layout.split(b"\r\n") if row and set(row) <= set(b"01"))
    check(tiles == 16, f"the saved board holds the 16 painted tiles (holds {tiles})")
    game.click(*EDIT_BACK)
    answer_yes(game)
    settle(game, "selection")
    mine = go(game, SELECT_CUSTOM_TYPE, "my boards show", "mine", share=0.02)
    check(mine.mean(8 + 20, 155 + 20, 190 - 20, 288 - 20) != painted.mean(8 + 20, 155 + 20, 190 - 20, 288 - 20),
          "the first slot shows a thumbnail")
    game.click(*SLOT0)
    go(game, SELECT_PLAY, "my board is dealt", "dealt", share=0.3, seconds=15)
    built(game)
    saved = SavedGame(save_as(j, game, "mine"))
    check(saved.dealt == 16, "my board is dealt with its 16 tiles")
    # Leaving with one pair left: the last pair clicked while the board
    # fades out is not taken, and the board is not won.
    pairs = saved.remaining_pairs()
    clear_pairs(game, saved, limit=len(pairs) - 1)
    # Back to Menu lets a click go by while a pair flies: the last one lands
    # first (its flight is too small a change for the screenshots to tell).
    time.sleep(0.8)
    settle(game, "one-pair-left")
    game.click(*GAME_BACK, pause=0.5)
    game.key("y", pause=0.02)
    for cell in pairs[-1]:
        game.click(*tile_point(cell), pause=0.02)
    settle(game, "left")
    won = os.path.join(j.shared, "custom.ini")
    check(not os.path.exists(won) or "CASTLE" not in open(won, encoding="latin-1", newline="").read().upper(),
          "a pair clicked while leaving wins nothing")
    go(game, SELECT_PLAY, "my board is dealt again", "dealt-again", share=0.3, seconds=15)
    built(game)
    saved = SavedGame(save_as(j, game, "mine"))
    finish_board(j, game, saved, "Builder")
    won = os.path.join(j.shared, "custom.ini")
    check(os.path.exists(won) and "CASTLE" in open(won, encoding="latin-1", newline="").read().upper(), "my board is recorded won")
    game.close()
    check(game.wait_exit(20) == 0, "closing the window ends the program")


def stage_options_persist(j):
    game = j.start("options")
    to_title(game)
    go(game, TITLE_OPTIONS, "the options show", "options")
    game.click(*OPT_TIMER)
    game.click(346 + 30, OPT_SOUND_SLIDER_Y, pause=0.5)  # near the low end of the sound bar
    changed = settle(game, "options-changed")
    go(game, OPT_OK, "back to the title", "title", share=0.2)
    options = open(os.path.join(j.shared, "config.ini"), encoding="latin-1", newline="").read()
    config = open(os.path.join(j.shared, "orielwyn.ini"), encoding="latin-1", newline="").read()
    check("SHOWTIMER=0" in options.upper().replace(" ", ""), "show timer off in the options file")
    volume = [line for line in config.split("\r\n") if line.startswith("SOUND VOLUME=")]
    check(volume and volume[0] != "SOUND VOLUME=50", f"the sound volume changed in the configuration ({volume})")
    game.close()
    check(game.wait_exit(20) == 0, "closing ends the program")

    game = j.start("options-again")
    to_title(game)
    check("SHOWTIMER=0" in open(os.path.join(j.shared, "config.ini"), encoding="latin-1", newline="").read().upper()
          .replace(" ", ""), "show timer still off after a restart")
    config2 = open(os.path.join(j.shared, "orielwyn.ini"), encoding="latin-1", newline="").read()
    check(volume[0] + "\r\n" in config2, "the sound volume kept after a restart")
    shown = go(game, TITLE_OPTIONS, "the options show", "options-again")
    # The sliders and the check boxes, away from where the pointer was
    # last clicked (the row it hovers grows).
    check(shown.differs(changed, 340, 115, 550, 170) < 0.02 and shown.differs(changed, 400, 172, 550, 200) < 0.02
          and shown.differs(changed, 258, 225, 290, 305) < 0.05 and shown.differs(changed, 258, 375, 290, 460) < 0.05,
          "the options screen shows the kept settings")
    go(game, OPT_OK, "back to the title", "title", share=0.2)
    go(game, TITLE_PLAY, "the board selection shows", "selection")
    game.click(*SLOT0)
    go(game, SELECT_PLAY, "the deal overlay shows", "dealt", share=0.3, seconds=15)
    built(game)
    check(not time_runs(game, "timer"), "no play time is shown")
    game.close()
    game.wait_exit(20)


def stage_damaged_files(j):
    profiles = j.shared
    os.makedirs(profiles, exist_ok=True)
    truncated = os.path.join(profiles, "Aaa-broken.dat")
    with open(truncated, "wb") as f:
        f.write(b"Quorrelstane SaveGame\r\nLayer 0\r\n000000000")
    board = os.path.join(profiles, "Aaa-broken.board")
    with open(board, "wb") as f:
        f.write(b"Quorrelstane Tile Board\r\nLayer 0\r\n01\r\n")
    kept = {path: open(path, "rb").read() for path in (truncated, board)}
    game = j.start("damaged")
    to_selection(game)
    listed = game.shot("listed")
    open_chooser_line(game, SELECT_LOAD)  # the damaged game is first by name
    message = settle(game, "message")
    check(message.differs(listed, 150, 150, 650, 450) > 0.1, "a message is shown for the damaged saved game")
    game.key(ENTER, pause=0.5)
    check(game.proc.poll() is None, "the program keeps running after a damaged saved game")
    check(settle(game, "selection").differs(listed, 0, 0, 800, 140) < 0.05, "the board selection goes on")
    mine = go(game, SELECT_CUSTOM_TYPE, "my boards show", "mine", share=0.02)
    game.click(*SLOT0)
    game.click(*SELECT_PLAY, pause=1.0)
    message = settle(game, "board-message")
    check(message.differs(mine, 150, 150, 650, 450) > 0.1, "a message is shown for the damaged board")
    game.key(ENTER, pause=0.5)
    check(game.proc.poll() is None, "the program keeps running after a damaged board")
    for path, data in kept.items():
        check(open(path, "rb").read() == data, f"{os.path.basename(path)} is left as it was")
    game.close()
    check(game.wait_exit(20) == 0, "closing still ends the program in order")


def slot_point(slot):
    """The middle of a thumbnail of the board selection's page."""
    return 27 + 200 * (slot % 4) + 72, (167 if slot < 4 else 310) + 48


SLOTS_BOX = (0, 150, 800, 430)


def stage_pages_and_chooser(j):
    profiles = j.shared
    os.makedirs(profiles, exist_ok=True)
    # Nine more saved games, only to be listed, scrolled and deleted.
    extra = [os.path.join(profiles, f"zz{i}.dat") for i in range(9)]
    for path in extra:
        with open(path, "wb") as f:
            f.write(b"x")
    game = j.start("pages")
    to_selection(game)
    second = go(game, SELECT_RIGHT, "the second page shows", "page2", share=0.1)
    go(game, SELECT_RIGHT, "the third page shows", "page3", share=0.1)
    again = go(game, SELECT_LEFT, "the second page shows again", "page2-again", share=0.1)
    check(again.differs(second, *SLOTS_BOX) < 0.02, "paging back shows the same thumbnails")

    # A quick click selects; a double click on another board starts that one.
    game.click(*slot_point(0), pause=0.5)
    before = game.shot("selected")
    game.double_click(*slot_point(2))
    game.wait_for("the double-clicked board is dealt", changed_from(before, share=0.3), seconds=15, name="dealt")
    built(game)
    first = SavedGame(save_as(j, game, "aaa"))
    check(first.dealt == 144, f"the double-clicked board 11 is dealt with its 144 tiles (dealt {first.dealt})")

    game.click(*GAME_BACK, pause=0.5)
    answer_yes(game)
    back = settle(game, "selection")
    check(back.differs(second, 0, 150, 800, 300) > 0.01 and back.differs(second, 0, 300, 800, 430) < 0.02,
          "back from the game, the board's page shows with its own board chosen")

    before = game.shot("chooser")
    game.click(*SELECT_LOAD)
    game.wait_for("the file chooser opens", changed_from(before, share=0.02), name="chooser")
    settle(game, "chooser")
    game.click(*CHOOSER_DOWN, pause=0.4)
    game.click(*CHOOSER_DOWN, pause=0.4)
    game.click(*CHOOSER_FIRST_LINE, pause=0.4)  # "zz1", the third name
    game.click(*CHOOSER_DELETE, pause=0.8)
    answer_yes(game)
    check(not os.path.exists(extra[1]), "the chosen file is deleted")
    check(all(os.path.exists(path) for path in extra if path != extra[1]), "the other files stay")

    # The list is read again from the top: "Aaa" first; a double click loads it.
    before = game.shot("deleted")
    game.double_click(*CHOOSER_FIRST_LINE)
    game.wait_for("the saved game is loaded", changed_from(before, share=0.3), seconds=15, name="loaded")
    shown_loaded(game)
    loaded = SavedGame(save_as(j, game, "bbb"))
    check(loaded.tiles == first.tiles, "the double-clicked saved game is the one saved")
    game.close()
    check(game.wait_exit(20) == 0, "closing the window ends the program")


def to_area(picture, x, y):
    """Where a point of the 800 x 600 area lies in the window, scaled and
    letterboxed as in full screen."""
    scale = min(picture.width / 800, picture.height / 600)
    return (int((picture.width - 800 * scale) / 2 + x * scale), int((picture.height - 600 * scale) / 2 + y * scale))


def ticked(picture, row):
    """Whether an options toggle shows ticked (its button turns green)."""
    x0, y0 = to_area(picture, *row[:2])
    x1, y1 = to_area(picture, *row[2:])
    r, g, b = picture.mean(x0, y0, x1, y1)
    return g > r


def stage_window_and_focus(j):
    game = j.start("window")
    to_title(game)
    # Alt+Enter switches to full screen and back; clicks land on the same
    # buttons in both, through the scaled, letterboxed picture.
    window = go(game, TITLE_OPTIONS, "the options show", "options")
    check(not ticked(window, FULL_SCREEN_ROW), "the game starts in a window")
    go(game, OPT_OK, "back to the title", "title", share=0.2)
    for mode, name in ((1, "full screen"), (0, "the window")):
        game.chord("alt", "Return", pause=1.5)
        shown = settle(game, f"mode-{mode}")
        big = (shown.width, shown.height) != (800, 600)
        check(big == (mode == 1), f"Alt+Enter gives {name} ({shown.width} x {shown.height})")
        options = go(game, to_area(shown, *TITLE_OPTIONS), f"Options is clicked in {name}", f"options-{mode}")
        check(ticked(options, FULL_SCREEN_ROW) == (mode == 1), f"the options show {name}")
        go(game, to_area(options, *OPT_OK), f"OK is clicked in {name}", f"title-{mode}", share=0.2)

    go(game, TITLE_PLAY, "the board selection shows", "selection")
    game.click(*SLOT0)
    go(game, SELECT_PLAY, "the deal overlay shows", "dealt", share=0.3, seconds=15)
    built(game)
    check(time_runs(game, "focused"), "the play time runs")
    other = subprocess.Popen([j.xwin, "other", "6"], env=j.env)
    time.sleep(2.5)
    check(not time_runs(game, "away"), "the play time stands still without the focus")
    other.wait()
    # Paused by the lost focus: a click on the window brings the focus back
    # and goes on.
    game.click(400, 300, pause=0.5)
    check(time_runs(game, "back"), "the play time runs again with the focus back")
    game.close()
    check(game.wait_exit(20) == 0, "closing the window ends the program")


def run_all(j):
    j.stage("play a board to the end", lambda: stage_play_to_end(j))
    j.stage("save and continue", lambda: stage_save_and_continue(j))
    j.stage("editor", lambda: stage_editor(j))
    j.stage("options persist", lambda: stage_options_persist(j))
    j.stage("damaged files", lambda: stage_damaged_files(j))
    j.stage("window and focus", lambda: stage_window_and_focus(j))
    j.stage("pages and the file chooser", lambda: stage_pages_and_chooser(j))
    import journey_dead_end  # it builds on this file's steps
    j.stage("a dead end named and left", lambda: journey_dead_end.stage_dead_end(j))
    import journey_import  # it builds on this file's steps
    j.stage("a board of another game imported and played", lambda: journey_import.stage_import_and_play(j))
    import journey_languages  # it builds on this file's steps
    j.stage("German and Japanese desktops", lambda: journey_languages.stage_languages(j))
    import journey_deal_number  # it builds on this file's steps
    j.stage("a board dealt by a number typed", lambda: journey_deal_number.stage_deal_number(j))
