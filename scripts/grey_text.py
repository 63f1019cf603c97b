#!/usr/bin/env python3
"""Finds text drawn grey on the white page of a screenshot of the print preview.

The page is the largest run of pure white; down it, each line of ink (rows with a pixel darker
than the paper) must reach the core of black text somewhere. Prints each line's top and darkest
lightness, and exits 1 when a line is grey.
    scripts/grey_text.py SHOT.png
"""
import subprocess
import sys

INK = 230        # anything drawn on the white paper
TEXT_CORE = 100  # what black text reaches at a reading size


def gray_pixels(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    width, height = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", path, "-colorspace", "Gray", "-depth", "8", "gray:-"],
                         check=True, capture_output=True).stdout
    return width, height, raw


def main():
    width, height, raw = gray_pixels(sys.argv[1])
    rows = [raw[y * width:(y + 1) * width] for y in range(height)]
    white = [[x for x, value in enumerate(row) if value == 255] for row in rows]
    paper_rows = [y for y in range(height) if len(white[y]) > width // 4]
    if not paper_rows:
        print("no page in sight")
        return 1
    top, bottom = paper_rows[0] + 4, paper_rows[-1] - 4
    left = min(min(white[y]) for y in paper_rows) + 4
    right = max(max(white[y]) for y in paper_rows) - 4
    print(f"page: {right - left} x {bottom - top} px")
    grey = 0
    lines = 0
    start, darkest = None, 255
    for y in range(top, bottom + 1):
        row = min(rows[y][left:right]) if y < bottom else 255
        if row < INK:
            start = y if start is None else start
            darkest = min(darkest, row)
        elif start is not None:
            lines += 1
            if darkest >= TEXT_CORE:
                grey += 1
                print(f"grey line at row {start}: darkest {darkest}")
            start, darkest = None, 255
    print(f"{lines} lines of ink, {grey} grey")
    return 1 if grey or lines < 10 else 0


if __name__ == "__main__":
    sys.exit(main())
