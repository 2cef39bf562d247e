"""The game under a German and a Japanese desktop: the locale alone chooses
the language. The same steps run under an English locale first, and each
language's screenshots must differ from English where the game's texts stand
(and agree where the texts are the same words), with ink there, not blank."""
from journey import check
from journey_stages import SELECT_BACK, SELECT_CUSTOM_TYPE, TITLE_HELP, TITLE_PLAY, go, settle, to_title

# Each run clears the other locale variables, so the machine's own cannot
# decide in their place.
LOCALES = {
    "en": {"LANG": "C.UTF-8"},
    "de": {"LANG": "de_DE.UTF-8"},
    # LANGUAGE is a list: the first language the game has wins.
    "ja": {"LANGUAGE": "eo:ja:en", "LANG": "ja_JP.UTF-8"},
}
# Where the texts stand in the 800 x 600 area.
VERSION = (600, 572, 796, 598)        # title: "Version 1.43", right-aligned at the foot
TILES_LINE = (250, 442, 550, 472)     # selection: "Tiles: 144" under the slots
NO_BOARDS = (30, 240, 770, 300)       # My Boards: "You have not made any boards yet" ...
HELP_TEXT = (282, 135, 760, 450)      # help: the two blocks right of the picture


def box(picture, area):
    """The area in the picture's own pixels (the window may be larger)."""
    s = picture.width / 800
    return tuple(int(v * s) for v in area)


def ink(picture, area):
    """Share of bright (text-white) pixels in the area."""
    x0, y0, x1, y1 = box(picture, area)
    lit = total = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, g, b = picture.at(x, y)
            total += 1
            lit += r > 200 and g > 200 and b > 200
    return lit / max(total, 1)


def visit(j, language):
    """Title, board selection, My Boards' message and the help page under
    the language's locale; their screenshots by name."""
    j.extra_env = dict({"LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": "", "ORIELWYN_LANGUAGE": ""},
                       **LOCALES[language])
    try:
        game = j.start(f"language-{language}")
        shots = {}
        to_title(game)
        shots["title"] = settle(game, f"{language}-title")
        shots["selection"] = go(game, TITLE_PLAY, "the board selection shows", f"{language}-selection")
        shots["message"] = go(game, SELECT_CUSTOM_TYPE, "My Boards shows", f"{language}-message", share=0.02)
        go(game, SELECT_BACK, "the title shows again", f"{language}-back")
        shots["help"] = go(game, TITLE_HELP, "the help shows", f"{language}-help")
        with open(game.err_path, encoding="utf-8", errors="replace") as err:
            log = err.read()
        check("has no" not in log and "not a compiled" not in log, f"{language}: the translation loads ({log.strip()})")
        # One window at a time: the next run's screenshots are of its own.
        game.kill()
        return shots
    finally:
        j.extra_env = {}


def stage_languages(j):
    english = visit(j, "en")
    for language in ("de", "ja"):
        shots = visit(j, language)
        for name, area in (("selection", TILES_LINE), ("message", NO_BOARDS), ("help", HELP_TEXT)):
            here, there = shots[name], english[name]
            check(here.differs(there, *box(here, area)) > 0.01, f"{language}: the {name} speaks {language}")
            check(ink(here, area) > 0.3 * ink(there, area), f"{language}: the {name}'s text is drawn")
        # German says "Version" as English does; Japanese has a word of its own.
        title_differs = shots["title"].differs(english["title"], *box(shots["title"], VERSION)) > 0.01
        check(title_differs == (language == "ja"), f"{language}: the title's version line")
