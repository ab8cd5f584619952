"""What the report scripts share: the content folder's files as the game reads them, and autoplayed campaigns."""
import argparse
import json
import pathlib
import re
import subprocess
import sys


def load_json(path):
    """A content file: JSON with // and /* */ comments."""
    text = pathlib.Path(path).read_text(encoding="utf-8")
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    # Line comments outside strings: a // inside a string is preceded by an odd number of quotes on its line.
    lines = []
    for line in text.splitlines():
        cut = None
        in_string = False
        i = 0
        while i < len(line):
            c = line[i]
            if c == "\\" and in_string:
                i += 2
                continue
            if c == '"':
                in_string = not in_string
            elif not in_string and line.startswith("//", i):
                cut = i
                break
            i += 1
        lines.append(line if cut is None else line[:cut])
    return json.loads("\n".join(lines))


def positive(text):
    """A whole number from 1 up, for argparse: anything else is a mistake on the command line (exit 2)."""
    try:
        value = int(text)
    except ValueError:
        value = 0
    if value < 1:
        raise argparse.ArgumentTypeError(f"not a whole number from 1 up: {text}")
    return value


class Campaign:
    def __init__(self, content):
        self.content = pathlib.Path(content)
        table = load_json(self.content / "levels" / "chapters.json")
        self.chapters = [chapter["levels"] for chapter in table["chapters"]]
        self.order = [name for chapter in self.chapters for name in chapter]
        self.levels = {name: load_json(self.content / "levels" / f"{name}.json") for name in self.order}
        self.terms = load_json(self.content / "localization" / "terms.json")["terms"]
        self.configs = load_json(self.content / "config" / "game-configs.json")

    def title(self, name, language="English"):
        term = self.levels[name].get("title", "")
        return self.terms.get(term, {}).get(language, term or name)

    def chapter_of(self, name):
        for i, chapter in enumerate(self.chapters):
            if name in chapter:
                return i
        return -1


def autoplay(exe, content, levels, seed, folder, who):
    """The summary of `levels` runs of the built-in player on `seed`, on fresh save data in `folder`."""
    summary = folder / f"seed-{seed}.json"
    cmd = [str(exe), "--headless", "--autoplay", "--levels", str(levels), "--seed", str(seed),
           "--data-dir", str(folder / f"data-{seed}"), "--content", str(content), "--summary", str(summary)]
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"{who}: seed {seed} failed ({done.returncode}): {done.stderr.strip()}")
    return json.loads(summary.read_text())
