"""The journey of a numbered deal: on the board selection the player presses
N, types a deal number and gets that deal, its number written on the game
screen; the same number on the same board deals the same tiles again, and a
reshuffle gives the board another number.

Which number the game dealt, it says in its trace lines ("deal N"); which
tiles, a saved game shows; what the screen writes, a box of its picture."""

import time

from journey import ENTER, ESCAPE, SavedGame, check
from journey_stages import (GAME_SHUFFLE, answer_yes, built, changed_from, save_as, settle, slot_point,
                            to_selection)

NUMBER = "4242"
BOARD_SLOT = 1
# The deal number's line on the game screen, between the menus and the score.
NUMBER_BOX = (19, 438, 200, 464)


def dealt_numbers(game):
    """The numbers of the deals the game made so far, in order."""
    return [line.split()[2] for line in game.stderr().splitlines() if line.startswith("orielwyn-trace deal ")]


def wait_for_deal(game, count, seconds=20):
    """Waits until the game has made `count` deals; the number of the last."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        numbers = dealt_numbers(game)
        if len(numbers) >= count:
            return numbers[count - 1]
        time.sleep(0.1)
    check(False, f"deal {count} is made")


def number_line(picture):
    """The bright pixels of the deal number's line: its text."""
    x0, y0, x1, y1 = NUMBER_BOX
    return [min(picture.at(x, y)) > 200 for y in range(y0, y1) for x in range(x0, x1)]


def differing(a, b):
    return sum(p != q for p, q in zip(a, b))


def deal_by_number(game, count):
    """N on the selected board, the number typed, Enter: the deal made and
    built; the picture of the game screen."""
    before = game.shot("asking")
    game.key("n")
    game.wait_for("N asks for the deal number", changed_from(before, share=0.03), seconds=5, name="asking")
    game.type(NUMBER)
    game.key(ENTER)
    check(wait_for_deal(game, count) == NUMBER, f"the board is dealt with number {NUMBER}")
    built(game)
    return settle(game, "numbered")


def stage_deal_number(j):
    game = j.start("dealnumber")
    to_selection(game)
    game.click(*slot_point(BOARD_SLOT))
    first_picture = deal_by_number(game, 1)
    shown = number_line(first_picture)
    check(sum(shown) > 40, "the game screen writes the deal's number")
    first = SavedGame(save_as(j, game, "first"))

    # Back to the board selection and the same number again.
    game.key(ESCAPE, pause=0.5)
    answer_yes(game)
    settle(game, "selection")
    game.click(*slot_point(BOARD_SLOT))
    again_picture = deal_by_number(game, 2)
    # The text's edges blend with the background, which may differ.
    check(differing(number_line(again_picture), shown) <= 12, "the same number is written")
    again = SavedGame(save_as(j, game, "again"))
    check(again.tiles == first.tiles, "the same number deals the same tiles")

    # A reshuffle deals the board anew, with another number.
    game.click(*GAME_SHUFFLE, pause=0.5)
    answer_yes(game)
    other = wait_for_deal(game, 3)
    check(other != NUMBER, f"a reshuffle draws another number ({other})")
    built(game)
    check(differing(number_line(settle(game, "reshuffled")), shown) > 12, "the new number is written")
