"""Usage: python3 board.py learn DRIVE SIZE FILE    plays the first level without a window, as the window's player
                                                 will, and keeps in FILE where its squares are, how each fruit
                                                 looks, and where and how the level's win and the café after it
                                                 show
       python3 board.py move FILE STATE          prints the swipe, as X Y X Y in pixels, that the board on the
                                                 screen (DISPLAY) offers for the goals; nothing once no board shows
       python3 board.py swiped STATE             tells it that the swipe was made: one that changed nothing is
                                                 not offered again for the same board
A player that reads the board off the screen, as a person does, and takes the swap that clears the most of the
fruit that the goals want: the board of a real window is not the one of the rehearsal."""
import json
import subprocess
import sys

POWER_UP = 100  # any piece that is not a plain fruit; swapped, it goes off


def best_swap(board, wanted, banned=frozenset()):
    """The swap, as two squares, that clears the most wanted fruit, or a power-up's; None if no swap matches."""
    best, best_score = None, 0
    for (x, y), piece in board.items():
        for other in ((x + 1, y), (x, y + 1)):
            if other not in board or ((x, y), other) in banned:
                continue
            if POWER_UP in (piece, board[other]):
                score = 40
            else:
                swapped = dict(board)
                swapped[(x, y)], swapped[other] = board[other], piece
                score = sum(cleared(swapped, square, wanted) for square in ((x, y), other))
            if score > best_score:
                best, best_score = ((x, y), other), score
    return best


def cleared(board, square, wanted):
    """What the lines through the square are worth: the wanted fruit thrice, four in a row more still."""
    piece = board[square]
    if piece is None:
        return 0
    worth = 0
    for dx, dy in ((1, 0), (0, 1)):
        length = 1
        for sign in (1, -1):
            step = 1
            while board.get((square[0] + sign * step * dx, square[1] + sign * step * dy)) == piece:
                length += 1
                step += 1
        if length >= 3:
            worth += length * (3 if piece in wanted else 1) + (20 if length >= 4 else 0)
    return worth


def learn(drive, size, path):
    """Rehearses the level's tutorial and its play to the end, then the café, with the drive's stepped clock."""
    process = subprocess.Popen([drive, "--size", size, "--looks", "-"], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(line, answers=0):
        process.stdin.write(line + "\n")
        process.stdin.flush()
        return [process.stdout.readline().split() for _ in range(answers)]

    for line in ("boot", "await-tap Hud/PlayButton", "await-tap LevelEnterPopup/PlayButton", "await-gone Hud",
                 "await-rest", "swipe 3 2 3 3", "await-rest", "wait 1", "tap tutorialBubbleController", "wait 6"):
        ask(line)
    state = json.loads(" ".join(ask("board", 1)[0]))
    squares, looks = {}, {}
    for square in state["squares"]:
        x, y, r, g, b = map(int, ask(f"where-square {square['x']} {square['y']}", 1)[0])
        squares[(square["x"], square["y"])] = (x, y)
        looks.setdefault(square["drop"], []).append((r, g, b))
    # A fruit's look is the mean of its squares'; what shows on a single square is a power-up's.
    fruit = {drop: [sum(c[i] for c in seen) // len(seen) for i in range(3)]
             for drop, seen in looks.items() if len(seen) > 1}
    wanted = [goal["type"] for goal in state["goals"]]
    for _ in range(40):
        state = json.loads(" ".join(ask("board", 1)[0]))
        if state["moves"] <= 0 or all(goal["current"] >= goal["goal"] for goal in state["goals"]):
            break
        board = {(s["x"], s["y"]): s["drop"] if s["drop"] in fruit else POWER_UP for s in state["squares"]}
        swap = best_swap(board, set(wanted))
        if not swap:
            break
        ask("swipe %d %d %d %d" % (*swap[0], *swap[1]))
        ask("await-rest")
    won = all(goal["current"] >= goal["goal"] for goal in state["goals"])
    # The star counter of the level's end, and the tasks' button of the café after it, look the same in both
    # languages.
    ask("await LevelSuccessPopup 120")
    ask("wait 3")
    success = ask("where LevelSuccessPopup/StarScoreBar/Icon", 1)[0]
    ask("tap LevelSuccessPopup")
    ask("await Hud 60")
    ask("wait 5")
    cafe = ask("where Hud/TasksButton", 1)[0]
    process.stdin.close()
    if process.wait() != 0 or not won or len(success) != 5 or len(cafe) != 5:
        sys.exit("board.py: the rehearsal did not win the level")
    with open(path, "w") as file:
        json.dump({"squares": [[*square, *place] for square, place in squares.items()], "fruit": fruit,
                   "wanted": wanted, "success": " ".join(success), "cafe": " ".join(cafe)}, file)


def mean_look(pixels, width, x, y, radius):
    """The mean colour of the square of pixels about the point, as red, green and blue."""
    total, count = [0, 0, 0], (2 * radius + 1) ** 2
    for row in range(y - radius, y + radius + 1):
        for column in range(x - radius, x + radius + 1):
            at = (row * width + column) * 4
            for channel, offset in enumerate((2, 1, 0)):
                total[channel] += pixels[at + offset]
    return [value // count for value in total]


def read_board(known):
    """The board on the screen, by square, and the squares' places; None when no board shows."""
    import grab  # opens the display

    fruit = {int(drop): look for drop, look in known["fruit"].items()}
    places = {(x, y): (px, py) for x, y, px, py in known["squares"]}
    spacing = min(abs(a[0] - b[0]) for a in places.values() for b in places.values() if a[0] != b[0])
    width = max(px for px, _ in places.values()) + spacing
    height = max(py for _, py in places.values()) + spacing
    pixels = grab.grab(0, 0, width, height)
    board, wide = {}, {}
    for square, (px, py) in places.items():
        look = mean_look(pixels, width, px, py, 4)
        near = [drop for drop, seen in fruit.items() if all(abs(a - b) <= 30 for a, b in zip(look, seen))]
        board[square] = near[0] if near else POWER_UP
        wide[square] = mean_look(pixels, width, px, py, spacing // 8)
    # A popup over the board, or the board gone: the level is over.
    if sum(piece != POWER_UP for piece in board.values()) < len(board) // 2:
        return None, places
    # The middle of a power-up may look like a fruit's (the firework's red stripe a strawberry's); further out
    # it does not look like the other fruit of that kind.
    for drop in fruit:
        kind = [square for square, piece in board.items() if piece == drop]
        if len(kind) < 3:
            continue
        usual = [sorted(wide[square][channel] for square in kind)[len(kind) // 2] for channel in range(3)]
        for square in kind:
            if any(abs(a - b) > 40 for a, b in zip(wide[square], usual)):
                board[square] = POWER_UP
    return board, places


def move(path, state_path):
    """Prints the swipe to make; a swipe that left the board as it was is not offered again for that board."""
    with open(path) as file:
        known = json.load(file)
    board, places = read_board(known)
    if board is None:
        return
    seen = " ".join(str(board[square]) for square in sorted(board))
    try:
        with open(state_path) as file:
            state = json.load(file)
    except (OSError, ValueError):
        state = {}
    # Back at rest as before the swipe: it was refused.
    refused = state.setdefault("refused", {})
    if state.get("swiped") and state.get("before") == seen:
        refused.setdefault(seen, []).append(state.pop("swiped"))
    banned = {tuple(map(tuple, swap)) for swap in refused.get(seen, [])}
    swap = best_swap(board, set(known["wanted"]), banned)
    state["offered"], state["offeredOn"] = None, seen
    if swap:
        state["offered"] = [list(swap[0]), list(swap[1])]
        print(*places[swap[0]], *places[swap[1]])
    with open(state_path, "w") as file:
        json.dump(state, file)


def swiped(state_path):
    """Remembers that the last offered swipe was made, on the board that was read before it."""
    with open(state_path) as file:
        state = json.load(file)
    state["swiped"], state["before"] = state.get("offered"), state.get("offeredOn")
    with open(state_path, "w") as file:
        json.dump(state, file)


if __name__ == "__main__":
    if sys.argv[1] == "learn":
        learn(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == "move":
        move(sys.argv[2], sys.argv[3])
    else:
        swiped(sys.argv[2])
