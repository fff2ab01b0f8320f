#include "Painter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/display/BitmapData.h"

namespace standin {

namespace {

using platform::display::BitmapData;

constexpr const char* kLabelFont = "DejaVu Sans Bold";
constexpr double kPi = 3.14159265358979323846;

struct Canvas {
    explicit Canvas(BitmapData& bitmap) {
        surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap.data()),
                                                      CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
                                                      bitmap.stride());
        cr = cairo_create(surface);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        cairo_surface_destroy(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

double part(std::uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0; }

void setRgb(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0) {
    cairo_set_source_rgba(cr, part(rgb, 16), part(rgb, 8), part(rgb, 0), alpha);
}

void addStop(cairo_pattern_t* p, double at, std::uint32_t rgb, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, at, part(rgb, 16), part(rgb, 8), part(rgb, 0), alpha);
}

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    const auto channel = [&](int shift) {
        const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
        return std::uint32_t(std::clamp(int(std::lround(v)), 0, 255)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}
std::uint32_t lighter(std::uint32_t c, double t) { return mix(c, 0xFFFFFF, t); }
std::uint32_t darker(std::uint32_t c, double t) { return mix(c, 0x000000, t); }

std::uint32_t darker(std::uint32_t rgb) {
    const auto p = [&](int shift) { return ((rgb >> shift) & 0xFF) * 45 / 100; };
    return (p(16) << 16) | (p(8) << 8) | p(0);
}

bool isLight(std::uint32_t rgb) {
    const double lum = 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
    return lum > 140;
}

std::uint32_t hsv(double h, double s, double v) {
    h = h - std::floor(h);
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (int(h * 6) % 6) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    const auto byte = [](double v) { return std::uint32_t(std::clamp(int(std::lround(v * 255)), 0, 255)); };
    return (byte(r + m) << 16) | (byte(g + m) << 8) | byte(b + m);
}

std::uint32_t hashOf(const std::string& text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a: stable for every run and machine
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

// The number a name ends with (its frame, state or quality), -1 without one.
long trailingNumber(const std::string& name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] == '_') --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(name[begin - 1]))) --begin;
    if (begin == end || end - begin > 9) return -1;
    return std::stol(name.substr(begin, end - begin));
}

// The quality a card's name ends with: "UI_bg_card_2_0003" is 3, and so is "avatarBg30000" (the
// number before the frame suffix of a picture asked for with one).
long qualityOf(const std::string& name) {
    std::size_t begin = name.size();
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(name[begin - 1]))) --begin;
    std::string digits = name.substr(begin);
    if (digits.size() > 4) digits.erase(digits.size() - 4);
    if (digits.empty() || digits.size() > 9) return -1;
    return std::stol(digits);
}

// The name without its frame suffix ("0000" or more digits), the common stem of a picture's states.
std::string stemOf(const std::string& name) {
    std::size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    return name.substr(0, end);
}

// Named hues of the groups' second word; any other word gets a hue of its own from its letters.
std::uint32_t hueOf(const std::string& word, std::uint32_t fallback) {
    static const std::map<std::string, std::uint32_t> hues = {
        {"green", 0x3FB950},  {"red", 0xD8443A},    {"blue", 0x3C7FD8},   {"gold", 0xE0A82E},
        {"purple", 0x9350C8}, {"teal", 0x2FA8A0},   {"orange", 0xE07A2E}, {"grey", 0x8A8F98},
        {"brown", 0x9A7045},  {"pink", 0xD0508A},   {"cyan", 0x40B8E0},   {"energy", 0x40B8E0},
        {"exp", 0x9350C8},    {"silver", 0xB8C0CC}, {"lime", 0xAEDC64},   {"paper", 0x8A6A45}, {"mid", 0x8A6A45}, {"flush", 0x6A5A8A},   {"score", 0x2FA8A0},  {"mark", 0x3C7FD8},
        {"medal", 0xE0A82E},  {"vip", 0x9350C8},    {"key", 0xE0A82E},  {"black", 0x34383F},
        {"navy", 0x1E3C78},   {"tick", 0x3FB950},   {"flower", 0xD0508A},
        // screen families of the backgrounds
        {"main", 0x2E5C8A},   {"pve", 0x2E7A5A},    {"pvp", 0x8A2E3A},    {"boss", 0x7A1E2A},
        {"shop", 0x8A6A2E},   {"vip", 0x6A3A8A},    {"gamble", 0x8A2E6A}, {"login", 0x2E6A7A},
        {"loading", 0x2E4A8A}, {"battle", 0x3A4A5E}, {"activity", 0x8A502E}, {"equip", 0x6A5A3A},
        {"explore", 0x3A6A3A}, {"avatar", 0x4A3A7A}, {"sign", 0x7A6A2E},  {"sea", 0x1E5A8A},
    };
    if (word.empty()) return fallback;
    const auto found = hues.find(word);
    if (found != hues.end()) return found->second;
    return hsv((hashOf(word) % 360) / 360.0, 0.6, 0.8);
}

// Quality colours of cards and hero frames, from the lowest up.
std::uint32_t qualityColour(long quality) {
    static const std::uint32_t colours[] = {0x9AA0A8, 0x4CC25A, 0x3C8CE8, 0xA050E0, 0xF09030,
                                            0xE84848, 0xF0D040, 0x40D8D0, 0xF070C0, 0xFFFFFF};
    if (quality < 0) return 0xC8A860;
    return colours[quality % 10];
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void verticalGradient(cairo_t* cr, double y0, double y1, std::uint32_t top, std::uint32_t bottom,
                      double alpha = 1.0) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    addStop(p, 0, top, alpha);
    addStop(p, 1, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// ---- Glyphs: simple shapes centred on (cx, cy) with radius r, filled with the current source.

void star(cairo_t* cr, double cx, double cy, double r, int points = 5) {
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double rr = i % 2 ? r * 0.45 : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, double cx, double cy, double r, int sides, double turn) {
    for (int i = 0; i < sides; ++i) {
        const double a = turn + i * 2 * kPi / sides;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Shapes outside the nine a number steps through (numbers take them modulo nine), named by their
// group only.
constexpr int kTick = -101;
constexpr int kFlower = -102;

void glyph(cairo_t* cr, int kind, double cx, double cy, double r) {
    if (kind == kTick) {  // a tick, its long stroke rising to the right
        cairo_move_to(cr, cx - r * 0.95, cy - r * 0.05);
        cairo_line_to(cr, cx - r * 0.6, cy - r * 0.4);
        cairo_line_to(cr, cx - r * 0.2, cy + r * 0.05);
        cairo_line_to(cr, cx + r * 0.65, cy - r * 0.9);
        cairo_line_to(cr, cx + r, cy - r * 0.55);
        cairo_line_to(cr, cx - r * 0.2, cy + r * 0.8);
        cairo_close_path(cr);
        return;
    }
    if (kind == kFlower) {  // five round petals about a heart
        for (int i = 0; i < 5; ++i) {
            const double a = -kPi / 2 + i * 2 * kPi / 5;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.42, 0, 2 * kPi);
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * kPi);
        return;
    }
    switch ((kind % 9 + 9) % 9) {
        case 0: star(cr, cx, cy, r); break;
        case 1: polygon(cr, cx, cy, r, 4, -kPi / 2); break;  // diamond
        case 2: cairo_new_sub_path(cr); cairo_arc(cr, cx, cy, r * 0.85, 0, 2 * kPi); break;
        case 3:  // shield
            cairo_move_to(cr, cx - r * 0.8, cy - r * 0.8);
            cairo_line_to(cr, cx + r * 0.8, cy - r * 0.8);
            cairo_curve_to(cr, cx + r * 0.8, cy + r * 0.2, cx + r * 0.3, cy + r * 0.7, cx, cy + r);
            cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.7, cx - r * 0.8, cy + r * 0.2, cx - r * 0.8, cy - r * 0.8);
            cairo_close_path(cr);
            break;
        case 4:  // cross
            cairo_rectangle(cr, cx - r * 0.28, cy - r * 0.9, r * 0.56, r * 1.8);
            cairo_rectangle(cr, cx - r * 0.9, cy - r * 0.28, r * 1.8, r * 0.56);
            break;
        case 5: polygon(cr, cx, cy + r * 0.15, r, 3, -kPi / 2); break;  // triangle
        case 6:  // bolt
            cairo_move_to(cr, cx + r * 0.25, cy - r);
            cairo_line_to(cr, cx - r * 0.55, cy + r * 0.15);
            cairo_line_to(cr, cx - r * 0.05, cy + r * 0.15);
            cairo_line_to(cr, cx - r * 0.3, cy + r);
            cairo_line_to(cr, cx + r * 0.55, cy - r * 0.2);
            cairo_line_to(cr, cx + r * 0.05, cy - r * 0.2);
            cairo_close_path(cr);
            break;
        case 7: polygon(cr, cx, cy, r, 6, 0); break;  // hexagon
        default:  // drop
            cairo_move_to(cr, cx, cy - r);
            cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.4, cx + r * 0.8, cy, cx + r * 0.8, cy + r * 0.25);
            cairo_arc(cr, cx, cy + r * 0.25, r * 0.8, 0, kPi);
            cairo_curve_to(cr, cx - r * 0.8, cy, cx - r * 0.2, cy - r * 0.4, cx, cy - r);
            cairo_close_path(cr);
            break;
    }
}

// ---- Text

// One text context per thread: pictures are drawn on several threads at once, and a Pango context
// (with the thread's default font map) must stay on its thread.
PangoContext* labelContext() {
    struct Context {
        Context() {
            context = pango_font_map_create_context(pango_cairo_font_map_get_default());
            cairo_font_options_t* options = cairo_font_options_create();
            cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
            cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
            pango_cairo_context_set_font_options(context, options);
            cairo_font_options_destroy(options);
        }
        ~Context() { g_object_unref(context); }
        PangoContext* context = nullptr;
    };
    thread_local Context perThread;
    return perThread.context;
}

// Sets the labels' type on `layout` at `pixels` high, bold or regular.
void setLabelFont(PangoLayout* layout, double pixels, bool bold) {
    PangoFontDescription* font = pango_font_description_from_string(kLabelFont);
    if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
}

// The labelled set's label, in pixels: centred, wrapped at any character, in the largest size from
// 16 points down to 6 that fits inside the border; nothing when even the smallest does not fit.
void centredLabel(cairo_t* cr, int w, int h, double scale, std::uint32_t background, const std::string& text) {
    if (text.empty() || w < 8 || h < 8) return;
    PangoLayout* layout = pango_layout_new(labelContext());
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
    pango_layout_set_width(layout, (w - 4) * PANGO_SCALE);
    bool fits = false;
    int textH = 0;
    const double largest = std::min(16.0 * scale, h * 0.4);
    for (double size = largest; size >= 6.0 * scale; size -= scale) {
        setLabelFont(layout, size, false);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // A name broken inside a word reads badly: allow wrapping only at 2 lines or more of room.
        const int lines = pango_layout_get_line_count(layout);
        if (logical.height <= h - 4 && (lines == 1 || logical.height * 2 <= h)) {
            fits = true;
            textH = logical.height;
            break;
        }
    }
    if (fits) {
        setRgb(cr, isLight(background) ? 0x000000 : 0xFFFFFF);
        cairo_move_to(cr, 2, std::floor((h - textH) / 2.0));
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
}

// A button's own word, centred in white with a dark outline, as large as fits.
void buttonWord(cairo_t* cr, double w, double h, double scale, const std::string& text) {
    if (text.empty()) return;
    PangoLayout* layout = pango_layout_new(labelContext());
    pango_layout_set_text(layout, text.c_str(), -1);
    double size = std::min(h * 0.5, 28.0);
    PangoRectangle ink, logical;
    for (;; size -= 1) {
        setLabelFont(layout, size * scale, true);
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        if (logical.width / scale <= w * 0.85 || size <= 6) break;
    }
    const double tw = logical.width / scale, th = logical.height / scale;
    cairo_save(cr);
    cairo_translate(cr, (w - tw) / 2, (h - th) / 2);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_path(cr, layout);
    setRgb(cr, 0x102030, 0.9);
    cairo_set_line_width(cr, std::max(2.0, size * scale * 0.12));
    cairo_stroke_preserve(cr);
    setRgb(cr, 0xFFFFFF);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
}

// The word of a picture of text (a caption, a title, the logo), centred, as large as fits in
// 9 tenths of the width and 8 tenths of the height (at most `largest` points): light in the hue
// with a dark outline, so it reads on the plate it is drawn on and on whatever lies behind that.
void captionWord(cairo_t* cr, double w, double h, double scale, const std::string& text, std::uint32_t hue,
                 double largest) {
    if (text.empty()) return;
    PangoLayout* layout = pango_layout_new(labelContext());
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle ink, logical;
    for (double size = std::min(h * 0.55, largest);; size -= 0.5) {
        setLabelFont(layout, size * scale, true);
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        if ((ink.width / scale <= w * 0.9 && ink.height / scale <= h * 0.8) || size <= 6) break;
    }
    // Centred by the ink, so a word without descenders sits in the middle of the plate.
    const double x = (w - ink.width / scale) / 2 - ink.x / scale;
    const double y = (h - ink.height / scale) / 2 - ink.y / scale;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_path(cr, layout);
    cairo_restore(cr);
    setRgb(cr, darker(hue, 0.8), 0.95);
    cairo_set_line_width(cr, std::clamp(h * 0.06, 1.5, 4.0));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    verticalGradient(cr, y + ink.y / scale, y + (ink.y + ink.height) / scale, lighter(hue, 0.75), lighter(hue, 0.2));
    cairo_fill(cr);
    g_object_unref(layout);
}

// ---- Looks. Each draws w x h points into a context scaled to points.

struct Ctx {
    cairo_t* cr;
    double w, h, scale;
    const Look& look;
    std::string kind, variant;  // the words of the group
    std::uint32_t hue;
    // The largest border or corner the slice grid allows: a shape in a corner stays inside it.
    double limit(double wanted) const { return look.inset > 0 ? std::min(wanted, look.inset - 2.0) : wanted; }
};

void drawButton(const Ctx& c, int state) {
    cairo_t* cr = c.cr;
    std::uint32_t base = c.hue;
    if (state == 1) base = lighter(base, 0.28);
    else if (state == 2) base = darker(base, 0.22);
    else if (state >= 3) base = mix(base, 0x808080, 0.75);
    const double r = std::max(2.0, c.limit(std::min(c.h * 0.3, 14.0)));
    roundedRect(cr, 0.5, 0.5, c.w - 1, c.h - 1, r);
    setRgb(cr, darker(base, 0.6));
    cairo_fill(cr);
    roundedRect(cr, 1.5, 1.5, c.w - 3, c.h - 3, r - 1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    const bool down = state == 2;
    addStop(p, 0, down ? darker(base, 0.25) : lighter(base, 0.35));
    addStop(p, 0.5, base);
    addStop(p, 1, down ? lighter(base, 0.15) : darker(base, 0.3));
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    // A highlight along the top edge, inside the corners.
    setRgb(cr, 0xFFFFFF, down ? 0.12 : 0.35);
    const double inset = std::min(r, c.w / 3);
    cairo_rectangle(cr, inset, 2.5, c.w - 2 * inset, std::max(1.0, std::min(2.0, c.h / 12)));
    cairo_fill(cr);
}

void drawFrame(const Ctx& c, bool ornaments, bool inside = true) {
    cairo_t* cr = c.cr;
    const std::uint32_t base = c.hue;
    const double t = std::clamp(c.limit(std::min(c.w, c.h) * 0.06), 1.5, 5.0);
    const double r = std::max(1.5, c.limit(t * 1.8));
    if (inside) {
        roundedRect(cr, 0, 0, c.w, c.h, r);
        setRgb(cr, darker(base, 0.55));
        cairo_fill(cr);
    } else {
        roundedRect(cr, t * 0.5, t * 0.5, c.w - t, c.h - t, r - t * 0.3);
        setRgb(cr, darker(base, 0.55));
        cairo_set_line_width(cr, t);
        cairo_stroke(cr);
    }
    roundedRect(cr, t * 0.5, t * 0.5, c.w - t, c.h - t, r - t * 0.3);
    setRgb(cr, lighter(base, 0.15));
    cairo_set_line_width(cr, std::max(1.0, t * 0.5));
    cairo_stroke(cr);
    // The inside: plain, dark enough for white text and for the house's warning red (0xD23939)
    // and the other bright colours the screens write on a frame to read at 3:1.
    if (inside) {
        roundedRect(cr, t, t, c.w - 2 * t, c.h - 2 * t, std::max(0.5, r - t));
        // A mid-toned inside: words without a shadow (near-black, a dark red) stand 3:1 from it,
        // white and bright ones, which carry a dark shadow, over 2:1.
        setRgb(cr, c.variant == "paper" ? 0xEADCB8 : c.variant == "mid" ? 0xA69480 : mix(base, 0x141418, 0.8));
        cairo_fill(cr);
    }
    if (ornaments) {
        const double o = std::min(t * 0.9, std::max(1.0, c.limit(t * 2.2) - t));
        setRgb(cr, lighter(base, 0.45));
        for (const auto& [x, y] : {std::pair{t, t}, std::pair{c.w - t, t}, std::pair{t, c.h - t}, std::pair{c.w - t, c.h - t}}) {
            polygon(cr, x, y, o, 4, 0);
            cairo_fill(cr);
        }
    }
}

void drawBackground(const Ctx& c) {
    cairo_t* cr = c.cr;
    // A dark gradient, darker still along the top and the bottom edges.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    addStop(p, 0, darker(c.hue, 0.55));
    addStop(p, 0.12, darker(c.hue, 0.35));
    addStop(p, 0.88, darker(c.hue, 0.75));
    addStop(p, 1, darker(c.hue, 0.85));
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_paint(cr);
    // A soft pattern: wide diagonal bands and a few faint rings, placed by the name.
    const std::uint32_t seed = hashOf(c.look.name);
    setRgb(cr, lighter(c.hue, 0.3), 0.06);
    const double band = std::max(24.0, std::min(c.w, c.h) / 6);
    for (double x = -c.h; x < c.w; x += band * 2) {
        cairo_move_to(cr, x, c.h);
        cairo_line_to(cr, x + c.h, 0);
        cairo_line_to(cr, x + c.h + band, 0);
        cairo_line_to(cr, x + band, c.h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double cx = ((seed >> (i * 8)) & 0xFF) / 255.0 * c.w;
        const double cy = ((seed >> (i * 8 + 4)) & 0xFF) / 255.0 * c.h;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, std::min(c.w, c.h) * (0.15 + 0.1 * i), 0, 2 * kPi);
        setRgb(cr, lighter(c.hue, 0.4), 0.05);
        cairo_fill(cr);
    }
}

// A lucky wheel on a background: dark sectors in two tones under a gold rim, studs along the rim, a
// hub and a pointer above the top; dark enough that white amounts over it stay readable.
void drawWheel(const Ctx& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr;
    const int sectors = 12;
    for (int i = 0; i < sectors; ++i) {
        const double a0 = i * 2 * kPi / sectors - kPi / 2, a1 = a0 + 2 * kPi / sectors;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        setRgb(cr, i % 2 ? darker(c.hue, 0.45) : darker(hsv(0.12, 0.7, 0.8), 0.55));
        cairo_fill(cr);
    }
    const std::uint32_t gold = 0xE0B040;
    for (int i = 0; i < sectors; ++i) {
        const double a = i * 2 * kPi / sectors - kPi / 2;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    setRgb(cr, darker(gold, 0.3), 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.015));
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setRgb(cr, gold);
    cairo_set_line_width(cr, std::max(2.0, r * 0.06));
    cairo_stroke(cr);
    for (int i = 0; i < sectors; ++i) {
        const double a = (i + 0.5) * 2 * kPi / sectors - kPi / 2;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, std::max(1.5, r * 0.025), 0, 2 * kPi);
        setRgb(cr, lighter(gold, 0.6));
        cairo_fill(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.14, 0, 2 * kPi);
    setRgb(cr, gold);
    cairo_fill_preserve(cr);
    setRgb(cr, darker(gold, 0.4));
    cairo_set_line_width(cr, std::max(1.0, r * 0.02));
    cairo_stroke(cr);
    // The pointer stands above the rim, its tip on it, leaving the room under the rim clear.
    cairo_move_to(cr, cx - r * 0.09, cy - r - r * 0.22);
    cairo_line_to(cr, cx + r * 0.09, cy - r - r * 0.22);
    cairo_line_to(cr, cx, cy - r);
    cairo_close_path(cr);
    setRgb(cr, lighter(gold, 0.3));
    cairo_fill(cr);
}

// A bar's frame: a dark trough with a rim.
void drawBarFrame(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double r = std::max(1.0, c.limit(std::min(c.h / 2, 8.0)));
    roundedRect(cr, 0, 0, c.w, c.h, r);
    setRgb(cr, lighter(c.hue, 0.1));
    cairo_fill(cr);
    const double t = std::clamp(std::min(c.h * 0.14, c.limit(3.0)), 1.0, 3.0);
    roundedRect(cr, t, t, c.w - 2 * t, c.h - 2 * t, std::max(0.5, r - t));
    verticalGradient(cr, t, c.h - t, 0x08090C, 0x20242C);
    cairo_fill(cr);
}

// A bar's fill: bright, shaded, with a highlight along its upper third.
void drawFill(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double r = std::max(0.5, c.limit(std::min(c.h / 2, 6.0)));
    roundedRect(cr, 0, 0, c.w, c.h, r);
    setRgb(cr, darker(c.hue, 0.45));
    cairo_fill(cr);
    roundedRect(cr, 0.75, 0.75, c.w - 1.5, c.h - 1.5, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, c.h);
    addStop(p, 0, lighter(c.hue, 0.45));
    addStop(p, 0.45, c.hue);
    addStop(p, 1, darker(c.hue, 0.3));
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    setRgb(cr, 0xFFFFFF, 0.3);
    cairo_rectangle(cr, std::min(r, c.w / 3), c.h * 0.18, std::max(0.0, c.w - 2 * std::min(r, c.w / 3)), c.h * 0.16);
    cairo_fill(cr);
}

// A tab: rounded on top; default dim, selected bright with an accent line, disabled grey.
void drawTab(const Ctx& c, int state) {
    cairo_t* cr = c.cr;
    // The game writes dark captions on the resting and disabled tabs of most bars and white on the
    // chosen one, so those resting and disabled plates are pale; a bar that writes light captions on
    // every tab has dark resting (3) and disabled (4) plates.
    std::uint32_t base = state == 1   ? c.hue
                         : state == 2 ? 0xA8ACB2
                         : state == 3 ? darker(c.hue, 0.45)
                         : state == 4 ? 0x3A3E46
                                      : lighter(c.hue, 0.55);
    const double r = std::max(2.0, c.limit(std::min(c.h * 0.35, 12.0)));
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.w - r, r, r, -kPi / 2, 0);
    cairo_line_to(cr, c.w, c.h);
    cairo_line_to(cr, 0, c.h);
    cairo_arc(cr, r, r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    setRgb(cr, darker(base, 0.5));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 1.5, 1.5);
    cairo_scale(cr, (c.w - 3) / c.w, (c.h - 1.5) / c.h);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    verticalGradient(cr, 0, c.h, state == 1 ? lighter(base, 0.35) : lighter(base, 0.12), darker(base, 0.2));
    cairo_fill(cr);
    cairo_path_destroy(path);
    if (state == 1) {
        setRgb(cr, lighter(c.hue, 0.6));
        cairo_rectangle(cr, r, c.h - std::max(2.0, c.h * 0.08) - 1, c.w - 2 * r, std::max(2.0, c.h * 0.08));
        cairo_fill(cr);
    }
}

// An icon: a glyph in its colour on a plate; `shape` picks the glyph.
// A glyph, on a plate when asked; an icon with a word (a button whose art carries it) has a
// smaller glyph in its upper part and the word below it.
void drawIcon(const Ctx& c, int shape, bool plate, const std::string& word = {}) {
    cairo_t* cr = c.cr;
    const double s = std::min(c.w, c.h);
    if (plate) {
        roundedRect(cr, 1, 1, c.w - 2, c.h - 2, s * 0.2);
        verticalGradient(cr, 0, c.h, darker(c.hue, 0.45), darker(c.hue, 0.75));
        cairo_fill_preserve(cr);
        setRgb(cr, lighter(c.hue, 0.2));
        cairo_set_line_width(cr, std::max(1.0, s * 0.04));
        cairo_stroke(cr);
    }
    const bool worded = !word.empty();
    const double cy = worded ? c.h * 0.38 : c.h / 2;
    const double r = s * (worded ? 0.24 : 0.32);
    glyph(cr, shape, c.w / 2, cy, r);
    setRgb(cr, darker(c.hue, 0.5));
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    cairo_stroke_preserve(cr);
    verticalGradient(cr, cy - r, cy + r, lighter(c.hue, 0.5), c.hue);
    cairo_fill(cr);
    if (worded) {
        cairo_save(cr);
        cairo_translate(cr, 0, c.h * 0.64);
        buttonWord(cr, c.w, c.h * 0.32, c.scale, word);
        cairo_restore(cr);
    }
}

void drawCoin(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double r = std::min(c.w, c.h) * 0.42, cx = c.w / 2, cy = c.h / 2;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setRgb(cr, darker(c.hue, 0.45));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * kPi);
    verticalGradient(cr, cy - r, cy + r, lighter(c.hue, 0.45), darker(c.hue, 0.15));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
    setRgb(cr, darker(c.hue, 0.3));
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.4);
    setRgb(cr, lighter(c.hue, 0.55));
    cairo_fill(cr);
}

void drawGem(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double s = std::min(c.w, c.h), cx = c.w / 2, cy = c.h / 2;
    const double top = cy - s * 0.3, mid = cy - s * 0.1, bottom = cy + s * 0.38, half = s * 0.38;
    cairo_move_to(cr, cx - half * 0.55, top);
    cairo_line_to(cr, cx + half * 0.55, top);
    cairo_line_to(cr, cx + half, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - half, mid);
    cairo_close_path(cr);
    setRgb(cr, darker(c.hue, 0.5));
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    cairo_stroke_preserve(cr);
    verticalGradient(cr, top, bottom, lighter(c.hue, 0.4), darker(c.hue, 0.2));
    cairo_fill(cr);
    // Facets.
    setRgb(cr, lighter(c.hue, 0.65), 0.8);
    cairo_move_to(cr, cx - half * 0.55, top);
    cairo_line_to(cr, cx - half * 0.2, mid);
    cairo_line_to(cr, cx, top);
    cairo_close_path(cr);
    cairo_fill(cr);
    setRgb(cr, darker(c.hue, 0.25), 0.7);
    cairo_move_to(cr, cx - half * 0.2, mid);
    cairo_line_to(cr, cx + half * 0.2, mid);
    cairo_line_to(cr, cx, bottom);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A card frame per quality: a thick border in the quality's colour round a dark inside.
void drawCard(const Ctx& c, long quality, bool inside = true) {
    cairo_t* cr = c.cr;
    const std::uint32_t q = qualityColour(quality);
    const double s = std::min(c.w, c.h);
    const double t = std::clamp(s * 0.07, 2.0, 8.0), r = s * 0.1;
    roundedRect(cr, 0, 0, c.w, c.h, r);
    if (!inside) {
        cairo_new_sub_path(cr);
        roundedRect(cr, t, t, c.w - 2 * t, c.h - 2 * t, std::max(1.0, r - t));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    verticalGradient(cr, 0, c.h, lighter(q, 0.3), darker(q, 0.3));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (inside) {
        roundedRect(cr, t, t, c.w - 2 * t, c.h - 2 * t, std::max(1.0, r - t));
        verticalGradient(cr, t, c.h - t, mix(q, 0x1A1C24, 0.7), mix(q, 0x0C0D12, 0.85));
        cairo_fill(cr);
    }
    // Gems in the corners, one more for each step of quality along the top.
    setRgb(cr, lighter(q, 0.5));
    for (const auto& [x, y] : {std::pair{t, t}, std::pair{c.w - t, t}, std::pair{t, c.h - t}, std::pair{c.w - t, c.h - t}}) {
        polygon(cr, x, y, t * 0.9, 4, 0);
        cairo_fill(cr);
    }
}

// What tells one hero from another without its colour: a headgear, a weapon, a build and an
// emblem of its own. Each is the hero's number taken by a modulus of its own, and the moduli have
// no common factor, so two heroes share all four only when their numbers are 2,520 apart, and
// neighbouring numbers differ in every one. The number runs through a category (the thousands)
// and steps by 137 from one category to the next, so the first heroes of two categories differ
// too and no two heroes the game names share all four.
struct HeroShape {
    int head, weapon, build, emblem;
};

HeroShape heroShape(long id) {
    const long n = (id % 1000) + 137 * (id / 1000);
    const long k = ((n % 2520) + 2520) % 2520;
    return {int(k % 8), int(k % 7), int(k % 5), int(k % 9)};
}

// The headgear over a head of radius r round (cx, cy): bare with a crest of hair, horned, plumed,
// hooded, crowned, a pointed hat, a flat-topped helm or a spiked helm.
void drawHeadgear(cairo_t* cr, int kind, double cx, double cy, double r, std::uint32_t body) {
    const std::uint32_t metal = 0xC8CCD8, dark = darker(body, 0.55);
    switch (kind) {
        case 0:  // a swept crest of hair to the back
            cairo_move_to(cr, cx - r * 1.05, cy);
            cairo_curve_to(cr, cx - r * 1.3, cy - r * 1.2, cx + r * 0.2, cy - r * 1.6, cx + r * 0.9, cy - r * 0.7);
            cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.95, cx - r * 0.4, cy - r * 0.6, cx - r * 1.05, cy);
            cairo_close_path(cr);
            setRgb(cr, lighter(body, 0.55));
            cairo_fill(cr);
            break;
        case 1:  // horns curving up from both sides
            for (const double side : {-1.0, 1.0}) {
                cairo_move_to(cr, cx + side * r * 0.7, cy - r * 0.5);
                cairo_curve_to(cr, cx + side * r * 1.6, cy - r * 0.8, cx + side * r * 1.7, cy - r * 1.6,
                               cx + side * r * 1.4, cy - r * 2.1);
                cairo_curve_to(cr, cx + side * r * 1.3, cy - r * 1.4, cx + side * r * 1.0, cy - r * 1.0,
                               cx + side * r * 0.5, cy - r * 0.85);
                cairo_close_path(cr);
            }
            setRgb(cr, 0xEDE4C8);
            cairo_fill(cr);
            break;
        case 2:  // a tall plume from the crown of the helm to the back
            cairo_move_to(cr, cx - r * 0.2, cy - r * 0.9);
            cairo_curve_to(cr, cx - r * 0.4, cy - r * 2.4, cx - r * 1.6, cy - r * 2.2, cx - r * 2.0, cy - r * 0.9);
            cairo_curve_to(cr, cx - r * 1.4, cy - r * 1.5, cx - r * 0.8, cy - r * 1.3, cx + r * 0.3, cy - r * 0.85);
            cairo_close_path(cr);
            setRgb(cr, 0xF07070);
            cairo_fill(cr);
            break;
        case 3:  // a pointed hood over the head and down to the shoulders
            cairo_move_to(cr, cx - r * 1.3, cy + r * 1.2);
            cairo_curve_to(cr, cx - r * 1.5, cy - r * 0.6, cx - r * 0.9, cy - r * 1.4, cx - r * 0.7, cy - r * 2.3);
            cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.5, cx + r * 1.5, cy - r * 1.0, cx + r * 1.3, cy + r * 1.2);
            cairo_line_to(cr, cx + r * 0.75, cy + r * 0.9);
            cairo_arc_negative(cr, cx, cy, r * 0.9, kPi * 0.25, kPi * 0.75);
            cairo_close_path(cr);
            setRgb(cr, lighter(body, 0.3));
            cairo_fill_preserve(cr);
            setRgb(cr, dark);
            cairo_set_line_width(cr, std::max(1.0, r * 0.08));
            cairo_stroke(cr);
            break;
        case 4:  // a crown of three points
            cairo_move_to(cr, cx - r * 0.9, cy - r * 0.55);
            cairo_line_to(cr, cx - r * 1.0, cy - r * 1.7);
            cairo_line_to(cr, cx - r * 0.5, cy - r * 1.1);
            cairo_line_to(cr, cx, cy - r * 2.0);
            cairo_line_to(cr, cx + r * 0.5, cy - r * 1.1);
            cairo_line_to(cr, cx + r * 1.0, cy - r * 1.7);
            cairo_line_to(cr, cx + r * 0.9, cy - r * 0.55);
            cairo_close_path(cr);
            setRgb(cr, 0xF0C840);
            cairo_fill_preserve(cr);
            setRgb(cr, 0x7A5A10);
            cairo_set_line_width(cr, std::max(1.0, r * 0.08));
            cairo_stroke(cr);
            break;
        case 5:  // a tall pointed hat with a wide brim, its tip bent back
            cairo_move_to(cr, cx - r * 1.9, cy - r * 0.55);
            cairo_line_to(cr, cx + r * 1.9, cy - r * 0.55);
            cairo_line_to(cr, cx + r * 1.5, cy - r * 0.85);
            cairo_line_to(cr, cx + r * 0.7, cy - r * 0.85);
            cairo_curve_to(cr, cx + r * 0.4, cy - r * 1.8, cx - r * 0.3, cy - r * 2.6, cx - r * 1.5, cy - r * 2.8);
            cairo_curve_to(cr, cx - r * 0.9, cy - r * 2.2, cx - r * 0.8, cy - r * 1.4, cx - r * 0.8, cy - r * 0.85);
            cairo_line_to(cr, cx - r * 1.5, cy - r * 0.85);
            cairo_close_path(cr);
            setRgb(cr, lighter(body, 0.4));
            cairo_fill_preserve(cr);
            setRgb(cr, dark);
            cairo_set_line_width(cr, std::max(1.0, r * 0.08));
            cairo_stroke(cr);
            break;
        case 6:  // a flat-topped helm, square over the head, a slit on the face
            roundedRect(cr, cx - r * 1.1, cy - r * 1.25, r * 2.2, r * 2.0, r * 0.2);
            setRgb(cr, metal);
            cairo_fill_preserve(cr);
            setRgb(cr, 0x505868);
            cairo_set_line_width(cr, std::max(1.0, r * 0.08));
            cairo_stroke(cr);
            cairo_rectangle(cr, cx + r * 0.05, cy - r * 0.35, r * 1.05, r * 0.22);
            setRgb(cr, 0x202430);
            cairo_fill(cr);
            break;
        default:  // a round helm with a spike and a nose guard
            cairo_move_to(cr, cx - r * 1.1, cy - r * 0.1);
            cairo_arc(cr, cx, cy - r * 0.1, r * 1.1, kPi, 2 * kPi);
            cairo_close_path(cr);
            setRgb(cr, metal);
            cairo_fill(cr);
            cairo_move_to(cr, cx - r * 0.3, cy - r * 1.1);
            cairo_line_to(cr, cx, cy - r * 2.3);
            cairo_line_to(cr, cx + r * 0.3, cy - r * 1.1);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_rectangle(cr, cx + r * 0.35, cy - r * 0.2, r * 0.22, r * 0.9);
            setRgb(cr, 0x606878);
            cairo_fill(cr);
            break;
    }
}

// The weapon in the right hand at (hx, hy), its top at `top`, `u` the figure's unit: a sword, a
// staff, a spear, an axe, a bow, a hammer or a trident.
void drawWeapon(cairo_t* cr, int kind, double hx, double hy, double top, double u, std::uint32_t body) {
    const std::uint32_t steel = 0xDADFE8, wood = 0xC08850;
    const double lw = std::max(2.0, u * 0.045);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto shaft = [&](double fromY, std::uint32_t colour) {
        setRgb(cr, colour);
        cairo_set_line_width(cr, lw);
        cairo_move_to(cr, hx, fromY);
        cairo_line_to(cr, hx, top);
        cairo_stroke(cr);
    };
    switch (kind) {
        case 0:  // a broad sword: a blade, a guard across and a pommel
            cairo_move_to(cr, hx - u * 0.03, hy - u * 0.02);
            cairo_line_to(cr, hx - u * 0.03, top + u * 0.06);
            cairo_line_to(cr, hx, top);
            cairo_line_to(cr, hx + u * 0.03, top + u * 0.06);
            cairo_line_to(cr, hx + u * 0.03, hy - u * 0.02);
            cairo_close_path(cr);
            setRgb(cr, steel);
            cairo_fill(cr);
            cairo_rectangle(cr, hx - u * 0.1, hy - u * 0.04, u * 0.2, u * 0.035);
            setRgb(cr, 0xC09030);
            cairo_fill(cr);
            break;
        case 1:  // a staff to the ground with a large orb
            shaft(hy + u * 0.45, wood);
            cairo_new_sub_path(cr);
            cairo_arc(cr, hx, top, u * 0.085, 0, 2 * kPi);
            setRgb(cr, lighter(body, 0.6));
            cairo_fill_preserve(cr);
            setRgb(cr, darker(body, 0.5));
            cairo_set_line_width(cr, std::max(1.0, u * 0.015));
            cairo_stroke(cr);
            break;
        case 2:  // a long spear with a leaf-shaped head
            shaft(hy + u * 0.35, wood);
            cairo_move_to(cr, hx, top - u * 0.16);
            cairo_curve_to(cr, hx + u * 0.06, top - u * 0.08, hx + u * 0.05, top, hx, top + u * 0.04);
            cairo_curve_to(cr, hx - u * 0.05, top, hx - u * 0.06, top - u * 0.08, hx, top - u * 0.16);
            cairo_close_path(cr);
            setRgb(cr, steel);
            cairo_fill(cr);
            break;
        case 3:  // an axe: a shaft and a half-moon blade to the front
            shaft(hy + u * 0.12, wood);
            cairo_move_to(cr, hx, top + u * 0.02);
            cairo_curve_to(cr, hx + u * 0.12, top - u * 0.06, hx + u * 0.2, top + u * 0.05, hx + u * 0.18, top + u * 0.12);
            cairo_curve_to(cr, hx + u * 0.2, top + u * 0.2, hx + u * 0.12, top + u * 0.28, hx, top + u * 0.2);
            cairo_close_path(cr);
            setRgb(cr, steel);
            cairo_fill(cr);
            break;
        case 4: {  // a bow held upright, bent to the front, its string behind
            const double mid = (hy + top) / 2 + u * 0.1, half = (hy - top) / 2 + u * 0.2;
            setRgb(cr, 0xF0F0E0);
            cairo_set_line_width(cr, std::max(1.0, u * 0.01));
            cairo_move_to(cr, hx, mid - half);
            cairo_line_to(cr, hx, mid + half);
            cairo_stroke(cr);
            setRgb(cr, wood);
            cairo_set_line_width(cr, lw * 1.2);
            cairo_move_to(cr, hx, mid - half);
            cairo_curve_to(cr, hx + u * 0.22, mid - half * 0.6, hx + u * 0.22, mid + half * 0.6, hx, mid + half);
            cairo_stroke(cr);
            break;
        }
        case 5:  // a war hammer: a shaft and a heavy block across its top
            shaft(hy + u * 0.1, wood);
            roundedRect(cr, hx - u * 0.11, top - u * 0.02, u * 0.22, u * 0.12, u * 0.02);
            setRgb(cr, 0x9098A8);
            cairo_fill(cr);
            break;
        default:  // a trident: a shaft and three prongs
            shaft(hy + u * 0.35, steel);
            setRgb(cr, steel);
            cairo_set_line_width(cr, lw);
            cairo_move_to(cr, hx - u * 0.08, top - u * 0.1);
            cairo_line_to(cr, hx - u * 0.08, top + u * 0.02);
            cairo_line_to(cr, hx + u * 0.08, top + u * 0.02);
            cairo_line_to(cr, hx + u * 0.08, top - u * 0.1);
            cairo_move_to(cr, hx, top + u * 0.02);
            cairo_line_to(cr, hx, top - u * 0.14);
            cairo_stroke(cr);
            break;
    }
}

// A hero: a figure facing right (its weapon in the right hand, its face on the right), in the
// hero's own colour, with the headgear, weapon, build and chest emblem of its id, inside a frame of
// its star's colour with one pip per star. `bust` draws head and shoulders only (the icons).
void drawHero(const Ctx& c, long id, long stars, bool bust, double bob, bool backdrop = true) {
    cairo_t* cr = c.cr;
    // The hue steps by the golden ratio from hero to hero within a category (the thousands) and
    // turns by a third between categories, so neighbouring ids and categories differ at a glance.
    const std::uint32_t seed = hashOf(std::to_string(id));
    const double turn = std::fmod((id % 1000) * 0.61803398875 + (id / 1000) * 0.37, 1.0);
    const std::uint32_t body = hsv(turn, 0.55 + 0.1 * ((seed >> 9) % 3), 0.85);
    const HeroShape shape = heroShape(id);
    const std::uint32_t frame = qualityColour(stars > 0 ? stars - 1 : -1);
    const double s = std::min(c.w, c.h);
    const double t = std::clamp(s * 0.035, 1.5, 5.0), r = s * 0.08;
    // Backdrop and frame, covering the whole picture.
    if (backdrop) {
        setRgb(cr, darker(frame, 0.5));
        cairo_paint(cr);
        roundedRect(cr, 0, 0, c.w, c.h, r);
        setRgb(cr, frame);
        cairo_fill(cr);
        roundedRect(cr, t, t, c.w - 2 * t, c.h - 2 * t, std::max(1.0, r - t));
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(c.w / 2, c.h * 0.45, s * 0.05, c.w / 2, c.h * 0.45, s * 0.75);
        addStop(glow, 0, mix(body, 0x202028, 0.55));
        addStop(glow, 1, mix(body, 0x08080C, 0.88));
        cairo_set_source(cr, glow);
        cairo_pattern_destroy(glow);
        cairo_fill(cr);
    }

    cairo_save(cr);
    cairo_translate(cr, 0, bob * s * 0.03);
    const double cx = c.w / 2;
    const double unit = bust ? s * 0.9 : std::min(c.w * 1.1, c.h * 0.75);
    // Proportions of its own: the head's size, the shoulders' breadth and the height of the figure.
    const double headScale = 0.85 + 0.3 * ((seed >> 20) & 15) / 15.0;
    const double breadthScale = 0.85 + 0.3 * ((seed >> 24) & 15) / 15.0;
    const double stature = (((seed >> 28) & 15) / 15.0 - 0.5) * (bust ? 0.04 : 0.1);
    const double headR = unit * (bust ? 0.15 : 0.1) * headScale;
    const double headY = (bust ? c.h * 0.42 : c.h * 0.27) + stature * c.h;
    const double shoulderY = headY + headR * 1.35;
    // The builds: armoured, robed, slim, heavy, and armoured with a shield.
    const double breadth[] = {1.0, 0.78, 0.72, 1.3, 0.95};
    const double shoulder = unit * (bust ? 0.34 : 0.22) * breadth[shape.build] * breadthScale;
    const double feetY = bust ? c.h : c.h * 0.88;
    const std::uint32_t dark = darker(body, 0.55);
    const double outline = std::max(1.0, unit * 0.012);
    // A cape behind, on the left (the back of a figure facing right), for the armoured and the slim.
    if (shape.build == 0 || shape.build == 2) {
        cairo_move_to(cr, cx - shoulder * 0.6, shoulderY);
        cairo_curve_to(cr, cx - shoulder * 1.8, shoulderY + unit * 0.2, cx - shoulder * 1.7, feetY - unit * 0.1,
                       cx - shoulder * 1.6, feetY);
        cairo_line_to(cr, cx, feetY);
        cairo_close_path(cr);
        setRgb(cr, darker(body, 0.35));
        cairo_fill(cr);
    }
    // The weapon, held on the right, behind the arm.
    const double handX = cx + shoulder * 1.05 + unit * 0.04, handY = shoulderY + unit * (bust ? 0.3 : 0.26);
    const double tipY = headY - headR * (shape.weapon == 0 ? 1.3 : 2.0);
    drawWeapon(cr, shape.weapon, handX, handY, tipY, unit, body);
    // The body by the build.
    const double waistY = shoulderY + (feetY - shoulderY) * 0.55;
    switch (shape.build) {
        case 1:  // a robe flaring to the ground
            cairo_move_to(cr, cx - shoulder, shoulderY + headR * 0.3);
            cairo_curve_to(cr, cx - shoulder, shoulderY - headR * 0.2, cx + shoulder, shoulderY - headR * 0.2,
                           cx + shoulder, shoulderY + headR * 0.3);
            cairo_line_to(cr, cx + shoulder * 1.7, feetY);
            cairo_line_to(cr, cx - shoulder * 1.7, feetY);
            cairo_close_path(cr);
            break;
        case 2:  // slim: a short tunic over two legs apart
            cairo_move_to(cr, cx - shoulder, shoulderY + headR * 0.3);
            cairo_curve_to(cr, cx - shoulder, shoulderY - headR * 0.2, cx + shoulder, shoulderY - headR * 0.2,
                           cx + shoulder, shoulderY + headR * 0.3);
            cairo_line_to(cr, cx + shoulder * 0.9, waistY);
            cairo_line_to(cr, cx + shoulder * 1.0, feetY);
            cairo_line_to(cr, cx + shoulder * 0.35, feetY);
            cairo_line_to(cr, cx, waistY + unit * 0.05);
            cairo_line_to(cr, cx - shoulder * 0.35, feetY);
            cairo_line_to(cr, cx - shoulder * 1.0, feetY);
            cairo_line_to(cr, cx - shoulder * 0.9, waistY);
            cairo_close_path(cr);
            break;
        case 3:  // heavy: a round barrel of a body on short legs
            cairo_save(cr);
            cairo_translate(cr, cx, (shoulderY + feetY) / 2 - unit * 0.04);
            cairo_scale(cr, shoulder * 1.05, (feetY - shoulderY) * 0.46);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            if (!bust) {
                cairo_rectangle(cr, cx - shoulder * 0.6, feetY - unit * 0.12, shoulder * 0.45, unit * 0.12);
                cairo_rectangle(cr, cx + shoulder * 0.15, feetY - unit * 0.12, shoulder * 0.45, unit * 0.12);
            }
            break;
        default:  // armoured: broad shoulders narrowing to the feet
            cairo_move_to(cr, cx - shoulder, shoulderY + headR * 0.3);
            cairo_curve_to(cr, cx - shoulder, shoulderY - headR * 0.2, cx + shoulder, shoulderY - headR * 0.2,
                           cx + shoulder, shoulderY + headR * 0.3);
            cairo_line_to(cr, cx + shoulder * 0.7, feetY);
            cairo_line_to(cr, cx - shoulder * 0.7, feetY);
            cairo_close_path(cr);
            break;
    }
    verticalGradient(cr, shoulderY, feetY, lighter(body, 0.15), darker(body, 0.35));
    cairo_fill_preserve(cr);
    setRgb(cr, dark);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // Pauldrons on the armoured builds.
    if (shape.build == 0 || shape.build == 4) {
        for (const double side : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx + side * shoulder * 0.9, shoulderY + headR * 0.25, unit * (bust ? 0.1 : 0.065), kPi, 2 * kPi);
            cairo_close_path(cr);
        }
        setRgb(cr, 0xB8BCC8);
        cairo_fill_preserve(cr);
        setRgb(cr, 0x505868);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    }
    // The arm to the weapon.
    cairo_set_line_width(cr, unit * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setRgb(cr, darker(body, 0.15));
    cairo_move_to(cr, cx + shoulder * 0.8, shoulderY + headR * 0.2);
    cairo_line_to(cr, handX, handY);
    cairo_stroke(cr);
    // Emblem on the chest, by the id: dark on the light chest, so that its shape shows in grey too.
    glyph(cr, shape.emblem, cx, shoulderY + unit * (bust ? 0.2 : 0.16), unit * (bust ? 0.11 : 0.085));
    setRgb(cr, darker(body, 0.6));
    cairo_fill_preserve(cr);
    setRgb(cr, lighter(body, 0.6));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // The shield of the last build, on the left arm in front of the body.
    if (shape.build == 4) {
        const double sx = cx - shoulder * 0.75, sy = shoulderY + unit * (bust ? 0.3 : 0.22), sr = unit * (bust ? 0.17 : 0.12);
        glyph(cr, 3, sx, sy, sr);
        setRgb(cr, 0xA8B0C0);
        cairo_fill_preserve(cr);
        setRgb(cr, 0x404858);
        cairo_set_line_width(cr, outline * 1.5);
        cairo_stroke(cr);
    }
    // The head, its face to the right: an eye band, then the headgear over it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, headY, headR, 0, 2 * kPi);
    verticalGradient(cr, headY - headR, headY + headR, lighter(body, 0.45), body);
    cairo_fill_preserve(cr);
    setRgb(cr, dark);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    roundedRect(cr, cx + headR * 0.1, headY - headR * 0.3, headR * 0.85, headR * 0.35, headR * 0.15);
    setRgb(cr, 0xF4F0D0);
    cairo_fill(cr);
    drawHeadgear(cr, shape.head, cx, headY, headR, body);
    cairo_restore(cr);
    // One pip per star along the top.
    if (stars > 0 && backdrop) {
        const double pip = std::clamp(s * 0.045, 2.5, 9.0);
        const double startX = cx - (stars - 1) * pip * 1.2;
        for (long i = 0; i < stars; ++i) {
            star(cr, startX + i * pip * 2.4, t + pip * 1.4, pip);
            setRgb(cr, 0xFFE070);
            cairo_fill_preserve(cr);
            setRgb(cr, 0x6A4A10);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
        }
    }
}

// A strip of the heads-up display: dark, with a bright edge towards the middle of the screen.
void drawStrip(const Ctx& c, bool top) {
    cairo_t* cr = c.cr;
    verticalGradient(cr, 0, c.h, top ? darker(c.hue, 0.75) : darker(c.hue, 0.45),
                     top ? darker(c.hue, 0.45) : darker(c.hue, 0.75));
    cairo_paint(cr);
    setRgb(cr, lighter(c.hue, 0.35));
    cairo_rectangle(cr, 0, top ? c.h - 2 : 0, c.w, 2);
    cairo_fill(cr);
    setRgb(cr, 0x000000, 0.4);
    cairo_rectangle(cr, 0, top ? c.h - 3.5 : 2, c.w, 1.5);
    cairo_fill(cr);
}

// A banner (the signs of a battle): a ribbon with notched ends and a star in the middle.
void drawBanner(const Ctx& c, double pulse) {
    cairo_t* cr = c.cr;
    const double notch = std::min(c.w * 0.12, c.h * 0.4);
    const double y0 = c.h * 0.2, y1 = c.h * 0.8;
    cairo_move_to(cr, 0, y0);
    cairo_line_to(cr, c.w, y0);
    cairo_line_to(cr, c.w - notch, c.h / 2);
    cairo_line_to(cr, c.w, y1);
    cairo_line_to(cr, 0, y1);
    cairo_line_to(cr, notch, c.h / 2);
    cairo_close_path(cr);
    verticalGradient(cr, y0, y1, lighter(c.hue, 0.35), darker(c.hue, 0.3));
    cairo_fill_preserve(cr);
    setRgb(cr, darker(c.hue, 0.6));
    cairo_set_line_width(cr, std::max(1.0, c.h * 0.03));
    cairo_stroke(cr);
    if (c.variant == "defeat") {
        // A defeat's banner: a cross where a victory's has its star.
        const double r = std::min(c.w, c.h) * 0.22;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, r * 0.45);
        cairo_move_to(cr, c.w / 2 - r, c.h / 2 - r);
        cairo_line_to(cr, c.w / 2 + r, c.h / 2 + r);
        cairo_move_to(cr, c.w / 2 + r, c.h / 2 - r);
        cairo_line_to(cr, c.w / 2 - r, c.h / 2 + r);
        setRgb(cr, lighter(c.hue, 0.5));
        cairo_stroke(cr);
        return;
    }
    star(cr, c.w / 2, c.h / 2, std::min(c.w, c.h) * (0.3 + 0.08 * pulse));
    setRgb(cr, lighter(c.hue, 0.7));
    cairo_fill(cr);
}

// Sets the source to the group's colour across the picture, brightest (at `peak`) in the middle and
// clear at both ends: the rims of plates, separators and title rules.
void setFadingAcross(const Ctx& c, double peak) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
    addStop(p, 0, c.hue, 0.0);
    addStop(p, 0.5, lighter(c.hue, 0.3), peak);
    addStop(p, 1, c.hue, 0.0);
    cairo_set_source(c.cr, p);
    cairo_pattern_destroy(p);
}

// A plate for a line of text: dark in the middle, fading out at both ends; a paper plate is light
// there instead, for the game's dark text.
void drawPlate(const Ctx& c) {
    cairo_t* cr = c.cr;
    const bool paper = c.variant == "paper";
    const std::uint32_t inside = paper ? 0xF2E2A8 : darker(c.hue, 0.6);
    const double opacity = paper ? 0.95 : 0.85;
    // A flush plate is dark up to its top edge: the game sets its text's top edge there.
    const double top = c.variant == "flush" ? 0.0 : c.h * 0.1;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
    addStop(p, 0, inside, 0.0);
    addStop(p, 0.2, inside, opacity);
    addStop(p, 0.8, inside, opacity);
    addStop(p, 1, inside, 0.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, top, c.w, c.h * 0.9 - top);
    cairo_fill(cr);
    setFadingAcross(c, 1.0);
    cairo_rectangle(cr, 0, top, c.w, 1.5);
    cairo_rectangle(cr, 0, c.h * 0.9 - 1.5, c.w, 1.5);
    cairo_fill(cr);
}

// A door of the versus screen: riveted metal with an emblem.
void drawDoor(const Ctx& c) {
    cairo_t* cr = c.cr;
    verticalGradient(cr, 0, c.h, lighter(c.hue, 0.1), darker(c.hue, 0.5));
    cairo_paint(cr);
    const double t = std::min(c.w, c.h) * 0.05;
    setRgb(cr, darker(c.hue, 0.6));
    cairo_set_line_width(cr, t);
    cairo_rectangle(cr, t / 2, t / 2, c.w - t, c.h - t);
    cairo_stroke(cr);
    setRgb(cr, lighter(c.hue, 0.4));
    for (double x = t * 1.5; x < c.w - t; x += t * 3)
        for (double y : {t * 1.5, c.h - t * 1.5}) {
            cairo_arc(cr, x, y, t * 0.35, 0, 2 * kPi);
            cairo_fill(cr);
        }
    cairo_arc(cr, c.w / 2, c.h / 2, std::min(c.w, c.h) * 0.22, 0, 2 * kPi);
    setRgb(cr, darker(c.hue, 0.35));
    cairo_fill(cr);
    glyph(cr, 3, c.w / 2, c.h / 2, std::min(c.w, c.h) * 0.16);
    setRgb(cr, lighter(c.hue, 0.5));
    cairo_fill(cr);
}

// A frame of a clip: a ring that grows and fades, spokes that turn, by the frame's place in the clip.
void drawMotion(const Ctx& c, int style) {
    cairo_t* cr = c.cr;
    // A clip's frames by their place in the clip; the numbered bitmaps of an animation by their number.
    const long number = trailingNumber(c.look.name);
    const double phase = c.look.frames > 1 ? double(c.look.frame) / c.look.frames
                                           : number > 0 ? double(number % 12) / 12 : 0.0;
    const double s = std::min(c.w, c.h), cx = c.w / 2, cy = c.h / 2;
    const std::uint32_t col = c.hue;
    if (style == 0) {  // burst: a growing ring and turning rays
        cairo_arc(cr, cx, cy, s * (0.12 + 0.3 * phase), 0, 2 * kPi);
        setRgb(cr, lighter(col, 0.4), 1.0 - 0.6 * phase);
        cairo_set_line_width(cr, std::max(1.5, s * 0.06 * (1 - phase) + 1));
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
            const double a = phase * kPi / 1.5 + i * kPi / 3;
            cairo_move_to(cr, cx + std::cos(a) * s * 0.1, cy + std::sin(a) * s * 0.1);
            cairo_line_to(cr, cx + std::cos(a) * s * 0.45, cy + std::sin(a) * s * 0.45);
        }
        setRgb(cr, col, 0.9);
        cairo_set_line_width(cr, std::max(1.0, s * 0.035));
        cairo_stroke(cr);
        star(cr, cx, cy, s * (0.12 + 0.05 * std::sin(phase * 2 * kPi)));
        setRgb(cr, lighter(col, 0.7));
        cairo_fill(cr);
    } else if (style == 1) {  // orbit: dots circling a glyph
        glyph(cr, int(hashOf(stemOf(c.look.name)) % 9), cx, cy, s * 0.2);
        setRgb(cr, col, 0.85);
        cairo_fill(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = phase * 2 * kPi + i * kPi / 2;
            cairo_arc(cr, cx + std::cos(a) * s * 0.36, cy + std::sin(a) * s * 0.36, s * 0.07, 0, 2 * kPi);
            setRgb(cr, lighter(col, 0.5));
            cairo_fill(cr);
        }
    } else if (style == 2) {  // fade: a ring shrinking to nothing with sparks
        cairo_arc(cr, cx, cy, s * 0.42 * (1 - phase) + 1, 0, 2 * kPi);
        setRgb(cr, lighter(col, 0.3), 1 - 0.7 * phase);
        cairo_set_line_width(cr, std::max(1.0, s * 0.05));
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * kPi / 5 + phase;
            star(cr, cx + std::cos(a) * s * 0.3 * phase, cy + std::sin(a) * s * 0.3 * phase, s * 0.06, 4);
            setRgb(cr, 0xFFFFFF, 0.8);
            cairo_fill(cr);
        }
    } else {  // turn: a wheel that turns (loading, animation frames)
        cairo_arc(cr, cx, cy, s * 0.38, 0, 2 * kPi);
        setRgb(cr, darker(col, 0.5), 0.9);
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            const double a = phase * 2 * kPi + i * kPi / 4;
            cairo_arc(cr, cx + std::cos(a) * s * 0.27, cy + std::sin(a) * s * 0.27, s * (0.03 + 0.006 * i), 0, 2 * kPi);
            setRgb(cr, lighter(col, 0.2 + 0.07 * i));
            cairo_fill(cr);
        }
    }
}

// A comic page: paper in a black frame with a simple scene.
void drawComic(const Ctx& c) {
    cairo_t* cr = c.cr;
    setRgb(cr, 0x101010);
    cairo_paint(cr);
    const double t = std::clamp(std::min(c.w, c.h) * 0.03, 1.5, 6.0);
    const std::uint32_t seed = hashOf(c.look.name);
    const std::uint32_t sky = hsv((seed % 360) / 360.0, 0.3, 0.9);
    cairo_rectangle(cr, t, t, c.w - 2 * t, c.h - 2 * t);
    verticalGradient(cr, t, c.h - t, sky, lighter(sky, 0.6));
    cairo_fill(cr);
    cairo_rectangle(cr, t, t, c.w - 2 * t, c.h - 2 * t);
    cairo_clip(cr);
    cairo_arc(cr, c.w * (0.2 + (seed >> 8) % 60 / 100.0), c.h * 0.3, std::min(c.w, c.h) * 0.12, 0, 2 * kPi);
    setRgb(cr, 0xF8E070);
    cairo_fill(cr);
    cairo_move_to(cr, 0, c.h * 0.75);
    cairo_curve_to(cr, c.w * 0.3, c.h * 0.55, c.w * 0.6, c.h * 0.9, c.w, c.h * 0.65);
    cairo_line_to(cr, c.w, c.h);
    cairo_line_to(cr, 0, c.h);
    cairo_close_path(cr);
    setRgb(cr, hsv(((seed >> 4) % 360) / 360.0, 0.45, 0.55));
    cairo_fill(cr);
    cairo_reset_clip(cr);
}

// A chapter picture: a landscape in the chapter's hue under a dark sky, plain enough for the
// titles the game writes on it.
void drawScene(const Ctx& c, bool light) {
    cairo_t* cr = c.cr;
    const std::uint32_t seed = hashOf(c.look.name);
    const std::uint32_t ground = light ? 0xF4F0E0 : 0x0A0C10;
    if (light) verticalGradient(cr, 0, c.h, lighter(c.hue, 0.8), lighter(c.hue, 0.45));
    else verticalGradient(cr, 0, c.h, darker(c.hue, 0.75), darker(c.hue, 0.4));
    cairo_paint(cr);
    for (int layer = 0; layer < 3; ++layer) {
        const double base = c.h * (0.55 + 0.15 * layer);
        const double shift = ((seed >> (layer * 5)) & 31) / 31.0;
        cairo_move_to(cr, 0, base);
        for (int i = 1; i <= 4; ++i) {
            const double x = c.w * i / 4;
            cairo_curve_to(cr, x - c.w / 6, base - c.h * (0.12 + 0.1 * shift), x - c.w / 12, base - c.h * 0.02, x,
                           base - c.h * 0.05 * ((i + layer) % 2));
        }
        cairo_line_to(cr, c.w, c.h);
        cairo_line_to(cr, 0, c.h);
        cairo_close_path(cr);
        setRgb(cr, light ? mix(c.hue, ground, 0.55 - 0.15 * layer) : mix(c.hue, ground, 0.35 + 0.2 * layer));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0.5, 0.5, c.w - 1, c.h - 1);
    setRgb(cr, light ? darker(c.hue, 0.3) : lighter(c.hue, 0.3));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The cover of piece i of a fragment of s pieces, named "fragment<s>_<i>0000": the pieces stand side
// by side, in two rows from four pieces on (three above, the rest below); the piece's part is a
// dark tile with a light edge, the rest of the picture clear. Other names draw nothing.
void drawCover(const Ctx& c) {
    int s = 0, i = 0;
    if (std::sscanf(c.look.name.c_str(), "fragment%d_%d", &s, &i) != 2) return;
    if (i >= 10000) i /= 10000;  // the atlas name of an image: the piece, then its frame "0000"
    if (s < 1 || i < 0 || i >= s) return;
    const int rows = s >= 4 ? 2 : 1;
    const int above = s == 4 ? 2 : s >= 4 ? 3 : s;
    const int row = i < above ? 0 : 1;
    const int cols = row == 0 ? above : s - above;
    const int col = row == 0 ? i : i - above;
    const double x0 = c.w * col / cols, x1 = c.w * (col + 1) / cols;
    const double y0 = c.h * row / rows, y1 = c.h * (row + 1) / rows;
    cairo_t* cr = c.cr;
    setRgb(cr, 0x1A2230);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
    setRgb(cr, 0x8090A8);
    cairo_set_line_width(cr, std::max(1.0, c.scale));
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1);
    cairo_stroke(cr);
}

// A separator line: bright in the middle, fading out at both ends.
void drawLine(const Ctx& c) {
    cairo_t* cr = c.cr;
    if (c.h > c.w * 2) {  // a line down
        setFadingAcross(c, 0.9);
        cairo_paint(cr);
        return;
    }
    setFadingAcross(c, 1.0);
    cairo_rectangle(cr, 0, c.h * 0.3, c.w, std::max(1.0, c.h * 0.4));
    cairo_fill(cr);
}

// A bracket's arm, solid: a line along the top and down the right edge; a picture too narrow for a
// corner is a line down its middle, one too low a line across.
void drawArm(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double t = std::max(2.0, 5.0 * c.scale);
    setRgb(cr, c.hue);
    if (c.w <= 3 * t) {
        cairo_rectangle(cr, (c.w - t) / 2, 0, t, c.h);
    } else if (c.h <= 3 * t) {
        cairo_rectangle(cr, 0, (c.h - t) / 2, c.w, t);
    } else {
        cairo_rectangle(cr, 0, 0, c.w, t);
        cairo_rectangle(cr, c.w - t, 0, t, c.h);
    }
    cairo_fill(cr);
}

// A title's rule: a line along the top and one along the bottom, fading out at both ends, the inside
// clear, so a title laid under or over it reads whole.
void drawRule(const Ctx& c) {
    cairo_t* cr = c.cr;
    setFadingAcross(c, 1.0);
    const double t = std::max(1.5, c.h * 0.04);
    cairo_rectangle(cr, 0, 0, c.w, t);
    cairo_rectangle(cr, 0, c.h - t, c.w, t);
    cairo_fill(cr);
}

// A soft glow: bright in the middle, transparent at the edge.
void drawGlow(const Ctx& c, double pulse) {
    cairo_t* cr = c.cr;
    const double s = std::min(c.w, c.h);
    cairo_pattern_t* p = cairo_pattern_create_radial(c.w / 2, c.h / 2, 0, c.w / 2, c.h / 2, s / 2);
    addStop(p, 0, lighter(c.hue, 0.6), 0.9);
    addStop(p, 0.5 + 0.2 * pulse, c.hue, 0.45);
    addStop(p, 1, c.hue, 0.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_paint(cr);
}

// Rays of light from the middle, turned as the picture turns; they fade out by six tenths of the
// way to the edge, so that laid large behind a banner they leave the words below it readable.
void drawRays(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2 * 0.6;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, lighter(c.hue, 0.6), 0.85);
    addStop(p, 0.5, c.hue, 0.4);
    addStop(p, 1, c.hue, 0.0);
    constexpr int kRays = 12;
    for (int i = 0; i < kRays; ++i) {
        const double a = 2 * kPi * i / kRays, half = kPi / kRays * 0.45;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + r * std::cos(a - half), cy + r * std::sin(a - half));
        cairo_line_to(cr, cx + r * std::cos(a + half), cy + r * std::sin(a + half));
        cairo_close_path(cr);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A glow along the rim, the inside clear: laid over a button, it lights the edge and leaves the
// button's word readable.
void drawHalo(const Ctx& c, double pulse) {
    cairo_t* cr = c.cr;
    const double side = std::min(c.w, c.h);
    const double band = std::max(2.0, side * 0.18);
    constexpr int kSteps = 6;
    cairo_set_line_width(cr, band / kSteps + 0.5);
    for (int i = 0; i < kSteps; ++i) {
        const double inset = band * i / kSteps + 0.5;
        roundedRect(cr, inset, inset, c.w - 2 * inset, c.h - 2 * inset, std::max(1.0, side * 0.2 - inset));
        setRgb(cr, lighter(c.hue, 0.3), (0.6 + 0.25 * pulse) * (1.0 - double(i) / kSteps));
        cairo_stroke(cr);
    }
}

// A ring of light with a soft edge and the inside clear: the tutorial's press ring, laid over a
// button, leaves the button's word readable through it.
void drawRing(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double side = std::min(c.w, c.h), band = std::max(2.0, side * 0.1);
    const double outer = side * 0.5 - 0.5;
    constexpr int kSteps = 5;
    cairo_set_line_width(cr, band / kSteps + 0.5);
    for (int i = 0; i < kSteps; ++i) {
        // Brightest a third into the band, fading to both edges.
        const double t = double(i) / (kSteps - 1), weight = 1.0 - std::abs(t - 0.35) / 0.65;
        cairo_new_path(cr);
        cairo_arc(cr, c.w / 2, c.h / 2, outer - band * (i + 0.5) / kSteps, 0, 2 * kPi);
        setRgb(cr, lighter(c.hue, 0.5), 0.25 + 0.7 * weight);
        cairo_stroke(cr);
    }
}

// An option's radio mark: a round socket in the square at the left end of the picture, the rest
// of the picture clear for the option's words; radio-on fills the socket with a bright dot.
void drawRadio(const Ctx& c, bool on) {
    cairo_t* cr = c.cr;
    const double side = std::min(c.w, c.h), cx = side / 2, cy = c.h / 2;
    const double outer = side * 0.5 - 1.5;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    setRgb(cr, darker(c.hue, 0.6));
    cairo_fill_preserve(cr);
    setRgb(cr, lighter(c.hue, 0.45));
    cairo_set_line_width(cr, std::max(1.5, side * 0.08));
    cairo_stroke(cr);
    if (!on) return;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer * 0.55, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - outer * 0.15, cy - outer * 0.15, 0, cx, cy, outer * 0.55);
    addStop(p, 0, 0xFFFFFF);
    addStop(p, 1, lighter(c.hue, 0.3));
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
}

// An arrow pointing right, its tip at the middle of the right edge and its shaft running left: a
// light outline over a soft dark edge, so it shows on light and dark ground, with a faint inside,
// so the word of the button it points at still reads through it (the tutorial's pointer, whose
// pivot is that tip).
void drawPointer(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double tipX = c.w, midY = c.h / 2;
    const double headLength = c.w * 0.34, headHalf = c.h * 0.17, barb = c.w * 0.06;
    const double shaftHalf = std::max(1.5, c.h * 0.055), tailX = c.w * 0.1;
    const double neckX = tipX - headLength;
    const auto outline = [&] {
        cairo_move_to(cr, tipX, midY);
        cairo_line_to(cr, neckX - barb, midY - headHalf);
        cairo_line_to(cr, neckX, midY - shaftHalf);
        cairo_line_to(cr, tailX, midY - shaftHalf);
        cairo_line_to(cr, tailX, midY + shaftHalf);
        cairo_line_to(cr, neckX, midY + shaftHalf);
        cairo_line_to(cr, neckX - barb, midY + headHalf);
        cairo_close_path(cr);
    };
    // Sharp corners: the outline runs out to the tip itself.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 10);
    // The dark edge only outside the arrow, in two strokes, the wider fainter, so it fades outwards.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, c.w, c.h);
    outline();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    cairo_new_path(cr);
    outline();
    for (auto [width, alpha] : {std::pair{4.0, 0.3}, std::pair{2.6, 0.5}}) {
        cairo_set_line_width(cr, width);
        setRgb(cr, darker(c.hue, 0.85), alpha);
        cairo_stroke_preserve(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    outline();
    setRgb(cr, lighter(c.hue, 0.7), 0.15);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.3);
    setRgb(cr, lighter(c.hue, 0.7), 0.95);
    cairo_stroke(cr);
}

// Gold: three bars of gold, two side by side and one on them, each a bevelled block lit from above.
void drawIngot(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double s = std::min(c.w, c.h), cx = c.w / 2, cy = c.h / 2;
    const auto bar = [&](double x, double y, double bw, double bh) {
        const double top = bw * 0.16;
        cairo_move_to(cr, x + top, y);
        cairo_line_to(cr, x + bw - top, y);
        cairo_line_to(cr, x + bw, y + bh);
        cairo_line_to(cr, x, y + bh);
        cairo_close_path(cr);
        setRgb(cr, darker(c.hue, 0.55));
        cairo_set_line_width(cr, std::max(1.0, s * 0.04));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        verticalGradient(cr, y, y + bh, lighter(c.hue, 0.55), darker(c.hue, 0.15));
        cairo_fill(cr);
        setRgb(cr, 0xFFFFFF, 0.55);
        cairo_rectangle(cr, x + top + bw * 0.06, y + bh * 0.18, bw - 2 * top - bw * 0.12, std::max(1.0, bh * 0.14));
        cairo_fill(cr);
    };
    const double bw = s * 0.46, bh = s * 0.22;
    bar(cx - bw * 0.95, cy + s * 0.04, bw, bh);
    bar(cx - bw * 0.05, cy + s * 0.04, bw, bh);
    bar(cx - bw / 2, cy + s * 0.04 - bh, bw, bh);
}

// A star of a rating: 0 earned (gold, with a light edge), 1 an empty slot (a dark round socket
// with the star's outline), 2 not earned (the star's shape, dim grey). Earned and empty stars keep
// the one shape, so a row reads as "2 of 3".
void drawStar(const Ctx& c, long state) {
    cairo_t* cr = c.cr;
    const double s = std::min(c.w, c.h), cx = c.w / 2, cy = c.h / 2 + s * 0.03, r = s * 0.47;
    if (state == 1) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c.w / 2, c.h / 2, s * 0.48, 0, 2 * kPi);
        setRgb(cr, 0x101418, 0.75);
        cairo_fill(cr);
    }
    star(cr, cx, cy, r);
    if (state == 0) {
        setRgb(cr, darker(c.hue, 0.55));
        cairo_set_line_width(cr, std::max(1.0, s * 0.06));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        verticalGradient(cr, cy - r, cy + r, lighter(c.hue, 0.6), c.hue);
        cairo_fill(cr);
    } else {
        setRgb(cr, state == 1 ? 0x707884 : 0x3A3E46);
        cairo_set_line_width(cr, std::max(1.0, s * 0.06));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setRgb(cr, state == 1 ? 0x262A32 : 0x5A5F68);
        cairo_fill(cr);
    }
}

// A pill-shaped tag; its index picks its glyph.
void drawTag(const Ctx& c, long index) {
    cairo_t* cr = c.cr;
    const std::uint32_t col = index >= 0 ? hsv(std::fmod(0.08 + index * 0.17, 1.0), 0.6, 0.85) : c.hue;
    roundedRect(cr, 0.5, 0.5, c.w - 1, c.h - 1, std::min(c.w, c.h) * 0.45);
    verticalGradient(cr, 0, c.h, lighter(col, 0.25), darker(col, 0.3));
    cairo_fill_preserve(cr);
    setRgb(cr, darker(col, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    glyph(cr, int(index < 0 ? 0 : index), c.w / 2, c.h / 2, std::min(c.w, c.h) * 0.3);
    setRgb(cr, 0xFFFFFF, 0.9);
    cairo_fill(cr);
}

// The words of a group: "fill-green" is the look "fill" in the hue "green".
void splitGroup(const std::string& group, std::string& look, std::string& variant) {
    const std::size_t dash = group.find('-');
    look = group.substr(0, dash);
    variant = dash == std::string::npos ? "" : group.substr(dash + 1);
}

// The hero id and star count of a hero picture's name: "A_1001_3" is hero 1001 at 3 stars; an
// icon ("A_1001_icon0000") has no star.
void heroOf(const std::string& name, long& id, long& stars) {
    id = 0;
    stars = -1;
    std::size_t at = 0;
    while (at < name.size() && !std::isdigit(static_cast<unsigned char>(name[at]))) ++at;
    std::size_t end = at;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    if (end > at && end - at <= 9) id = std::stol(name.substr(at, end - at));
    else id = long(hashOf(name) % 100000);
    if (end + 1 < name.size() && name[end] == '_' && std::isdigit(static_cast<unsigned char>(name[end + 1])) &&
        name.find("icon", end) == std::string::npos)
        stars = name[end + 1] - '0';
}

// ---- Subjects: what a frame laid over a part of a picture opens, drawn in that part. Each keeps
// its lower fifth clear, where the game sets the frame's name plate.

// Runs `draw` with (0, 0) at (x, y) of the current space and a context of w x h.
template <typename Draw>
void within(const Ctx& c, double x, double y, double w, double h, std::uint32_t hue, Draw draw) {
    cairo_save(c.cr);
    cairo_translate(c.cr, x, y);
    const Ctx inner{c.cr, w, h, c.scale, c.look, c.kind, c.variant, hue};
    draw(inner);
    cairo_restore(c.cr);
}

void softGlow(cairo_t* cr, double cx, double cy, double r, std::uint32_t rgb, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, rgb, alpha);
    addStop(p, 1, rgb, 0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// The draw and the shop: an open chest of coins before two fanned hero cards.
void drawDrawSubject(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h, cx = w / 2;
    softGlow(cr, cx, h * 0.42, std::min(w, h) * 0.55, 0xF0C060, 0.35);
    const double cw = std::min(w * 0.22, h * 0.34), ch = cw * 1.3;
    for (const auto& [angle, quality] : {std::pair{-0.3, 3L}, std::pair{0.3, 4L}}) {
        cairo_save(cr);
        cairo_translate(cr, cx + angle * cw * 1.2, h * 0.36);
        cairo_rotate(cr, angle);
        within(c, -cw / 2, -ch / 2, cw, ch, c.hue, [&](const Ctx& card) { drawCard(card, quality); });
        star(cr, 0, 0, cw * 0.25);
        setRgb(cr, qualityColour(quality));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    const double bw = std::min(w * 0.42, h * 0.7), bh = bw * 0.45, bx = cx - bw / 2, by = h * 0.78 - bh;
    // The lid, thrown open behind the heap.
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, bx + bw * 0.08, by - bh * 0.55);
    cairo_line_to(cr, bx + bw * 0.92, by - bh * 0.55);
    cairo_line_to(cr, bx + bw, by);
    cairo_close_path(cr);
    setRgb(cr, 0x5A3418);
    cairo_fill(cr);
    // The heap of coins.
    const double coin = bw * 0.2;
    for (int i = 0; i < 5; ++i) {
        const double x = bx + bw * (0.1 + 0.16 * i), y = by - coin * (0.45 + 0.25 * (i % 2));
        within(c, x, y, coin, coin, 0xE0A82E, [](const Ctx& one) { drawCoin(one); });
    }
    // The chest: wood with gold bands and a lock.
    roundedRect(cr, bx, by, bw, bh, bh * 0.1);
    verticalGradient(cr, by, by + bh, 0x9A5A28, 0x5A3014);
    cairo_fill(cr);
    setRgb(cr, 0xE0B040);
    for (const double f : {0.12, 0.88}) cairo_rectangle(cr, bx + bw * f - bw * 0.035, by, bw * 0.07, bh);
    cairo_rectangle(cr, bx, by, bw, bh * 0.14);
    cairo_fill(cr);
    roundedRect(cr, cx - bw * 0.06, by + bh * 0.25, bw * 0.12, bh * 0.35, bw * 0.02);
    cairo_fill(cr);
}

// The heroes: three of them side by side, the one in the middle in front.
void drawHeroesSubject(const Ctx& c) {
    const double fw = std::min(c.w * 0.34, c.h * 0.6), fh = fw * 1.25, floor = c.h * 0.8;
    softGlow(c.cr, c.w / 2, floor - fh * 0.4, fh * 0.9, 0x80A0F0, 0.3);
    const long ids[] = {2001, 3001, 1001};
    const double at[] = {0.25, 0.75, 0.5};
    for (int i = 0; i < 3; ++i) {
        const double scale = i == 2 ? 1.1 : 0.9;
        within(c, c.w * at[i] - fw * scale / 2, floor - fh * scale, fw * scale, fh * scale, c.hue,
               [&](const Ctx& one) { drawHero(one, ids[i], -1, false, 0.0, false); });
    }
}

// A soul: a flame of light rising, its tail below.
void soulFlame(cairo_t* cr, double cx, double cy, double r, std::uint32_t rgb) {
    softGlow(cr, cx, cy, r * 2.2, rgb, 0.45);
    cairo_move_to(cr, cx, cy - r * 1.8);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.9, cx + r, cy - r * 0.2, cx + r, cy + r * 0.3);
    cairo_arc(cr, cx, cy + r * 0.3, r, 0, kPi);
    cairo_curve_to(cr, cx - r, cy - r * 0.2, cx - r * 0.5, cy - r * 0.9, cx, cy - r * 1.8);
    cairo_close_path(cr);
    verticalGradient(cr, cy - r * 1.8, cy + r * 1.3, lighter(rgb, 0.75), rgb);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy + r * 0.35, r * 0.45, 0, 2 * kPi);
    setRgb(cr, 0xFFFFFF, 0.85);
    cairo_fill(cr);
}

// The souls: flames of light rising over a stone bowl.
void drawSoulsSubject(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h, cx = w / 2, r = std::min(w * 0.12, h * 0.07);
    const double bowlY = h * 0.7;
    soulFlame(cr, cx, bowlY - r * 2.2, r * 1.3, 0x9070F0);
    soulFlame(cr, cx - w * 0.26, bowlY - r * 5.0, r * 0.9, 0x50C8F0);
    soulFlame(cr, cx + w * 0.24, bowlY - r * 6.5, r * 0.8, 0xC070E0);
    soulFlame(cr, cx - w * 0.05, bowlY - r * 8.5, r * 0.65, 0x60E0C0);
    // The bowl on its foot.
    cairo_move_to(cr, cx - w * 0.34, bowlY);
    cairo_line_to(cr, cx + w * 0.34, bowlY);
    cairo_curve_to(cr, cx + w * 0.3, bowlY + h * 0.08, cx + w * 0.12, bowlY + h * 0.1, cx + w * 0.08, bowlY + h * 0.1);
    cairo_line_to(cr, cx + w * 0.12, bowlY + h * 0.14);
    cairo_line_to(cr, cx - w * 0.12, bowlY + h * 0.14);
    cairo_line_to(cr, cx - w * 0.08, bowlY + h * 0.1);
    cairo_curve_to(cr, cx - w * 0.12, bowlY + h * 0.1, cx - w * 0.3, bowlY + h * 0.08, cx - w * 0.34, bowlY);
    cairo_close_path(cr);
    verticalGradient(cr, bowlY, bowlY + h * 0.14, 0x8A8AA0, 0x40404E);
    cairo_fill(cr);
}

// The soul shop: a stall under a striped awning, soul flames in jars on its counter.
void drawShopSubject(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const double awning = h * 0.2, counterY = h * 0.62;
    // Posts, the awning's scalloped stripes and the counter.
    setRgb(cr, 0x6A4424);
    cairo_rectangle(cr, w * 0.06, awning * 0.5, w * 0.06, counterY - awning * 0.5);
    cairo_rectangle(cr, w * 0.88, awning * 0.5, w * 0.06, counterY - awning * 0.5);
    cairo_fill(cr);
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        const double x0 = w * i / stripes, x1 = w * (i + 1) / stripes;
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x1, 0);
        cairo_line_to(cr, x1, awning);
        cairo_arc_negative(cr, (x0 + x1) / 2, awning, (x1 - x0) / 2, 0, kPi);
        cairo_close_path(cr);
        setRgb(cr, i % 2 ? 0xF0E8D8 : 0x8A50C8);
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        const double jx = w * (0.24 + 0.26 * i), jw = w * 0.18, jy = counterY - h * 0.2;
        const std::uint32_t colours[] = {0x9070F0, 0x50C8F0, 0xC070E0};
        soulFlame(cr, jx, jy + h * 0.08, jw * 0.28, colours[i]);
        roundedRect(cr, jx - jw / 2, jy, jw, h * 0.2, jw * 0.25);
        setRgb(cr, 0xD0E8FF, 0.35);
        cairo_fill_preserve(cr);
        setRgb(cr, 0xE0F0FF, 0.8);
        cairo_set_line_width(cr, std::max(1.0, w * 0.012));
        cairo_stroke(cr);
    }
    roundedRect(cr, 0, counterY, w, h * 0.18, h * 0.02);
    verticalGradient(cr, counterY, counterY + h * 0.18, 0x9A6A3A, 0x5A3A1E);
    cairo_fill(cr);
}

// The equipment: a shield before a sword and an axe crossed behind it.
void drawEquipSubject(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h, cx = w / 2, cy = h * 0.42, r = std::min(w * 0.3, h * 0.36);
    softGlow(cr, cx, cy, r * 1.6, 0xF0C060, 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, side * 0.7);
        // The blade and its guard.
        cairo_move_to(cr, -r * 0.07, r * 0.6);
        cairo_line_to(cr, -r * 0.07, -r * 1.05);
        cairo_line_to(cr, 0, -r * 1.25);
        cairo_line_to(cr, r * 0.07, -r * 1.05);
        cairo_line_to(cr, r * 0.07, r * 0.6);
        cairo_close_path(cr);
        setRgb(cr, 0xDADFE8);
        cairo_fill(cr);
        cairo_rectangle(cr, -r * 0.28, r * 0.6, r * 0.56, r * 0.09);
        cairo_rectangle(cr, -r * 0.05, r * 0.69, r * 0.1, r * 0.3);
        setRgb(cr, 0xC09030);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    glyph(cr, 3, cx, cy + r * 0.1, r * 0.75);
    verticalGradient(cr, cy - r * 0.7, cy + r, 0x5A78B0, 0x2A3A60);
    cairo_fill_preserve(cr);
    setRgb(cr, 0xE0B040);
    cairo_set_line_width(cr, std::max(1.5, r * 0.1));
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.3);
    setRgb(cr, 0xE0B040);
    cairo_fill(cr);
}

// The hall still being built: columns under a roof of which half stands, a scaffold and a crane.
void drawHallSubject(const Ctx& c) {
    cairo_t* cr = c.cr;
    const double w = c.w, h = c.h;
    const double base = h * 0.78, left = w * 0.18, right = w * 0.82, top = h * 0.3;
    // Steps and columns.
    setRgb(cr, 0xB0A890);
    cairo_rectangle(cr, left - w * 0.04, base - h * 0.06, right - left + w * 0.08, h * 0.06);
    cairo_fill(cr);
    const int columns = 5;
    for (int i = 0; i < columns; ++i) {
        const double x = left + (right - left) * (i + 0.5) / columns;
        const double tall = i < 3 ? base - h * 0.06 - top : (base - h * 0.06 - top) * (i == 3 ? 0.6 : 0.3);
        cairo_rectangle(cr, x - w * 0.025, base - h * 0.06 - tall, w * 0.05, tall);
    }
    verticalGradient(cr, top, base, 0xE0D8C0, 0x9A9480);
    cairo_fill(cr);
    // Half a roof over the left columns.
    const double roofRight = left + (right - left) * 0.6;
    cairo_move_to(cr, left - w * 0.04, top);
    cairo_line_to(cr, roofRight, top);
    cairo_line_to(cr, roofRight, top - h * 0.14 * 0.9);
    cairo_line_to(cr, (left + right) / 2, top - h * 0.14);
    cairo_close_path(cr);
    setRgb(cr, 0xC8C0A8);
    cairo_fill(cr);
    // The scaffold round the right part.
    setRgb(cr, 0xC08838);
    cairo_set_line_width(cr, std::max(1.0, w * 0.01));
    const double sx0 = roofRight - w * 0.02, sx1 = right + w * 0.06;
    for (const double x : {sx0, (sx0 + sx1) / 2, sx1}) {
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x, top - h * 0.04);
    }
    for (double y = base - h * 0.14; y > top - h * 0.04; y -= h * 0.14) {
        cairo_move_to(cr, sx0, y);
        cairo_line_to(cr, sx1, y);
    }
    cairo_move_to(cr, sx0, base);
    cairo_line_to(cr, sx1, top + h * 0.05);
    cairo_stroke(cr);
    // A crane with its hook above the scaffold.
    const double mast = w * 0.93;
    cairo_set_line_width(cr, std::max(1.5, w * 0.015));
    setRgb(cr, 0xE0B030);
    cairo_move_to(cr, mast, base);
    cairo_line_to(cr, mast, h * 0.04);
    cairo_line_to(cr, w * 0.55, h * 0.06);
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(1.0, w * 0.006));
    cairo_move_to(cr, w * 0.6, h * 0.06);
    cairo_line_to(cr, w * 0.6, h * 0.2);
    cairo_stroke(cr);
    roundedRect(cr, w * 0.57, h * 0.2, w * 0.06, h * 0.05, w * 0.01);
    setRgb(cr, 0x9A9480);
    cairo_fill(cr);
}

using SubjectDraw = void (*)(const Ctx&);
const std::map<std::string, SubjectDraw>& subjectDraws() {
    static const std::map<std::string, SubjectDraw> draws = {
        {"draw", drawDrawSubject},   {"heroes", drawHeroesSubject}, {"souls", drawSoulsSubject},
        {"shop", drawShopSubject},   {"equip", drawEquipSubject},   {"hall", drawHallSubject},
    };
    return draws;
}

void paint(cairo_t* cr, double w, double h, double scale, const Look& look) {
    std::string kind, variant;
    splitGroup(look.group, kind, variant);
    std::string hueWord = variant;
    if (variant == "team") {  // by the first team digit of the name: 1 is the player's, 2 the other side
        const std::size_t digit = look.name.find_first_of("12");
        hueWord = digit != std::string::npos && look.name[digit] == '2' ? "red" : "green";
    } else if (variant == "result") {
        hueWord = look.name.rfind("lose", 0) == 0 ? "grey" : "gold";
    } else if (variant == "defeat") {
        hueWord = "grey";
    }
    // State words name no hue.
    if (hueWord == "on" || hueWord == "off" || hueWord == "over" || hueWord == "down" || hueWord == "top" ||
        hueWord == "dark" || hueWord == "dark-off")
        hueWord.clear();
    std::uint32_t hue = hueOf(hueWord, Painter::groupColour(kind));
    const bool own = kind == "icon" || kind == "glyph";  // icons without a hue get one of their own
    if (own && hueWord.empty()) hue = hsv((hashOf(stemOf(look.name)) % 360) / 360.0, 0.55, 0.85);
    const bool motion = kind == "burst" || kind == "orbit" || kind == "fade" || kind == "turn";
    if (motion && variant.empty()) hue = hsv((hashOf(stemOf(look.name)) % 360) / 360.0, 0.7, 0.95);
    const Ctx c{cr, w, h, scale, look, kind, variant, hue};
    const long number = trailingNumber(look.name);
    if (kind == "none") {
        return;  // a blank symbol: nothing to see
    } else if (kind == "button") {
        // Names in states end with the state: 0000 normal, 0001 over, 0002 down, 0003 disabled.
        drawButton(c, variant == "over" ? 1 : variant == "down" ? 2 : int(std::max(0L, number % 10000)) % 4);
        if (variant == "top") {
            // Its word in the upper part, clear of what the game sets over its lower part.
            cairo_save(cr);
            cairo_translate(cr, 0, h * 0.04);
            buttonWord(cr, c.w, c.h * 0.55, scale, look.word);
            cairo_restore(cr);
        } else if (h >= 100 && h >= w * 0.8 && h <= w * 1.1) {
            // A large square button: its word in the upper part, clear of the badge the game sets
            // in its lower corner.
            cairo_save(cr);
            cairo_translate(cr, 0, h * 0.12);
            buttonWord(cr, c.w, c.h * 0.4, scale, look.word);
            cairo_restore(cr);
        } else {
            buttonWord(cr, c.w, c.h, scale, look.word);
        }
    } else if (kind == "close") {
        const Ctx red{cr, w, h, scale, look, kind, variant, hueOf(variant.empty() ? "red" : variant, hue)};
        drawButton(red, 0);
        setRgb(cr, 0xFFFFFF);
        cairo_set_line_width(cr, std::max(2.0, std::min(w, h) * 0.12));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double m = std::min(w, h) * 0.3;
        cairo_move_to(cr, m, m);
        cairo_line_to(cr, w - m, h - m);
        cairo_move_to(cr, w - m, m);
        cairo_line_to(cr, m, h - m);
        cairo_stroke(cr);
    } else if (kind == "frame" || kind == "panel") {
        drawFrame(c, kind == "frame");
    } else if (kind == "edge") {
        drawFrame(c, true, false);
    } else if (kind == "bg") {
        drawBackground(c);
    } else if (kind == "window") {
        drawBackground(c);
        const double cx = w * 0.506, cy = h * 0.522, r = std::min(w, h) * 0.25;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r + 2, 0, 2 * kPi);
        setRgb(cr, lighter(hue, 0.35));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (kind == "wheel") {
        drawBackground(c);
        drawWheel(c, w * 0.5, h * 0.56, std::min(w, h) * 0.22);
    } else if (kind == "bar") {
        drawBarFrame(c);
    } else if (kind == "fill") {
        drawFill(c);
    } else if (kind == "radio") {
        drawRadio(c, variant == "on");
    } else if (kind == "tab") {
        drawTab(c, variant == "on"         ? 1
                   : variant == "off"      ? 2
                   : variant == "dark"     ? 3
                   : variant == "dark-off" ? 4
                                           : 0);
    } else if (kind == "icon") {
        // Icons of one stem step through the glyphs by their number.
        drawIcon(c, int((hashOf(stemOf(look.name)) % 9 + std::uint32_t(std::max(0L, number) % 9)) % 9), true,
                 look.word);
    } else if (kind == "glyph") {  // a glyph without a plate (awards, the money kinds)
        static const std::map<std::string, int> shapes = {{"exp", 0},  {"medal", 0}, {"score", 1}, {"mark", 3},
                                                          {"key", 4},  {"energy", 6}, {"vip", 7},
                                                          {"tick", kTick}, {"flower", kFlower}};
        const auto shape = shapes.find(variant);
        if (variant == "tick") {
            // In the upper left of its picture: the game sets it beside a word at the word's top.
            const Ctx corner{cr, w * 0.6, h * 0.6, scale, look, kind, variant, hue};
            drawIcon(corner, kTick, false);
            return;
        }
        // No name: the game writes an amount over an award's picture.
        drawIcon(c, shape != shapes.end() ? shape->second : int(std::max(0L, number)) % 9, false);
    } else if (kind == "coin") {
        drawCoin(c);
    } else if (kind == "gem") {
        drawGem(c);
    } else if (kind == "rim") {
        drawCard(c, qualityOf(look.name), false);
    } else if (kind == "figure") {
        drawHero(c, long(hashOf(stemOf(look.name)) % 100000), -1, false,
                 look.frames > 1 ? std::sin(2 * kPi * look.frame / look.frames) : 0.0, false);
    } else if (kind == "card") {
        // The battle's card backs are numbered by stars from 1, the cards by quality from 0.
        drawCard(c, qualityOf(look.name) - (look.name.rfind("avatarBg", 0) == 0 ? 1 : 0));
    } else if (kind.rfind("hero", 0) == 0) {
        long id = 0, stars = -1;
        heroOf(look.name, id, stars);
        const bool icon = look.name.find("_icon") != std::string::npos;
        drawHero(c, id, stars, icon, look.frames > 1 ? std::sin(2 * kPi * look.frame / look.frames) : 0.0);
    } else if (kind == "strip") {
        drawStrip(c, variant == "top");
    } else if (kind == "sign") {
        drawBanner(c, look.frames > 1 ? std::sin(2 * kPi * look.frame / look.frames) : 0.0);
    } else if (kind == "plate") {
        drawPlate(c);
    } else if (kind == "caption") {
        // A picture of text: its word on a plate; the logo (a caption of no plate) its word alone.
        if (variant != "logo") drawPlate(c);
        captionWord(cr, w, h, scale, look.word, variant == "logo" ? hueOf("gold", hue) : hue,
                    variant == "logo" ? 72.0 : 28.0);
    } else if (kind == "ingot") {
        drawIngot(c);
    } else if (kind == "star") {
        drawStar(c, std::max(0L, number % 10000) % 3);
    } else if (kind == "door") {
        drawDoor(c);
    } else if (kind == "glow") {
        drawGlow(c, look.frames > 1 ? std::sin(2 * kPi * look.frame / look.frames) : 0.0);
    } else if (kind == "rays") {
        drawRays(c);
    } else if (kind == "halo") {
        drawHalo(c, look.frames > 1 ? std::sin(2 * kPi * look.frame / look.frames) : 0.0);
    } else if (kind == "ring") {
        drawRing(c);
    } else if (kind == "pointer") {
        drawPointer(c);
    } else if (kind == "burst") {
        drawMotion(c, 0);
    } else if (kind == "orbit") {
        drawMotion(c, 1);
    } else if (kind == "fade") {
        drawMotion(c, 2);
    } else if (kind == "turn") {
        drawMotion(c, 3);
    } else if (kind == "comic") {
        drawComic(c);
    } else if (kind == "scene" || kind == "sky") {
        drawScene(c, kind == "sky");
    } else if (kind == "cover") {
        drawCover(c);
    } else if (kind == "line") {
        drawLine(c);
    } else if (kind == "arm") {
        drawArm(c);
    } else if (kind == "rule") {
        drawRule(c);
    } else if (kind == "tag") {
        drawTag(c, number);
    } else {
        // Anything else: a shaded box in the group's colour.
        verticalGradient(cr, 0, h, lighter(hue, 0.1), darker(hue, 0.4));
        cairo_paint(cr);
    }
    for (const Subject& subject : look.subjects) {
        const auto draw = subjectDraws().find(subject.what);
        if (draw == subjectDraws().end()) continue;
        cairo_save(cr);
        cairo_rectangle(cr, subject.x, subject.y, subject.width, subject.height);
        cairo_clip(cr);
        within(c, subject.x, subject.y, subject.width, subject.height, hue, draw->second);
        cairo_restore(cr);
    }
}

// Pixel size of width x height points at the scale.
int pixels(int points, double scale) { return std::max(1, int(std::lround(points * scale))); }

// The border: one pixel inside the edge, at every scale.
void border(cairo_t* cr, int w, int h, std::uint32_t rgb, bool sides) {
    setRgb(cr, darker(rgb));
    cairo_rectangle(cr, 0, 0, w, 1);
    cairo_rectangle(cr, 0, h - 1, w, 1);
    if (sides) {
        cairo_rectangle(cr, 0, 0, 1, h);
        cairo_rectangle(cr, w - 1, 0, 1, h);
    }
    cairo_fill(cr);
}

}  // namespace

std::uint32_t Painter::groupColour(const std::string& group) {
    static const std::map<std::string, std::uint32_t> colours = {
        {"battle", 0x4A6FA5}, {"card", 0x8E6C3A},   {"tag", 0xC08030},    {"effect", 0xE07020},
        {"buff", 0x40A060},   {"remove", 0x70C090}, {"door", 0x606070},   {"sign", 0xD0B030},
        {"ui", 0x5080B0},     {"button", 0x3070D0}, {"icon", 0x9060B0},   {"bg", 0x506050},
        {"comic", 0xB09070},  {"frames", 0xA05050}, {"hero1", 0xD05050}, {"hero2", 0x50A0D0},
        {"hero3", 0x60B060},  {"hero4", 0xC0A040},  {"hero5", 0xA060C0}, {"hero6", 0x50B0A0},
        {"hud", 0x405070},    {"text", 0xC05080},   {"loading", 0x305080}, {"login", 0x407060},
        {"frame", 0x8A6A45},  {"panel", 0x5A6A80},  {"bar", 0x4A5060},    {"fill", 0x3FB950},
        {"tab", 0x3C7FD8},    {"radio", 0x3C7FD8},  {"coin", 0xE0A82E},   {"gem", 0x3C9CE8},    {"strip", 0x3A4A6A},
        {"plate", 0x6A5A8A},  {"glow", 0xF0C060},   {"halo", 0xF0C060},   {"rays", 0xF0C060},   {"ring", 0xF0C060},   {"burst", 0xE07020},  {"orbit", 0x40A060},
        {"fade", 0x70C090},   {"turn", 0x5080C0},   {"line", 0xC0A040},   {"arm", 0x5A8A5A},   {"rule", 0xC0A040},   {"glyph", 0x9060B0},
        {"pointer", 0xF0C060}, {"star", 0xF0C040}, {"ingot", 0xE8B830}, {"font", 0xFFFFFF},
    };
    const auto found = colours.find(group);
    if (found != colours.end()) return found->second;
    const std::size_t dash = group.find('-');
    if (dash != std::string::npos) {
        const auto head = colours.find(group.substr(0, dash));
        if (head != colours.end()) return head->second;
    }
    return 0x404040 | (hashOf(group) & 0x7F7F7F);
}

bool Painter::knowsSubject(const std::string& what) { return subjectDraws().count(what) > 0; }

bool Painter::isOpaque(const std::string& group) {
    std::string look, variant;
    splitGroup(group, look, variant);
    return look == "bg" || look == "wheel" || look == "comic" || look == "strip" || look == "door" || look == "scene" ||
           group == "missing" || look.rfind("hero", 0) == 0;
}

void Painter::drawPicture(BitmapData& target, int x, int y, int width, int height, double scale, const Look& look) {
    if (look.group == "missing") {
        drawChecks(target, x, y, width, height, scale);
        return;
    }
    const int w = pixels(width, scale), h = pixels(height, scale);
    Canvas canvas(target);
    cairo_translate(canvas.cr, x, y);
    cairo_rectangle(canvas.cr, 0, 0, w, h);
    cairo_clip(canvas.cr);
    cairo_scale(canvas.cr, double(w) / width, double(h) / height);
    // A count stands half over the bottom edge of an award's picture: the look keeps above it.
    const int room = look.countRoom > 0 && look.countRoom < height ? look.countRoom : 0;
    // A subject smaller than the frame the game places it by keeps to its own rectangle.
    if (look.area.width > 0 && look.area.height > 0) {
        cairo_translate(canvas.cr, look.area.x, look.area.y);
        paint(canvas.cr, look.area.width, look.area.height, scale, look);
        return;
    }
    paint(canvas.cr, width, height - room, scale, look);
}

std::shared_ptr<BitmapData> Painter::picture(int width, int height, double scale, const Look& look) {
    auto bitmap = isOpaque(look.group)
                      ? std::make_shared<BitmapData>(pixels(width, scale), pixels(height, scale), false, 0xFF000000)
                      : std::make_shared<BitmapData>(pixels(width, scale), pixels(height, scale), true, 0);
    drawPicture(*bitmap, 0, 0, width, height, scale, look);
    return bitmap;
}

void Painter::drawLabelledBox(BitmapData& target, int x, int y, int width, int height, double scale,
                              std::uint32_t rgb, const std::string& text) {
    const int w = pixels(width, scale), h = pixels(height, scale);
    Canvas canvas(target);
    cairo_translate(canvas.cr, x, y);
    cairo_rectangle(canvas.cr, 0, 0, w, h);
    cairo_clip(canvas.cr);
    setRgb(canvas.cr, rgb);
    cairo_paint(canvas.cr);
    border(canvas.cr, w, h, rgb, true);
    centredLabel(canvas.cr, w, h, scale, rgb, text);
}

void Painter::drawChecks(BitmapData& target, int x, int y, int width, int height, double scale) {
    const int w = pixels(width, scale), h = pixels(height, scale);
    Canvas canvas(target);
    cairo_translate(canvas.cr, x, y);
    cairo_rectangle(canvas.cr, 0, 0, w, h);
    cairo_clip(canvas.cr);
    const double cell = 8 * scale;
    for (int row = 0; row * cell < h; ++row)
        for (int col = 0; col * cell < w; ++col) {
            setRgb(canvas.cr, (row + col) % 2 ? 0x000000 : 0xFF00FF);
            cairo_rectangle(canvas.cr, col * cell, row * cell, cell, cell);
            cairo_fill(canvas.cr);
        }
}

std::shared_ptr<BitmapData> Painter::labelledBox(int width, int height, double scale, std::uint32_t rgb,
                                                 const std::string& text) {
    auto bitmap = std::make_shared<BitmapData>(pixels(width, scale), pixels(height, scale), false, 0xFF000000);
    drawLabelledBox(*bitmap, 0, 0, width, height, scale, rgb, text);
    return bitmap;
}

std::shared_ptr<BitmapData> Painter::seamlessBand(int width, int height, double scale, std::uint32_t rgb,
                                                  const std::string& text, bool labelled) {
    auto bitmap = std::make_shared<BitmapData>(pixels(width, scale), pixels(height, scale), false, 0xFF000000);
    {
        Canvas canvas(*bitmap);
        const int w = bitmap->width(), h = bitmap->height();
        if (labelled) {
            setRgb(canvas.cr, rgb);
        } else {
            verticalGradient(canvas.cr, 0, h, lighter(rgb, 0.1), darker(rgb, 0.45));
        }
        cairo_paint(canvas.cr);
        // Stripes every width / 4: the last stripe ends where the first begins, so copies join.
        const double period = w / 4.0;
        setRgb(canvas.cr, darker(rgb));
        for (int i = 0; i < 4; ++i) cairo_rectangle(canvas.cr, std::round(i * period), 0, 2, h);
        cairo_fill(canvas.cr);
        border(canvas.cr, w, h, rgb, false);
        if (labelled) centredLabel(canvas.cr, w, h, scale, rgb, text);
    }
    return bitmap;
}

}  // namespace standin
