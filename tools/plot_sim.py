#!/usr/bin/python3
"""Draws a sandreef-sim day table (its --csv file) as one picture of the run, day by day.

    build/sandreef-sim --data data --size 150 --seed 1 --days 30 --csv /tmp/run.csv
    /usr/bin/python3 tools/plot_sim.py /tmp/run.csv [-o /tmp/run.png] [--title TEXT]

Panels, top to bottom: the trees; the animals, one line per count column the table has
beyond the ones named below (left out when there are none); the castaway's five needs, with
the day it died marked; the weather: the share of each day that rained, the thunder and the
lightning strikes, and the wild fires burning at the day's end. Needs Debian's
python3-matplotlib (run with /usr/bin/python3).
"""

import argparse
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

NEEDS = ["health", "thirst", "hunger", "warmth", "sleep"]
WEATHER = ["rain", "thunder", "lightning", "fires"]
# Columns that are not counts of animals: everything the other panels draw, and text.
KNOWN = {"day", "trees", "objects", "player", "at", "illnesses", *NEEDS, *WEATHER}


def number(text):
    """The cell as a number; None for an empty cell or text."""
    try:
        return float(text)
    except ValueError:
        return None


def readtable(path):
    with open(path, newline="", encoding="latin-1") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"plot_sim: {path} holds no days")
    if "day" not in rows[0]:
        sys.exit(f"plot_sim: {path} has no day column; is it a sandreef-sim table?")
    return rows


def column(rows, name):
    return [number(r.get(name, "")) for r in rows]


def animalcolumns(rows):
    """The count columns no other panel draws, in the table's order."""
    names = [n for n in rows[0].keys() if n not in KNOWN]
    return [n for n in names if any(v is not None for v in column(rows, n))]


def deathday(rows):
    for r in rows:
        if r.get("player") == "dead":
            return number(r["day"])
    return None


def plottrees(ax, days, rows):
    # Not from 0: a few trees lost or grown back must show on an island of thousands.
    ax.plot(days, column(rows, "trees"), color="#2e7d32", marker=".", label="trees")
    ax.set_ylabel("trees")
    ax.legend(loc="upper left", fontsize="small")


def plotanimals(ax, days, rows, names):
    for n in names:
        ax.plot(days, column(rows, n), marker=".", label=n)
    ax.set_ylabel("animals")
    ax.set_ylim(bottom=0)
    ax.legend(loc="upper left", fontsize="small", ncol=min(4, len(names)))


def plotneeds(ax, days, rows):
    colours = {"health": "#c62828", "thirst": "#1565c0", "hunger": "#ef6c00",
               "warmth": "#6a1b9a", "sleep": "#455a64"}
    for n in NEEDS:
        ax.plot(days, column(rows, n), marker=".", color=colours[n], label=n)
    died = deathday(rows)
    if died is not None:
        ax.axvline(died, color="black", linestyle="--", linewidth=1)
        ax.annotate("died", (died, 100), xytext=(3, -12), textcoords="offset points", fontsize="small")
    ax.set_ylabel("castaway's needs")
    ax.set_ylim(0, 105)
    ax.legend(loc="upper right", fontsize="small", ncol=5)


def plotweather(ax, days, rows):
    share = [v or 0.0 for v in column(rows, "rain")]
    ax.bar(days, share, width=0.8, color="#90caf9", label="share of the day raining")
    ax.set_ylim(0, 1.05)
    ax.set_ylabel("rain")
    counts = ax.twinx()
    for name, colour, marker in (("thunder", "#5e35b1", "o"), ("lightning", "#f9a825", "^"),
                                 ("fires", "#d84315", "s")):
        counts.plot(days, column(rows, name), color=colour, marker=marker, linestyle="-",
                    linewidth=1, label=name)
    counts.set_ylim(bottom=0)
    counts.set_ylabel("thunder, strikes, fires")
    lines = ax.get_legend_handles_labels()
    more = counts.get_legend_handles_labels()
    ax.legend(lines[0] + more[0], lines[1] + more[1], loc="upper left", fontsize="small", ncol=4)


def main():
    parser = argparse.ArgumentParser(description="Draws a sandreef-sim day table as one PNG.")
    parser.add_argument("table", help="the CSV file written by sandreef-sim --csv")
    parser.add_argument("-o", "--out", help="the picture (default: the table's name with .png)")
    parser.add_argument("--title", help="the picture's title (default: the table's name)")
    args = parser.parse_args()

    rows = readtable(args.table)
    days = column(rows, "day")
    animals = animalcolumns(rows)
    panels = ["trees"] + (["animals"] if animals else []) + ["needs", "weather"]
    fig, axes = plt.subplots(len(panels), 1, sharex=True, figsize=(11, 2.6 * len(panels)),
                             constrained_layout=True)
    draw = {"trees": lambda ax: plottrees(ax, days, rows),
            "animals": lambda ax: plotanimals(ax, days, rows, animals),
            "needs": lambda ax: plotneeds(ax, days, rows),
            "weather": lambda ax: plotweather(ax, days, rows)}
    for name, ax in zip(panels, axes):
        draw[name](ax)
        ax.grid(True, alpha=0.3)
    axes[-1].set_xlabel("day")
    axes[-1].set_xlim(min(days) - 0.6, max(days) + 0.6)
    fig.suptitle(args.title or args.table)
    out = args.out or (args.table[:-4] if args.table.endswith(".csv") else args.table) + ".png"
    fig.savefig(out, dpi=100)
    print(out)


if __name__ == "__main__":
    main()
