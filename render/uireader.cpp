/*
 * Turns the laid-out scene into a flat list of quads and texts. readUi asks the engine for the
 * layout, sets the walker's scale for each node and lets the walker append that node's items.
 * Items are added through the walker's quad or text, which drop what would be invisible, and text
 * passes through parseMarkup to become coloured spans. Later items cover earlier ones, so the
 * order of appending decides what lies on top.
 */
#include "render/uireader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/hittest.h"
#include "engine/ui/image.h"
#include "engine/ui/inputfield.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/pointerevents.h"
#include "engine/ui/rawimage.h"
#include "engine/ui/scrollrect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "render/looks.h"

namespace render {

using engine::Colour;
using engine::Rect;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Colour kTrackColour{0.12f, 0.12f, 0.14f, 0.85f};
constexpr Colour kFillColour{0.95f, 0.70f, 0.20f, 1.0f};
constexpr Colour kHandleColour{0.92f, 0.92f, 0.92f, 1.0f};
constexpr Colour kFieldColour{0.95f, 0.95f, 0.95f, 0.92f};
constexpr Colour kFieldTextColour{0.1f, 0.1f, 0.1f, 1.0f};
constexpr Colour kButtonColour{0.22f, 0.44f, 0.70f, 0.95f};
constexpr Colour kListColour{0.2f, 0.2f, 0.22f, 0.96f};
constexpr Colour kChosenRowColour{0.75f, 0.85f, 1.0f, 0.96f};
constexpr Colour kOverlayDim{0, 0, 0, 0.5f};
constexpr float kDisabledDim = 0.55f;
constexpr float kPressedShade = 0.7f;
constexpr float kHoveredShade = 1.25f;

const std::array<std::pair<const char*, Colour>, 13> kNamedColours{{
    {"red", {1, 0, 0}},
    {"green", {0, 0.8f, 0}},
    {"blue", {0.2f, 0.4f, 1}},
    {"white", {1, 1, 1}},
    {"black", {0, 0, 0}},
    {"yellow", {1, 0.92f, 0.02f}},
    {"orange", {1, 0.6f, 0}},
    {"grey", {0.5f, 0.5f, 0.5f}},
    {"gray", {0.5f, 0.5f, 0.5f}},
    {"cyan", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
    {"purple", {0.6f, 0.2f, 0.8f}},
    {"lime", {0.5f, 1, 0}},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts a lower-case name, #rrggbb or #rrggbbaa, with a quote at either end removed. On failure
// `out` is left as it was, and parseMarkup then keeps the tag as plain text.
bool parseColourName(std::string v, Colour& out) {
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1);
    if (!v.empty() && (v.back() == '"' || v.back() == '\'')) v.pop_back();
    if (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9)) {
        int b[4] = {0, 0, 0, 255};
        // Each digit pair starts one past `i`, behind the '#': for "#FF8000" `i` takes 0, 2 and 4,
        // giving 255, 128 and 0, and alpha stays 255.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = hexDigit(v[i + 1]), lo = i + 2 < v.size() ? hexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            b[i / 2] = hi * 16 + lo;
        }
        out = Colour::fromBytes(b[0], b[1], b[2], b[3]);
        return true;
    }
    for (const auto& [name, c] : kNamedColours)
        if (v == name) {
            out = c;
            return true;
        }
    return false;
}

Colour times(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Below 1 darkens toward black, above 1 lightens toward white.
Colour shade(Colour c, float k) {
    // With k at 0.7 a channel of 0.6 becomes 0.42; at 1.25 it moves a quarter of the way to white,
    // 0.7. Alpha is kept, so shading doesn't change how see-through a widget is.
    if (k <= 1.0f) return {c.r * k, c.g * k, c.b * k, c.a};
    float t = k - 1.0f;
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// Appends items for one object at a time to a list it doesn't own, which must outlive it. `scale`
// belongs to the node being drawn, so readUi sets it before each draw.
struct Walker {
    UiList& out;
    PixelRect screen;
    float scale = 1;
    void quad(const PixelRect& r, const PixelRect& clip, Colour c) {
        if (c.a <= 0.001f || r.width <= 0 || r.height <= 0) return;
        UiItem it;
        it.rect = r;
        it.clip = clip;
        it.colour = c;
        out.items.push_back(std::move(it));
    }
    void text(const PixelRect& r, const PixelRect& clip, const std::string& s, int fontSize, Colour c) {
        if (s.empty() || c.a <= 0.001f) return;
        UiItem it;
        it.kind = UiItem::Kind::Text;
        it.rect = r;
        it.clip = clip;
        it.spans = parseMarkup(s, c);
        it.pixelSize = std::max(1.0f, static_cast<float>(fontSize) * scale);
        out.items.push_back(std::move(it));
    }

    // A shown overlay darkens everything drawn before it.
    void dimBehindOverlay(const SceneObject& o) {
        const auto* m = o.getComponent<engine::ModalOverlay>();
        // Must run before the overlay's own draw, or the overlay would be dimmed along with the
        // rest.
        if (m && m->isActiveAndEnabled() && m->dimBehind) quad(screen, screen, kOverlayDim);
    }

    // Hovered widgets draw lighter, pressed ones darker.
    static float lookOf(const SceneObject& o) {
        // Pressed wins over hovered, and selectables that aren't usable count for neither.
        bool hovered = false, pressed = false;
        for (const auto& c : o.components())
            if (auto* sel = dynamic_cast<const engine::Selectable*>(c.get()); sel && sel->usable()) {
                hovered = hovered || sel->hovered;
                pressed = pressed || sel->pressed;
            }
        if (auto* p = o.getComponent<engine::PointerEvents>(); p && p->pressed()) pressed = true;
        return pressed ? kPressedShade : hovered ? kHoveredShade : 1.0f;
    }

    // Clips to the screen and not to the drop-down's own clip, so a list opened inside a clipped
    // area isn't cut off there.
    void optionList(const engine::UiOptionList& list) {
        quad(list.rect, screen, kListColour);
        const auto& options = list.dropdown->options();
        for (size_t i = 0; i < list.rows.size() && i < options.size(); ++i) {
            const PixelRect& row = list.rows[i];
            bool chosen = static_cast<int>(i) == list.dropdown->value();
            quad({row.x + 2, row.y + 1, row.width - 4, row.height - 2}, screen,
                 chosen ? kChosenRowColour : kFieldColour);
            // Half the row's height, divided by the scale because text() multiplies by it again: a
            // 60-pixel row at scale 2 asks for size 15 and comes out at 30 pixels.
            int size = static_cast<int>(row.height / scale * 0.5f);
            text(row, screen, options[i].text, size, kFieldTextColour);
        }
    }

    // Components are painted back to front: pictures, the default plate, the widget's parts, and
    // the object's own text on top. `drewBackground` tells the later steps that an enabled picture
    // has already supplied the backdrop, even one too transparent to add an item, so no default
    // plate covers it.
    void draw(const SceneObject& o, const PixelRect& px, const PixelRect& clip) {
        const auto* button = o.getComponent<engine::Button>();
        float k = (button && !button->interactable) ? kDisabledDim : lookOf(o);
        bool drewBackground = false;
        if (auto* img = o.getComponent<engine::Image>(); img && img->enabled()) {
            Colour c = img->colour;
            c.a = img->visibleAlpha();
            PixelRect filled = px;
            // Partial fill moves only the right edge: 200 pixels at a fill of 0.25 leave the
            // leftmost 50.
            filled.width *= img->clampedFill();
            if (img->picture.empty()) quad(filled, clip, shade(c, k));
            else picture(o, img->picture.name(), filled, clip, shade(c, k));
            drewBackground = true;
        }
        if (auto* raw = o.getComponent<engine::RawImage>(); raw && raw->enabled()) {
            Colour c = raw->colour;
            c.a = raw->visibleAlpha();
            if (!raw->picture.empty()) c = times(c, pictureTint(raw->picture.name()));
            quad(px, clip, c);
            drewBackground = true;
        }
        if (button && button->enabled() && !drewBackground) quad(px, clip, shade(kButtonColour, k));
        if (auto* s = o.getComponent<engine::Slider>(); s && s->enabled()) slider(*s, px, clip);
        if (auto* d = o.getComponent<engine::Dropdown>(); d && d->enabled()) {
            if (!drewBackground) quad(px, clip, shade(kFieldColour, k));
            // The caption is drawn here only when no child text is found, so the two don't print
            // over each other.
            if (!o.getComponentInChildren<engine::Text>()) {
                int size = static_cast<int>(px.height / scale * 0.5f);
                text(px, clip, d->captionText() + "  \u25BC", size, kFieldTextColour);
            }
        }
        if (auto* f = o.getComponent<engine::InputField>(); f && f->enabled()) {
            if (!drewBackground) quad(px, clip, shade(kFieldColour, k));
            if (!o.getComponentInChildren<engine::Text>())
                text(px, clip, f->text() + (f->focused ? "|" : ""), static_cast<int>(px.height / scale * 0.5f),
                     kFieldTextColour);
        }
        if (auto* t = o.getComponent<engine::Text>(); t && t->enabled()) {
            Colour c = t->colour;
            c.a = t->visibleAlpha();
            text(px, clip, t->text, t->fontSize, c);
        }
    }

    // Pictures are drawn by what their names say: sights as a cross, controls
    // and icons as a framed pad with their name, anything else as a tinted plate.
    void picture(const SceneObject& o, const std::string& name, const PixelRect& px, const PixelRect& clip, Colour c) {
        std::string n = name;
        std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return std::tolower(ch); });
        auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
        // The cross is tested first, and "aim button" is kept out of it so that it falls through
        // to the framed pad.
        if (has("cross") || (has("aim") && !has("button"))) {
            // Sized by the width alone: at 200 pixels the arms are 5 thick and 44 long, starting
            // 20 from the centre. They are white whatever the image's colour, but fade with its
            // alpha.
            float t = std::max(2.0f, px.width * 0.025f), cx = px.x + px.width / 2, cy = px.y + px.height / 2;
            float len = px.width * 0.22f, gap = px.width * 0.1f;
            Colour ink = Colour{1, 1, 1, c.a};
            quad({cx - t / 2, cy - gap - len, t, len}, clip, ink);
            quad({cx - t / 2, cy + gap, t, len}, clip, ink);
            quad({cx - gap - len, cy - t / 2, len, t}, clip, ink);
            quad({cx + gap, cy - t / 2, len, t}, clip, ink);
            return;
        }
        Colour tint = times(c, pictureTint(name));
        if (has("button") || has("icon") || has("stick") || has("pad")) {
            quad(px, clip, tint.withAlpha(tint.a * 0.45f));
            float b = std::max(2.0f, scale * 4);
            Colour edge = Colour{0.95f, 0.95f, 0.95f, 0.8f * c.a};
            quad({px.x, px.y, px.width, b}, clip, edge);
            quad({px.x, px.y + px.height - b, px.width, b}, clip, edge);
            quad({px.x, px.y, b, px.height}, clip, edge);
            quad({px.x + px.width - b, px.y, b, px.height}, clip, edge);
            if (!o.getComponentInChildren<engine::Text>()) {
                std::string label = name;
                // The name keeps its own capitals, and the first match of each word goes: "jump
                // button" is labelled "jump".
                for (const char* w : {" button", " icon"})
                    if (auto at = label.find(w); at != std::string::npos) label.erase(at, std::string(w).size());
                text(px, clip, label, 22, Colour{1, 1, 1, 0.85f * c.a});
            }
            return;
        }
        quad(px, clip, tint);
    }

    void slider(const engine::Slider& s, const PixelRect& px, const PixelRect& clip) {
        float v = std::clamp(s.normalizedValue(), 0.0f, 1.0f);
        PixelRect track{px.x, px.y + px.height * 0.35f, px.width, px.height * 0.3f};
        quad(track, clip, kTrackColour);
        quad({track.x, track.y, track.width * v, track.height}, clip, kFillColour);
        // The handle is half as wide as the widget is high and centred on the end of the fill: 200
        // by 40 at 0.5 puts it from 90 to 110. At either end of the range it reaches a quarter of
        // the height past the rectangle, as far as `clip` lets it show.
        float handle = px.height;
        quad({px.x + px.width * v - handle * 0.25f, px.y, handle * 0.5f, px.height}, clip, kHandleColour);
    }
};

}  // namespace

// Walks the text once, gathering plain characters in `current` and closing a span at each colour
// tag. "a<color=red>b</color>c" gives three spans: base, red, base.
std::vector<TextSpan> parseMarkup(const std::string& text, Colour base) {
    std::vector<TextSpan> spans;
    std::vector<Colour> stack{base};
    std::string current;
    // Must run before the stack changes, since it colours the gathered text with the top entry.
    auto flush = [&] {
        if (!current.empty()) spans.push_back({current, stack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Colour c;
                if (tag.rfind("color=", 0) == 0 && parseColourName(tag.substr(6), c)) {
                    flush();
                    // The tag's alpha is multiplied by the base alpha, so coloured words fade with
                    // the rest of the text.
                    c.a *= base.a;
                    stack.push_back(c);
                    i = close + 1;
                    continue;
                }
                if (tag == "/color") {
                    flush();
                    // The base colour stays at the bottom, so a surplus closing tag does no more
                    // than vanish and stack.back() stays valid.
                    if (stack.size() > 1) stack.pop_back();
                    i = close + 1;
                    continue;
                }
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                    tag.rfind("size=", 0) == 0) {
                    // No flush here, as the colour hasn't changed: "a<b>c" stays one span, "ac".
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also reached for a '<' with no closing '>' or with an unknown tag: only the '<' is
        // taken, and scanning goes on right behind it.
        current += text[i++];
    }
    flush();
    return spans;
}

UiList readUi(const engine::Scene& scene, int width, int height) {
    UiList list;
    const engine::UiLayout layout = engine::layoutUi(scene, width, height);
    Walker w{list, {0, 0, static_cast<float>(width), static_cast<float>(height)}};
    for (const engine::UiNode& node : layout.nodes) {
        w.scale = node.scale;
        w.dimBehindOverlay(*node.object);
        // Taken after the dimming quad, so that quad keeps a null source while the overlay's own
        // items can get one.
        const size_t first = list.items.size();
        w.draw(*node.object, node.rect, node.clip);
        if (!node.canvas)
            for (size_t i = first; i < list.items.size(); ++i) list.items[i].source = node.object;
    }
    // Option lists come after the nodes so that they lie on top, and their items are credited to
    // the drop-down's object.
    for (const engine::UiOptionList& l : layout.optionLists) {
        w.scale = l.scale;
        const size_t first = list.items.size();
        w.optionList(l);
        for (size_t i = first; i < list.items.size(); ++i) list.items[i].source = &l.dropdown->object();
    }
    return list;
}

WidgetHit widgetAt(const engine::Scene& scene, int width, int height, float x, float y) {
    const engine::UiHit hit = engine::hitTest(scene, width, height, x, y);
    return {hit.object, hit.rect};
}

}  // namespace render
