#!/usr/bin/env python3
"""Plots of a ballhop-balance study: reads summary.json in the study's folder and writes the
PNG plots and one self-contained page (index.html, the plots inside it) beside it.

  survival.png     share of endless runs still alive against steps, per profile, with the
                   endless stages' boundaries marked (both documents in a comparison)
  deaths.png       where deaths happen against the speed
  challenge.png    challenge clear rate and attempts per level
  economy.png      gems per hour, and the hours of play to afford each ball
  ads.png          interstitials and rewarded videos per hour
  firstdays.png    a player's first days, launch by launch

Drawn with matplotlib's Agg backend: no display is needed.
"""
import base64
import html
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

STYLES = ["-", "--"]


def variants(summary):
    return [v["name"] or "-" for v in summary["study"]["variants"]]


def label(profile, variant, many):
    return f"{profile} ({variant})" if many else profile


def ordered(summary, variant, workload):
    """The profiles' results of a workload, in the study's order of profiles."""
    results = summary["results"][variant].get(workload, {})
    return [(p["name"], results[p["name"]]) for p in summary["study"]["profiles"]
            if p["name"] in results]


def colours(summary):
    cycle = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    return {p["name"]: cycle[i % len(cycle)] for i, p in enumerate(summary["study"]["profiles"])}


def survival(summary, out):
    if "endless" not in summary["study"]["workloads"]:
        return None
    fig, ax = plt.subplots(figsize=(8, 4.5))
    many = len(variants(summary)) > 1
    colour = colours(summary)
    for vi, v in enumerate(variants(summary)):
        for profile, s in ordered(summary, v, "endless"):
            curve = s["survival"]
            ax.step(curve["steps"], curve["alive"], where="post", color=colour[profile],
                    linestyle=STYLES[vi % 2], label=label(profile, v, many))
    top = ax.get_xlim()[1]
    for vi, variant in enumerate(summary["study"]["variants"]):
        for step in variant["stageSteps"][1:]:
            if step <= top:
                ax.axvline(step, color="grey", alpha=0.25, linestyle=STYLES[vi % 2], linewidth=0.8)
    ax.set_xlabel("steps landed (grey lines: endless stage boundaries)")
    ax.set_ylabel("share of runs still alive")
    ax.set_ylim(0, 1.02)
    ax.set_title("Endless survival")
    ax.legend()
    return save(fig, out, "survival.png")


def deaths(summary, out):
    if "endless" not in summary["study"]["workloads"]:
        return None
    fig, ax = plt.subplots(figsize=(8, 4.5))
    many = len(variants(summary)) > 1
    colour = colours(summary)
    for vi, v in enumerate(variants(summary)):
        for profile, s in ordered(summary, v, "endless"):
            d = s["deathsBySpeed"]
            runs = max(1, s["runs"])
            ax.plot(d["speed"], [n / runs for n in d["deaths"]], marker="o", markersize=3,
                    color=colour[profile], linestyle=STYLES[vi % 2], label=label(profile, v, many))
    ax.set_xlabel("speed at death (steps per second)")
    ax.set_ylabel("deaths per run")
    ax.set_title("Where deaths happen against speed")
    ax.legend()
    return save(fig, out, "deaths.png")


def challenge(summary, out):
    if "challenge" not in summary["study"]["workloads"]:
        return None
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(11, 4.5))
    many = len(variants(summary)) > 1
    colour = colours(summary)
    for vi, v in enumerate(variants(summary)):
        for profile, s in ordered(summary, v, "challenge"):
            levels = list(range(1, len(s["clearRate"]) + 1))
            a1.plot(levels, s["clearRate"], color=colour[profile], linestyle=STYLES[vi % 2],
                    label=label(profile, v, many))
            a2.plot(levels, [float("nan") if a is None else a for a in s["attemptsToClear"]], color=colour[profile], linestyle=STYLES[vi % 2],
                    marker=".", label=label(profile, v, many))
    a1.set_xlabel("challenge level")
    a1.set_ylabel("share of players who clear it and those before")
    a1.set_ylim(0, 1.02)
    a1.set_title("Challenge clear rate")
    a1.legend()
    a2.set_xlabel("challenge level")
    a2.set_ylabel("attempts (players who cleared it)")
    stopped = sum(s.get("stoppedByFrames", 0) for v in variants(summary)
                  for _, s in ordered(summary, v, "challenge"))
    if stopped:
        a1.set_title(f"Challenge clear rate ({stopped} runs stopped by the frame cap count "
                     "up to their level)", fontsize="medium")
    a2.set_title("Attempts per level")
    return save(fig, out, "challenge.png")


def bars(ax, summary, key, workload="endless"):
    names, values, cols = [], [], []
    colour = colours(summary)
    many = len(variants(summary)) > 1
    for v in variants(summary):
        for profile, s in ordered(summary, v, workload):
            names.append(label(profile, v, many))
            values.append(s.get(key, 0))
            cols.append(colour[profile])
    ax.bar(range(len(values)), values, color=cols)
    ax.set_xticks(range(len(values)))
    ax.set_xticklabels(names, rotation=20)


def economy(summary, out):
    if "endless" not in summary["study"]["workloads"]:
        return None
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(11, 4.5))
    bars(a1, summary, "gemsPerHour")
    a1.set_ylabel("gems per hour of play")
    a1.set_title("Gems per hour (endless)")
    colour = colours(summary)
    many = len(variants(summary)) > 1
    for vi, v in enumerate(variants(summary)):
        prices = summary["study"]["variants"][vi]["ballPrices"]
        order = sorted(range(len(prices)), key=lambda i: prices[i])
        for profile, s in ordered(summary, v, "endless"):
            hours = s["hoursToAfford"]
            if not hours or min(hours) < 0:
                continue
            a2.plot([prices[i] for i in order], [hours[i] for i in order], marker="o",
                    markersize=3, color=colour[profile], linestyle=STYLES[vi % 2],
                    label=label(profile, v, many))
    a2.set_xlabel("ball price (gems)")
    a2.set_ylabel("hours of play to afford it")
    a2.set_title("Hours of play to afford each ball")
    if a2.lines:
        a2.legend()
    return save(fig, out, "economy.png")


def ads(summary, out):
    workload = "endless" if "endless" in summary["study"]["workloads"] else "challenge"
    if workload not in summary["study"]["workloads"]:
        return None
    fig, (a1, a2) = plt.subplots(1, 2, figsize=(11, 4.5))
    bars(a1, summary, "interstitialsPerHour", workload)
    a1.set_ylabel("interstitials per hour")
    a1.set_title(f"Interstitials per hour ({workload})")
    bars(a2, summary, "rewardedPerHour", workload)
    a2.set_ylabel("rewarded videos per hour")
    a2.set_title(f"Rewarded videos per hour ({workload})")
    return save(fig, out, "ads.png")


def firstdays(summary, out):
    if "firstdays" not in summary["study"]["workloads"]:
        return None
    keys = [("coin", "gems held"), ("gemsChange", "gems gained in the launch"),
            ("interstitials", "interstitials seen"), ("rewarded", "rewarded videos"),
            ("ownedBalls", "balls owned"), ("signDay", "calendar days claimed")]
    fig, axes = plt.subplots(2, 3, figsize=(13, 7))
    colour = colours(summary)
    for ax, (key, title) in zip(axes.flat, keys):
        for v in variants(summary):
            for profile, s in ordered(summary, v, "firstdays"):
                days = [d for d in s["meanPerDay"] if key in d]
                if days:
                    ax.plot([d["day"] for d in days], [d[key] for d in days], marker="o",
                            markersize=3, color=colour[profile], label=profile)
        ax.set_title(title if ax.lines else title + " (not in the reports)")
        ax.set_xlabel("launch (day)")
        if ax.lines:
            ax.legend(fontsize="small")
    fig.suptitle("A player's first days")
    return save(fig, out, "firstdays.png")


def save(fig, out, name):
    fig.tight_layout()
    path = os.path.join(out, name)
    fig.savefig(path, dpi=100)
    plt.close(fig)
    return name


def table(summary):
    rows = []
    for v in variants(summary):
        for workload in summary["study"]["workloads"]:
            for profile, s in ordered(summary, v, workload):
                figures = ", ".join(f"{k} {s[k]}" for k in s
                                    if isinstance(s[k], (int, float)) and not isinstance(s[k], bool))
                rows.append(f"<tr><td>{html.escape(v)}</td><td>{workload}</td>"
                            f"<td>{html.escape(profile)}</td><td>{html.escape(figures)}</td></tr>")
    compare = ""
    if "compare" in summary:
        lines = [f"<tr><td>{html.escape(p)}</td><td>{c['medianStepsA']}</td><td>{c['medianStepsB']}"
                 f"</td><td>{c['change']}</td><td>[{c['interval95'][0]}, {c['interval95'][1]}]</td></tr>"
                 for p, c in summary["compare"].items()]
        a, b = (html.escape(x["resources"] or "shipped") for x in summary["study"]["variants"])
        compare = (f"<h2>Comparison: A = {a}, B = {b}</h2><table><tr><th>profile</th>"
                   "<th>median steps A</th><th>median steps B</th><th>change</th>"
                   "<th>95% bootstrap interval</th></tr>" + "".join(lines) + "</table>")
    failures = ""
    if summary.get("failures"):
        failures = "<h2>Failed runs</h2><ul>" + "".join(
            f"<li>{html.escape(f['workload'])} {html.escape(f['profile'])} seed {f['seed']}: "
            f"{html.escape(f['why'])}</li>" for f in summary["failures"]) + "</ul>"
    return ("<table><tr><th>document</th><th>workload</th><th>profile</th><th>figures</th></tr>"
            + "".join(rows) + "</table>" + compare + failures)


def main():
    if len(sys.argv) != 2:
        print("usage: plots.py STUDY_DIR", file=sys.stderr)
        return 2
    out = sys.argv[1]
    with open(os.path.join(out, "summary.json"), encoding="utf-8") as f:
        summary = json.load(f)
    made = [p for p in (survival(summary, out), deaths(summary, out), challenge(summary, out),
                        economy(summary, out), ads(summary, out), firstdays(summary, out)) if p]
    images = []
    for name in made:
        with open(os.path.join(out, name), "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        images.append(f'<figure><img alt="{name}" src="data:image/png;base64,{data}">'
                      f"<figcaption>{name}</figcaption></figure>")
    study = summary["study"]
    page = ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Ballhop balance study</title>"
            "<style>body{font-family:sans-serif;margin:2em;max-width:1200px}img{max-width:100%}"
            "td,th{border:1px solid #ccc;padding:3px 6px;font-size:13px;text-align:left}"
            "table{border-collapse:collapse}</style></head><body>"
            f"<h1>Ballhop balance study</h1><p>{study['runs']} runs a profile and workload from "
            f"seed {study['firstSeed']}; workloads {', '.join(study['workloads'])}; profiles "
            f"{', '.join(html.escape(p['name']) for p in study['profiles'])}.</p>"
            + "".join(images) + "<h2>Figures</h2>" + table(summary) + "</body></html>\n")
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
