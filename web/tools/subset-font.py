"""Cuts the screen font down to the glyphs of code page 437 and checks it is fit for the screen.

    subset-font.py SOURCE.ttf OUTPUT.woff2 CODEPOINT...   (code points in hexadecimal)

Fails when the source lacks one of the code points or when they do not all share one advance
width: the screen is a grid, and a fallback glyph from another font would break it.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main():
    source, output, *points = sys.argv[1:]
    code_points = sorted({int(p, 16) for p in points})
    # The source's own date stays in the cut font, so that the same source gives the same bytes.
    font = TTFont(source, recalcTimestamp=False)
    cmap = font.getBestCmap()
    missing = [f"U+{c:04X}" for c in code_points if c not in cmap]
    if missing:
        sys.exit(f"{source} lacks {len(missing)} glyphs: {' '.join(missing)}")
    widths = {font["hmtx"][cmap[c]][0] for c in code_points}
    if len(widths) != 1:
        sys.exit(f"{source} has more than one advance width among the glyphs: {sorted(widths)}")

    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.hinting = False
    options.desubroutinize = True
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=code_points)
    subsetter.subset(font)
    subset.save_font(font, output, options)


if __name__ == "__main__":
    main()
