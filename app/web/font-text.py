#!/usr/bin/env python3
"""Prints every character the content folder's text files use, and printable
ASCII: what the page's cut-down CJK fonts must hold."""
import pathlib
import sys

chars = {chr(c) for c in range(0x20, 0x7F)}
for path in sorted(pathlib.Path(sys.argv[1]).rglob("*")):
    if path.is_file() and path.suffix in (".json", ".txt"):
        chars |= set(path.read_text(encoding="utf-8"))
chars -= {"\n", "\r", "\t"}
sys.stdout.write("".join(sorted(chars)) + "\n")
