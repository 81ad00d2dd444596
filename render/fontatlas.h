// Text for the UI: HarfBuzz shapes runs of text, FreeType draws the glyphs
// into one 8-bit atlas. DejaVu Sans comes first; characters it lacks (CJK,
// brackets like 『』) come from the Droid fallback. The atlas also holds a
// solid white patch, so plain UI quads and glyphs share one texture and one
// batch. No GL here: the renderer uploads the atlas when it changed.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

struct GlyphBox {
    // Offset of the bitmap from the pen (y down) and its size, in pixels.
    float left = 0, top = 0, width = 0, height = 0;
    // Atlas coordinates, 0..1.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct PlacedGlyph {
    GlyphBox box;
    float x = 0;   // pen position along the run, pixels
    float y = 0;   // baseline shift, pixels (y down)
    int face = 0;  // 0 DejaVu Sans, 1 the fallback
};

struct ShapedRun {
    std::vector<PlacedGlyph> glyphs;
    float advance = 0;
    float ascender = 0;
    float descender = 0;  // negative: below the baseline
};

class FontAtlas {
public:
    static constexpr int kSize = 2048;

    // Null, with the reason in `why`, when the primary font cannot be loaded.
    static std::unique_ptr<FontAtlas> create(std::string& why);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // UTF-8 text at `pixelSize`; invalid bytes are shaped as U+FFFD.
    const ShapedRun& shape(const std::string& utf8, float pixelSize);
    // The solid white patch.
    float whiteU() const { return 1.0f / kSize; }
    float whiteV() const { return 1.0f / kSize; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // True once after the pixels changed.
    bool takeDirty();
    // Times the atlas filled up and started again; shaped runs of earlier
    // frames are invalid after that.
    int generation() const { return generation_; }
    bool hasFallback() const { return faces_.size() > 1; }

private:
    struct Face;
    FontAtlas() = default;
    const GlyphBox* glyph(size_t face, unsigned glyphIndex, int pixelSize);
    void reset();

    void* library_ = nullptr;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::uint8_t> pixels_;
    std::map<std::uint64_t, GlyphBox> glyphs_;
    std::unordered_map<std::string, ShapedRun> runs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = true;
    int generation_ = 0;
};

}  // namespace render
