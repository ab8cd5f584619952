#!/usr/bin/python3
"""Payout check: autoplays the whole campaign headless on a few seeds, each on
fresh save data, and checks every run's summary: the finish's own prize
(`bonus`) never exceeds the run's `coins`, and the bulb, vertical and fortune
finishes pay within a coin of what their tallies showed (`tally`). Prints one
line per seed and every run that breaks a rule; exits 1 if any does.

    tools/reports/payout_check.py [--seeds 5] [--levels 37]
"""
import argparse
import pathlib
import sys
import tempfile

from campaign import Campaign, autoplay, positive

REPO = pathlib.Path(__file__).resolve().parents[2]
TALLIED = ("bulb", "vertical", "fortune")


def faults(run):
    """What is wrong with one run's payout, as text (none: it is sound)."""
    found = []
    bonus = run.get("bonus", 0)
    if bonus > run["coins"]:
        found.append(f"bonus {bonus} > coins {run['coins']}")
    if run["finish"] in TALLIED and run["outcome"] == "won" and abs(bonus - run.get("tally", 0)) > 1:
        found.append(f"paid {bonus}, tally showed {run.get('tally')}")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=REPO / "build/release/app/voltchain", type=pathlib.Path)
    parser.add_argument("--content", default=REPO / "content", type=pathlib.Path)
    parser.add_argument("--seeds", default=5, type=positive, help="seeds 1 to N are played (default 5)")
    parser.add_argument("--levels", type=positive, help="runs per seed (default: the campaign's length)")
    args = parser.parse_args()
    levels = args.levels or len(Campaign(args.content).order)

    broken = 0
    with tempfile.TemporaryDirectory(prefix="voltchain-payout-") as tmp:
        for seed in range(1, args.seeds + 1):
            runs = autoplay(args.exe, args.content, levels, seed, pathlib.Path(tmp), "payout check")["runs"]
            tallied = [r for r in runs if r["finish"] in TALLIED and r["outcome"] == "won"]
            bad = [(r, faults(r)) for r in runs if faults(r)]
            broken += len(bad)
            print(f"seed {seed}: {len(runs)} runs, {len(tallied)} bulb/vertical/fortune wins paid "
                  f"{sum(r['bonus'] for r in tallied)} coins as tallied, {len(bad)} faults")
            for r, found in bad:
                print(f"  level {r['level']} ({r['finish']}): {'; '.join(found)}")
    sys.exit(1 if broken else 0)


if __name__ == "__main__":
    main()
