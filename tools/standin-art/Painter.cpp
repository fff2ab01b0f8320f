#include "Painter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/display/BitmapData.h"

namespace standin {

namespace {

using platform::display::BitmapData;

constexpr const char* kLabelFont = "DejaVu Sans Bold";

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

void setRgb(cairo_t* cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

std::uint32_t darker(std::uint32_t rgb) {
    const auto part = [&](int shift) { return ((rgb >> shift) & 0xFF) * 45 / 100; };
    return (part(16) << 16) | (part(8) << 8) | part(0);
}

bool isLight(std::uint32_t rgb) {
    const double lum = 0.299 * ((rgb >> 16) & 0xFF) + 0.587 * ((rgb >> 8) & 0xFF) + 0.114 * (rgb & 0xFF);
    return lum > 140;
}

// Opaque: every picture covers its whole rectangle, and opaque bitmaps are written as RGB.
std::shared_ptr<BitmapData> newBitmap(int width, int height, double scale) {
    const int w = std::max(1, int(std::lround(width * scale)));
    const int h = std::max(1, int(std::lround(height * scale)));
    return std::make_shared<BitmapData>(w, h, false, 0xFF000000);
}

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

// Centres the label in the bitmap, wrapped at any character, in the largest size from 16 points
// down to 6 that fits inside the border; nothing when even the smallest does not fit.
void label(cairo_t* cr, int w, int h, double scale, std::uint32_t background, const std::string& text) {
    if (text.empty() || w < 8 || h < 8) return;
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(fontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
    const int room = w - 4;
    pango_layout_set_width(layout, room * PANGO_SCALE);
    bool fits = false;
    int textW = 0, textH = 0;
    const double largest = std::min(16.0 * scale, h * 0.4);
    for (double size = largest; size >= 6.0 * scale; size -= scale) {
        PangoFontDescription* font = pango_font_description_from_string(kLabelFont);
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // A name broken inside a word reads badly: allow wrapping only at 2 lines or more of room.
        const int lines = pango_layout_get_line_count(layout);
        if (logical.height <= h - 4 && (lines == 1 || logical.height * 2 <= h)) {
            fits = true;
            textW = logical.width;
            textH = logical.height;
            break;
        }
    }
    if (fits) {
        (void)textW;
        setRgb(cr, isLight(background) ? 0x000000 : 0xFFFFFF);
        cairo_move_to(cr, 2, std::floor((h - textH) / 2.0));
        pango_cairo_show_layout(cr, layout);
    }
    g_object_unref(layout);
    g_object_unref(context);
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
    };
    const auto found = colours.find(group);
    if (found != colours.end()) return found->second;
    std::uint32_t hash = 2166136261u;  // FNV-1a: stable for every run and machine
    for (unsigned char c : group) hash = (hash ^ c) * 16777619u;
    return 0x404040 | (hash & 0x7F7F7F);
}

namespace {

// Pixel size of width x height points at the scale.
int pixels(int points, double scale) { return std::max(1, int(std::lround(points * scale))); }

}  // namespace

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
    label(canvas.cr, w, h, scale, rgb, text);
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
    auto bitmap = newBitmap(width, height, scale);
    drawLabelledBox(*bitmap, 0, 0, width, height, scale, rgb, text);
    return bitmap;
}

std::shared_ptr<BitmapData> Painter::checks(int width, int height, double scale) {
    auto bitmap = newBitmap(width, height, scale);
    drawChecks(*bitmap, 0, 0, width, height, scale);
    return bitmap;
}

std::shared_ptr<BitmapData> Painter::seamlessBand(int width, int height, double scale, std::uint32_t rgb,
                                                  const std::string& text) {
    auto bitmap = newBitmap(width, height, scale);
    {
        Canvas canvas(*bitmap);
        setRgb(canvas.cr, rgb);
        cairo_paint(canvas.cr);
        // Stripes every width / 4: the last stripe ends where the first begins, so copies join.
        const int w = bitmap->width(), h = bitmap->height();
        const double period = w / 4.0;
        setRgb(canvas.cr, darker(rgb));
        for (int i = 0; i < 4; ++i) cairo_rectangle(canvas.cr, std::round(i * period), 0, 2, h);
        cairo_fill(canvas.cr);
        border(canvas.cr, w, h, rgb, false);
        label(canvas.cr, w, h, scale, rgb, text);
    }
    return bitmap;
}

}  // namespace standin
