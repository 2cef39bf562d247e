"""The journeys journey.py runs, each a short named stage.

Button positions follow the screens' layout: menus are columns or rows of
their button pictures (data/menus) with the gaps and positions the screens
give them, in the 800 x 600 area of the window.
"""
import os
import time

from journey import ENTER, ESCAPE, Failure, SavedGame, check, tile_point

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
# End-of-level panel: three 160 x 22 buttons centred on the screen.
END_NEXT, END_RESTART, END_BACK = (400, 268), (400, 300), (400, 332)
# Options: five 300 x 40 toggles from y 220, the OK button, the sliders.
OPT_FULLSCREEN, OPT_TIMER = (400, 240), (400, 290)
OPT_OK = (400, 530)
OPT_SOUND_SLIDER_Y = 187


def dark(picture):
    """The window shows (almost) nothing yet."""
    r, g, b = picture.mean(0, 0, 800, 600)
    return r + g + b < 30


def changed_from(before, box=(0, 0, 800, 600), share=0.2):
    return lambda picture: picture.differs(before, *box) >= share


def steady(game, name, seconds=0.6):
    """Waits until two screenshots in a row agree over the board area."""
    previous = game.shot(name)
    deadline = time.time() + 15
    while time.time() < deadline:
        time.sleep(seconds)
        current = game.shot(name)
        if current.differs(previous, 200, 60, 800, 500) < 0.002:
            return current
        previous = current
    raise Failure(f"{name}: the screen settles")


def to_title(game):
    """Past the splash (a key skips it) to the title screen."""
    game.key("space", pause=0.1)
    game.wait_for("the title screen shows", lambda p: not dark(p), seconds=15, name="title")
    time.sleep(1.0)  # the fade-in


def to_selection(game):
    """Past the splash and the title to the board selection."""
    to_title(game)
    before = game.shot("title")
    game.click(*TITLE_PLAY)
    game.wait_for("the board selection shows", changed_from(before), name="selection")
    time.sleep(0.8)


def start_first_board(j, game):
    """Title -> board selection -> the first built-in board dealt and built."""
    to_selection(game)
    before = game.shot("selection")
    game.click(*SLOT0)
    game.click(*SELECT_PLAY)
    game.wait_for("the deal overlay shows", changed_from(before, share=0.3), seconds=15, name="dealt")
    # The overlay fades in, the deal runs, the screens cross-fade and the
    # board builds itself: only then does the picture stand still.
    time.sleep(4.0)
    steady(game, "built")


def save_as(j, game, name, button=GAME_SAVE):
    path = os.path.join(j.shared, "profiles", name + (".dat" if button == GAME_SAVE else ".board"))
    game.click(*button)
    time.sleep(0.8)
    game.type(name)
    game.key(ENTER, pause=0.8)
    deadline = time.time() + 10
    while time.time() < deadline and not os.path.exists(path):
        time.sleep(0.2)
    check(os.path.exists(path), f"saving writes {os.path.basename(path)}")
    return path


def clear_pairs(game, saved, limit=None):
    """Clicks the solution's remaining pairs in order; returns how many."""
    done = 0
    for a, b in saved.remaining_pairs():
        if limit is not None and done >= limit:
            break
        game.click(*tile_point(a), pause=0.15)
        game.click(*tile_point(b), pause=0.9)  # the pair flies off
        done += 1
    return done


def answer_yes(game):
    game.key("y", pause=0.8)


def stage_play_to_end(j):
    game = j.start("play")
    start_first_board(j, game)
    saved = SavedGame(save_as(j, game, "journey"))
    check(saved.active > 0 and saved.active == saved.dealt, "a fresh deal is saved whole")
    pairs = clear_pairs(game, saved)
    check(pairs * 2 == saved.dealt, "every pair of the solution was clicked")
    time.sleep(1.5)
    # The high-score entry: a fresh table always takes a first score.
    game.type("Journeyer")
    game.key(ENTER, pause=1.0)
    scores = os.path.join(j.shared, "profiles", "hs.hsdat")
    check(os.path.exists(scores), "the high-score file is written")
    with open(scores, "rb") as f:
        data = f.read()
    # Names are stored with each byte shifted by the file's name offset;
    # look for the name's bytes under any shift.
    name = b"Journeyer"
    check(any(bytes((c + k) % 256 for c in name) in data for k in range(256)), "the typed name is in the table")
    won = os.path.join(j.shared, "normal.ini")
    check(os.path.exists(won) and "001" in open(won, encoding="latin-1").read().upper(), "the board is recorded won")
    before = game.shot("end")
    game.click(*END_BACK)
    answer_yes(game)
    game.wait_for("back to the board selection", changed_from(before, share=0.3), seconds=10, name="back")
    time.sleep(0.8)
    before = game.shot("selection")
    game.click(*SELECT_BACK)
    game.wait_for("back to the title", changed_from(before, share=0.3), seconds=10, name="title-again")
    time.sleep(0.8)
    before = game.shot("title")
    game.click(*TITLE_SCORES)
    game.wait_for("the high scores show", changed_from(before, share=0.2), seconds=10, name="scores")
    time.sleep(1.0)
    game.key(ESCAPE, pause=1.0)
    time.sleep(0.8)
    marker = os.path.join(j.shared, "GoodExit.dat")
    if os.path.exists(marker):
        os.remove(marker)
    game.click(*TITLE_EXIT)
    check(game.wait_exit(20) == 0, "Exit ends the program with code 0")
    check(os.path.exists(marker), "the orderly shutdown writes the clean-exit marker")
    check("Orielwyn: " not in game.stderr(), "no fatal report")


def stage_save_and_continue(j):
    game = j.start("save")
    start_first_board(j, game)
    first = SavedGame(save_as(j, game, "continued"))
    check(clear_pairs(game, first, limit=3) == 3, "three pairs removed")
    time.sleep(1.0)
    saved = SavedGame(save_as(j, game, "continued"))
    check(saved.active == first.dealt - 6, "the saved game holds the board after three pairs")
    check(saved.score > 0, "the saved game keeps the score")
    game.close()
    check(game.wait_exit(20) == 0, "closing the window ends the program")

    game = j.start("load")
    to_selection(game)
    before = game.shot("selection")
    game.click(*SELECT_LOAD)
    game.wait_for("the saved-file manager opens", changed_from(before, share=0.02), name="manager")
    time.sleep(0.5)
    game.key(ENTER, pause=0.3)  # the first (only) name is selected: Load
    steady(game, "loaded")
    again = SavedGame(save_as(j, game, "continued-again"))
    check(again.tiles == saved.tiles, "the loaded board is the saved one")
    check(again.score == saved.score, "the loaded game has the saved score")
    clear_pairs(game, again)
    time.sleep(1.5)
    game.type("Loader")
    game.key(ENTER, pause=1.0)
    game.close()
    check(game.wait_exit(20) == 0, "closing the window ends the program")


def stage_options_persist(j):
    game = j.start("options")
    to_title(game)
    before = game.shot("title")
    game.click(*TITLE_OPTIONS)
    game.wait_for("the options show", changed_from(before), name="options")
    time.sleep(0.8)
    game.click(*OPT_TIMER)
    game.click(346 + 30, OPT_SOUND_SLIDER_Y, pause=0.5)  # near the low end of the sound bar
    game.click(*OPT_OK, pause=1.2)
    options = open(os.path.join(j.shared, "config.ini"), encoding="latin-1").read()
    config = open(os.path.join(j.shared, "orielwyn.ini"), encoding="latin-1").read()
    check("SHOWTIMER=0" in options.upper().replace(" ", ""), "show timer off in the options file")
    volume = [line for line in config.split("\r\n") if line.startswith("SOUND VOLUME=")]
    check(volume and volume[0] != "SOUND VOLUME=60", "the sound volume changed in the configuration")
    game.close()
    check(game.wait_exit(20) == 0, "closing ends the program")
    game = j.start("options-again")
    to_title(game)
    check("SHOWTIMER=0" in open(os.path.join(j.shared, "config.ini"), encoding="latin-1").read().upper()
          .replace(" ", ""), "show timer still off after a restart")
    config2 = open(os.path.join(j.shared, "orielwyn.ini"), encoding="latin-1").read()
    check(volume[0] + "\r\n" in config2, "the sound volume kept after a restart")
    game.close()
    game.wait_exit(20)


def stage_damaged_files(j):
    profiles = os.path.join(j.shared, "profiles")
    os.makedirs(profiles, exist_ok=True)
    truncated = os.path.join(profiles, "aaa-broken.dat")
    with open(truncated, "wb") as f:
        f.write(b"Quorrelstane SaveGame\r\nLayer 0\r\n000000000")
    before_bytes = open(truncated, "rb").read()
    game = j.start("damaged")
    to_selection(game)
    game.click(*SELECT_LOAD, pause=0.8)
    game.key(ENTER, pause=1.0)  # the damaged file is first by name
    check(game.proc.poll() is None, "the program keeps running after a damaged saved game")
    check(open(truncated, "rb").read() == before_bytes, "the damaged file is left as it was")
    game.close()
    check(game.wait_exit(20) == 0, "closing still ends the program in order")


def run_all(j):
    j.stage("play a board to the end", lambda: stage_play_to_end(j))
    j.stage("save and continue", lambda: stage_save_and_continue(j))
    j.stage("options persist", lambda: stage_options_persist(j))
    j.stage("damaged files", lambda: stage_damaged_files(j))
