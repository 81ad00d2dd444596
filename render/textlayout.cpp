/*
 * Shapes a text item word by word, packs the words greedily into lines, then places those lines
 * about the rectangle's centre. The first pass fixes each line's width and the tallest ascender
 * and deepest descender; the second walks the same lines to find where ink lands, which decides
 * whether the text overflows.
 */
#include "render/textlayout.h"

#include <algorithm>
#include <string>

namespace render {

namespace {
constexpr float kLineSpacing = 1.2f;
// Half a pixel of slack: a run measured exactly as wide as its rectangle fits.
constexpr float kSlack = 0.5f;
}  // namespace

TextBlock layoutTextBlock(FontAtlas& atlas, const UiItem& item) {
    TextBlock block;
    block.lines.emplace_back();
    // These starting metrics give text without words a line height too: at 20 pixels they are 16
    // and -4, which makes lines of 24.
    float ascender = item.pixelSize * 0.8f, descender = -item.pixelSize * 0.2f;
    for (const TextSpan& span : item.spans) {
        size_t i = 0;
        while (i < span.text.size()) {
            if (span.text[i] == '\n') {
                block.lines.emplace_back();
                ++i;
                continue;
            }
            // Words keep their trailing space so lines break between words.
            size_t end = span.text.find_first_of(" \n", i);
            if (end == std::string::npos) end = span.text.size();
            else if (span.text[end] == ' ') ++end;
            TextWord w{atlas.shape(span.text.substr(i, end - i), item.pixelSize), span.colour};
            i = end;
            ascender = std::max(ascender, w.run.ascender);
            descender = std::min(descender, w.run.descender);
            TextLine& line = block.lines.back();
            // A word that opens a line is accepted whatever its width, so an over-wide word
            // doesn't leave an empty line before it. A word's trailing space counts toward the
            // width.
            if (!line.words.empty() && line.width + w.run.advance > item.rect.width + kSlack)
                block.lines.emplace_back();
            block.lines.back().width += w.run.advance;
            block.lines.back().words.push_back(std::move(w));
        }
    }
    block.ascender = ascender;
    block.lineHeight = (ascender - descender) * kLineSpacing;
    block.height = block.lineHeight * static_cast<float>(block.lines.size());
    // Half the spare height, then half the line gap, then the ascender: a 24-pixel line in a
    // 100-pixel rectangle at y = 0 gives 38 + 2 + 16 = 56.
    block.firstBaseline = item.rect.y + (item.rect.height - block.height) * 0.5f +
                          (block.lineHeight - (ascender - descender)) * 0.5f + ascender;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool inked = false;
    float y = block.firstBaseline;
    for (const TextLine& line : block.lines) {
        block.width = std::max(block.width, line.width);
        float x = item.rect.x + (item.rect.width - line.width) * 0.5f;
        for (const TextWord& w : line.words) {
            for (const PlacedGlyph& g : w.run.glyphs) {
                // Glyphs with an empty box leave no ink and must not stretch the bounds.
                if (g.box.width <= 0 || g.box.height <= 0) continue;
                const float gx = x + g.x + g.box.left, gy = y + g.y + g.box.top;
                x0 = inked ? std::min(x0, gx) : gx;
                y0 = inked ? std::min(y0, gy) : gy;
                x1 = inked ? std::max(x1, gx + g.box.width) : gx + g.box.width;
                y1 = inked ? std::max(y1, gy + g.box.height) : gy + g.box.height;
                inked = true;
            }
            x += w.run.advance;
        }
        y += block.lineHeight;
    }
    if (inked) {
        block.ink = {x0, y0, x1 - x0, y1 - y0};
        const PixelRect& r = item.rect;
        block.overflows =
            x0 < r.x - kSlack || y0 < r.y - kSlack || x1 > r.x + r.width + kSlack || y1 > r.y + r.height + kSlack;
    }
    return block;
}

}  // namespace render
