"""Usage: python3 board.py learn DRIVE SIZE FILE    plays the first level without a window, as the window's player
                                                 will, and keeps in FILE where its squares are, how each fruit
                                                 looks, and where and how the level's win and the café after it
                                                 show
       python3 board.py move FILE                prints the swipe, as X Y X Y in pixels, that the board on the
                                                 screen (DISPLAY) offers for the goals; nothing once no board shows
A player that reads the board off the screen, as a person does, and takes the swap that clears the most of the
fruit that the goals want: the board of a real window is not the one of the rehearsal."""
import json
import subprocess
import sys

POWER_UP = 100  # any piece that is not a plain fruit; swapped, it goes off


def best_swap(board, wanted):
    """The swap, as two squares, that clears the most wanted fruit, or a power-up's; None if no swap matches."""
    best, best_score = None, 0
    for (x, y), piece in board.items():
        for other in ((x + 1, y), (x, y + 1)):
            if other not in board:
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


def move(path):
    import grab  # opens the display

    with open(path) as file:
        known = json.load(file)
    fruit = {int(drop): look for drop, look in known["fruit"].items()}
    width = max(square[2] for square in known["squares"]) + 8
    height = max(square[3] for square in known["squares"]) + 8
    pixels = grab.grab(0, 0, width, height)
    board, places, plain = {}, {}, 0
    for x, y, px, py in known["squares"]:
        mean = [0, 0, 0]
        for row in range(py - 4, py + 5):
            for column in range(px - 4, px + 5):
                at = (row * width + column) * 4
                for channel, offset in enumerate((2, 1, 0)):
                    mean[channel] += pixels[at + offset]
        mean = [value // 81 for value in mean]
        near = [drop for drop, look in fruit.items() if all(abs(a - b) <= 30 for a, b in zip(mean, look))]
        board[(x, y)] = near[0] if near else POWER_UP
        places[(x, y)] = (px, py)
        plain += bool(near)
    # A popup over the board, or the board gone: the level is over.
    if plain < len(board) // 2:
        return
    swap = best_swap(board, set(known["wanted"]))
    if swap:
        print(*places[swap[0]], *places[swap[1]])


if __name__ == "__main__":
    if sys.argv[1] == "learn":
        learn(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        move(sys.argv[2])
