#!/usr/bin/python3
"""Balance report: autoplays the whole campaign headless on a few seeds, each on
fresh save data, and draws what a level pays against what the shop asks: the
coins each level earns, the balance after it, the price of the next upgrade
and the skin prices, and how many levels of play the next upgrade costs. It
prints the same figures as a table. scripts/balance-report builds the game and
runs this with the same arguments.
"""
import argparse
import pathlib
import statistics
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

from campaign import Campaign, autoplay, positive  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]
UPGRADES = ("battery-count", "battery-power", "offline-earning")


def upgrade_price(base, level):
    """What the upgrade at `level` costs: the base price, then each level L adds L times the base."""
    price = base
    for bought in range(1, level):
        price += bought * base
    return price


def per_level(summary, base):
    """For each level number reached: coins its won run paid, balance after it, the cheapest next upgrade."""
    levels = {u: 1 for u in UPGRADES}
    rows = {}
    for run in summary["runs"]:
        for name in run["bought"] + run["rewarded"]:
            if name in levels:
                levels[name] += 1
        row = rows.setdefault(run["level"], {"coins": 0, "tries": 0})
        row["tries"] += 1
        if run["outcome"] == "won":
            row["coins"] = run["coins"]
        row["balance"] = run["balance_after"]
        row["next_upgrade"] = min(upgrade_price(base, level) for level in levels.values())
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--exe", default=REPO / "build/release/app/voltchain", type=pathlib.Path,
                        help="the game (default: the release build's)")
    parser.add_argument("--content", default=REPO / "content", type=pathlib.Path,
                        help="the content folder to play (default: the shipped one)")
    parser.add_argument("--seeds", default=5, type=positive, help="seeds 1 to N are played (default 5)")
    parser.add_argument("--out", default=REPO / "docs/balance-report.png", type=pathlib.Path,
                        help="the picture to write (default: docs/balance-report.png)")
    args = parser.parse_args()

    campaign = Campaign(args.content)
    count = len(campaign.order)
    base = int(campaign.configs.get("requiredUpdateCurrency", 250))
    skin = int(campaign.configs.get("skinPrice", 500))
    rare = int(campaign.configs.get("rareSkinPrice", 1500))

    with tempfile.TemporaryDirectory(prefix="voltchain-balance-") as tmp:
        summaries = [autoplay(args.exe, args.content, count, seed, pathlib.Path(tmp), "balance report")
                     for seed in range(1, args.seeds + 1)]
    tables = [per_level(s, base) for s in summaries]
    numbers = sorted(set().union(*tables))

    def series(key):
        return [[t[n][key] for t in tables if n in t] for n in numbers]

    coins, balance, upgrade = series("coins"), series("balance"), series("next_upgrade")
    mean = [statistics.mean(v) for v in coins]
    runs = sum(len(s["runs"]) for s in summaries)
    wins = sum(r["outcome"] == "won" for s in summaries for r in s["runs"])

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(13, 8.5), height_ratios=[3, 1.3], sharex=True)
    fig.suptitle(f"Voltchain balance: the campaign of {count} levels autoplayed on {args.seeds} seeds "
                 f"(won {wins} of {runs} runs)", fontsize=13, fontweight="bold")
    top.bar(numbers, mean, color="#f2b705", edgecolor="#8a6a00", label="coins the level pays (mean of seeds)",
            yerr=[[m - min(v) for m, v in zip(mean, coins)], [max(v) - m for m, v in zip(mean, coins)]],
            error_kw={"ecolor": "#8a6a00", "capsize": 2, "lw": 0.8})
    lows, highs = [min(v) for v in balance], [max(v) for v in balance]
    top.fill_between(numbers, lows, highs, color="#3a7bd5", alpha=0.18, step=None)
    top.plot(numbers, [statistics.mean(v) for v in balance], color="#1f4e9c", lw=2.2, marker="o", ms=3.5,
             label="balance after the level (mean, band: lowest to highest seed)")
    top.step(numbers, [statistics.mean(v) for v in upgrade], where="mid", color="#c0392b", lw=2,
             label="price of the cheapest next upgrade")
    top.axhline(skin, color="#8e44ad", ls="--", lw=1.3, label=f"skin ({skin})")
    top.axhline(rare, color="#8e44ad", ls=":", lw=1.3, label=f"rare skin ({rare})")
    top.set_ylabel("coins")
    top.grid(axis="y", alpha=0.3)
    top.legend(loc="upper left", fontsize=9, framealpha=0.9)

    levels_per_upgrade = [statistics.mean(u) / max(m, 1) for u, m in zip(upgrade, mean)]
    bottom.bar(numbers, levels_per_upgrade,
               color=["#27ae60" if x <= 2 else "#e67e22" if x <= 3 else "#c0392b" for x in levels_per_upgrade])
    bottom.axhline(1, color="#555", lw=0.8)
    bottom.axhline(2, color="#555", lw=0.8, ls="--")
    bottom.set_ylabel("levels of play\nper next upgrade")
    bottom.set_xlabel("level")
    bottom.grid(axis="y", alpha=0.3)
    bottom.set_xticks(numbers)
    bottom.set_xticklabels([f"{n}\n{campaign.title(campaign.order[(n - 1) % count])}" if n <= count else str(n)
                            for n in numbers], fontsize=6.5, rotation=90)
    fig.tight_layout()
    args.out.parent.mkdir(parents=True, exist_ok=True)
    fig.savefig(args.out, dpi=110)

    print(f"{'level':>5} {'title':<16} {'coins':>6} {'balance':>8} {'next upgrade':>12} {'levels/upgrade':>14}")
    for n, m, b, u, x in zip(numbers, mean, balance, upgrade, levels_per_upgrade):
        title = campaign.title(campaign.order[(n - 1) % count])
        print(f"{n:>5} {title:<16} {m:>6.0f} {statistics.mean(b):>8.0f} {statistics.mean(u):>12.0f} {x:>14.1f}")
    walls = ", ".join(f"{s['wall_seconds']:.1f}" for s in summaries)
    print(f"won {wins} of {runs} runs; wall seconds per campaign: {walls}")
    print(args.out)


if __name__ == "__main__":
    main()
