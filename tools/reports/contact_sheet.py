#!/usr/bin/python3
"""Contact sheet: every level of the campaign in one picture, each drawn from
above by the level-shot tool with the game's own art, titled with its number,
its title, its chapter and its finish, in play order. scripts/contact-sheet
builds the tool and runs this with the same arguments.
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.image as mpimg  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402

from campaign import Campaign, positive  # noqa: E402

REPO = pathlib.Path(__file__).resolve().parents[2]


def overview(tool, content, number, folder, width, height):
    prefix = folder / "shot"
    cmd = [str(tool), "--content", str(content), "--level", str(number), "--overview", "--width", str(width),
           "--height", str(height), "--out", str(prefix)]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          env={"SDL_VIDEODRIVER": "offscreen", **__import__("os").environ})
    png = pathlib.Path(f"{prefix}-L{number}-overview.png")
    if done.returncode != 0 or not png.exists():
        sys.exit(f"contact sheet: level {number} could not be drawn: {done.stderr.strip()}")
    return mpimg.imread(png)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--tool", default=REPO / "build/release/tools/voltchain-levelshot", type=pathlib.Path,
                        help="the level-shot tool (default: the release build's)")
    parser.add_argument("--content", default=REPO / "content", type=pathlib.Path,
                        help="the content folder whose levels are drawn (default: the shipped one)")
    parser.add_argument("--out", default=REPO / "docs/contact-sheet.png", type=pathlib.Path,
                        help="the picture to write (default: docs/contact-sheet.png)")
    parser.add_argument("--columns", default=8, type=positive, help="levels per row (default 8)")
    args = parser.parse_args()

    campaign = Campaign(args.content)
    count = len(campaign.order)
    columns = min(args.columns, count)
    rows = (count + columns - 1) // columns
    fig, axes = plt.subplots(rows, columns, figsize=(2.15 * columns, 4.7 * rows + 0.9), squeeze=False)
    fig.patch.set_facecolor("#141a2e")
    with tempfile.TemporaryDirectory(prefix="voltchain-sheet-") as tmp:
        for i, name in enumerate(campaign.order):
            ax = axes[i // columns][i % columns]
            ax.imshow(overview(args.tool, args.content, i + 1, pathlib.Path(tmp), 360, 760))
            level = campaign.levels[name]
            chapter = campaign.chapter_of(name)
            last = campaign.chapters[chapter][-1] == name
            ax.set_title(f"{i + 1}. {campaign.title(name)}", color="#ffd23f", fontsize=10.5, fontweight="bold",
                         loc="center", pad=4)
            ax.set_xlabel(f"chapter {chapter + 1}{' finale' if last else ''} · {level['finish']['kind']} finish",
                          color="#c9d3ee", fontsize=8)
            ax.set_xticks([])
            ax.set_yticks([])
            for spine in ax.spines.values():
                spine.set_color("#ffd23f" if last else "#3a4466")
    for j in range(count, rows * columns):
        axes[j // columns][j % columns].axis("off")
    fig.suptitle(f"Voltchain: the campaign's {count} levels in {len(campaign.chapters)} chapters (framed in gold: "
                 "each chapter's finale)", color="white", fontsize=15, fontweight="bold")
    fig.subplots_adjust(left=0.01, right=0.99, top=1 - 0.9 / fig.get_figheight(), bottom=0.03, wspace=0.08,
                        hspace=0.2)
    args.out.parent.mkdir(parents=True, exist_ok=True)
    fig.savefig(args.out, dpi=80, facecolor=fig.get_facecolor())
    print(args.out)


if __name__ == "__main__":
    main()
