#!/usr/bin/python3
"""Draws the balance report's plots and its page from the tables `finfeast balance` wrote.

Usage: balance_plots.py DIR    (DIR holds rounds.csv, days.csv and summary.json)

Writes DIR/survival.png, causes_by_level.png, levels.png, scores.png, collection.png and
DIR/index.html showing them with the summary. Exits with status 3 when matplotlib is missing.
"""
import csv
import html
import json
import os
import sys

PLOTS = [
    ("survival.png", "Survival of a round", "Fraction of rounds still alive after so many seconds, per skill."),
    ("causes_by_level.png", "Causes of death per level", "What ended the rounds, by the highest level reached."),
    ("levels.png", "Level and stage reached", "Rounds by the highest level reached (stages shaded), per skill."),
    ("scores.png", "Score distribution", "Rounds by score, per skill."),
    ("collection.png", "The collection game over days",
     "Coins, unlocked characters and tank level at each day's end: the median player, with the middle half of players shaded."),
]
SKILL_ORDER = ["novice", "normal", "expert"]
CAUSES = ["hunger", "bite", "obstacle", "mine", "unknown"]
COLOURS = {"novice": "#d9822b", "normal": "#2b7bd9", "expert": "#2ba84a",
           "hunger": "#c9a227", "bite": "#c0392b", "obstacle": "#7f8c8d", "mine": "#34495e",
           "unknown": "#bbbbbb"}


def read_csv(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def skills_of(rows):
    present = {r["skill"] for r in rows}
    return [s for s in SKILL_ORDER if s in present] + sorted(present - set(SKILL_ORDER))


def percentile(values, p):
    # Nearest rank, as the summary does.
    if not values:
        return 0
    v = sorted(values)
    import math
    rank = math.ceil(p / 100.0 * len(v))
    return v[max(0, min(len(v) - 1, rank - 1))]


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = sys.argv[1]
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("matplotlib is missing (Debian: python3-matplotlib; scripts/install-deps.sh installs it)",
              file=sys.stderr)
        return 3
    # The same tables give the same pictures.
    matplotlib.rcParams["svg.hashsalt"] = "finfeast"
    meta = {"Software": None}

    rounds = read_csv(os.path.join(out, "rounds.csv"))
    days = read_csv(os.path.join(out, "days.csv"))
    with open(os.path.join(out, "summary.json")) as f:
        summary = json.load(f)
    skills = skills_of(rounds) or skills_of(days)

    def save(fig, name):
        fig.tight_layout()
        fig.savefig(os.path.join(out, name), dpi=90, metadata=meta)
        plt.close(fig)

    # Survival: the fraction of rounds still going at t seconds.
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for s in skills:
        secs = sorted(float(r["seconds"]) for r in rounds if r["skill"] == s)
        if not secs:
            continue
        n = len(secs)
        xs, ys = [0.0], [1.0]
        for i, t in enumerate(secs):
            xs += [t, t]
            ys += [ys[-1], 1.0 - (i + 1) / n]
        ax.plot(xs, ys, label=f"{s} ({n} rounds, median {percentile(secs, 50):.0f} s)",
                color=COLOURS.get(s))
    ax.axhline(0.5, color="#999999", lw=0.8, ls=":")
    ax.set_xlabel("seconds into the round")
    ax.set_ylabel("fraction of rounds still alive")
    ax.set_ylim(0, 1.02)
    ax.set_xlim(left=0)
    ax.grid(alpha=0.3)
    ax.legend()
    save(fig, "survival.png")

    # Causes of death per level reached.
    levels = sorted({int(r["level"]) for r in rounds}) or [0]
    fig, ax = plt.subplots(figsize=(8, 4.5))
    bottom = [0] * len(levels)
    for c in CAUSES:
        counts = [sum(1 for r in rounds if r["cause"] == c and int(r["level"]) == lv) for lv in levels]
        if not any(counts):
            continue
        ax.bar([str(lv) for lv in levels], counts, bottom=bottom, label=c, color=COLOURS[c])
        bottom = [b + n for b, n in zip(bottom, counts)]
    ax.set_xlabel("highest level reached in the round")
    ax.set_ylabel("rounds")
    ax.legend()
    ax.grid(axis="y", alpha=0.3)
    save(fig, "causes_by_level.png")

    # Level and stage reached, per skill.
    fig, ax = plt.subplots(figsize=(8, 4.5))
    width = 0.8 / max(1, len(skills))
    for k, s in enumerate(skills):
        mine = [r for r in rounds if r["skill"] == s]
        if not mine:
            continue
        counts = [sum(1 for r in mine if int(r["level"]) == lv) / len(mine) for lv in levels]
        ax.bar([i + k * width for i in range(len(levels))], counts, width=width, label=s,
               color=COLOURS.get(s))
    stage_of = {int(r["level"]): int(r["stage"]) for r in rounds}
    for i, lv in enumerate(levels):
        if stage_of.get(lv, 0) % 2 == 1:
            ax.axvspan(i - 0.5 + 0.4 - width / 2, i + 0.5 + 0.4 - width / 2, color="#eeeeee", zorder=0)
    ax.set_xticks([i + 0.4 - width / 2 for i in range(len(levels))])
    ax.set_xticklabels([f"{lv}\nstage {stage_of.get(lv, 0)}" for lv in levels], fontsize=8)
    ax.set_xlabel("highest level reached (stage below)")
    ax.set_ylabel("fraction of the skill's rounds")
    ax.legend()
    save(fig, "levels.png")

    # Scores.
    fig, ax = plt.subplots(figsize=(8, 4.5))
    all_scores = [int(r["score"]) for r in rounds] or [0]
    top = max(all_scores)
    bins = [top * i / 30 for i in range(31)] if top > 0 else [0, 1]
    for s in skills:
        sc = [int(r["score"]) for r in rounds if r["skill"] == s]
        if sc:
            ax.hist(sc, bins=bins, histtype="step", lw=1.6, label=f"{s} (median {percentile(sc, 50)})",
                    color=COLOURS.get(s))
    ax.set_xlabel("round score")
    ax.set_ylabel("rounds")
    ax.legend()
    ax.grid(alpha=0.3)
    save(fig, "scores.png")

    # The collection game over the days.
    day_numbers = sorted({int(d["day"]) for d in days})
    fig, axes = plt.subplots(1, 3, figsize=(12, 4))
    for ax, (field, title) in zip(axes, [("coins", "coins held"),
                                         ("characters_unlocked", "characters unlocked"),
                                         ("tank_level", "tank level")]):
        for s in skills:
            med, lo, hi = [], [], []
            for day in day_numbers:
                v = [int(d[field]) for d in days if d["skill"] == s and int(d["day"]) == day]
                med.append(percentile(v, 50))
                lo.append(percentile(v, 25))
                hi.append(percentile(v, 75))
            ax.plot(day_numbers, med, marker="o", label=s, color=COLOURS.get(s))
            ax.fill_between(day_numbers, lo, hi, alpha=0.2, color=COLOURS.get(s))
        ax.set_title(title)
        ax.set_xlabel("day")
        ax.set_xticks(day_numbers)
        ax.grid(alpha=0.3)
    if days and any(int(d["characters_unlocked"]) >= 10 for d in days):
        axes[1].axhline(10, color="#999999", lw=0.8, ls=":")
    axes[0].legend()
    save(fig, "collection.png")

    # The page.
    rows = []
    for s, f in summary.get("skills", {}).items():
        causes = ", ".join(f"{c} {n}" for c, n in f.get("causes", {}).items())
        rows.append(f"<tr><td>{html.escape(s)}</td><td>{f['players']}</td><td>{f['rounds']}</td>"
                    f"<td>{f['round_seconds_median']}</td><td>{f['level_median']}</td>"
                    f"<td>{f['score_median']}</td><td>{html.escape(causes)}</td></tr>")
    ten = summary.get("median_player_ten_characters_day")
    ten_text = f"day {ten}" if ten is not None else f"not within the {summary['days']} days"
    parts = [
        "<!DOCTYPE html>",
        '<html lang="en"><head><meta charset="utf-8"><title>FinFeast balance report</title>',
        "<style>body{font-family:sans-serif;max-width:1000px;margin:2em auto;color:#222}"
        "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:4px 8px}"
        "img{max-width:100%}figure{margin:2em 0}</style></head><body>",
        "<h1>FinFeast balance report</h1>",
        f"<p>{summary['players']} new players over {summary['days']} days, "
        f"{summary['sessions_per_day']} sessions a day of {summary['rounds_per_session']} rounds, "
        f"seed {summary['seed']}; {summary['sessions']} sessions, {summary['failed_sessions']} failed, "
        f"{summary.get('short_sessions', 0)} with fewer rounds than asked.</p>",
        f"<p>The median player has ten characters unlocked: <b>{ten_text}</b>.</p>",
        "<table><tr><th>skill</th><th>players</th><th>rounds</th><th>median round (s)</th>"
        "<th>median level</th><th>median score</th><th>causes of death</th></tr>",
        *rows,
        "</table>",
    ]
    for name, title, caption in PLOTS:
        parts.append(f'<figure><h2>{html.escape(title)}</h2><img src="{name}" alt="{html.escape(title)}">'
                     f"<figcaption>{html.escape(caption)}</figcaption></figure>")
    parts.append('<p>Tables: <a href="rounds.csv">rounds.csv</a>, <a href="sessions.csv">sessions.csv</a>, '
                 '<a href="days.csv">days.csv</a>, <a href="summary.json">summary.json</a>.</p>')
    parts.append("</body></html>")
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("\n".join(parts) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
