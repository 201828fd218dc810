#!/usr/bin/env python3
"""Every text the user's readme quotes in 「」 is one the program shows.

    readme_quotes.py README SOURCE_DIR...

The program's texts are read from its own sources: every string literal of
the C++ and resource files under SOURCE_DIR (comments left out, adjacent
literals joined as the compiler joins them), each whole and each of its
lines, with the menus' access keys taken out ("BGMプレイリスト(&L)" is shown
as "BGMプレイリスト"). A quote must be one of them exactly and must close on
its own line. Prints each one that is not, with its line, and exits 1.
"""
import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".h", ".rc", ".rc2")
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?"}


def literals(code):
    """The string literals of C++ or resource code, adjacent ones joined."""
    out, joined, i, n = [], None, 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == "'":
            # A character literal: skip it, so '"' opens no string.
            i += 1
            while i < n and code[i] != "'":
                i += 2 if code[i] == "\\" else 1
            i += 1
        elif c == '"':
            text, i = string_at(code, i + 1)
            joined = text if joined is None else joined + text
        elif c.isspace():
            i += 1
        else:
            # A prefix (L, u8, u, U) belongs to the literal it stands before.
            m = re.match(r"(?:u8|[LuU])\"", code[i:i + 3])
            if m and not (i > 0 and (code[i - 1].isalnum() or code[i - 1] == "_")):
                i += len(m.group(0)) - 1
                continue
            # Anything else but blanks and comments ends a run of adjacent literals.
            if joined is not None:
                out.append(joined)
                joined = None
            i += 1
    if joined is not None:
        out.append(joined)
    return out


def string_at(code, i):
    """The text of the literal whose first character is at I, and the index past it."""
    text = []
    while i < len(code) and code[i] != '"':
        if code[i] == "\\" and i + 1 < len(code):
            e = code[i + 1]
            if e in SIMPLE_ESCAPES:
                text.append(SIMPLE_ESCAPES[e])
                i += 2
            elif e == "x":
                m = re.match(r"[0-9A-Fa-f]+", code[i + 2:])
                text.append(chr(int(m.group(0), 16)) if m else "x")
                i += 2 + (len(m.group(0)) if m else 0)
            elif e in "uU":
                width = 4 if e == "u" else 8
                text.append(chr(int(code[i + 2:i + 2 + width], 16)))
                i += 2 + width
            else:
                text.append(e)
                i += 2
        else:
            text.append(code[i])
            i += 1
    return "".join(text), i + 1


def shown(text):
    """A text as a menu or a window shows it: no access-key marks, no outer blanks."""
    text = re.sub(r"\(&.\)$", "", text.strip())
    text = re.sub(r"&(.)", r"\1", text)
    return text.strip()


def program_texts(folders):
    texts = set()
    for folder in folders:
        for top, _, names in os.walk(folder):
            for name in names:
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                with open(os.path.join(top, name), encoding="utf-8") as f:
                    for literal in literals(f.read()):
                        texts.add(shown(literal))
                        texts.update(shown(line) for line in literal.split("\n"))
    texts.discard("")
    return texts


def problems(readme, texts):
    with open(readme, encoding="utf-8") as f:
        lines = f.read().split("\n")
    found = []
    for number, line in enumerate(lines, 1):
        rest = line
        while True:
            start, end = rest.find("「"), rest.find("」")
            if start < 0 and end < 0:
                break
            if start < 0 or (0 <= end < start):
                found.append(f"{readme}:{number}: a 」 with no 「 before it on its line: {line.strip()}")
                rest = rest[end + 1:]
                continue
            if end < 0:
                found.append(f"{readme}:{number}: a quote broken across lines: {rest[start:].strip()}")
                break
            quote = rest[start + 1:end]
            if quote not in texts:
                found.append(f"{readme}:{number}: 「{quote}」 is not a text the program shows")
            rest = rest[end + 1:]
    return found


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    texts = program_texts(sys.argv[2:])
    if not texts:
        sys.exit(f"no program texts found under {' '.join(sys.argv[2:])}")
    found = problems(sys.argv[1], texts)
    for problem in found:
        print(problem)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
