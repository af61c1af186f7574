"""Where puzzles go along the levels: the fixed pool shape and the spacing rules of the pack."""

import itertools
import random

FIRST_EASY_LEVELS = 60  # the pools holding these levels take only the easiest puzzles
REPEAT_GAP = 200  # levels at least between an answer's two puzzles
REUSE_GAP = 100  # levels at least between two puzzles showing one drawing
MAX_REUSE = 3  # puzzles one drawing may appear in


def pool_sizes(seed: int = 157) -> list:
    """157 pools: 1, 8, 1, 13, 1, 1, then 64 pools of 7 to 28 with one or two single pools after each."""
    rng = random.Random(seed)
    large = 64
    total_large = 1019 - 91 - 8 - 13
    sizes = [round(8 + 12 * i / (large - 1)) + rng.randint(-2, 3) for i in range(large)]
    sizes = [min(28, max(7, s)) for s in sizes]
    i = 0
    while sum(sizes) != total_large:
        step = 1 if sum(sizes) < total_large else -1
        j = (large - 1 - i % large) if step > 0 else (i % large)
        if 7 <= sizes[j] + step <= 28:
            sizes[j] += step
        i += 1
    layout = [1, 8, 1, 13, 1, 1]
    doubles = 87 - large
    for k, size in enumerate(sizes):
        layout.append(size)
        layout.append(1)
        if (k + 1) * doubles // large > k * doubles // large:
            layout.append(1)
    return layout


def level_ranges(sizes: list) -> dict:
    """pool -> (first level, last level): a pool's puzzles may come at any of its levels."""
    ends = list(itertools.accumulate(sizes))
    return {pool: (end - size + 1, end) for pool, (size, end) in enumerate(zip(sizes, ends), start=1)}


def gap(ranges: dict, a: int, b: int) -> int:
    """The fewest levels that can lie between a puzzle of pool a and one of pool b."""
    (a0, a1), (b0, b1) = ranges[min(a, b)], ranges[max(a, b)]
    return 0 if a == b else b0 - a1


def easy_pools(sizes: list, levels: int = FIRST_EASY_LEVELS) -> int:
    """The last pool that holds one of the first `levels` levels."""
    return next(pool for pool, end in enumerate(itertools.accumulate(sizes), start=1) if end >= levels)
