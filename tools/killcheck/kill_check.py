#!/usr/bin/env python3
"""Kills autoplay sessions at random moments and checks that the save data
they leave lost and doubled nothing.

Each trial starts from the save data the previous trial left (a fresh one at
first), with the last quit set five and a half hours back so that every
session starts with a welcome back. It plays the same session twice: once to
its end, as the reference, and once killed with SIGKILL at a random moment of
the reference's wall time. The reference's summary gives every step the
session took, in order: the offline coins, each purchase on the menu (paid or
watched for), each run's reward with its level and keys, each chest. The
killed session's store, reopened, must equal the reference's state after one
of those steps, in the values that count: coins, lifetime coins, levels won,
keys, upgrade levels, skins, stations and whether the time away is still to
be paid. A step half saved (paid and not advanced, a price without what it
bought, a key without its prize) matches none of them.

The next trial's reference opens the killed store first; any notice of
damage or lost saves it prints counts as a failure too.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import zlib
from datetime import datetime, timedelta, timezone

UPGRADES = {"battery-count": "upgradeStartUnitKey", "battery-power": "upgradeProduceSpeedKey",
            "offline-earning": "upgradeOfflineEarningKey"}
NOTICES = re.compile(r"damaged|cut short|not a usable|missing although|empty although|out of range|"
                     r"could not be saved|progress is not saved")


def load_json_with_comments(path):
    with open(path, encoding="utf-8") as f:
        return json.loads(re.sub(r"//[^\n]*", "", f.read()))


class Content:
    def __init__(self, root):
        configs = load_json_with_comments(os.path.join(root, "config", "game-configs.json"))
        self.base_price = configs.get("requiredUpdateCurrency", 250)
        self.skin_price = configs.get("skinPrice", 0)
        self.rare_skin_price = configs.get("rareSkinPrice", 0)
        stations = load_json_with_comments(os.path.join(root, "map", "stations.json"))["stations"]
        self.station_price = {s["key"]: s["price"] for s in stations}


def read_store(data_dir):
    """The values the game would read back, from a copy (opening checkpoints)."""
    with tempfile.TemporaryDirectory() as tmp:
        for name in os.listdir(data_dir):
            if name.startswith("preferences.db") and ".damaged-" not in name:
                shutil.copy(os.path.join(data_dir, name), tmp)
        db = sqlite3.connect(os.path.join(tmp, "preferences.db"))
        rows = dict(db.execute("SELECT key, value FROM prefs").fetchall())
        db.close()
    return rows


def write_value(data_dir, key, value):
    """Stores a text as the game does: with the row's checksum."""
    checksum = zlib.crc32(key.encode() + bytes([2]) + value.encode())
    db = sqlite3.connect(os.path.join(data_dir, "preferences.db"))
    db.execute("INSERT INTO prefs(key, type, value, checksum) VALUES(?, 2, ?, ?) ON CONFLICT(key) DO UPDATE SET "
               "type = 2, value = excluded.value, checksum = excluded.checksum", (key, value, checksum))
    db.commit()
    db.close()


class State:
    """What a step changes, as stored."""

    def __init__(self, rows=None, content=None):
        if rows is None:
            return
        self.coins = int(rows.get("currency", 250))
        self.total = int(rows.get("totalCurrency", 250))
        self.won = int(rows.get("virtualLevel", 0))
        self.keys = int(rows.get("keyCount", 0))
        self.upgrades = {}
        for name, key in UPGRADES.items():
            price, level, _ = (rows.get(key) or f"{content.base_price},1,0").split(",")
            self.upgrades[name] = (int(price), int(level))
        self.skins = frozenset(k for k in rows if k.isdigit() and k != "0" and int(rows[k]) == 1)
        self.stations = frozenset(k for k in content.station_price if int(rows.get(k, 0)) == 1)
        self.away = "LastLogin" in rows

    def copy(self):
        s = State()
        s.__dict__ = dict(self.__dict__)
        s.upgrades = dict(self.upgrades)
        return s

    def key(self):
        return (self.coins, self.total, self.won, self.keys, tuple(sorted(self.upgrades.items())), self.skins,
                self.stations, self.away)

    def earn(self, coins):
        self.coins += coins
        if coins > 0:
            self.total += coins

    def describe(self):
        levels = ",".join(f"{n}:{lv}" for n, (p, lv) in sorted(self.upgrades.items()))
        return (f"coins {self.coins} (lifetime {self.total}), won {self.won}, keys {self.keys}, upgrades {levels}, "
                f"skins {sorted(self.skins)}, stations {sorted(self.stations)}, away {self.away}")


def menu_steps(start, bought, rewarded, video_coins, content):
    """Every state the menu can pass through on its way from `start` through
    the items `bought` (in the summary's order, which is not the order they
    were bought in: skins and stations are listed by number and by the map)
    and `rewarded` (watched for, in order), in any order, with `video_coins`
    won at any point. Returns (every state passed, the states at the end)."""
    # cell (items bought so far as a bit set, watched so far, video coins taken) -> states reached there
    cells = {(0, 0, False): {start.key(): start}}
    passed = dict(cells[(0, 0, False)])
    full = (1 << len(bought)) - 1
    for total in range(len(bought) + len(rewarded) + 2):
        for (mask, b, v), states in list(cells.items()):
            if bin(mask).count("1") + b + v != total:
                continue
            for state in states.values():
                moves = []
                for i, item in enumerate(bought):
                    if not mask & (1 << i):
                        moves += [((mask | (1 << i), b, v), s) for s in buy(state, item, content)]
                if b < len(rewarded):
                    moves += [((mask, b + 1, v), s) for s in grant(state, rewarded[b])]
                if video_coins > 0 and not v:
                    s = state.copy()
                    s.earn(video_coins)
                    moves.append(((mask, b, True), s))
                for cell, s in moves:
                    cells.setdefault(cell, {})[s.key()] = s
                    passed[s.key()] = s
    end = cells.get((full, len(rewarded), video_coins > 0), {})
    return passed, end


def level_up(state, name, paid):
    price, level = state.upgrades[name]
    if paid:
        state.coins -= price
    state.upgrades[name] = (price + level * CONTENT.base_price, level + 1)


def buy(state, item, content):
    """The states a paid-for item leaves (a station may also have come for a video)."""
    s = state.copy()
    if item in UPGRADES:
        level_up(s, item, True)
        return [s]
    if item.startswith("skin-"):
        n = int(item[5:])
        s.coins -= content.skin_price if n < 6 else content.rare_skin_price
        s.skins = s.skins | {str(n)}
        return [s]
    if item in content.station_price:
        free = state.copy()
        free.stations = free.stations | {item}
        s.coins -= content.station_price[item]
        s.stations = s.stations | {item}
        return [s, free]
    return [s]


def grant(state, item):
    s = state.copy()
    if item in UPGRADES:
        level_up(s, item, False)
    return [s]


def reference_steps(start, summary, content):
    """Every state the reference session passes through, step by step: the
    offline coins; then for each run the menu's purchases and video coins,
    the run's reward with its level and keys, and the chest room after it
    (its prizes are won outside the run, before the run's screens are done)."""
    allowed = {start.key(): "before the first save"}
    now = start.copy()
    if summary["offline_coins"]:
        now.earn(summary["offline_coins"])
        now.away = False
        allowed[now.key()] = "after the offline coins"
    chests = list(summary.get("chests", []))
    ends = {now.key(): now}
    for run in summary["runs"]:
        won = run["outcome"] == "won"
        keys_after = {s.keys + (run["keys"] if won else 0) for s in ends.values()}
        prizes = chests[0] if chests and max(keys_after) >= 3 else []
        video = run["won_outside"] - sum(prizes)
        reached = {}
        for state in ends.values():
            passed, end = menu_steps(state, run["bought"], [r for r in run["rewarded"] if r in UPGRADES], video,
                                     content)
            for key in passed:
                allowed.setdefault(key, f"on the menu before run {run['level']}")
            reached.update(end)
        ends = {}
        for state in reached.values():
            s = state.copy()
            if won:
                s.earn(run["coins"])
                s.won += 1
                s.keys += run["keys"]
            steps = [(s.copy(), f"after run {run['level']}'s reward")]
            if s.keys >= 3:
                for i, prize in enumerate(prizes):
                    s.keys = s.keys - 1 if i != 3 else s.keys + 2  # the fourth: three keys for a video, one spent
                    s.earn(prize)
                    steps.append((s.copy(), f"after chest {i + 1} of run {run['level']}"))
            if s.coins != run["balance_after"]:
                continue  # not the way the reference went
            for step, label in steps:
                allowed.setdefault(step.key(), label)
            ends[s.key()] = s
        if not ends:
            raise RuntimeError(f"the reference's balance after run {run['level']} is not reached")
        if prizes and any(s.keys < 3 for s in ends.values()):
            chests.pop(0)
    for state in ends.values():  # the quit stores the time of day
        s = state.copy()
        s.away = True
        allowed.setdefault(s.key(), "after the quit")
    return allowed


def run_game(exe, content, data_dir, seed, levels, summary=None, kill_after=None):
    args = [exe, "--headless", "--autoplay", "--levels", str(levels), "--seed", str(seed), "--data-dir", data_dir,
            "--content", content]
    if summary:
        args += ["--summary", summary]
    started = time.monotonic()
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if kill_after is not None:
        try:
            proc.wait(timeout=kill_after)
        except subprocess.TimeoutExpired:
            proc.send_signal(signal.SIGKILL)
    out, err = proc.communicate()
    return proc.returncode, time.monotonic() - started, out, err


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--exe", default="build/release/app/voltchain")
    parser.add_argument("--content", default="content")
    parser.add_argument("--trials", type=int, default=100)
    parser.add_argument("--levels", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1, help="of the kill times; session i plays seed i")
    args = parser.parse_args()
    global CONTENT
    CONTENT = Content(args.content)
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="vc-kill-check-")
    state_dir = os.path.join(work, "state")
    os.makedirs(state_dir)
    failures, hits = 0, {}
    for trial in range(1, args.trials + 1):
        reference = os.path.join(work, "reference")
        killed = os.path.join(work, "killed")
        for d in (reference, killed):
            shutil.rmtree(d, ignore_errors=True)
            shutil.copytree(state_dir, d)
        if os.path.exists(os.path.join(state_dir, "preferences.db")):
            away = (datetime.now(timezone.utc) - timedelta(hours=5, minutes=30)).strftime("%Y-%m-%dT%H:%M:%S+00:00")
            for d in (reference, killed):
                write_value(d, "LastLogin", away)
        start = State(read_store(reference), CONTENT) if os.path.exists(os.path.join(reference, "preferences.db")) \
            else State({}, CONTENT)
        summary_path = os.path.join(work, "summary.json")
        code, wall, _, err = run_game(args.exe, args.content, reference, trial, args.levels, summary=summary_path)
        problems = []
        if code != 0:
            problems.append(f"the reference ended with {code}: {err.strip()[-400:]}")
        if NOTICES.search(err):
            problems.append("the store the last kill left was reported: " +
                            "; ".join(line for line in err.splitlines() if NOTICES.search(line)))
        at = rng.uniform(0.05, wall)
        run_game(args.exe, args.content, killed, trial, args.levels, kill_after=at)
        left = State(read_store(killed), CONTENT)
        if not problems:
            with open(summary_path, encoding="utf-8") as f:
                allowed = reference_steps(start, json.load(f), CONTENT)
            if left.key() not in allowed:
                problems.append("the killed store is no step's state: " + left.describe())
            else:
                where = re.sub(r"\d+", "N", allowed[left.key()])
                hits[where] = hits.get(where, 0) + 1
        verdict = f"ok, {allowed.get(left.key())}" if not problems else "FAILED"
        print(f"trial {trial}: killed at {at:.2f} of {wall:.2f} s: {verdict}: {left.describe()}", flush=True)
        for p in problems:
            print("  " + p, flush=True)
        failures += bool(problems)
        # The next trial goes on from what the kill left.
        shutil.rmtree(state_dir)
        shutil.copytree(killed, state_dir)
    print(f"{args.trials} kills, {failures} failed (work folder {work}); the kills landed " +
          ", ".join(f"{n} {where}" for where, n in sorted(hits.items(), key=lambda h: -h[1])))
    return 1 if failures else 0


CONTENT = None

if __name__ == "__main__":
    sys.exit(main())
