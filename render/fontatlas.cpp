/*
 * Turns UTF-8 text into positioned glyph boxes, with HarfBuzz choosing and spacing the glyphs and
 * FreeType drawing them into one square, single-channel image. A call to shape splits the text by
 * font face, shapes each piece and has glyph draw what the image lacks. Cached runs hold copies of
 * boxes that point into those pixels, so reset empties both caches along with the image and raises
 * generation_. takeDirty reports a change to the pixels once and then clears the flag.
 */
#include "render/fontatlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/typedtext.h"

namespace render {

namespace {

constexpr const char* kPrimaryFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 200;
constexpr int kPadding = 1;
// Runs are keyed by their whole text, so text that keeps changing would otherwise grow the cache
// without end.
constexpr size_t kMostCachedRuns = 4096;
// The white patch at the atlas corner, for plain quads.
constexpr int kWhitePatch = 4;

// Next code point of UTF-8 text; bad bytes read as U+FFFD, one byte each.
char32_t nextCodePoint(const std::string& s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the number of bytes that follow: 0xE2 >> 4 is 14, so two. A
    // stray continuation byte matches nothing and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end of the text. For a plain byte the added 1 makes
    // the bound impossible to reach.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1u : 0u)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07. For C3 A9 that is 3, then (3 <<
    // 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            // Skips only the lead byte, because the byte that broke the sequence may itself start
            // a character.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// The reverse of nextCodePoint: U+20AC becomes E2 82 AC. Bad input bytes have become U+FFFD by
// then, so HarfBuzz is given the replacement character.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// A FreeType face and the HarfBuzz font built on it, kept at the same size. The HarfBuzz font
// holds its own reference to the face, so each of the two is released.
struct FontAtlas::Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int size = 0;
    ~Face() {
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
    void setSize(int px) {
        if (px == size) return;
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(px));
        // HarfBuzz keeps scale values taken from the face and must be told when the size changes,
        // or advances would stay at the old size.
        hb_ft_font_changed(hb);
        size = px;
    }
};

std::unique_ptr<FontAtlas> FontAtlas::create(std::string& why) {
    std::unique_ptr<FontAtlas> a(new FontAtlas);
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) {
        why = "FreeType could not start";
        return nullptr;
    }
    a->library_ = lib;
    for (const char* path : {kPrimaryFont, kFallbackFont}) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, path, 0, &face)) {
            // The primary font is required, while a missing fallback only leaves fewer faces to
            // search.
            if (path == kPrimaryFont) {
                why = std::string("the font ") + path + " could not be loaded";
                return nullptr;
            }
            continue;
        }
        auto f = std::make_unique<Face>();
        f->ft = face;
        // The face needs a size before HarfBuzz reads its scale, and the size field must record
        // the same value for setSize to skip correctly.
        FT_Set_Pixel_Sizes(face, 0, 24);
        f->size = 24;
        f->hb = hb_ft_font_create_referenced(face);
        a->faces_.push_back(std::move(f));
    }
    a->pixels_.assign(static_cast<size_t>(kSize) * kSize, 0);
    a->reset();
    return a;
}

FontAtlas::~FontAtlas() {
    // Faces belong to the library, so they have to go before it is shut down.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void FontAtlas::reset() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    for (int y = 0; y < kWhitePatch; ++y)
        for (int x = 0; x < kWhitePatch; ++x) pixels_[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = 255;
    glyphs_.clear();
    runs_.clear();
    // The first shelf starts right of the white patch, at x = 5, and counts the patch in its
    // height so that the next shelf clears it.
    shelfX_ = kWhitePatch + kPadding;
    shelfY_ = 0;
    shelfHeight_ = kWhitePatch;
    dirty_ = true;
    ++generation_;
}

bool FontAtlas::takeDirty() {
    bool d = dirty_;
    dirty_ = false;
    return d;
}

const GlyphBox* FontAtlas::glyph(size_t face, unsigned glyphIndex, int pixelSize) {
    // The glyph index fills the low 32 bits, the size the next 16 and the face the top. Sizes from
    // shape stop at 200, so the fields cannot overlap.
    std::uint64_t key =
        (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(pixelSize) << 32) | glyphIndex;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    Face& f = *faces_[face];
    f.setSize(pixelSize);
    if (FT_Load_Glyph(f.ft, glyphIndex, FT_LOAD_RENDER)) return nullptr;
    FT_GlyphSlot slot = f.ft->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    if (w + kPadding > kSize || h + kPadding > kSize) return nullptr;
    // Glyphs fill a shelf from left to right; when one does not fit, a new shelf opens below the
    // tallest glyph of the current one.
    if (shelfX_ + w + kPadding > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kSize) return nullptr;  // full: the caller starts again
    // Copied row by row because the bitmap's pitch can differ from its width.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(shelfY_ + y) * kSize + static_cast<size_t>(shelfX_)],
                    bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch, static_cast<size_t>(w));
    GlyphBox g;
    g.left = static_cast<float>(slot->bitmap_left);
    // FreeType measures the top upwards from the baseline, while y grows downwards here: 18 above
    // becomes -18.
    g.top = -static_cast<float>(slot->bitmap_top);
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    g.u0 = static_cast<float>(shelfX_) / kSize;
    g.v0 = static_cast<float>(shelfY_) / kSize;
    g.u1 = static_cast<float>(shelfX_ + w) / kSize;
    g.v1 = static_cast<float>(shelfY_ + h) / kSize;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    dirty_ = true;
    return &glyphs_.emplace(key, g).first->second;
}

// The returned reference points into runs_, which a later call may clear, so it should not be kept
// across calls.
const ShapedRun& FontAtlas::shape(const std::string& utf8, float pixelSize) {
    // The size is rounded and clamped before it enters the key: 13.6 gives 14, 3 gives 6 and 500
    // gives 200.
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), kSmallestSize, kLargestSize);
    std::string key = std::to_string(px) + ":" + utf8;
    if (auto it = runs_.find(key); it != runs_.end()) return it->second;
    if (runs_.size() > kMostCachedRuns) runs_.clear();

    // Split into runs by the face that has each character.
    struct Piece {
        size_t face;
        std::string text;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        // A control character in a stored text (an edited name) is not drawn: it has no
        // picture, and a direction override would turn the rest of the line round.
        if (cp != '\t' && engine::isControlCharacter(cp)) continue;
        size_t face = 0;
        bool blank = cp == ' ' || cp == '\t';
        // The first face with the character wins; if none has it, face 0 stays and supplies its
        // missing-glyph picture.
        if (!blank && !FT_Get_Char_Index(faces_[0]->ft, cp))
            for (size_t k = 1; k < faces_.size(); ++k)
                if (FT_Get_Char_Index(faces_[k]->ft, cp)) {
                    face = k;
                    break;
                }
        // A blank joins the piece before it, so two fallback-font words with a space between them
        // are shaped together.
        if (blank && !pieces.empty()) face = pieces.back().face;
        if (pieces.empty() || pieces.back().face != face) pieces.push_back({face, {}});
        appendUtf8(pieces.back().text, cp);
    }

    // If the atlas fills up, everything is wiped and the whole run is laid out afresh, since boxes
    // gathered before the reset point at erased pixels. The second result is kept even if glyphs
    // are missing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ShapedRun run;
        bool full = false;
        for (const Piece& p : pieces) {
            Face& f = *faces_[p.face];
            f.setSize(px);
            // Metrics and positions come in 64ths of a pixel: 1408 is 22 pixels. The descender is
            // negative, hence the min below.
            run.ascender = std::max(run.ascender, static_cast<float>(f.ft->size->metrics.ascender) / 64.0f);
            run.descender = std::min(run.descender, static_cast<float>(f.ft->size->metrics.descender) / 64.0f);
            hb_buffer_t* buf = hb_buffer_create();
            hb_buffer_add_utf8(buf, p.text.data(), static_cast<int>(p.text.size()), 0, static_cast<int>(p.text.size()));
            hb_buffer_guess_segment_properties(buf);
            hb_shape(f.hb, buf, nullptr, 0);
            unsigned n = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
            for (unsigned k = 0; k < n; ++k) {
                // After shaping, codepoint holds the face's glyph index and no longer a Unicode
                // value.
                const GlyphBox* g = glyph(p.face, info[k].codepoint, px);
                // glyph also returns null when loading fails, so the atlas counts as full only if
                // the current shelf is near the bottom.
                if (!g && shelfY_ + shelfHeight_ + kPadding >= kSize - kLargestSize) full = true;
                if (g && g->width > 0) {
                    PlacedGlyph pg;
                    pg.box = *g;
                    pg.x = run.advance + static_cast<float>(pos[k].x_offset) / 64.0f;
                    pg.y = -static_cast<float>(pos[k].y_offset) / 64.0f;
                    pg.face = static_cast<int>(p.face);
                    run.glyphs.push_back(pg);
                }
                // Added even for glyphs with no picture, such as a space, and carried on from one
                // piece to the next.
                run.advance += static_cast<float>(pos[k].x_advance) / 64.0f;
            }
            hb_buffer_destroy(buf);
        }
        if (!full || attempt == 1) return runs_.emplace(key, std::move(run)).first->second;
        reset();
    }
    return runs_[key];
}

}  // namespace render
