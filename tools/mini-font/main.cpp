// Writes the mini font's data file: the glyph picture (a zlib stream at level 9 of 128 x 64
// unmultiplied ARGB pixels, as big-endian 32-bit words) and its bitmap-font description.
// Glyphs are DejaVu Sans drawn without anti-aliasing at 7 pixels; a few glyphs get fixed places,
// sizes and metrics, the others are packed around them, tallest first.

#include <cairo.h>
#include <pango/pangocairo.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 128;
constexpr int kHeight = 64;
constexpr int kBase = 7;
constexpr int kCanvas = 32;
constexpr int kOrigin = 8;  // pen x and line top on the scratch canvas

struct Glyph {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<std::uint8_t> ink;  // width x height, 0 or 255
    bool fixed = false;
};

struct Fixed {
    int id, x, y, width, height, xoffset, yoffset, xadvance;
};

// Places, sizes and metrics that the font must have exactly.
const Fixed kFixed[] = {
    {195, 1, 1, 5, 9, 0, -2, 6}, {65, 72, 27, 5, 5, 0, 2, 6}, {97, 67, 45, 4, 4, 0, 3, 5},
    {103, 54, 19, 4, 6, 0, 3, 5}, {46, 97, 51, 1, 1, 0, 6, 2}, {8364, 65, 27, 6, 5, 0, 2, 7},
    {32, 6, 56, 0, 0, 0, 127, 3},
};

std::string utf8(int cp) {
    std::string s;
    if (cp < 0x80) s += char(cp);
    else if (cp < 0x800) { s += char(0xC0 | (cp >> 6)); s += char(0x80 | (cp & 0x3F)); }
    else { s += char(0xE0 | (cp >> 12)); s += char(0x80 | ((cp >> 6) & 0x3F)); s += char(0x80 | (cp & 0x3F)); }
    return s;
}

Glyph render(PangoContext* context, int id) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kCanvas, kCanvas);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* d = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(d, 7 * PANGO_SCALE);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    const std::string text = utf8(id);
    pango_layout_set_text(layout, text.c_str(), -1);
    const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_move_to(cr, kOrigin, kOrigin + kBase - baseline);
    pango_cairo_show_layout(cr, layout);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int left = kCanvas, top = kCanvas, right = -1, bottom = -1;
    for (int y = 0; y < kCanvas; ++y)
        for (int x = 0; x < kCanvas; ++x)
            if (data[y * stride + x] > 127) {
                left = std::min(left, x); right = std::max(right, x);
                top = std::min(top, y); bottom = std::max(bottom, y);
            }
    Glyph g;
    g.id = id;
    g.xadvance = std::clamp(logical.width, 2, 10);
    if (right >= 0) {
        g.width = right - left + 1;
        g.height = bottom - top + 1;
        g.xoffset = left - kOrigin;
        g.yoffset = top - kOrigin;
        g.ink.resize(std::size_t(g.width * g.height));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.ink[std::size_t(y * g.width + x)] = data[(top + y) * stride + left + x] > 127 ? 255 : 0;
    }
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return g;
}

// Nearest-neighbour resampling of the glyph's ink to w x h.
void resize(Glyph& g, int w, int h) {
    std::vector<std::uint8_t> ink(std::size_t(w * h), 0);
    if (g.width > 0 && g.height > 0)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ink[std::size_t(y * w + x)] = g.ink[std::size_t((y * g.height / h) * g.width + x * g.width / w)];
    g.ink = std::move(ink);
    g.width = w;
    g.height = h;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mini-font <output .inc file>\n";
        return 1;
    }
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context, options);

    std::vector<int> ids;
    for (int c = 32; c <= 126; ++c) ids.push_back(c);
    for (int c = 161; c <= 255; ++c) ids.push_back(c);
    ids.push_back(8364);

    std::vector<Glyph> glyphs;
    for (int id : ids) {
        Glyph g = render(context, id);
        // Keep the line's shape: at most 9 x 9, offsets and advances in the font's ranges.
        if (g.width > 9 || g.height > 9) resize(g, std::min(g.width, 9), std::min(g.height, 9));
        g.xoffset = std::clamp(g.xoffset, -1, 1);
        g.yoffset = std::clamp(g.yoffset, -2, 7);
        for (const Fixed& f : kFixed) {
            if (f.id != id) continue;
            resize(g, f.width, f.height);
            g.x = f.x; g.y = f.y; g.xoffset = f.xoffset; g.yoffset = f.yoffset; g.xadvance = f.xadvance;
            g.fixed = true;
        }
        glyphs.push_back(std::move(g));
    }

    // Order: tallest first (the first fixed glyph leads, the space ends the list).
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
        auto rank = [](const Glyph& g) { return g.id == 195 ? -1 : g.id == 32 ? 1 : 0; };
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a.height > b.height;
    });

    // Occupancy with one pixel of space around every glyph.
    std::vector<std::uint8_t> used(kWidth * kHeight, 0);
    auto mark = [&](int x, int y, int w, int h) {
        for (int yy = std::max(0, y - 1); yy < std::min(kHeight, y + h + 1); ++yy)
            for (int xx = std::max(0, x - 1); xx < std::min(kWidth, x + w + 1); ++xx) used[yy * kWidth + xx] = 1;
    };
    auto free = [&](int x, int y, int w, int h) {
        if (x + w + 1 > kWidth || y + h + 1 > kHeight) return false;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                if (used[yy * kWidth + xx]) return false;
        // keep a gap to the glyphs placed before
        for (int yy = y - 1; yy <= y + h; ++yy)
            for (int xx = x - 1; xx <= x + w; ++xx)
                if (yy >= 0 && xx >= 0 && yy < kHeight && xx < kWidth && used[yy * kWidth + xx]) return false;
        return true;
    };
    for (const Glyph& g : glyphs)
        if (g.fixed && g.width > 0) mark(g.x, g.y, g.width, g.height);
    for (Glyph& g : glyphs) {
        if (g.fixed || g.width == 0) continue;
        bool placed = false;
        for (int y = 1; y < kHeight && !placed; ++y)
            for (int x = 1; x < kWidth && !placed; ++x)
                if (free(x, y, g.width, g.height)) {
                    g.x = x; g.y = y;
                    mark(x, y, g.width, g.height);
                    placed = true;
                }
        if (!placed) {
            std::cerr << "mini-font: no room for glyph " << g.id << "\n";
            return 1;
        }
    }

    // Pixels: unmultiplied ARGB, big-endian.
    std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 0);
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.ink[std::size_t(y * g.width + x)]) {
                    std::uint8_t* p = &pixels[std::size_t(((g.y + y) * kWidth + g.x + x) * 4)];
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
    uLongf size = compressBound(uLong(pixels.size()));
    std::vector<std::uint8_t> stream(size);
    if (compress2(stream.data(), &size, pixels.data(), uLong(pixels.size()), 9) != Z_OK) return 1;
    stream.resize(size);
    while (stream.size() % 4) stream.push_back(0);

    std::ostringstream xml;
    xml << "<font>\n  <info face=\"mini\" size=\"8\" bold=\"0\" italic=\"0\" smooth=\"0\"/>\n"
        << "  <common lineHeight=\"8\" base=\"7\" scaleW=\"128\" scaleH=\"64\" pages=\"1\" packed=\"0\"/>\n"
        << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs)
        xml << "    <char id=\"" << g.id << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\"" << g.width
            << "\" height=\"" << g.height << "\" xoffset=\"" << g.xoffset << "\" yoffset=\"" << g.yoffset
            << "\" xadvance=\"" << g.xadvance << "\"/>\n";
    xml << "  </chars>\n</font>\n";

    std::ofstream out(argv[1]);
    out << "// Written by tools/mini-font: do not edit.\n";
    out << "constexpr std::size_t kMiniFontStreamBytes = " << size << ";\n";
    out << "constexpr std::uint32_t kMiniFontBitmap[] = {";
    for (std::size_t i = 0; i < stream.size(); i += 4) {
        if (i % 32 == 0) out << "\n   ";
        char word[16];
        std::snprintf(word, sizeof word, " 0x%02X%02X%02X%02X,", stream[i], stream[i + 1], stream[i + 2], stream[i + 3]);
        out << word;
    }
    out << "\n};\n";
    out << "constexpr const char* kMiniFontXml = R\"xml(" << xml.str() << ")xml\";\n";
    std::cout << "mini-font: " << glyphs.size() << " glyphs, " << stream.size() / 4 << " words\n";
    cairo_font_options_destroy(options);
    g_object_unref(context);
    g_object_unref(map);
    return 0;
}
