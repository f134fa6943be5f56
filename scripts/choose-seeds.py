#!/usr/bin/env python3
"""Picks each level's seed so that the shipped curve rises like a staircase.

    scripts/choose-seeds.py RATED COUNT [CURRENT_SEEDS [HELD]]

RATED holds "<level> <seed> <w1> <w2> <w3>" per seed that qualifies (wk: the share of plays won by
the player who looks k taps ahead, `mealtide author rate`); the curve is the three-tap player's. The
rules: each level is won within STEP of the level before, and among any REST levels running one is
a rest. Of all the choices that keep the rules, the one nearest to the aimed curve (aim below) is
taken, a level's seed in CURRENT_SEEDS counting KEEP nearer, so that a level that fits keeps its
seed; the levels in HELD (level numbers as stored, comma-separated) keep theirs unless the rules
cannot be kept with them. Where no choice keeps the rules, the one that breaks them least is taken and the levels it
breaks them at are named on stderr. Prints "<level> <seed>" per level.
"""
import sys

STEP = 0.20  # at most this much harder or easier than the level before
REST = 5     # at least one rest level in every REST levels running
KEEP = 0.20
HOLD = 5.0
BROKEN = 100.0  # the cost of a rule broken, per share it is broken by


def aim(level):
    """The aimed share won, by level number as the player sees it: the first 16 levels nearly always
    won; down to 30% at level 24, as the customers grow to 38; from level 25 (nine colours) slowly
    down from 15% to 5% at level 60; every fifth level from 20 on 10 points easier, a rest."""
    if level <= 16:
        share = 1.0
    elif level <= 24:
        share = 1.0 - 0.70 * (level - 16) / 8
    else:
        share = 0.15 - 0.10 * (level - 25) / 35
    if level >= 20 and level % 5 == 0:
        share += 0.10
    return min(share, 1.0)


def is_rest(share, before):
    """A rest: won at least 5 points more often than the level before, or nearly always."""
    return share >= 0.95 or share >= before + 0.05


def broken(share, before, since_rest):
    """How far a level won `share` of plays after one won `before` breaks the rules, and the levels
    since the last rest once it is played."""
    since = 0 if is_rest(share, before) else since_rest + 1
    off = max(abs(share - before) - STEP - 1e-9, 0)  # shares are counts of plays: 20 points is within
    if since >= REST:
        off += max(min(0.95, before + 0.05) - share - 1e-9, 0)
        since = REST - 1
    return off, since


def main():
    rated, count = sys.argv[1], int(sys.argv[2])
    current = {}
    held = {int(level) for level in sys.argv[4].split(",") if level} if len(sys.argv) > 4 else set()
    if len(sys.argv) > 3:
        for line in open(sys.argv[3]):
            level, seed = line.split()
            current[int(level)] = int(seed)
    candidates = [[] for _ in range(count)]
    for line in open(rated):
        level, seed, *shares = line.split()
        if int(level) < count:
            candidates[int(level)].append((int(seed), float(shares[2])))
    for n, seeds in enumerate(candidates):
        if not seeds:
            sys.exit(f"level {n}: no seed gives a level proven winnable")

    def cost(n, seed, share):
        return abs(share - aim(n + 1)) - ((HOLD if n in held else KEEP) if current.get(n) == seed else 0)

    # best[(candidate, levels since the last rest)] = (cost so far, the choices so far)
    best = {(i, 0): (cost(0, *c), [i]) for i, c in enumerate(candidates[0])}
    for n in range(1, count):
        following = {}
        for (j, since_rest), (so_far, path) in best.items():
            before = candidates[n - 1][j][1]
            for i, (seed, share) in enumerate(candidates[n]):
                off, since = broken(share, before, since_rest)
                total = so_far + cost(n, seed, share) + BROKEN * off
                if (i, since) not in following or total < following[(i, since)][0]:
                    following[(i, since)] = (total, path + [i])
        best = following
    path = min(best.values())[1]

    since_rest = 0
    for n, i in enumerate(path):
        seed, share = candidates[n][i]
        if n > 0:
            before = candidates[n - 1][path[n - 1]][1]
            off, since_rest = broken(share, before, since_rest)
            if off > 0:
                print(f"level {n + 1}: no seed keeps the staircase: seed {seed} wins {share:.0%}, "
                      f"the level before {before:.0%}", file=sys.stderr)
        print(n, seed)


main()
