#!/usr/bin/python3
"""The balance lab's report: reads run records (one JSON line per run, as
the game's --record writes them and ./scripts/balance collects them) and
writes DIR/index.html, one page with its PNG plots beside it. Each records
file given is a set, drawn on the same axes as the others.

  scripts/balance_report.py --out DIR [--minutes M] [LABEL=]RECORDS ...

M is the game minutes each run was given (the horizon of the score over
time; default: the longest run's). Uses Debian's python3-matplotlib and
python3-numpy. docs/balance.md explains every plot.
"""

import argparse
import collections
import html
import json
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

PIECE_ORDER = ["pawn", "knight", "bishop", "rook", "queen", "king", "elephant", "amazon"]
DPI = 80


# ---- Reading and adding up ----

def load(path):
    with open(path) as f:
        return [json.loads(line) for line in f if line.strip()]


def quartiles(values):
    """The first quartile, the median and the third quartile (numpy's linear rule)."""
    if len(values) == 0:
        return (math.nan, math.nan, math.nan)
    q1, median, q3 = np.percentile(np.asarray(values, dtype=float), [25, 50, 75])
    return (float(q1), float(median), float(q3))


def final_scores(records):
    return [r["score"] for r in records]


def ends(records):
    return collections.Counter(r["end"] for r in records)


def game_minutes(r):
    return r["gameSeconds"] / 60.0


def survival(records, scores):
    """For each score s: the share of runs whose king was not lost below s,
    and the share of runs that reached s in their time."""
    n = len(records)
    lost = sorted(r["score"] for r in records if r["end"] == "king-lost")
    reached = sorted(r["score"] for r in records)
    alive = [1 - np.searchsorted(lost, s, side="left") / n for s in scores]
    got = [1 - np.searchsorted(reached, s, side="left") / n for s in scores]
    return alive, got


def horizon_samples(records, minutes=None):
    step = records[0]["sampleSeconds"]
    if minutes:
        return int(round(minutes * 60 / step))
    return max(len(r["scoreOverTime"]) for r in records)


def score_matrix(records, samples):
    """Runs × samples: each run's score at every sample time; a run that
    ended early keeps its final score from then on."""
    m = np.zeros((len(records), samples))
    for i, r in enumerate(records):
        series = r["scoreOverTime"][:samples]
        m[i, :len(series)] = series
        m[i, len(series):] = r["score"]
    return m


def score_over_time(records, minutes=None):
    """Sample times in minutes, and the quartiles of the score at each."""
    samples = horizon_samples(records, minutes)
    m = score_matrix(records, samples)
    times = np.arange(1, samples + 1) * records[0]["sampleSeconds"] / 60.0
    q1, median, q3 = (np.percentile(m, q, axis=0) for q in (25, 50, 75))
    return times, q1, median, q3


def band_labels(records):
    tops = records[0]["bandTops"]
    labels, low = [], 0
    for top in tops:
        labels.append("%d–%d" % (low, top))
        low = top + 1
    return labels


def king_takers(records):
    """band -> enemy type -> runs whose king it took in that band."""
    table = collections.defaultdict(collections.Counter)
    for r in records:
        taken = r.get("kingTaken")
        if r["end"] == "king-lost":
            by = taken["by"] if taken else "other"
            band = taken["band"] if taken else r["band"]
            table[band][by] += 1
    return table


def taker_offsets(records):
    """(dx, dy) of where the taker set out, from the king's cell -> runs."""
    return collections.Counter(tuple(r["kingTaken"]["from"]) for r in records
                               if r.get("kingTaken") and r["kingTaken"].get("from"))


def income_per_minute(records, currency):
    return [r[currency]["earned"] / game_minutes(r) for r in records if r["gameSeconds"] > 0]


def runs_to_afford(records):
    """Each dark-point price: (price, runs at the mean dark points earned a
    run, runs at the mean kept a run, game minutes at the earned rate)."""
    n = len(records)
    earned = sum(r["darkPoints"]["earned"] for r in records) / n
    kept = sum(r["darkPoints"]["earned"] - r["darkPoints"]["spent"] for r in records) / n
    minutes = sum(game_minutes(r) for r in records) / n
    out = collections.OrderedDict()
    for name, price in records[0]["darkPrices"].items():
        runs = price / earned if earned > 0 else math.inf
        runs_kept = price / kept if kept > 0 else math.inf
        out[name] = (price, runs, runs_kept, runs * minutes)
    return out


def item_tally(records, what):
    total = collections.Counter()
    for r in records:
        total.update(r["items"][what])
    return total


def tally(records, key):
    total = collections.Counter()
    for r in records:
        total.update(r[key])
    return total


def wheel_prizes(records):
    return collections.Counter(kind for r in records for kind, _ in r["wheelPrizes"])


def bands_reached(records):
    return collections.Counter(r["band"] for r in records)


def checkpoint_minutes(records):
    """Each hundred reached: (the share of runs that reached it, the median
    game minutes it took them)."""
    most = max((len(r["checkpointSeconds"]) for r in records), default=0)
    out = []
    for k in range(most):
        times = [r["checkpointSeconds"][k] / 60 for r in records if len(r["checkpointSeconds"]) > k]
        out.append((100 * (k + 1), len(times) / len(records), quartiles(times)[1]))
    return out


def mean_of(records, get):
    return sum(get(r) for r in records) / len(records)


def headline(records):
    q1, median, q3 = quartiles(final_scores(records))
    e = ends(records)
    return collections.OrderedDict([
        ("runs", len(records)),
        ("final score: median", median),
        ("final score: quartiles", "%g – %g" % (q1, q3)),
        ("king lost / playing at the end / won", "%d / %d / %d" % (e["king-lost"], e["playing"], e["won"])),
        ("game minutes a run", mean_of(records, game_minutes)),
        ("white points earned a minute (median)", quartiles(income_per_minute(records, "whitePoints"))[1]),
        ("dark points earned a run (mean)", mean_of(records, lambda r: r["darkPoints"]["earned"])),
        ("dark points spent a run (mean)", mean_of(records, lambda r: r["darkPoints"]["spent"])),
        ("wheel spins a run", mean_of(records, lambda r: r["spins"])),
        ("house ads met a run", mean_of(records, lambda r: r["ads"]["interstitials"] + r["ads"]["rewarded"])),
        ("pieces lost in fights a run", mean_of(records, lambda r: sum(r["piecesLost"].values()))),
        ("pieces left behind a run", mean_of(records, lambda r: sum(r["piecesLeftBehind"].values()))),
    ])


# ---- Plots: every set on the same axes ----

def colour(i):
    return "C%d" % i


def save(fig, out, name):
    fig.tight_layout()
    fig.savefig(os.path.join(out, name), dpi=DPI, metadata={"Software": None})
    plt.close(fig)
    return name


def plot_final_scores(sets, out):
    fig, ax = plt.subplots(figsize=(8, 3.6))
    top = max(max(final_scores(r)) for _, r in sets)
    bins = np.arange(0, top + 26, 25)
    for i, (label, records) in enumerate(sets):
        scores = final_scores(records)
        weights = np.full(len(scores), 100.0 / len(scores))
        ax.hist(scores, bins=bins, weights=weights, histtype="step", linewidth=2, color=colour(i),
                label="%s (median %g)" % (label, quartiles(scores)[1]))
        ax.axvline(quartiles(scores)[1], color=colour(i), linestyle=":")
    ax.set_xlabel("final score (bins of 25)")
    ax.set_ylabel("% of runs")
    ax.legend()
    return save(fig, out, "final-scores.png")


def plot_survival(sets, out, minutes):
    fig, ax = plt.subplots(figsize=(8, 3.6))
    top = max(max(final_scores(r)) for _, r in sets)
    scores = np.arange(0, top + 2)
    for i, (label, records) in enumerate(sets):
        alive, got = survival(records, scores)
        ax.plot(scores, np.multiply(alive, 100), color=colour(i), linewidth=2,
                label="%s: king not yet lost" % label)
        ax.plot(scores, np.multiply(got, 100), color=colour(i), linestyle="--",
                label="%s: reached in %g min" % (label, minutes))
    ax.set_xlabel("score")
    ax.set_ylabel("% of runs")
    ax.set_ylim(0, 101)
    ax.legend(fontsize="small")
    return save(fig, out, "survival.png")


def plot_score_over_time(sets, out, minutes):
    fig, ax = plt.subplots(figsize=(8, 3.6))
    for i, (label, records) in enumerate(sets):
        times, q1, median, q3 = score_over_time(records, minutes)
        ax.plot(times, median, color=colour(i), linewidth=2, label="%s: median" % label)
        ax.fill_between(times, q1, q3, color=colour(i), alpha=0.25, label="%s: quartiles" % label)
    ax.set_xlabel("game minutes")
    ax.set_ylabel("score")
    ax.legend(fontsize="small", loc="upper left")
    return save(fig, out, "score-over-time.png")


def taker_types(sets):
    seen = set()
    for _, records in sets:
        for counter in king_takers(records).values():
            seen.update(counter)
    return [t for t in PIECE_ORDER if t in seen] + sorted(seen - set(PIECE_ORDER))


def plot_king_takers(sets, out):
    types = taker_types(sets)
    fig, axes = plt.subplots(1, len(sets), figsize=(4.2 * len(sets) + 1.5, 3.6), sharey=True,
                             squeeze=False)
    for ax, (label, records) in zip(axes[0], sets):
        labels = band_labels(records)
        table = king_takers(records)
        bands = range(max(table, default=0) + 1)
        bottom = np.zeros(len(bands))
        for j, t in enumerate(types):
            share = np.array([100.0 * table[b][t] / len(records) for b in bands])
            ax.bar([labels[b] for b in bands], share, bottom=bottom, color="C%d" % (j % 10), label=t)
            bottom += share
        ax.set_title(label, fontsize="medium")
        ax.set_xlabel("score band of the spawn table")
        ax.tick_params(axis="x", labelrotation=45, labelsize="small")
    axes[0][0].set_ylabel("% of runs: king taken there")
    axes[0][-1].legend(fontsize="small", title="taken by")
    return save(fig, out, "king-takers.png")


def plot_taker_offsets(sets, out):
    fig, axes = plt.subplots(1, len(sets), figsize=(3.2 * len(sets) + 1, 3.8), squeeze=False)
    for ax, (label, records) in zip(axes[0], sets):
        offsets = taker_offsets(records)
        grid = np.zeros((11, 15))  # dy -5 … 5, dx -7 … 7
        for (dx, dy), n in offsets.items():
            if -7 <= dx <= 7 and -5 <= dy <= 5:
                grid[dy + 5, dx + 7] += n
        total = max(sum(offsets.values()), 1)
        image = ax.imshow(100 * grid / total, origin="lower", extent=(-7.5, 7.5, -5.5, 5.5),
                          cmap="Reds")
        ax.plot(0, 0, marker="*", color="black", markersize=10)
        ax.set_title(label, fontsize="medium")
        ax.set_xlabel("columns from the king")
        ax.set_ylabel("rows from the king (up +)")
        fig.colorbar(image, ax=ax, label="% of takings", shrink=0.8)
    return save(fig, out, "king-takers-from.png")


def plot_income(sets, out):
    fig, axes = plt.subplots(1, 2, figsize=(8, 3.4))
    for ax, currency, name in ((axes[0], "whitePoints", "white points"),
                               (axes[1], "darkPoints", "dark points")):
        data = [income_per_minute(records, currency) for _, records in sets]
        parts = ax.boxplot(data, labels=[label for label, _ in sets], showmeans=True,
                           patch_artist=True)
        for i, box in enumerate(parts["boxes"]):
            box.set_facecolor(colour(i))
            box.set_alpha(0.5)
        ax.set_title("%s earned a game minute" % name, fontsize="medium")
    return save(fig, out, "income.png")


def plot_runs_to_afford(sets, out):
    names = list(runs_to_afford(sets[0][1]))
    fig, ax = plt.subplots(figsize=(8, 0.9 + 0.45 * len(names) * len(sets)))
    height = 0.8 / len(sets)
    for i, (label, records) in enumerate(sets):
        afford = runs_to_afford(records)
        ys = np.arange(len(names)) + i * height
        runs = [afford[n][1] if n in afford else 0 for n in names]
        shown = [min(r, 1e6) for r in runs]
        ax.barh(ys, shown, height=height, color=colour(i), label=label)
        for y, r in zip(ys, runs):
            ax.text(min(r, 1e6), y, " %s" % ("never" if math.isinf(r) else "%.0f" % r),
                    va="center", fontsize="small")
    ax.set_yticks(np.arange(len(names)) + 0.4 - height / 2)
    ax.set_yticklabels(["%s (%d)" % (n, sets[0][1][0]["darkPrices"][n]) for n in names])
    ax.invert_yaxis()
    ax.set_xlabel("runs of dark points earned to afford it")
    ax.legend(fontsize="small")
    return save(fig, out, "runs-to-afford.png")


def kinds_by_use(sets, what):
    total = collections.Counter()
    for _, records in sets:
        for kind, n in item_tally(records, what).items():
            total[kind] += n / len(records)
    return [k for k, _ in sorted(total.items(), key=lambda kv: (-kv[1], kv[0]))]


def plot_items(sets, out):
    whats = (("used", "bar items used a run"), ("bought", "bought a run"), ("won", "won on the wheel a run"))
    kinds = {w: kinds_by_use(sets, w) for w, _ in whats}
    rows = max(len(k) for k in kinds.values()) or 1
    fig, axes = plt.subplots(1, 3, figsize=(11, 0.8 + 0.32 * rows * len(sets)))
    height = 0.8 / len(sets)
    for ax, (what, title) in zip(axes, whats):
        names = kinds[what]
        for i, (label, records) in enumerate(sets):
            counts = item_tally(records, what)
            ax.barh(np.arange(len(names)) + i * height, [counts[k] / len(records) for k in names],
                    height=height, color=colour(i), label=label)
        ax.set_yticks(np.arange(len(names)) + 0.4 - height / 2)
        ax.set_yticklabels(names, fontsize="small")
        ax.invert_yaxis()
        ax.set_title(title, fontsize="medium")
    axes[0].legend(fontsize="small")
    return save(fig, out, "items.png")


def plot_bands(sets, out):
    labels = band_labels(sets[0][1])
    fig, ax = plt.subplots(figsize=(8, 3.4))
    width = 0.8 / len(sets)
    for i, (label, records) in enumerate(sets):
        counts = bands_reached(records)
        xs = np.arange(len(labels)) + i * width
        ax.bar(xs, [100.0 * counts[b] / len(records) for b in range(len(labels))], width=width,
               color=colour(i), label=label)
    ax.set_xticks(np.arange(len(labels)) + 0.4 - width / 2)
    ax.set_xticklabels(labels, rotation=45, fontsize="small")
    ax.set_xlabel("the spawn table's band of the final score")
    ax.set_ylabel("% of runs")
    ax.legend(fontsize="small")
    return save(fig, out, "bands.png")


# ---- The page ----

def cell(v):
    if isinstance(v, float):
        if math.isinf(v):
            return "never"
        return "%.2f" % v if abs(v) < 10 else "%.1f" % v if abs(v) < 100 else "%.0f" % v
    return html.escape(str(v))


def table(head, rows):
    text = "<table><tr>" + "".join("<th>%s</th>" % html.escape(h) for h in head) + "</tr>"
    for row in rows:
        text += "<tr>" + "".join("<td>%s</td>" % cell(v) for v in row) + "</tr>"
    return text + "</table>"


def page(sets, images, minutes):
    labels = [label for label, _ in sets]
    heads = [headline(records) for _, records in sets]
    parts = ["<!DOCTYPE html><html><head><meta charset='utf-8'><title>Balance lab</title><style>",
             "body{font-family:sans-serif;max-width:60em;margin:1em auto;padding:0 1em}",
             "table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #ccc;",
             "padding:.2em .6em;text-align:right}th:first-child,td:first-child{text-align:left}",
             "img{max-width:100%}</style></head><body><h1>Balance lab</h1>",
             "<p>Seeded headless runs of the built-in player, %g game minutes each.</p>" % minutes]
    parts.append(table([""] + labels, [[k] + [h[k] for h in heads] for k in heads[0]]))
    captions = [
        ("final-scores.png", "Final scores", "The share of runs in each band of 25 points; dotted: the median."),
        ("survival.png", "Still alive at each score",
         "Solid: runs whose king was not yet lost at that score. Dashed: runs that got there in their time."),
        ("score-over-time.png", "Score over game time",
         "The median run and the middle half of the runs; a run that ended keeps its final score."),
        ("king-takers.png", "What takes the king",
         "By the enemy that took it and the spawn table's band of the score it fell at."),
        ("king-takers-from.png", "Where the taker set out",
         "Relative to the cell it took the king on (the star)."),
        ("income.png", "Income", "Each run's currencies earned a game minute (box: quartiles; triangle: mean)."),
        ("runs-to-afford.png", "What dark points buy",
         "Runs of dark points earned (at the mean a run) that each skin and the remove-ads offer need."),
        ("items.png", "Items", "Bar items used, shop purchases and wheel prizes by kind, a run."),
        ("bands.png", "Bands reached", "The band of the spawn table each run's final score is in."),
    ]
    for name, title, caption in captions:
        parts.append("<h2>%s</h2><p>%s</p><img src='%s' alt='%s'>" % (
            title, html.escape(caption), images[name], html.escape(title)))
        if name == "runs-to-afford.png":
            for label, records in sets:
                rows = [[n, p, r, rk, m] for n, (p, r, rk, m) in runs_to_afford(records).items()]
                parts.append("<p>%s</p>" % html.escape(label) + table(
                    ["offer", "dark points", "runs (earned)", "runs (kept)", "game minutes"], rows))
    parts.append("<h2>Checkpoints</h2><p>The share of runs that reached each hundred, and the median game minutes it took them.</p>")
    for label, records in sets:
        parts.append("<p>%s</p>" % html.escape(label) + table(
            ["score", "% of runs", "median minutes"],
            [[s, 100 * share, t] for s, share, t in checkpoint_minutes(records)]))
    parts.append("<h2>Pieces lost and prizes</h2>")
    for label, records in sets:
        lost, left, prizes = tally(records, "piecesLost"), tally(records, "piecesLeftBehind"), wheel_prizes(records)
        n = len(records)
        rows = [[t, lost[t] / n, left[t] / n] for t in PIECE_ORDER if lost[t] or left[t]]
        parts.append("<p>%s: the player's pieces a run</p>" % html.escape(label) +
                     table(["piece", "lost in fights", "left behind"], rows))
        parts.append(table(["wheel prize", "a run"], [[k, v / n] for k, v in sorted(prizes.items())]))
    parts.append("</body></html>\n")
    return "".join(parts)


def report(sets, out, minutes=None):
    """Writes the page and its images for sets of (label, records)."""
    os.makedirs(out, exist_ok=True)
    minutes = minutes or max(r["gameSeconds"] for _, rs in sets for r in rs) / 60
    images = {}
    for draw in (plot_final_scores, plot_king_takers, plot_taker_offsets, plot_income,
                 plot_runs_to_afford, plot_items, plot_bands):
        name = draw(sets, out)
        images[name] = name
    for draw in (plot_survival, plot_score_over_time):
        name = draw(sets, out, minutes)
        images[name] = name
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write(page(sets, images, minutes))
    return images


def main(argv):
    p = argparse.ArgumentParser(prog="scripts/balance_report.py")
    p.add_argument("--out", required=True, help="the report's folder")
    p.add_argument("--minutes", type=float, help="game minutes a run was given")
    p.add_argument("sets", nargs="+", metavar="[LABEL=]RECORDS")
    args = p.parse_args(argv)
    sets = []
    for s in args.sets:
        label, path = ("", s) if os.path.exists(s) else s.partition("=")[::2]
        records = load(path)
        if not records:
            p.error("%s holds no record" % path)
        sets.append((label or os.path.basename(path), records))
    report(sets, args.out, args.minutes)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
