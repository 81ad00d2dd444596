// Breaks a UI text item into lines that fit its rectangle's width (between
// words, and at each newline) and centres the block in the rectangle. The
// renderer draws from this, and the layout checks ask it whether a text fits.
#pragma once
#include <vector>

#include "render/fontatlas.h"
#include "render/uireader.h"

namespace render {

struct TextWord {
    ShapedRun run;
    engine::Colour colour;
};

struct TextLine {
    std::vector<TextWord> words;
    float width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float lineHeight = 0;
    float ascender = 0;
    // Baseline of the first line, pixels from the top of the picture.
    float firstBaseline = 0;
    float width = 0;   // the widest line
    float height = 0;  // all lines
    // Where the glyphs' ink lands, pixels from the top left (empty for blank text).
    PixelRect ink;
    // Some ink lands outside the rectangle: a word wider than it, or more lines than it holds.
    bool overflows = false;
};

TextBlock layoutTextBlock(FontAtlas& atlas, const UiItem& item);

}  // namespace render
