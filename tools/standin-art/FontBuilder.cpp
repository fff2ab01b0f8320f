/*
 * Draws a fixed character set with an outline into one page bitmap and writes the matching
 * bitmap-font XML. build works in passes over one glyph list: measure every character, place the
 * cells in rows, allocate the page once its height is known, draw, then describe. The same Pango
 * layout serves measuring and drawing, so the ink offsets recorded in the first pass hold in the
 * later ones. Padding and the upward shift enter both the geometry and the XML and have to stay in
 * step.
 */
#include "FontBuilder.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "XmlText.h"
#include "platform/display/BitmapData.h"

namespace standin {

namespace {

using platform::display::BitmapData;

// ink is the box of the visible pixels, logical the box used for advancing and line height. The
// cell includes the outline padding; w == 0 marks a character with nothing to draw.
struct Glyph {
    char c;
    PangoRectangle ink;
    PangoRectangle logical;
    int x = 0, y = 0, w = 0, h = 0;  // cell in the page
};

// Hinting is off for shapes and metrics, so that glyphs are not snapped to the pixel grid and
// scale 2 stays close to twice scale 1. The caller owns the context and must unref it.
PangoContext* newContext() {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

}  // namespace

// Every character is one ASCII byte, which build relies on when it passes single chars to Pango as
// UTF-8 text of length 1. The order here is also the order in the page and the XML.
const std::string& FontBuilder::characters() {
    static const std::string chars =
        " 0123456789+-%/:.,!?()[]*#'"
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return chars;
}

BitmapFontFiles FontBuilder::build(const std::string& face, int size, double scale, std::uint32_t rgb) {
    const double pixelSize = size * scale;
    // 2 pixels at scale 1, 4 at scale 2.
    const int pad = int(std::lround(2 * scale));  // room for the outline
    PangoContext* context = newContext();
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold");
    // An absolute size is in Pango units per pixel, so the result does not depend on a screen
    // resolution as a point size would.
    pango_font_description_set_absolute_size(font, pixelSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    std::vector<Glyph> glyphs;
    int logicalHeight = 0, baseline = 0;
    for (char c : characters()) {
        Glyph g{c, {}, {}};
        const char text[2] = {c, 0};
        pango_layout_set_text(layout, text, 1);
        pango_layout_get_pixel_extents(layout, &g.ink, &g.logical);
        logicalHeight = std::max(logicalHeight, g.logical.height);
        baseline = std::max(baseline, pango_layout_get_baseline(layout) / PANGO_SCALE);
        // A space has no ink, so its cell stays 0 x 0, but it is kept in the list for its advance
        // width.
        if (g.ink.width > 0 && g.ink.height > 0) {
            g.w = g.ink.width + 2 * pad;
            g.h = g.ink.height + 2 * pad;
        }
        glyphs.push_back(g);
    }
    // The line is as tall as the font's size, as the game's labels expect (a label of size s is s + 6
    // high): the system font's taller line (ascent and descent) would not fit in it, and a line
    // that does not fit is not laid out at all. The glyphs move up by half the difference, so they
    // stay centred in the shorter line; descenders may reach below it.
    const int lineHeight = int(std::lround(pixelSize));
    // With a logical height of 24 and a line height of 20 the lift is 2. It never goes below 0, so
    // a line that is already short enough is not moved down. The same lift must come off the
    // baseline and every yoffset.
    const int lift = std::max(0, (logicalHeight - lineHeight) / 2);
    baseline -= lift;

    // Rows of glyphs, one pixel apart, in a page as wide as 16 of the widest.
    int widest = 1;
    for (const Glyph& g : glyphs) widest = std::max(widest, g.w);
    const int pageWidth = widest * 16;
    int x = 1, y = 1, rowHeight = 0;
    for (Glyph& g : glyphs) {
        if (g.w == 0) continue;
        // Starts a new row when the glyph and its one-pixel gap would pass the right edge. Even
        // the widest glyph fits a fresh row, as the page is 16 times its width.
        if (x + g.w + 1 > pageWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.w + 1;
        rowHeight = std::max(rowHeight, g.h);
    }
    const int pageHeight = y + rowHeight + 1;

    BitmapFontFiles files;
    files.page = std::make_shared<BitmapData>(pageWidth, pageHeight, true, 0);
    // The surface draws straight into the page's own pixels and does not own them, so the page
    // must outlive it and its stride must be passed along.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(files.page->data()), CAIRO_FORMAT_ARGB32, pageWidth, pageHeight,
        files.page->stride());
    cairo_t* cr = cairo_create(surface);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Glyph& g : glyphs) {
        if (g.w == 0) continue;
        const char text[2] = {g.c, 0};
        pango_layout_set_text(layout, text, 1);
        // Places the layout origin so that the ink starts pad pixels inside the cell: with cell x
        // 10, pad 2 and ink.x 1 the origin is 11 and the ink begins at 12.
        cairo_move_to(cr, g.x + pad - g.ink.x, g.y + pad - g.ink.y);
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
        // A stroke is centred on the contour, so a width of 2 * pad reaches pad pixels outwards
        // and just fills the padding. The fill comes second to cover the inner half of the stroke,
        // and it also clears the path for the next glyph.
        cairo_set_line_width(cr, 2.0 * pad);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Completes any pending drawing before the surface lets go of the page's memory.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    g_object_unref(layout);
    g_object_unref(context);

    std::string& xml = files.xml;
    xml += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    xml += "  <info face=\"" + xmlText(face) + "\" size=\"" + std::to_string(int(std::lround(pixelSize))) +
           "\" bold=\"1\" italic=\"0\" smooth=\"1\"/>\n";
    xml += "  <common lineHeight=\"" + std::to_string(lineHeight) + "\" base=\"" + std::to_string(baseline) +
           "\" scaleW=\"" + std::to_string(pageWidth) + "\" scaleH=\"" + std::to_string(pageHeight) +
           "\" pages=\"1\"/>\n";
    // The page is named after the face, and AssetIndex takes a font's name from this attribute, so
    // the font is found under its face name.
    xml += "  <pages>\n    <page id=\"0\" file=\"" + xmlText(face) + ".png\"/>\n  </pages>\n";
    xml += "  <chars count=\"" + std::to_string(glyphs.size()) + "\">\n";
    // Offsets are reduced by pad because the cell begins that far before the ink: ink.y 5 with pad
    // 2 and lift 2 gives yoffset 1. The advance leaves the padding out, so outlines do not widen
    // the letter spacing.
    for (const Glyph& g : glyphs) {
        xml += "    <char id=\"" + std::to_string(int(static_cast<unsigned char>(g.c))) + "\" x=\"" +
               std::to_string(g.x) + "\" y=\"" + std::to_string(g.y) + "\" width=\"" + std::to_string(g.w) +
               "\" height=\"" + std::to_string(g.h) + "\" xoffset=\"" +
               std::to_string(g.w ? g.ink.x - pad : 0) + "\" yoffset=\"" +
               std::to_string(g.h ? g.ink.y - pad - lift : 0) + "\" xadvance=\"" + std::to_string(g.logical.width) +
               "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml += "  </chars>\n</font>\n";
    return files;
}

}  // namespace standin
