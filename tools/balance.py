#!/usr/bin/python3
"""The balance report: how the scripted castaway of `sandreef-sim --soak` lives, dies and is
rescued over many islands, against the rescue arithmetic of the manual (data/README.md).

    /usr/bin/python3 tools/balance.py --seeds 1-20 --sizes 150 --days 30 -o /tmp/balance.png
    /usr/bin/python3 tools/balance.py --from /tmp/balance-runs -o /tmp/balance.png

Runs the soaks two at a time (niced), keeping each run's day lines and its save in the work
directory (--work, default /tmp/balance-runs), then draws one picture: the share of castaways
alive day by day, the causes of death, the rescue chance over the days against the manual's
steady and relaxed builders, the days to rescue, and on how many islands each kind of
building was built and each thing was done. The same figures are printed as a table.
--from draws and prints the runs of an earlier work directory without running anything.
Needs Debian's python3-matplotlib (run with /usr/bin/python3).
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys

# What the manual's builders stand on day d: (first day, rescue value, every n-th day a new
# one, or 0 for a single building). The bonfire of the relaxed builder burns two nights in three.
STEADY = [(1, 0.2, 0), (3, 0.8, 0), (4, 0.6, 2), (6, 1.0, 0), (10, 0.8, 0), (14, 0.5, 0)]
RELAXED = [(1, 0.2, 0), (3, 0.55, 0), (5, 0.6, 6), (7, 1.0, 0), (19, 0.8, 0), (25, 0.5, 0)]

# Things done that are no building, by the scripted castaway's counter (bot_<name>).
USED = ["fires", "torches", "clothes", "stored", "cooked", "baskets", "drums", "buildcrafts", "plants", "harvests"]


def manualchance(plan, day):
    total = 0.0
    for first, value, every in plan:
        if day < first:
            continue
        total += value * ((day - first) // every + 1 if every else 1)
    return total


def rescuedby(chances):
    """The chance of having been rescued by each day, from each night's chance in percent."""
    left, out = 1.0, []
    for c in chances:
        left *= 1 - min(max(c, 0.0), 100.0) / 100
        out.append(1 - left)
    return out


def seedrange(text):
    seeds = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        seeds += list(range(int(a), int(b or a) + 1))
    return seeds


def parseline(line):
    fields = {}
    for word in line.split():
        key, sep, value = word.partition("=")
        if sep:
            fields[key] = value
    return fields


class Run:
    """One island's soak, read from its day lines."""

    def __init__(self, name, lines, failed=""):
        self.name = name
        self.days = [parseline(l) for l in lines if l.startswith("day=")]
        self.failed = failed
        self.death = None  # the day the castaway died
        self.cause = ""
        self.rescued = None  # the day the ship came
        for d in self.days:
            day = int(d["day"])
            if self.death is None and d.get("player") == "dead":
                self.death = day
                self.cause = d.get("cause", "none")
            if self.rescued is None and d.get("rescued") == "1":
                self.rescued = day
        self.chance = [float(d.get("rescue", 0)) for d in self.days]
        last = self.days[-1] if self.days else {}
        self.built = {k[6:]: max(int(d.get(k, 0)) for d in self.days) for k in last if k.startswith("built_")}
        self.used = {k: int(last.get("bot_" + k, 0)) for k in USED}

    def alive(self, day):
        return self.death is None or self.death > day


def runone(sim, data, work, size, seed, days):
    name = f"s{size}-{seed}"
    out = os.path.join(work, name + ".txt")
    cmd = ["nice", "-n", "15", sim, "--data", data, "--size", str(size), "--seed", str(seed),
           "--days", str(days), "--soak", "--save", os.path.join(work, name + ".gam")]
    proc = subprocess.run(cmd, capture_output=True, text=True, encoding="latin-1")
    with open(out, "w", encoding="latin-1") as f:
        f.write(proc.stdout)
        if proc.returncode != 0:
            f.write("failed " + proc.stderr.replace("\n", " ") + "\n")
    return name


def readruns(work):
    runs = []
    for name in sorted(os.listdir(work)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(work, name), encoding="latin-1") as f:
            lines = f.read().splitlines()
        failed = next((l[7:] for l in lines if l.startswith("failed ")), "")
        runs.append(Run(name[:-4], lines, failed))
    if not runs:
        sys.exit(f"balance: no runs in {work}")
    return runs


def summary(runs, days):
    """The report's figures, shared by the table and the picture."""
    n = len(runs)
    s = {"n": n, "days": days}
    s["alive"] = [sum(r.alive(d) for r in runs) / n for d in range(1, days + 1)]
    s["survived"] = sum(r.death is None for r in runs)
    # The game goes on after the ship came: a death after it is no failure of the castaway's.
    s["lived"] = sum(r.death is None or (r.rescued is not None and r.rescued <= r.death) for r in runs)
    s["rescued28"] = sum(r.rescued is not None and r.rescued <= 28 for r in runs)
    s["rescued"] = [r.rescued for r in runs if r.rescued is not None]
    causes = {}
    for r in runs:
        if r.death is not None:
            causes[r.cause] = causes.get(r.cause, 0) + 1
    s["causes"] = dict(sorted(causes.items(), key=lambda kv: -kv[1]))
    # The mean chance of the islands still playing (alive and not yet rescued) each night.
    mean = []
    for d in range(1, days + 1):
        values = [r.chance[d - 1] for r in runs if len(r.chance) >= d and r.alive(d)]
        mean.append(sum(values) / len(values) if values else float("nan"))
    s["chance"] = mean
    s["rescuedshare"] = [sum(r.rescued is not None and r.rescued <= d for r in runs) / n for d in range(1, days + 1)]
    kinds = []
    for r in runs:
        kinds += [k for k in r.built if k not in kinds]
    s["built"] = {k: sum(r.built.get(k, 0) > 0 for r in runs) for k in kinds}
    s["used"] = {k: sum(r.used.get(k, 0) > 0 for r in runs) for k in USED}
    s["failed"] = [(r.name, r.failed) for r in runs if r.failed]
    return s


def table(s, runs):
    n, days = s["n"], s["days"]
    out = [f"islands {n}, {days} days"]
    out.append(f"survived all days: {s['survived']} of {n}")
    out.append(f"lived until rescued or all days: {s['lived']} of {n}")
    out.append(f"rescued by day 28: {s['rescued28']} of {n}")
    out.append("cause of death: " + (", ".join(f"{k} {v}" for k, v in s["causes"].items()) or "none"))
    if s["rescued"]:
        r = sorted(s["rescued"])
        out.append(f"days to rescue: median {r[len(r) // 2]}, first {r[0]}, last {r[-1]}")
    steady = [manualchance(STEADY, d) for d in range(1, days + 1)]
    relaxed = [manualchance(RELAXED, d) for d in range(1, days + 1)]
    out.append("")
    out.append("day  alive  chance  rescued | steady: chance rescued | relaxed: chance rescued")
    sby, rby = rescuedby(steady), rescuedby(relaxed)
    for d in range(1, days + 1):
        c = s["chance"][d - 1]
        out.append(f"{d:3d}  {s['alive'][d - 1]:5.0%}  {c:5.2f}%  {s['rescuedshare'][d - 1]:6.0%}  |"
                   f"  {steady[d - 1]:5.1f}% {sby[d - 1]:6.0%}  |  {relaxed[d - 1]:5.1f}% {rby[d - 1]:6.0%}")
    out.append("")
    out.append("built on islands: " + ", ".join(f"{k} {v}" for k, v in s["built"].items()))
    out.append("done on islands:  " + ", ".join(f"{k} {v}" for k, v in s["used"].items()))
    out.append("")
    out.append("island   died  cause        rescued  last chance")
    for r in runs:
        out.append(f"{r.name:8s} {r.death or '-':>5} {r.cause or '-':12s} {r.rescued or '-':>7}  "
                   f"{(r.chance[-1] if r.chance else 0):5.2f}%")
    for name, why in s["failed"]:
        out.append(f"FAILED {name}: {why}")
    return "\n".join(out)


def picture(s, path, title):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    days = s["days"]
    x = list(range(1, days + 1))
    fig, ax = plt.subplots(3, 2, figsize=(13, 13))
    fig.suptitle(title or f"Balance over {s['n']} islands, {days} days")

    a = ax[0][0]
    a.step(x, [v * 100 for v in s["alive"]], where="post")
    a.set_title(f"castaways alive ({s['survived']} of {s['n']} all days)")
    a.set_xlabel("day")
    a.set_ylabel("%")
    a.set_ylim(0, 105)

    a = ax[0][1]
    causes = s["causes"] or {"none": 0}
    a.bar(list(causes.keys()), list(causes.values()))
    a.set_title("cause of death (islands)")

    a = ax[1][0]
    a.plot(x, s["chance"], label="scripted castaway (mean of those playing)")
    a.plot(x, [manualchance(STEADY, d) for d in x], "--", label="manual: steady builder")
    a.plot(x, [manualchance(RELAXED, d) for d in x], ":", label="manual: relaxed builder")
    a.set_title("rescue chance each night")
    a.set_xlabel("day")
    a.set_ylabel("%")
    a.legend()

    a = ax[1][1]
    a.step(x, [v * 100 for v in s["rescuedshare"]], where="post", label="scripted castaway")
    a.plot(x, [v * 100 for v in rescuedby([manualchance(STEADY, d) for d in x])], "--", label="manual: steady builder")
    a.plot(x, [v * 100 for v in rescuedby([manualchance(RELAXED, d) for d in x])], ":", label="manual: relaxed builder")
    a.set_title(f"rescued by then ({s['rescued28']} of {s['n']} by day 28)")
    a.set_xlabel("day")
    a.set_ylabel("%")
    a.set_ylim(0, 105)
    a.legend()

    a = ax[2][0]
    if s["rescued"]:
        a.hist(s["rescued"], bins=range(1, days + 2))
    a.set_title("day of rescue (islands)")
    a.set_xlabel("day")

    a = ax[2][1]
    names = [f"built {k}" for k in s["built"]] + [f"done {k}" for k in s["used"]]
    values = list(s["built"].values()) + list(s["used"].values())
    a.barh(names, values)
    a.set_xlim(0, s["n"])
    a.invert_yaxis()
    a.set_title("islands where each kind was built or done")

    fig.tight_layout()
    fig.savefig(path, dpi=80)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--sim", default="build/sandreef-sim")
    p.add_argument("--data", default="data")
    p.add_argument("--seeds", default="1-20", help="seeds, as 1-20 or 1,4,7")
    p.add_argument("--sizes", default="150", help="island sizes, as 150 or 100,300")
    p.add_argument("--days", type=int, default=30)
    p.add_argument("--jobs", type=int, default=2)
    p.add_argument("--work", default="/tmp/balance-runs", help="where each run's lines and save go")
    p.add_argument("--from", dest="old", help="report the runs of this work directory, running nothing")
    p.add_argument("-o", "--output", default="balance.png")
    p.add_argument("--title", default="")
    args = p.parse_args()

    work = args.old or args.work
    if not args.old:
        os.makedirs(work, exist_ok=True)
        for name in os.listdir(work):
            if name.endswith((".txt", ".gam")):
                os.remove(os.path.join(work, name))
        jobs = [(size, seed) for size in seedrange(args.sizes) for seed in seedrange(args.seeds)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            futures = [pool.submit(runone, args.sim, args.data, work, size, seed, args.days) for size, seed in jobs]
            for f in concurrent.futures.as_completed(futures):
                print("ran", f.result(), file=sys.stderr)
    runs = readruns(work)
    days = max(len(r.days) for r in runs)
    s = summary(runs, days)
    print(table(s, runs))
    picture(s, args.output, args.title)
    print(f"picture: {args.output}")
    return 1 if s["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
