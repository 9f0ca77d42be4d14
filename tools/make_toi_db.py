#!/usr/bin/env python3
"""Writes the infinity tower's stage table, data/text/ToI_DB.txt (the text resource "ToI_DB").

1,000 stages in 20 pages of 50. The curve follows the fighter: for stage s we assume the
axe level and muscle level a player reaching it has (axe_level_at, muscle_level_at), take
the fighter's damage per swing from the game's power formula, and give the stage's trees
as much health as a relaxed 4 swings a second fills in a share of the time limit. The
share climbs through each page (a page opens easy and ends hard) and every tenth stage is
a boss stage with a big last tree, a longer clock, a dearer ticket and better rewards.

Run it from the repository root:  tools/make_toi_db.py  (no arguments; the output is
deterministic, so a change of curve shows as a reviewable diff of the table).
"""
import math
import os

STAGES, PER_PAGE = 1000, 50
MAX_TREES, MAX_REWARDS = 10, 3
SWINGS_PER_SECOND = 4.0
BACKGROUNDS = ["GameBG0", "GameBG0", "GameBG1", "GameBG1", "GameBG2", "GameBG2", "GameBG3", "GameBG3",
               "GameBG_Water1", "GameBG_Water1", "GameBG_Water2", "GameBG_Water2", "GameBG_Fire1",
               "GameBG_Fire1", "GameBG_Fire2", "GameBG_Fire2", "ToIBG", "ToIBG", "ToIBG", "ToIBG"]


def axe_level_at(s):
    """Axe level (1..166) of a player reaching stage s: the whole ladder by the top."""
    return 1 + math.floor(165 * ((s - 1) / (STAGES - 1)) ** 0.85)


def muscle_level_at(s):
    """Muscle level (0..1000) of a player reaching stage s."""
    return math.floor(1000 * ((s - 1) / (STAGES - 1)) ** 1.3)


def power(w, m, q=0.0):
    """The fighter's damage per swing, as the tower lobby computes it (32-bit float steps)."""
    p = w * w * 3
    return p + math.trunc(p / 100 * ((q + 2.5) * m))


def nice(v):
    """Rounds a health to two significant digits (at least 1), so the list reads well."""
    if v < 100:
        return max(1, round(v))
    digits = 10 ** (int(math.log10(v)) - 1)
    return int(round(v / digits) * digits)


def stage(s):
    page, pos = (s - 1) // PER_PAGE, (s - 1) % PER_PAGE
    boss = s % 10 == 0
    time = 30 + 10 * min(6, (s - 1) // 150) + (15 if boss else 0)
    trees = min(MAX_TREES, 3 + (s - 1) // 120 + (pos % 10) // 4)
    if boss:
        trees = max(3, trees - 1)
    # Share of the clock a steady player needs: 35 % at a page's start, 65 % at its end,
    # a little more on boss stages; the first stages are gentler still.
    share = 0.35 + 0.30 * pos / (PER_PAGE - 1) + (0.08 if boss else 0)
    if s <= 10:
        share *= 0.6
    total = power(axe_level_at(s), muscle_level_at(s)) * SWINGS_PER_SECOND * time * share
    weights = [1 + 0.12 * i for i in range(trees)]
    if boss:
        weights[-1] *= 2.5
    healths = [nice(total * w / sum(weights)) for w in weights]
    # Trees of the page's own kind; the boss stands out as the next kind.
    kind = 1 + page // 2
    sprites = ["ToI_Tree%d" % kind] * trees
    if boss:
        sprites[-1] = "ToI_Tree%d" % min(10, kind + 1)
    key = 1 + s // 250 + (1 if boss else 0)

    first = [("ToI_Sam", 5 + s // 20)]
    if boss:
        first.append(("ToI_Dungeon", 1 + s // 300))
        first.append(("ToI_Protect", 1 + s // 400) if s % 50 == 0 else ("Skill_BBong", 1 + s // 100))
    else:
        boost = ["Skill_BBong", "Skill_Auto", "Skill_Helper"][s % 3]
        first.append((boost, 1 + s // 150))
    repeat = [("ToI_Sam", 1 + s // 100)]
    if boss:
        repeat.append(("Skill_Helper", 1))
    difficulty = 5 if boss else 1 + (pos * 4) // PER_PAGE
    return {
        "LV": s, "TIME": time, "MONSTER_COUNT": trees, "healths": healths, "sprites": sprites, "KEY": key,
        "first": first, "repeat": repeat, "BG": BACKGROUNDS[page], "DIFFICULTY": difficulty,
    }


def main():
    header = ["LV", "TIME", "MONSTER_COUNT"]
    for i in range(MAX_TREES):
        header += ["HP_%d" % i, "TREE_%d" % i]
    header += ["KEY", "REWARD_COUNT"]
    for i in range(MAX_REWARDS):
        header += ["REWARD_TYPE_%d" % i, "REWARD_COUNT_%d" % i]
    header += ["SUB_REWARD_COUNT"]
    for i in range(MAX_REWARDS):
        header += ["SUB_REWARD_TYPE_%d" % i, "SUB_REWARD_COUNT_%d" % i]
    header += ["BG", "DIFFICULTY"]
    lines = [",".join(header)]
    for s in range(1, STAGES + 1):
        st = stage(s)
        cells = [st["LV"], st["TIME"], st["MONSTER_COUNT"]]
        for i in range(MAX_TREES):
            cells += [st["healths"][i], st["sprites"][i]] if i < st["MONSTER_COUNT"] else ["", ""]
        cells += [st["KEY"], len(st["first"])]
        for i in range(MAX_REWARDS):
            cells += list(st["first"][i]) if i < len(st["first"]) else ["", ""]
        cells += [len(st["repeat"])]
        for i in range(MAX_REWARDS):
            cells += list(st["repeat"][i]) if i < len(st["repeat"]) else ["", ""]
        cells += [st["BG"], st["DIFFICULTY"]]
        lines.append(",".join(str(c) for c in cells))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "text", "ToI_DB.txt")
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
