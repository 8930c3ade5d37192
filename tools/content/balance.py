#!/usr/bin/python3
"""Estimates the game's pace from the fish table: casts to the first upgrade, to the second and
third fishing place and to the last step. Writes the balance note (assets/BALANCE.md).

Usage: balance.py [--players N] [--write PATH]

Model (approximate on purpose):
- The water is filled by the game's own population rules before every cast.
- On the way up the hook passes every object between the line's depth and the surface, deepest
  first; it takes each with a fixed chance, a player steering towards fish and letters and away
  from bombs (fish and treasures 30 %, rubbish 20 %, bombs 8 %, letter dice 50 %), until the
  line is full.
- Mega Fish mode lasts five seconds of the slow ascent (200 m per 24 s), multiplies by ten and
  takes no room on the line; it ends with the cast at the latest.
- A completed word pays its 10,000 coins at once. No rewarded videos, no purchases, no offline
  coins: active play only.
- After every cast the player buys the cheaper of LENGTH and STRENGTH while the coins allow
  (LENGTH on a tie); OFFLINE is never bought.
"""

import sys

sys.dont_write_bytecode = True

import argparse
import os
import random
import statistics

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fishtable  # noqa: E402

PRICES = [0, 200, 500, 1000, 2500, 5000, 7500, 10000, 14000, 20000, 27000, 35000, 45000, 60000,
          80000, 100000, 120000, 145000, 170000, 200000, 230000, 250000, 300000, 350000, 400000,
          450000, 500000, 550000, 600000, 675000, 750000, 825000, 900000, 1000000, 1100000, 1200000,
          1300000, 1400000, 1500000, 1600000, 1725000, 1850000, 2000000, 2150000, 2300000, 2450000,
          2600000]
MAX_STEP = 46
MAX_METERS = 500
WORDS = ["fish", "bear", "crazy", "tibbet"]
WORD_PRIZE = 10000
HIT_CHANCE = {1: 0.30, 2: 0.30, 3: 0.20, 4: 0.08, 5: 0.50}
ASCENT_METERS_PER_SECOND = 200 / 24
MEGA_METERS = 5 * ASCENT_METERS_PER_SECOND
PLACES = [("second place (China)", 200, 15), ("third place (Arctic)", 350, 25)]


def price(step):
    return PRICES[min(step + 1, MAX_STEP)]


class Table:
    def __init__(self, rows):
        self.by_kind = {k: sorted((r for r in rows if r.kind == k), key=lambda r: r.id) for k in range(1, 6)}
        self.bands = [fishtable.band_candidates(rows, b) for b in range(MAX_METERS // 50)]


def populate(rng, table, letter):
    """(depth, row, letter) for every catchable object, by the game's rules."""
    objects = []
    for band, candidates in enumerate(table.bands):
        if not candidates:
            continue
        n = rng.randint(5, 15)
        n = 2 * n if band == 0 else (n * 15 // 10 if band == 1 else n)
        for _ in range(n):
            row = rng.choice(candidates)
            objects.append((rng.randint(row.min_depth, row.max_depth), row, None))
    loose = table.by_kind[2] + table.by_kind[3]
    for _ in range(rng.randint(10, 15)):
        row = rng.choice(loose)
        objects.append((rng.randint(row.min_depth, row.max_depth), row, None))
    bomb = table.by_kind[4][0]
    d = rng.randint(bomb.min_depth, bomb.max_depth)
    while True:
        objects.append((d, bomb, None))
        d += rng.randint(bomb.min_depth, bomb.max_depth)
        if d >= MAX_METERS:
            break
    if letter:
        die = table.by_kind[5][0]
        objects.append((rng.randint(die.min_depth, die.max_depth), die, letter))
    return objects


class Player:
    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.coins = 0
        self.length_step = 1
        self.size_step = 1
        self.mega = 0
        self.word, self.found = 0, 0
        self.casts = 0
        self.seconds = 0.0

    def cast(self, table):
        rng = self.rng
        length = 10 * self.length_step + 40
        capacity = self.size_step + 1
        letter = WORDS[self.word][self.found]
        objects = sorted((o for o in populate(rng, table, letter) if o[0] <= length),
                         key=lambda o: -o[0])
        amount = 0
        mega_until = None  # depth at which a running Mega Fish mode ends
        top = 0
        for depth, row, die_letter in objects:
            if mega_until is not None and depth < mega_until:
                mega_until, self.mega = None, 0
            if rng.random() >= HIT_CHANCE[row.kind]:
                continue
            in_mega = mega_until is not None
            if not in_mega:
                capacity -= 1
            if row.kind == 4:
                amount, capacity = 0, capacity + 1
                continue
            if row.kind == 5:
                capacity += 1
                self.found += 1
                if self.found == len(WORDS[self.word]):
                    self.coins += WORD_PRIZE
                    self.word, self.found = (self.word + 1) % len(WORDS), 0
            if row.kind in (2, 3) and not in_mega:
                self.mega = max(0, min(6, self.mega + (1 if row.kind == 2 else -1)))
                if self.mega == 6:
                    mega_until = depth - MEGA_METERS
            amount += row.value * (10 if in_mega and row.value > 0 else 1)
            if capacity < 1:
                top = depth
                break
        if mega_until is not None:
            self.mega = 0  # the run's five seconds end during the catch show
        self.coins += amount
        self.casts += 1
        # Descent, ascent to where the line filled, pull-up, catch show and the reward dialog.
        self.seconds += length / 200 * 3 + (length - top) / ASCENT_METERS_PER_SECOND + top / 200 + 6
        return amount

    def shop(self):
        bought = False
        while True:
            options = [s for s in (self.length_step, self.size_step) if s < MAX_STEP]
            if not options:
                return bought
            step = min(options)
            if self.coins < price(step):
                return bought
            self.coins -= price(step)
            if self.length_step == step:
                self.length_step += 1
            else:
                self.size_step += 1
            bought = True


def play(seed, table):
    """Milestones of one simulated player: name -> (casts, minutes of play)."""
    player = Player(seed)
    marks = {}
    while player.length_step < MAX_STEP or player.size_step < MAX_STEP:
        player.cast(table)
        if player.shop() and "first upgrade" not in marks:
            marks["first upgrade"] = (player.casts, player.seconds / 60)
        meters = 10 * player.length_step + 40
        for name, need_m, need_size in PLACES:
            if name not in marks and meters >= need_m and player.size_step + 1 >= need_size:
                marks[name] = (player.casts, player.seconds / 60)
        if player.casts > 100000:
            break
    marks["last step (LENGTH and STRENGTH at 46)"] = (player.casts, player.seconds / 60)
    return marks


def summary(players):
    table = Table(fishtable.read())
    runs = [play(seed, table) for seed in range(players)]
    lines = []
    for name in runs[0]:
        casts = sorted(r[name][0] for r in runs)
        minutes = statistics.median(r[name][1] for r in runs)
        low, high = casts[len(casts) // 10], casts[(len(casts) * 9) // 10]
        lines.append(f"| {name} | {int(statistics.median(casts))} | {low} – {high} | {fmt_time(minutes)} |")
    return lines


def fmt_time(minutes):
    if minutes < 2:
        return f"{minutes * 60:.0f} s"
    return f"{minutes:.0f} min" if minutes < 120 else f"{minutes / 60:.1f} h"


def note(players):
    rows = summary(players)
    model = __doc__.split("Model (approximate on purpose):\n", 1)[1].strip()
    return "\n".join([
        "# Balance note",
        "",
        "How fast a player moves through the upgrades with the fish table of",
        "`tools/content/fish.tsv`, the upgrade prices and steps and the population rules of the",
        f"fishing screen. Computed by `tools/content/balance.py` over {players} simulated players;",
        "run it again after changing the table (`tools/content/balance.py --write assets/BALANCE.md`).",
        "",
        "| milestone | casts (median) | casts (10 % – 90 %) | play time (median) |",
        "|---|---|---|---|",
        *rows,
        "",
        "The places need LENGTH 200 m and STRENGTH 15 (China) and 350 m and 25 (Arctic).",
        "Play time counts the descent, the ascent up to where the line filled, the pull-up and",
        "about six seconds for the catch show and the reward dialog.",
        "",
        "How it is computed (approximate on purpose):",
        "",
        model,
        "",
        "So the figures are for a player who never watches a video nor buys coins; the 5x video",
        "reward and offline fishing shorten every stage.",
        "",
    ])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--players", type=int, default=40)
    parser.add_argument("--write", help="write the note to this file instead of printing it")
    args = parser.parse_args()
    text = note(args.players)
    if args.write:
        with open(args.write, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        print(text)


if __name__ == "__main__":
    main()
