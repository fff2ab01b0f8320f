#include "platform/text/TextField.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "platform/display/BitmapData.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/text/StyledText.h"

namespace platform::text {

namespace {

// Surfaces and layouts are never larger than this many pixels on a side.
constexpr double kMaxSide = 16384.0;

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::set<std::string>& embeddedFamilies() {
    static std::set<std::string> families;
    return families;
}

PangoFontMap* fontMap() {
    static PangoFontMap* map = pango_cairo_font_map_new();
    return map;
}

PangoContext* sharedContext() {
    static PangoContext* context = [] {
        PangoContext* c = pango_font_map_create_context(fontMap());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        return c;
    }();
    return context;
}

PangoFontDescription* describe(const TextFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, f.font.empty() ? "sans-serif" : f.font.c_str());
    const double size = std::clamp(std::isfinite(f.size) ? f.size : 12.0, 1.0, 4096.0);
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

void addRunAttributes(PangoAttrList* list, const TextFormat& f, guint start, guint end) {
    auto add = [&](PangoAttribute* a) {
        a->start_index = start;
        a->end_index = end;
        pango_attr_list_insert(list, a);
    };
    PangoFontDescription* d = describe(f);
    add(pango_attr_font_desc_new(d));
    pango_font_description_free(d);
    add(pango_attr_underline_new(f.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE));
    const guint16 r = guint16(((f.color >> 16) & 0xFF) * 257);
    const guint16 g = guint16(((f.color >> 8) & 0xFF) * 257);
    const guint16 b = guint16((f.color & 0xFF) * 257);
    add(pango_attr_foreground_new(r, g, b));
    add(pango_attr_font_features_new(f.kerning ? "kern=1" : "kern=0"));
}

// Box blur of one channel of a w x h plane, `size` pixels wide, along x (dx = 1) or y.
void boxBlur(std::vector<float>& plane, int w, int h, double size, bool alongX) {
    const int n = std::max(1, int(std::lround(size)));
    if (n <= 1) return;
    const int before = (n - 1) / 2;
    const int count = alongX ? w : h;
    const int lines = alongX ? h : w;
    std::vector<float> line(std::size_t(count) + 1);
    std::vector<double> prefix(std::size_t(count) + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return alongX ? plane[std::size_t(l) * w + i] : plane[std::size_t(i) * w + l];
        };
        prefix[0] = 0;
        for (int i = 0; i < count; ++i) prefix[std::size_t(i) + 1] = prefix[std::size_t(i)] + at(i);
        for (int i = 0; i < count; ++i) {
            const int from = std::max(0, i - before);
            const int to = std::min(count, i - before + n);
            line[std::size_t(i)] = float((prefix[std::size_t(to)] - prefix[std::size_t(from)]) / n);
        }
        for (int i = 0; i < count; ++i) at(i) = line[std::size_t(i)];
    }
}

// Draws the filter's layer of `source` (premultiplied ARGB32, w x h) into a new surface, with the
// source over it.
cairo_surface_t* applyFilter(cairo_surface_t* source, const filters::BitmapFilter& filter) {
    const int w = cairo_image_surface_get_width(source);
    const int h = cairo_image_surface_get_height(source);
    cairo_surface_flush(source);
    const unsigned char* src = cairo_image_surface_get_data(source);
    const int srcStride = cairo_image_surface_get_stride(source);
    std::vector<float> alpha(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * srcStride);
        for (int x = 0; x < w; ++x) alpha[std::size_t(y) * w + x] = float(row[x] >> 24);
    }
    const double blurX = std::isfinite(filter.blurX) ? std::clamp(filter.blurX, 0.0, 255.0) : 0.0;
    const double blurY = std::isfinite(filter.blurY) ? std::clamp(filter.blurY, 0.0, 255.0) : 0.0;
    boxBlur(alpha, w, h, blurX, true);
    boxBlur(alpha, w, h, blurY, false);

    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* dst = cairo_image_surface_get_data(layer);
    const int dstStride = cairo_image_surface_get_stride(layer);
    const double strength = std::isfinite(filter.strength) ? std::max(0.0, filter.strength) : 1.0;
    const double layerAlpha = std::isfinite(filter.alpha) ? std::clamp(filter.alpha, 0.0, 1.0) : 1.0;
    const std::uint32_t cr = (filter.color >> 16) & 0xFF, cg = (filter.color >> 8) & 0xFF, cb = filter.color & 0xFF;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(dst + std::size_t(y) * dstStride);
        for (int x = 0; x < w; ++x) {
            const double a = std::min(255.0, alpha[std::size_t(y) * w + x] * strength) * layerAlpha;
            const auto ai = std::uint32_t(std::lround(a));
            row[x] = (ai << 24) | (((cr * ai + 127) / 255) << 16) | (((cg * ai + 127) / 255) << 8) | ((cb * ai + 127) / 255);
        }
    }
    cairo_surface_mark_dirty(layer);

    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr2 = cairo_create(result);
    cairo_set_source_surface(cr2, layer, filter.offsetX(), filter.offsetY());
    cairo_paint(cr2);
    cairo_set_source_surface(cr2, source, 0, 0);
    cairo_paint(cr2);
    cairo_destroy(cr2);
    cairo_surface_destroy(layer);
    return result;
}

}  // namespace

struct TextField::Layout {
    struct Paragraph {
        PangoLayout* layout = nullptr;
        double x = 0;
        double y = 0;
        int firstUnit = 0;  // the paragraph's first code unit in the field's text
        // Per code unit of the paragraph: the byte in the layout's text, or -1 when not laid out.
        std::vector<int> bytes;
    };
    std::vector<Paragraph> paragraphs;
    double textWidth = 0;
    double textHeight = 0;
    int lines = 0;

    ~Layout() {
        for (Paragraph& p : paragraphs) g_object_unref(p.layout);
    }
};

TextField::TextField() : text_(std::make_unique<StyledText>(StyledText::fromPlain("", defaultFormat_))) {}

TextField::~TextField() = default;

void TextField::invalidate() { layout_.reset(); }

void TextField::changed() {
    invalidate();
    if (autoSize_ == "none") return;
    if (!wordWrap_) {
        const double width = std::min(layout().textWidth + 4.0, kMaxSide);
        if (autoSize_ == "center") x_ += (width_ - width) / 2;
        else if (autoSize_ == "right") x_ += width_ - width;
        if (width != width_) {
            width_ = width;
            invalidate();  // alignment inside the box moves with it
        }
    }
    height_ = std::min(layout().textHeight + 4.0, kMaxSide);
}

void TextField::setWidth(double value) {
    if (!std::isfinite(value) || value < 0) value = 0;
    width_ = value;
    changed();
}

void TextField::setHeight(double value) {
    if (!std::isfinite(value) || value < 0) value = 0;
    height_ = value;
    changed();
}

void TextField::setAutoSize(const std::string& value) {
    if (value != "none" && value != "left" && value != "center" && value != "right")
        throw errors::ArgumentError("Error #2008: Parameter autoSize must be one of the accepted values.", 2008);
    autoSize_ = value;
    changed();
}

void TextField::setWordWrap(bool value) {
    wordWrap_ = value;
    changed();
}

void TextField::setEmbedFonts(bool value) {
    embedFonts_ = value;
    changed();
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex, unsigned members) {
    const int length = text_->length();
    if (beginIndex == -1 && endIndex == -1) {
        beginIndex = 0;
        endIndex = length;
    } else if (endIndex == -1) {
        endIndex = beginIndex + 1;
    }
    if (beginIndex < 0 || endIndex < beginIndex || endIndex > length)
        throw errors::RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    if (members == TextFormat::ALL && beginIndex == 0 && endIndex == length) text_->applyFormat(format);
    else text_->applyFormat(format, beginIndex, endIndex, members);
    changed();
}

TextFormat TextField::getTextFormat() const {
    for (const auto& p : text_->paragraphs) {
        if (!p.runs.empty()) {
            TextFormat f = p.runs.front().format;
            f.align = p.align;
            return f;
        }
    }
    return defaultFormat_;
}

std::string TextField::text() const { return text_->plain(); }

void TextField::setText(const std::string& value) {
    *text_ = StyledText::fromPlain(value, defaultFormat_);
    changed();
}

std::string TextField::htmlText() const { return text_->html(); }

void TextField::setHtmlText(const std::string& value) {
    *text_ = StyledText::fromHtml(value, defaultFormat_);
    changed();
}

int TextField::length() const { return text_->length(); }

int TextField::numLines() { return std::max(1, layout().lines); }

void TextField::setFilters(const std::vector<std::shared_ptr<filters::BitmapFilter>>& value) {
    filters_.clear();
    for (const auto& f : value)
        if (f) filters_.push_back(f->clone());
}

double TextField::textWidth() { return layout().textWidth; }
double TextField::textHeight() { return layout().textHeight; }

TextField::Layout& TextField::layout() {
    if (layout_) return *layout_;
    layout_ = std::make_unique<Layout>();
    Layout& result = *layout_;
    if (text_->empty()) return result;
    const double avail = std::clamp(width_ - 4.0, 0.0, kMaxSide);
    double y = 0;
    int firstUnit = 0;
    bool anyBefore = false;
    for (const StyledText::Paragraph& p : text_->paragraphs) {
        std::string utf8;
        std::vector<int> bytes;
        PangoAttrList* attrs = pango_attr_list_new();
        const TextFormat* first = nullptr;
        for (const StyledText::Run& run : p.runs) {
            const bool shown = !embedFonts_ || isEmbeddedFamily(run.format.font);
            for (std::size_t i = 0; i < run.text.size(); ++i) {
                const auto c = static_cast<unsigned char>(run.text[i]);
                if ((c & 0xC0) == 0x80) continue;
                const int at = shown ? int(utf8.size() + i) : -1;
                bytes.push_back(at);
                if ((c & 0xF8) == 0xF0) bytes.push_back(at);
            }
            if (!shown) continue;
            const auto start = guint(utf8.size());
            utf8 += run.text;
            addRunAttributes(attrs, run.format, start, guint(utf8.size()));
            if (!first) first = &run.format;
        }
        const int paragraphStart = firstUnit;
        firstUnit += int(bytes.size()) + 1;
        if (!first) {
            if (embedFonts_ && !isEmbeddedFamily(p.format.font)) {
                pango_attr_list_unref(attrs);
                continue;
            }
            first = &p.format;
        }
        const double leading = std::isfinite(p.format.leading) ? p.format.leading : 0.0;
        if (anyBefore) y += leading;  // below the last line of the paragraph before
        anyBefore = true;
        PangoLayout* l = pango_layout_new(sharedContext());
        PangoFontDescription* d = describe(*first);
        pango_layout_set_font_description(l, d);
        pango_font_description_free(d);
        pango_layout_set_text(l, utf8.c_str(), int(utf8.size()));
        pango_layout_set_attributes(l, attrs);
        pango_attr_list_unref(attrs);
        if (leading != 0) pango_layout_set_spacing(l, int(leading * PANGO_SCALE));
        if (wordWrap_) {
            pango_layout_set_width(l, int(avail * PANGO_SCALE));
            pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
            PangoAlignment a = PANGO_ALIGN_LEFT;
            if (p.align == "center") a = PANGO_ALIGN_CENTER;
            else if (p.align == "right") a = PANGO_ALIGN_RIGHT;
            pango_layout_set_alignment(l, a);
            pango_layout_set_justify(l, p.align == "justify");
        }
        PangoRectangle logical;
        pango_layout_get_extents(l, nullptr, &logical);
        const double w = double(logical.width) / PANGO_SCALE;
        const double h = double(logical.height) / PANGO_SCALE;
        double x = 0;
        if (!wordWrap_) {
            if (p.align == "center") x = std::trunc((avail - w) / 2);
            else if (p.align == "right") x = avail - w;
        }
        result.paragraphs.push_back({l, x, y, paragraphStart, std::move(bytes)});
        result.textWidth = std::max(result.textWidth, w);
        result.lines += pango_layout_get_line_count(l);
        y += h;
    }
    result.textHeight = result.paragraphs.empty() ? 0.0 : y;
    return result;
}

std::optional<geom::Rectangle> TextField::getCharBoundaries(int charIndex) {
    if (charIndex < 0) return std::nullopt;
    for (const Layout::Paragraph& p : layout().paragraphs) {
        const int unit = charIndex - p.firstUnit;
        if (unit < 0 || unit >= int(p.bytes.size())) continue;
        const int byte = p.bytes[std::size_t(unit)];
        if (byte < 0) return std::nullopt;
        PangoRectangle pos;
        pango_layout_index_to_pos(p.layout, byte, &pos);
        return geom::Rectangle(2.0 + p.x + double(std::min(pos.x, pos.x + pos.width)) / PANGO_SCALE,
                               2.0 + p.y + double(pos.y) / PANGO_SCALE, double(std::abs(pos.width)) / PANGO_SCALE,
                               double(pos.height) / PANGO_SCALE);
    }
    return std::nullopt;
}

void TextField::drawInto(display::BitmapData& target, const geom::Matrix* matrix) {
    Layout& l = layout();
    if ((l.paragraphs.empty() && !background_) || target.disposed() || width_ <= 0 || height_ <= 0) return;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.data()), CAIRO_FORMAT_ARGB32, target.width(), target.height(),
        target.stride());
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t m;
    if (matrix) cairo_matrix_init(&m, matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty);
    else cairo_matrix_init_identity(&m);
    if (background_) {
        cairo_save(cr);
        cairo_set_matrix(cr, &m);
        cairo_rectangle(cr, 0, 0, std::min(width_, kMaxSide), std::min(height_, kMaxSide));
        cairo_set_source_rgb(cr, double((backgroundColor_ >> 16) & 0xFF) / 255.0,
                             double((backgroundColor_ >> 8) & 0xFF) / 255.0, double(backgroundColor_ & 0xFF) / 255.0);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // The box, limited to where text can be.
    const double boxW = std::min(width_, kMaxSide);
    const double boxH = std::min({height_, l.textHeight + 4.0, kMaxSide});
    auto drawText = [&](cairo_t* c) {
        cairo_save(c);
        cairo_rectangle(c, 0, 0, boxW, boxH);
        cairo_clip(c);
        for (const Layout::Paragraph& p : l.paragraphs) {
            cairo_move_to(c, 2.0 + p.x, 2.0 + p.y);
            pango_cairo_show_layout(c, p.layout);
        }
        cairo_restore(c);
    };

    if (filters_.empty()) {
        cairo_set_matrix(cr, &m);
        drawText(cr);
    } else {
        double pad = 2;
        for (const auto& f : filters_) {
            const double reach = std::max(std::fabs(f->offsetX()), std::fabs(f->offsetY())) +
                                 std::max(f->blurX, f->blurY);
            if (std::isfinite(reach)) pad += std::min(reach, 512.0);
        }
        pad = std::ceil(pad);
        const int w = int(std::ceil(boxW + 2 * pad));
        const int h = int(std::ceil(boxH + 2 * pad));
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* lc = cairo_create(layer);
        cairo_translate(lc, pad, pad);
        drawText(lc);
        cairo_destroy(lc);
        for (const auto& f : filters_) {
            cairo_surface_t* next = applyFilter(layer, *f);
            cairo_surface_destroy(layer);
            layer = next;
        }
        cairo_set_matrix(cr, &m);
        cairo_set_source_surface(cr, layer, -pad, -pad);
        cairo_paint(cr);
        cairo_surface_destroy(layer);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // An opaque bitmap keeps its alpha at full.
    if (!target.transparent()) {
        std::uint32_t* px = target.data();
        for (std::size_t i = 0, n = std::size_t(target.width()) * target.height(); i < n; ++i) px[i] |= 0xFF000000u;
    }
}

bool TextField::registerEmbeddedFont(const std::string& path) {
    FcConfig* config = FcConfigGetCurrent();
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) return false;
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
                embeddedFamilies().insert(lower(reinterpret_cast<const char*>(family)));
        }
    }
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap()));
    return true;
}

bool TextField::registerEmbeddedFamily(const std::string& family) {
    if (family.empty()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(FcConfigGetCurrent(), pattern, objects);
    const bool installed = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (installed) embeddedFamilies().insert(lower(family));
    return installed;
}

bool TextField::isEmbeddedFamily(const std::string& family) { return embeddedFamilies().count(lower(family)) > 0; }

}  // namespace platform::text
