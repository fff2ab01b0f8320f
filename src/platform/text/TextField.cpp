/*
 * Lays out, draws and edits a box of styled text with Pango and Cairo. Setters change the state
 * and then drop the cached layout or just raise the revision; layout() rebuilds it on demand from
 * shownText(), which is the stored text or, for passwords and running input-method compositions, a
 * text derived from it. Measuring, link lookup, caret geometry and render() read that one layout
 * and add the 2 pixel inset themselves. Native events enter through nativeInput(), whose edits
 * rewrite the text as plain text and then dispatch a change event. Font configuration, font map,
 * contexts and embedded families are shared by the whole process.
 */
#include "platform/text/TextField.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string_view>

#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/RangeError.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/geom/Matrix.h"
#include "platform/text/StyleSheet.h"
#include "platform/text/StyledText.h"
#include "platform/utils/Trace.h"

namespace platform::text {

namespace {

// Surfaces and layouts are never larger than this many pixels on a side.
constexpr double kMaxSide = 16384.0;

// Works byte by byte. The cast matters because std::tolower is undefined for negative values,
// which bytes of non-ASCII UTF-8 would be where char is signed.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Holds the names in lower case: both registration methods and isEmbeddedFamily() pass them
// through lower(), so lookups ignore ASCII case. Being a local static, the set exists before its
// first use from anywhere.
std::set<std::string>& embeddedFamilies() {
    static std::set<std::string> families;
    return families;
}

// The font configuration, made current before anything asks the font library for one: the file
// that FONTCONFIG_FILE names, or the system's, with the fonts it lists. The library's own first use
// would also parse every rule set the system has installed without applying any (for their
// descriptions, which listing tools show: 42 files and some 20 M instructions at each start here);
// this loads only what applies, the same rules and fonts. Anything out of the ordinary (no file,
// no cache folder) goes the library's own way, with its fallbacks and warnings.
FcConfig* fontConfig() {
    // The lambda runs once, on the first call; later calls return the stored pointer.
    static FcConfig* const config = [] {
        FcConfig* own = FcConfigCreate();
        if (own && FcConfigParseAndLoad(own, nullptr, FcTrue)) {
            FcStrList* cacheDirs = FcConfigGetCacheDirs(own);
            // One cache folder is enough to go on, so just the first entry is asked for. The list
            // has to be released with FcStrListDone in either case.
            const bool cached = cacheDirs && FcStrListNext(cacheDirs) != nullptr;
            if (cacheDirs) FcStrListDone(cacheDirs);
            if (cached && FcConfigBuildFonts(own) && FcConfigSetCurrent(own)) return own;
        }
        // Reached when any step above failed. The half-built configuration is dropped before
        // FcConfigGetCurrent makes the library load its own.
        if (own) FcConfigDestroy(own);
        return FcConfigGetCurrent();
    }();
    return config;
}

PangoFontMap* fontMap() {
    static PangoFontMap* const map = [] {
        // Called for its side effect: the configuration must be current before the font map looks
        // up its first font.
        fontConfig();
        return pango_cairo_font_map_new();
    }();
    return map;
}

// How the field's rendering settings reach the rasteriser (Cairo's font options). Every field
// rasterises in grey levels (CAIRO_ANTIALIAS_GRAY): the bitmaps are transparent, so colour
// fringes of sub-pixel rendering have nothing to blend with. Glyph advances are never hinted
// (CAIRO_HINT_METRICS_OFF), so a text measures the same whatever the settings.
//   antiAliasType "normal"    outlines unhinted (CAIRO_HINT_STYLE_NONE); gridFitType applies
//                             only to "advanced", as in the runtime.
//   antiAliasType "advanced"  gridFitType "none"     -> CAIRO_HINT_STYLE_NONE
//                             gridFitType "pixel"    -> CAIRO_HINT_STYLE_FULL (outlines fitted
//                                                       to whole pixels)
//                             gridFitType "subpixel" -> CAIRO_HINT_STYLE_SLIGHT (fitted
//                                                       vertically only)
//   sharpness, thickness      no equivalent in Cairo: kept, not applied.
enum class Rendering { Unhinted, Full, Slight, Count };

// A value that is not listed falls back to unhinted outlines. For example "normal" with "pixel"
// gives Unhinted, because the first test returns before gridFitType is read.
Rendering renderingOf(const std::string& antiAliasType, const std::string& gridFitType) {
    if (antiAliasType != "advanced") return Rendering::Unhinted;
    if (gridFitType == "pixel") return Rendering::Full;
    if (gridFitType == "subpixel") return Rendering::Slight;
    return Rendering::Unhinted;
}

// One Pango context per rendering, made on first use and kept.
PangoContext* contextFor(Rendering rendering) {
    static PangoContext* contexts[int(Rendering::Count)] = {};
    // A reference into the array, so the assignment below also fills the cache slot. The contexts
    // are never released and live as long as the process.
    PangoContext*& c = contexts[int(rendering)];
    if (c) return c;
    c = pango_font_map_create_context(fontMap());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, rendering == Rendering::Full     ? CAIRO_HINT_STYLE_FULL
                                               : rendering == Rendering::Slight ? CAIRO_HINT_STYLE_SLIGHT
                                                                                : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, options);
    // The context keeps its own copy of the options, so they can be freed here.
    cairo_font_options_destroy(options);
    return c;
}

// The caller owns the result and frees it with pango_font_description_free. An empty family stands
// for "sans-serif".
PangoFontDescription* describe(const TextFormat& f) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, f.font.empty() ? "sans-serif" : f.font.c_str());
    // A size that is not finite becomes 12, and 0 or a negative one becomes 1. The absolute size
    // set below is in pixels rather than points, so 12 means 12 pixels whatever the resolution.
    const double size = std::clamp(std::isfinite(f.size) ? f.size : 12.0, 1.0, TextFormat::MAX_DRAWN_SIZE);
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// start and end are byte offsets into the layout's UTF-8 text, end exclusive, not the UTF-16 units
// used by the field's public indices.
void addRunAttributes(PangoAttrList* list, const TextFormat& f, guint start, guint end) {
    auto add = [&](PangoAttribute* a) {
        // A new attribute covers the whole text until its range is set. The list takes ownership
        // on insertion, so nothing is freed here.
        a->start_index = start;
        a->end_index = end;
        pango_attr_list_insert(list, a);
    };
    PangoFontDescription* d = describe(f);
    add(pango_attr_font_desc_new(d));
    pango_font_description_free(d);
    add(pango_attr_underline_new(f.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE));
    // Multiplying by 257 spreads 8 bits over Pango's 16 bit channels: 0xFF becomes 65535 and 0x80
    // becomes 0x8080.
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
    // An even window reaches one pixel further forward than back: for n = 4, before is 1 and pixel
    // i averages i - 1 to i + 2.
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
            // Divides by the full n even where the window is cut off at an edge, so pixels outside
            // the plane count as zero and the blur fades out there.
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
    // Cairo may hold back drawing; the flush puts it into memory before the pixels are read
    // directly.
    cairo_surface_flush(source);
    const unsigned char* src = cairo_image_surface_get_data(source);
    const int srcStride = cairo_image_surface_get_stride(source);
    std::vector<float> alpha(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        // ARGB32 pixels are 32 bit words in native byte order, so shifting by 24 gives the alpha
        // on any machine. Rows are found by stride, which may exceed the width in bytes.
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + std::size_t(y) * srcStride);
        for (int x = 0; x < w; ++x) alpha[std::size_t(y) * w + x] = float(row[x] >> 24);
    }
    const double blurX = std::isfinite(filter.blurX) ? std::clamp(filter.blurX, 0.0, 255.0) : 0.0;
    const double blurY = std::isfinite(filter.blurY) ? std::clamp(filter.blurY, 0.0, 255.0) : 0.0;
    // A box blur is separable: a pass along x followed by one along y equals averaging over the
    // whole rectangle.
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
            // Strength is capped at 255 before the layer's alpha is applied, so the alpha stays an
            // upper limit. Coverage 100 with strength 4 and alpha 0.5 gives 255, then 127.5,
            // rounded to 128.
            const double a = std::min(255.0, alpha[std::size_t(y) * w + x] * strength) * layerAlpha;
            const auto ai = std::uint32_t(std::lround(a));
            // The surface wants premultiplied colour, so each channel is scaled by the alpha.
            // Adding 127 rounds to nearest: channel 255 at alpha 128 gives 128, never more than
            // the alpha.
            row[x] = (ai << 24) | (((cr * ai + 127) / 255) << 16) | (((cg * ai + 127) / 255) << 8) | ((cb * ai + 127) / 255);
        }
    }
    // Tells Cairo that the pixels were written behind its back; it must come before the layer is
    // used as a source.
    cairo_surface_mark_dirty(layer);

    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr2 = cairo_create(result);
    // The offset moves just the filter's layer; the source is then painted over it in its own
    // place. The result belongs to the caller, who still owns the source as well.
    cairo_set_source_surface(cr2, layer, filter.offsetX(), filter.offsetY());
    cairo_paint(cr2);
    cairo_set_source_surface(cr2, source, 0, 0);
    cairo_paint(cr2);
    cairo_destroy(cr2);
    cairo_surface_destroy(layer);
    return result;
}

}  // namespace

// The outcome of one layout pass. Positions are in pixels from the corner of the text area,
// without the 2 pixel inset. It owns its Pango layouts through raw pointers, so a copy would
// release them twice.
struct TextField::Layout {
    struct Paragraph {
        PangoLayout* layout = nullptr;
        double x = 0;
        double y = 0;
        int firstUnit = 0;  // the paragraph's first code unit in the field's text
        // Per code unit of the paragraph: the byte in the layout's text, or -1 when not laid out.
        std::vector<int> bytes;
        // The links among the laid-out bytes: [begin, end) and the address.
        struct Link {
            int begin;
            int end;
            std::string url;
        };
        std::vector<Link> links;
    };
    std::vector<Paragraph> paragraphs;
    double textWidth = 0;
    double textHeight = 0;
    // Counts lines as displayed, summed over all paragraphs, so a wrapped paragraph adds more than
    // one.
    int lines = 0;
    bool wordBroken = false;  // a line starts inside a word (the word did not fit the width)
    // Whether the same text laid out in another width comes out the same, as long as that width
    // holds the widest paragraph (in Pango units): every line starts at the left, and with word
    // wrap no paragraph was wrapped and every one runs left to right.
    bool anyWidth = true;
    // Filled in just for word-wrapped text. Without wrapping it stays 0, and sameAt() then depends
    // on anyWidth alone.
    int widestUnits = 0;

    // Converts the width exactly as layout() does for Pango. If the widest paragraph needs 102400
    // units (100 pixels), a width of 100 keeps the layout and 99 (101376 units) does not.
    bool sameAt(double avail) const { return anyWidth && int(avail * PANGO_SCALE) >= widestUnits; }

    ~Layout() {
        for (Paragraph& p : paragraphs) g_object_unref(p.layout);
    }
};

// text_ is never null from here on: edits replace the StyledText it points to, and the other
// methods dereference it unchecked. defaultFormat_ has to be declared before text_, since members
// are initialised in declaration order.
TextField::TextField() : text_(std::make_unique<StyledText>(StyledText::fromPlain("", defaultFormat_))) {}

TextField::~TextField() {
    // A field that goes while it holds the focus takes the text input it started with it.
    if (auto root = inputRoot_.lock())
        if (Host* host = root->stageHost()) host->stopTextInput();
}

// Drops the layout together with the shown text it was built from. References obtained earlier
// from layout() or from a derived shownText() dangle after this call.
void TextField::invalidate() {
    layout_.reset();
    shown_.reset();
    ++revision_;
}

// For changes that can alter the measured size. The old layout has to go first, because fitBox()
// measures at once when the field is auto-sized.
void TextField::changed() {
    invalidate();
    fitBox();
}

// Without word wrap both sides follow the text; with it the width is kept and just the height
// follows. The added 4 is the inset of 2 pixels on each side.
void TextField::fitBox() {
    if (autoSize_ == "none") return;
    if (!wordWrap_) {
        const double width = std::min(layout().textWidth + 4.0, kMaxSide);
        // Moves the box while width_ still has the old value, so that the centre or right edge
        // stays put. Going from 200 to 104 wide shifts x by 48 for "center" and by 96 for "right";
        // "left" keeps x.
        if (autoSize_ == "center") setX(x() + (width_ - width) / 2);
        else if (autoSize_ == "right") setX(x() + width_ - width);
        if (width != width_) {
            width_ = width;
            widthChanged();  // alignment inside the box may move with it
        }
    }
    // Asks for the layout again because widthChanged() may just have dropped it.
    height_ = std::min(layout().textHeight + 4.0, kMaxSide);
}

// The width computed here must stay the same expression as avail in layout(), or a layout made for
// another width could be kept.
void TextField::widthChanged() {
    ++revision_;
    // A text that measures the field (an auto-sized label) keeps the layout it was measured in.
    if (layout_ && !layout_->sameAt(std::clamp(width_ - 4.0, 0.0, kMaxSide))) layout_.reset();
}

// Negative, infinite and NaN widths become 0. The final fitBox() replaces the given width again if
// the field is auto-sized without word wrap; with word wrap it adapts the height to the new line
// breaks.
void TextField::setWidth(double value) {
    if (!std::isfinite(value) || value < 0) value = 0;
    if (value != width_) {
        width_ = value;
        widthChanged();
    }
    fitBox();
}

void TextField::setHeight(double value) {
    if (!std::isfinite(value) || value < 0) value = 0;
    // The height clips the text; it never changes the layout.
    if (value != height_) {
        height_ = value;
        ++revision_;
    }
    // With any autoSize other than "none" this puts the text's height back in place of the given
    // one.
    fitBox();
}

// Checks the value before touching any state, so a rejected call leaves the field as it was. The
// other setters that throw do the same.
void TextField::setAutoSize(const std::string& value) {
    if (value != "none" && value != "left" && value != "center" && value != "right")
        throw errors::ArgumentError("Error #2008: Parameter autoSize must be one of the accepted values.", 2008);
    if (value == autoSize_) return;
    autoSize_ = value;
    ++revision_;
    fitBox();
}

void TextField::setWordWrap(bool value) {
    if (value == wordWrap_) return;
    wordWrap_ = value;
    changed();
}

void TextField::setEmbedFonts(bool value) {
    if (value == embedFonts_) return;
    embedFonts_ = value;
    changed();
}

// Indices count UTF-16 code units, end exclusive. Both at -1 mean the whole text; a begin alone
// means one unit, so 3 gives 3 to 4. A begin of -1 with a real end fails the range check, as does
// a lone begin at the text's end.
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
    // The text no longer matches its HTML source. If the source were kept, a later style sheet
    // change would parse it again and lose this formatting.
    htmlSource_.reset();
    if (members == TextFormat::ALL && beginIndex == 0 && endIndex == length) text_->applyFormat(format);
    else text_->applyFormat(format, beginIndex, endIndex, members);
    changed();
}

// Reports the first run found, so for mixed text it is the format of the beginning. The alignment
// is kept per paragraph and has to be copied in.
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

// Shared end of setText() and setHtmlText(). A running composition rules out the shortcut for
// equal text, because the composition is shown at selectionEnd_, which moves here.
void TextField::setStyled(StyledText value) {
    // The same text again (a control committing its settings before each drawing) keeps its layout.
    const bool same = value == *text_ && composition_.empty();
    *text_ = std::move(value);
    // Text set by code leaves the caret at its end.
    const int end = text_->length();
    // Has to be worked out before the selection is overwritten. When the text is the same, a moved
    // caret raises the revision but keeps the layout.
    const bool caretMoved = selectionBegin_ != end || selectionEnd_ != end || caretAtBegin_;
    selectionBegin_ = selectionEnd_ = end;
    caretAtBegin_ = false;
    // Comes after the selection is set: an auto-sized field is laid out inside changed(), and the
    // shown text may depend on selectionEnd_.
    if (!same) changed();
    else if (caretMoved) ++revision_;
}

void TextField::setText(const std::string& value) {
    htmlSource_.reset();
    setStyled(StyledText::fromPlain(value, defaultFormat_));
}

std::string TextField::htmlText() const { return text_->html(); }

// Keeps the source so that reparseHtml() can apply a later style sheet or white space setting to
// it. setText() forgets it, so plain text is not affected by those.
void TextField::setHtmlText(const std::string& value) {
    htmlSource_ = value;
    setStyled(StyledText::fromHtml(value, defaultFormat_, {styleSheet_.get(), condenseWhite_}));
}

// Unlike setStyled(), this keeps the selection where it can. Text that did not come from HTML is
// left alone and just laid out again.
void TextField::reparseHtml() {
    if (!htmlSource_) {
        invalidate();
        return;
    }
    *text_ = StyledText::fromHtml(*htmlSource_, defaultFormat_, {styleSheet_.get(), condenseWhite_});
    // The new text can be shorter: with 20 units reduced to 15, a selection of 12 to 18 becomes 12
    // to 15. If it collapses, the caret has no side to be on and the flag is cleared.
    selectionBegin_ = std::min(selectionBegin_, text_->length());
    selectionEnd_ = std::min(selectionEnd_, text_->length());
    if (selectionBegin_ == selectionEnd_) caretAtBegin_ = false;
    changed();
}

void TextField::setStyleSheet(std::shared_ptr<StyleSheet> value) {
    // Compares pointers, not contents: setting the same sheet object again does not parse the text
    // anew.
    if (value == styleSheet_) return;
    styleSheet_ = std::move(value);
    reparseHtml();
}

void TextField::setCondenseWhite(bool value) {
    if (value == condenseWhite_) return;
    condenseWhite_ = value;
    reparseHtml();
}

void TextField::setBackground(bool value) {
    if (value == background_) return;
    background_ = value;
    invalidate();
}

void TextField::setBackgroundColor(std::uint32_t value) {
    // Masked before the comparison, so 0xFF00FF00 and 0x00FF00 count as the same colour.
    value &= 0xFFFFFF;
    if (value == backgroundColor_) return;
    backgroundColor_ = value;
    invalidate();
}

void TextField::setBorder(bool value) {
    if (value == border_) return;
    border_ = value;
    invalidate();
}

void TextField::setBorderColor(std::uint32_t value) {
    value &= 0xFFFFFF;
    if (value == borderColor_) return;
    borderColor_ = value;
    invalidate();
}

// The layout is tied to the context of its rendering and must be dropped. The box needs no new
// fit, because advances are unhinted and the text keeps its measure; the same holds for
// setGridFitType().
void TextField::setAntiAliasType(const std::string& value) {
    if (value != "normal" && value != "advanced")
        throw errors::ArgumentError("Error #2008: Parameter antiAliasType must be one of the accepted values.", 2008);
    if (value == antiAliasType_) return;
    antiAliasType_ = value;
    invalidate();
}

void TextField::setGridFitType(const std::string& value) {
    if (value != "none" && value != "pixel" && value != "subpixel")
        throw errors::ArgumentError("Error #2008: Parameter gridFitType must be one of the accepted values.", 2008);
    if (value == gridFitType_) return;
    gridFitType_ = value;
    invalidate();
}

void TextField::setSharpness(double value) {
    // Limited before the comparison, so 1000 and 400 are the same setting. A value that is not
    // finite becomes 0.
    value = std::isfinite(value) ? std::clamp(value, -400.0, 400.0) : 0.0;
    if (value == sharpness_) return;
    sharpness_ = value;
    invalidate();
}

void TextField::setThickness(double value) {
    value = std::isfinite(value) ? std::clamp(value, -200.0, 200.0) : 0.0;
    if (value == thickness_) return;
    thickness_ = value;
    invalidate();
}

std::string TextField::linkAt(double x, double y) {
    // Written as a negated conjunction so that NaN coordinates fail too; the plain opposite
    // comparisons would let them through.
    if (!(x >= 0 && y >= 0 && x < width_ && y < height_)) return {};
    for (const Layout::Paragraph& p : layout().paragraphs) {
        if (p.links.empty()) continue;
        const double px = x - 2.0 - p.x, py = y - 2.0 - p.y;
        PangoRectangle logical;
        pango_layout_get_extents(p.layout, nullptr, &logical);
        // Picks the paragraph by height alone. A point in the leading between two paragraphs
        // belongs to neither and finds no link.
        if (py < 0 || py >= double(logical.height) / PANGO_SCALE) continue;
        int index = 0, trailing = 0;
        // Pango reports false when the point lies beside the text of its line, so the empty space
        // next to a link does not count as the link.
        if (!pango_layout_xy_to_index(p.layout, int(px * PANGO_SCALE), int(py * PANGO_SCALE), &index, &trailing))
            return {};
        for (const auto& link : p.links)
            if (index >= link.begin && index < link.end) return link.url;
        return {};
    }
    return {};
}

// Brings the stage point into the field's own coordinates with the inverted matrix. Returns true
// only when a LINK event was dispatched; a link with another scheme gives false and is not acted
// on here.
bool TextField::releaseAt(double stageX, double stageY) {
    geom::Matrix m = concatenatedMatrix();
    m.invert();
    const geom::Point local = m.transformPoint({stageX, stageY});
    const std::string url = linkAt(local.x, local.y);
    static constexpr std::string_view kScheme = "event:";
    if (url.size() < kScheme.size() || lower(url.substr(0, kScheme.size())) != kScheme) return false;
    events::Event link(events::Event::LINK, true);
    // The scheme is matched in any case, but the rest keeps its spelling: "EVENT:Open" delivers
    // "Open".
    link.text = url.substr(kScheme.size());
    dispatchEvent(link);
    return true;
}

int TextField::length() const { return text_->length(); }

// An empty field has no laid-out lines but still reports one, in step with getLineMetrics(0),
// which measures that line.
int TextField::numLines() { return std::max(1, layout().lines); }

// Stores clones and skips null entries. The layout is not affected, since filters work on the
// drawn pixels in render().
void TextField::setFilters(const std::vector<std::shared_ptr<filters::BitmapFilter>>& value) {
    filters_.clear();
    for (const auto& f : value)
        if (f) filters_.push_back(f->clone());
}

double TextField::textWidth() { return layout().textWidth; }
double TextField::textHeight() { return layout().textHeight; }

bool TextField::wrapsInsideWord() { return layout().wordBroken; }

namespace {

// The format a run is drawn in: with embedded fonts on, the default family in place of a family
// that is not embedded.
TextFormat drawnFormat(const TextFormat& format, bool embedFonts) {
    if (!embedFonts || format.font.empty() || TextField::isEmbeddedFamily(format.font)) return format;
    static std::set<std::string> told;
    // Layouts are rebuilt often, so each missing family is reported once per process, whatever its
    // case.
    if (told.insert(lower(format.font)).second)
        utils::trace("[Text] the font family \"" + format.font + "\" is not embedded: drawn in the default family");
    TextFormat fallback = format;
    // An empty family makes describe() choose "sans-serif". The other settings of the run stay.
    fallback.font.clear();
    return fallback;
}

}  // namespace

// Rebuilds only after the cache was dropped. The object is stored before it is filled, so an empty
// text leaves a valid, empty layout that is not computed again. The reference holds until the next
// invalidation.
TextField::Layout& TextField::layout() {
    if (layout_) return *layout_;
    layout_ = std::make_unique<Layout>();
    Layout& result = *layout_;
    const StyledText& source = shownText();
    if (source.empty()) return result;
    const double avail = std::clamp(width_ - 4.0, 0.0, kMaxSide);
    PangoContext* context = contextFor(renderingOf(antiAliasType_, gridFitType_));
    double y = 0;
    int firstUnit = 0;
    bool anyBefore = false;
    for (const StyledText::Paragraph& p : source.paragraphs) {
        std::string utf8;
        std::vector<int> bytes;
        std::vector<Layout::Paragraph::Link> links;
        PangoAttrList* attrs = pango_attr_list_new();
        // With embedded fonts on, a run in a family that is not embedded is drawn in the default
        // family instead of being left out.
        std::vector<TextFormat> drawn;
        drawn.reserve(p.runs.size() + 1);
        for (const StyledText::Run& run : p.runs) {
            for (std::size_t i = 0; i < run.text.size(); ++i) {
                const auto c = static_cast<unsigned char>(run.text[i]);
                if ((c & 0xC0) == 0x80) continue;
                // The run is not yet appended, so utf8.size() is where it will start.
                const int at = int(utf8.size() + i);
                bytes.push_back(at);
                // A four-byte character takes two UTF-16 units, and both map to its first byte. A
                // two-byte character, a four-byte one and an "a" give the bytes 0, 2, 2, 6.
                if ((c & 0xF8) == 0xF0) bytes.push_back(at);
            }
            drawn.push_back(drawnFormat(run.format, embedFonts_));
            const auto start = guint(utf8.size());
            utf8 += run.text;
            addRunAttributes(attrs, drawn.back(), start, guint(utf8.size()));
            if (!run.format.url.empty() && !run.text.empty())
                links.push_back({int(start), int(utf8.size()), run.format.url});
        }
        const int paragraphStart = firstUnit;
        // The break between paragraphs counts as one unit: after a paragraph of 5 units starting
        // at 0, the next one starts at 6.
        firstUnit += int(bytes.size()) + 1;
        // An empty paragraph has no run to take a font from, so the paragraph's own format decides
        // the height of its blank line.
        if (drawn.empty()) drawn.push_back(drawnFormat(p.format, embedFonts_));
        const TextFormat* first = &drawn.front();
        const double leading = std::isfinite(p.format.leading) ? p.format.leading : 0.0;
        if (anyBefore) y += leading;  // below the last line of the paragraph before
        anyBefore = true;
        PangoLayout* l = pango_layout_new(context);
        PangoFontDescription* d = describe(*first);
        pango_layout_set_font_description(l, d);
        pango_font_description_free(d);
        pango_layout_set_text(l, utf8.c_str(), int(utf8.size()));
        pango_layout_set_attributes(l, attrs);
        pango_attr_list_unref(attrs);
        // The lines inside a paragraph get the same leading that is added to y between paragraphs.
        if (leading != 0) pango_layout_set_spacing(l, int(leading * PANGO_SCALE));
        // Without a set width Pango makes the layout as wide as its text. Alignment then has
        // nothing to work in and is done through x further down.
        if (wordWrap_) {
            pango_layout_set_width(l, int(avail * PANGO_SCALE));
            // Breaks between words where possible and inside a word that is wider than the line;
            // wordBroken records the second case.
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
            // A centred position is cut to whole pixels: 100 available and 45 used gives 27.5, so
            // 27. A text wider than the box gets a negative x and sticks out on both sides.
            if (p.align == "center") x = std::trunc((avail - w) / 2);
            else if (p.align == "right") x = avail - w;
        }
        // These alignments depend on the width itself, so the layout cannot serve another one.
        // "justify" without word wrap is drawn from the left and stays reusable.
        if (p.align == "center" || p.align == "right" || (wordWrap_ && p.align == "justify")) {
            result.anyWidth = false;
        } else if (wordWrap_) {
            if (pango_layout_is_wrapped(l)) result.anyWidth = false;
            for (GSList* line = pango_layout_get_lines_readonly(l); line && result.anyWidth; line = line->next)
                if (pango_layout_line_get_resolved_direction(static_cast<PangoLayoutLine*>(line->data)) !=
                    PANGO_DIRECTION_LTR)
                    result.anyWidth = false;  // right to left, a line starts at the right
            // Kept in Pango units to compare directly in sameAt(), without a rounding step in
            // between.
            result.widestUnits = std::max(result.widestUnits, logical.x + logical.width);
        }
        // Ownership of l passes to the result here, whose destructor releases it. bytes and links
        // are moved from and must not be read below.
        result.paragraphs.push_back({l, x, y, paragraphStart, std::move(bytes), std::move(links)});
        result.textWidth = std::max(result.textWidth, w);
        result.lines += pango_layout_get_line_count(l);
        // Looks for a line that starts where no break is allowed. If five letters of "abcdefgh"
        // fit, the second line starts at offset 5, inside the word. One hit is enough for the
        // whole field.
        if (wordWrap_ && pango_layout_is_wrapped(l) && !result.wordBroken) {
            gint count = 0;
            PangoLogAttr* logAttrs = nullptr;
            pango_layout_get_log_attrs(l, &logAttrs, &count);
            for (GSList* line = pango_layout_get_lines_readonly(l); line; line = line->next) {
                const auto* pl = static_cast<PangoLayoutLine*>(line->data);
                if (pl->start_index <= 0) continue;
                // Pango gives line starts in bytes but the break attributes per character, so the
                // offset has to be converted.
                const glong at = g_utf8_pointer_to_offset(utf8.c_str(), utf8.c_str() + pl->start_index);
                if (at < count && !logAttrs[at].is_line_break) {
                    result.wordBroken = true;
                    break;
                }
            }
            g_free(logAttrs);
        }
        y += h;
    }
    result.textHeight = result.paragraphs.empty() ? 0.0 : y;
    return result;
}

// Takes a UTF-16 index into the shown text and returns a box in the field's coordinates, inset
// included. Negative indices, indices past the end and the unit of a paragraph break give no box.
std::optional<geom::Rectangle> TextField::getCharBoundaries(int charIndex) {
    if (charIndex < 0) return std::nullopt;
    for (const Layout::Paragraph& p : layout().paragraphs) {
        const int unit = charIndex - p.firstUnit;
        if (unit < 0 || unit >= int(p.bytes.size())) continue;
        const int byte = p.bytes[std::size_t(unit)];
        if (byte < 0) return std::nullopt;
        PangoRectangle pos;
        pango_layout_index_to_pos(p.layout, byte, &pos);
        // For right-to-left characters Pango reports a negative width, with x at the right edge.
        // The smaller x and the absolute width turn that into a normal rectangle.
        return geom::Rectangle(2.0 + p.x + double(std::min(pos.x, pos.x + pos.width)) / PANGO_SCALE,
                               2.0 + p.y + double(pos.y) / PANGO_SCALE, double(std::abs(pos.width)) / PANGO_SCALE,
                               double(pos.height) / PANGO_SCALE);
    }
    return std::nullopt;
}

void TextField::drawInto(display::BitmapData& target, const geom::Matrix* matrix) {
    if (target.disposed() || width_ <= 0 || height_ <= 0) return;
    // The surface draws straight into the bitmap's own memory. It has to be flushed and destroyed
    // before those pixels are touched below.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.data()), CAIRO_FORMAT_ARGB32, target.width(), target.height(),
        target.stride());
    cairo_t* cr = cairo_create(surface);
    cairo_matrix_t m;
    if (matrix) cairo_matrix_init(&m, matrix->a, matrix->b, matrix->c, matrix->d, matrix->tx, matrix->ty);
    else cairo_matrix_init_identity(&m);
    cairo_set_matrix(cr, &m);
    render(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    // An opaque bitmap keeps its alpha at full.
    if (!target.transparent()) {
        std::uint32_t* px = target.data();
        for (std::size_t i = 0, n = std::size_t(target.width()) * target.height(); i < n; ++i) px[i] |= 0xFF000000u;
    }
}

// Paints from back to front: background, border, selection, text with its filters, caret. Nothing
// in here may invalidate the field, since l is used to the end.
void TextField::render(cairo_t* cr) {
    Layout& l = layout();
    const bool caret = focused_ && type_ == "input";
    // An empty field is still drawn if it has a background, a border or a caret.
    if ((l.paragraphs.empty() && !background_ && !border_ && !caret) || width_ <= 0 || height_ <= 0) return;
    cairo_save(cr);
    if (background_) {
        cairo_rectangle(cr, 0, 0, std::min(width_, kMaxSide), std::min(height_, kMaxSide));
        cairo_set_source_rgb(cr, double((backgroundColor_ >> 16) & 0xFF) / 255.0,
                             double((backgroundColor_ >> 8) & 0xFF) / 255.0, double(backgroundColor_ & 0xFF) / 255.0);
        cairo_fill(cr);
    }
    if (border_) {
        const double w = std::min(width_, kMaxSide), h = std::min(height_, kMaxSide);
        cairo_set_source_rgb(cr, double((borderColor_ >> 16) & 0xFF) / 255.0, double((borderColor_ >> 8) & 0xFF) / 255.0,
                             double(borderColor_ & 0xFF) / 255.0);
        cairo_set_line_width(cr, 1.0);
        // Half a pixel in, the 1 pixel line covers whole pixels: for a box 100 wide the lines are
        // centred at 0.5 and 99.5 and fill columns 0 and 99.
        cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, w - 1.0), std::max(0.0, h - 1.0));
        cairo_stroke(cr);
    }

    // The box, limited to where text can be.
    const double boxW = std::min(width_, kMaxSide);
    // Keeps the clip and the filter layer small: a field 500 high with 20 pixels of text uses 24.
    // The caret counts as well, as it can be there without text.
    const double boxH = std::min({height_, std::max(l.textHeight, caret ? caretBox().height : 0.0) + 4.0, kMaxSide});

    // The selection of a focused field, behind its characters.
    if (focused_ && selectionBegin_ < selectionEnd_ && composition_.empty()) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, boxW, boxH);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0.6, 0.75, 1.0);
        // Gathers the boxes into one path and fills it once. Paragraph breaks have no box and are
        // skipped; a two-unit character adds the same box twice, which does no harm.
        for (int i = selectionBegin_; i < selectionEnd_; ++i)
            if (const auto b = getCharBoundaries(i)) cairo_rectangle(cr, b->x, b->y, b->width, b->height);
        cairo_fill(cr);
        cairo_restore(cr);
    }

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
        drawText(cr);
    } else {
        // Room around the text for offsets and blurs. The filters run one after another, so their
        // reaches add up: offset 4 with blur 6 makes 2 + 10 = 12 on each side. A single filter
        // adds at most 512, which bounds the layer's size.
        double pad = 2;
        for (const auto& f : filters_) {
            const double reach = std::max(std::fabs(f->offsetX()), std::fabs(f->offsetY())) +
                                 std::max(f->blurX, f->blurY);
            if (std::isfinite(reach)) pad += std::min(reach, 512.0);
        }
        // A whole number keeps the layer's pixels on the field's pixel grid when it is painted
        // back at -pad.
        pad = std::ceil(pad);
        const int w = int(std::ceil(boxW + 2 * pad));
        const int h = int(std::ceil(boxH + 2 * pad));
        cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* lc = cairo_create(layer);
        cairo_translate(lc, pad, pad);
        drawText(lc);
        cairo_destroy(lc);
        // Each filter works on the result of the one before, so their order matters. The previous
        // surface is released at every step.
        for (const auto& f : filters_) {
            cairo_surface_t* next = applyFilter(layer, *f);
            cairo_surface_destroy(layer);
            layer = next;
        }
        cairo_set_source_surface(cr, layer, -pad, -pad);
        cairo_paint(cr);
        cairo_surface_destroy(layer);
    }

    // Drawn after the filters, so they do not affect the caret.
    if (caret) {
        const geom::Rectangle box = caretBox();
        const std::uint32_t rgb = defaultFormat_.color;
        cairo_set_source_rgb(cr, double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
                             double(rgb & 0xFF) / 255.0);
        cairo_rectangle(cr, std::floor(box.x), box.y, 1.0, box.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// --- editing --------------------------------------------------------------------------------

void TextField::setType(const std::string& value) {
    if (value != "dynamic" && value != "input")
        throw errors::ArgumentError("Error #2008: Parameter type must be one of the accepted values.", 2008);
    if (value == type_) return;
    type_ = value;
    invalidate();
    // A focused field that becomes editable starts the text input, one that stops being so ends it.
    if (!focused_) return;
    // A focused field that is not on a stage has no host and takes the other branch, where
    // stopInput() does nothing unless input was started.
    if (Host* host = stage(); host && type_ == "input") startInput(*host);
    else stopInput();
}

// 0 means no limit, and negative values become 0. The limit is applied in userReplace(), so text
// set by code is not cut.
void TextField::setMaxChars(int value) { maxChars_ = std::max(0, value); }

void TextField::setRestrict(const std::string& value) {
    restrictText_ = value;
    restrict_ = RestrictPattern(value);
}

void TextField::setDisplayAsPassword(bool value) {
    if (value == displayAsPassword_) return;
    displayAsPassword_ = value;
    // The mask characters have other widths than the text, so an auto-sized box must be fitted
    // again.
    changed();
}

void TextField::setSelection(int beginIndex, int endIndex) {
    const int length = text_->length();
    beginIndex = std::clamp(beginIndex, 0, length);
    endIndex = std::clamp(endIndex, 0, length);
    // A reversed range is accepted: 7 and 3 select 3 to 7. The caret ends up at the higher index
    // either way.
    if (beginIndex > endIndex) std::swap(beginIndex, endIndex);
    if (beginIndex == selectionBegin_ && endIndex == selectionEnd_ && !caretAtBegin_) return;
    selectionBegin_ = beginIndex;
    selectionEnd_ = endIndex;
    caretAtBegin_ = false;
    invalidate();
}

void TextField::setPlain(const std::string& value) {
    // An edit makes the HTML source stale; parsing it again later would bring back the text from
    // before the edit.
    htmlSource_.reset();
    // Keeps the field's format: an edited text is one run in the format of its first character.
    const TextFormat format = text_->empty() ? defaultFormat_ : getTextFormat();
    *text_ = StyledText::fromPlain(value, format);
    changed();
}

// The selection counts UTF-16 units and the string is cut in bytes, hence the conversions.
// Replacing 1 to 3 in "hello" by "XY" gives "hXYlo" with the caret at 3. The result is one run, so
// mixed formatting is lost.
void TextField::replaceSelectedText(const std::string& value) {
    const std::string plain = text_->plain();
    const std::size_t from = StyledText::byteOfUnit(plain, selectionBegin_);
    const std::size_t to = StyledText::byteOfUnit(plain, selectionEnd_);
    const int caret = selectionBegin_ + StyledText::unitsOf(value);
    setPlain(plain.substr(0, from) + value + plain.substr(to));
    // Limited to the real length, in case the stored text comes out shorter than the string put
    // together above.
    selectionBegin_ = selectionEnd_ = std::min(caret, text_->length());
    caretAtBegin_ = false;
    invalidate();
}

// The path for typed text: restriction, line breaks and length limit are applied in that order, so
// refused characters use up no room.
void TextField::userReplace(const std::string& utf8) {
    std::string typed = restrict_.filter(utf8);
    // Line breaks only where the field has lines to break.
    if (!multiline_) typed.erase(std::remove_if(typed.begin(), typed.end(), [](char c) { return c == '\r' || c == '\n'; }),
                                 typed.end());
    if (maxChars_ > 0) {
        // The selected units are about to be replaced and count as free: with a limit of 10, 9
        // units of text and 2 selected there is room for 3.
        const int room = maxChars_ - (text_->length() - (selectionEnd_ - selectionBegin_));
        if (room <= 0) return;
        if (StyledText::unitsOf(typed) > room) {
            // Whole characters only.
            std::size_t cut = StyledText::byteOfUnit(typed, room);
            // The limit can fall in the middle of a two-unit character. If the cut took in the
            // whole character, it is made again one unit earlier.
            if (StyledText::unitsOf(typed.substr(0, cut)) > room) cut = StyledText::byteOfUnit(typed, room - 1);
            typed.resize(cut);
        }
    }
    // Nothing left to type in (all refused, or no room): the selection stays as it was.
    if (typed.empty()) return;
    replaceSelectedText(typed);
    // Sent once text and caret are in place, so a listener sees the finished edit. Setting the
    // text by code does not send it.
    dispatchEventWith(events::Event::CHANGE);
}

// Without a selection it first selects the neighbouring character and then deletes it like any
// selection. At the text's edge nothing happens and no event is sent.
void TextField::userDelete(bool forward) {
    if (selectionBegin_ == selectionEnd_) {
        const std::string plain = text_->plain();
        const int length = text_->length();
        if (forward) {
            if (selectionEnd_ >= length) return;
            const std::size_t at = StyledText::byteOfUnit(plain, selectionEnd_);
            const auto lead = static_cast<unsigned char>(plain[at]);
            // A lead byte of the form 11110xxx starts a four-byte character, which takes two
            // units; removing one would split it. The check above makes sure there is a byte to
            // read.
            selectionEnd_ += (lead >> 3) == 30 ? 2 : 1;
        } else {
            if (selectionBegin_ <= 0) return;
            // The character before the caret (two units for one outside the basic plane).
            const std::size_t at = StyledText::byteOfUnit(plain, selectionBegin_);
            // Steps back over continuation bytes to the lead byte, so a three-byte character is
            // removed whole, as one unit.
            std::size_t start = at - 1;
            while (start > 0 && (static_cast<unsigned char>(plain[start]) & 0xC0) == 0x80) --start;
            selectionBegin_ -= StyledText::unitsOf(plain.substr(start, at - start));
        }
    }
    replaceSelectedText({});
    dispatchEventWith(events::Event::CHANGE);
}

// With 3 to 6 selected and the caret at the end, the anchor is 3; extending to 2 selects 2 to 3
// with the caret at the beginning. Positions out of range are limited, so callers may pass
// caretIndex() - 1 at 0.
void TextField::moveCaret(int to, bool extend) {
    to = std::clamp(to, 0, text_->length());
    if (extend) {
        // The anchor is the end of the selection the caret is not at; it stays while the caret moves.
        const int anchor = caretAtBegin_ ? selectionEnd_ : selectionBegin_;
        selectionBegin_ = std::min(anchor, to);
        selectionEnd_ = std::max(anchor, to);
        caretAtBegin_ = to < anchor;
    } else {
        selectionBegin_ = selectionEnd_ = to;
        caretAtBegin_ = false;
    }
    invalidate();
}

// Asks the host rather than focused_, which follows the focusGained() and focusLost() calls.
bool TextField::hasFocus() const {
    Host* host = stage();
    return host && host->focus().get() == this;
}

// A mirrored field swaps its corners on the stage, hence the minimum and the absolute differences.
geom::Rectangle TextField::stageBox() const {
    const geom::Matrix m = concatenatedMatrix();
    const geom::Point a = m.transformPoint({0, 0});
    const geom::Point b = m.transformPoint({width_, height_});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Remembers the root the input was started on, so that stopInput() and the destructor still reach
// its host when the field has left the stage.
void TextField::startInput(Host& host) {
    inputRoot_ = host.stageRootPointer();
    host.startTextInput(stageBox());
}

// Forgets the root first, so a second call does nothing. If the root is already gone there is no
// host to tell.
void TextField::stopInput() {
    const auto root = inputRoot_.lock();
    inputRoot_.reset();
    if (Host* host = root ? root->stageHost() : nullptr) host->stopTextInput();
}

void TextField::focusGained(Host& host) {
    focused_ = true;
    invalidate();
    if (type_ == "input") startInput(host);
    dispatchEventWith(events::Event::FOCUS_IN);
}

// An unfinished composition is dropped, not committed to the text. The event comes last, when the
// field is already in its unfocused state.
void TextField::focusLost(Host&) {
    focused_ = false;
    composition_.clear();
    compositionCursor_ = 0;
    invalidate();
    stopInput();
    dispatchEventWith(events::Event::FOCUS_OUT);
}

void TextField::nativeInput(NativeEvent& event) {
    using Type = NativeEvent::Type;
    if (event.type == Type::KeyDown || event.type == Type::KeyUp) {
        events::Event key(event.type == Type::KeyDown ? events::Event::KEY_DOWN : events::Event::KEY_UP, true, true);
        key.keyCode = event.keyCode;
        key.charCode = event.charCode;
        key.keyLocation = event.keyLocation;
        key.ctrlKey = event.ctrlKey;
        key.altKey = event.altKey;
        key.shiftKey = event.shiftKey;
        // The event goes out before any editing, and a false result from dispatchEvent() cancels
        // the edit. During a composition keys are not acted on here either, as they belong to the
        // input method.
        if (!dispatchEvent(key) || event.type != Type::KeyDown || type_ != "input" || !composition_.empty()) return;
        switch (event.keyCode) {
            case 8: userDelete(false); break;    // Backspace
            case 46: userDelete(true); break;    // Delete
            // Without Shift, a selection collapses to the side of the arrow: from 2 to 5, Left
            // goes to 2 and Right to 5. Otherwise the caret moves by one unit.
            case 37: moveCaret(selectionBegin_ == selectionEnd_ || event.shiftKey ? caretIndex() - 1 : selectionBegin_, event.shiftKey); break;
            case 39: moveCaret(selectionBegin_ == selectionEnd_ || event.shiftKey ? caretIndex() + 1 : selectionEnd_, event.shiftKey); break;
            case 36: moveCaret(0, event.shiftKey); break;                 // Home
            case 35: moveCaret(text_->length(), event.shiftKey); break;  // End
            // Enter goes through userReplace(), so the restriction and the length limit apply to
            // line breaks too.
            case 13:
                if (multiline_) userReplace("\r");
                break;
            default: break;
        }
        return;
    }
    if (type_ != "input") return;
    if (event.type == Type::TextInput) {
        // Committed text ends the composition. It is cleared first, so that userReplace() does not
        // lay out the old composition next to the new text.
        composition_.clear();
        compositionCursor_ = 0;
        invalidate();
        userReplace(event.text);
    } else if (event.type == Type::TextComposition) {
        composition_ = event.text;
        // A negative cursor means the end: the largest int lets the loop in caretBox() run through
        // the whole composition.
        compositionCursor_ = event.compositionCursor < 0 ? std::numeric_limits<int>::max() : event.compositionCursor;
        invalidate();
    }
}

namespace {

// One "*" per UTF-16 code unit (two for a character outside the basic plane); line breaks stay.
std::string masked(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        // Keeping the break and the number of units means that selection indices into the real
        // text also fit the masked one.
        if (c == '\r') out += '\r';
        else if ((b & 0xC0) != 0x80) out += (b >> 3) == 30 ? "**" : "*";
    }
    return out;
}

}  // namespace

// Plain display returns the stored text with all its formats. A password or composition is shown
// as one run in the first format, and cached until invalidate().
const StyledText& TextField::shownText() {
    if (!displayAsPassword_ && composition_.empty()) return *text_;
    if (shown_) return *shown_;
    std::string plain = text_->plain();
    const TextFormat format = text_->empty() ? defaultFormat_ : getTextFormat();
    if (displayAsPassword_) plain = masked(plain);
    if (composition_.empty()) {
        shown_ = std::make_unique<StyledText>(StyledText::fromPlain(plain, format));
        return *shown_;
    }
    // A password's composition is masked like its text (the same number of code units).
    const std::string composition = displayAsPassword_ ? masked(composition_) : composition_;
    // The composition goes in after the selection, which stays visible until the text is
    // committed. With "abcd", the caret at 2 and "xy" composed, the field shows "abxycd" and
    // underlines 2 to 4.
    const std::size_t at = StyledText::byteOfUnit(plain, selectionEnd_);
    const std::string shown = plain.substr(0, at) + composition + plain.substr(at);
    shown_ = std::make_unique<StyledText>(StyledText::fromPlain(shown, format));
    TextFormat underline = format;
    underline.underline = true;
    const int from = selectionEnd_;
    const int to = from + StyledText::unitsOf(composition);
    if (to > from && to <= shown_->length()) shown_->applyFormat(underline, from, to, TextFormat::UNDERLINE);
    return *shown_;
}

// Returns the caret in the field's coordinates. The index refers to the shown text, so a
// composition's units are added to selectionEnd_.
geom::Rectangle TextField::caretBox() {
    Layout& l = layout();
    int unit = composition_.empty() ? caretIndex() : selectionEnd_;
    if (!composition_.empty()) {
        // Inside the composition, at the input method's cursor.
        int units = 0, chars = 0;
        // The input method counts characters, the layout UTF-16 units: a cursor of 1 behind a
        // four-byte character adds 2. Reading the unmasked composition is fine because masking
        // keeps the unit count.
        for (std::size_t i = 0; i < composition_.size() && chars < compositionCursor_; ++i) {
            const auto b = static_cast<unsigned char>(composition_[i]);
            if ((b & 0xC0) == 0x80) continue;
            units += (b >> 3) == 30 ? 2 : 1;
            ++chars;
        }
        unit += units;
    }
    for (const Layout::Paragraph& p : l.paragraphs) {
        const int local = unit - p.firstUnit;
        // Allows one position more than getCharBoundaries(): the caret may stand behind the last
        // character, where the end of the layout's text is used as its byte.
        if (local < 0 || local > int(p.bytes.size())) continue;
        int byte = -1;
        if (local < int(p.bytes.size())) byte = p.bytes[std::size_t(local)];
        else byte = int(std::strlen(pango_layout_get_text(p.layout)));
        if (byte < 0) continue;
        PangoRectangle strong;
        pango_layout_get_cursor_pos(p.layout, byte, &strong, nullptr);
        return {2.0 + p.x + double(strong.x) / PANGO_SCALE, 2.0 + p.y + double(strong.y) / PANGO_SCALE, 1.0,
                double(strong.height) / PANGO_SCALE};
    }
    // No text: where the first character would go, one line of the default format high.
    const TextLineMetrics m = getLineMetrics(0);
    double x = 2.0;
    if (defaultFormat_.align == "center") x = std::trunc(width_ / 2);
    else if (defaultFormat_.align == "right") x = width_ - 2.0;
    return {x, 2.0, 1.0, m.ascent + m.descent};
}

TextLineMetrics TextField::getLineMetrics(int lineIndex) {
    if (lineIndex < 0) throw errors::RangeError("Error #2006: The supplied index is out of bounds.", 2006);
    Layout& l = layout();
    int index = lineIndex;
    for (const Layout::Paragraph& p : l.paragraphs) {
        const int count = pango_layout_get_line_count(p.layout);
        if (index >= count) {
            index -= count;
            continue;
        }
        PangoLayoutIter* it = pango_layout_get_iter(p.layout);
        for (int i = 0; i < index; ++i) pango_layout_iter_next_line(it);
        PangoRectangle ink, logical;
        pango_layout_iter_get_line_extents(it, &ink, &logical);
        const double baseline = double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
        pango_layout_iter_free(it);
        TextLineMetrics m;
        m.x = 2.0 + p.x + double(logical.x) / PANGO_SCALE;
        m.width = double(logical.width) / PANGO_SCALE;
        // Baseline and line box are measured from the top of the paragraph's layout, so their
        // differences are the distances above and below the baseline.
        m.ascent = baseline - double(logical.y) / PANGO_SCALE;
        m.descent = double(logical.y + logical.height) / PANGO_SCALE - baseline;
        m.leading = 0;
        m.height = m.ascent + m.descent + m.leading;
        return m;
    }
    if (lineIndex == 0 && l.paragraphs.empty()) {
        // An empty field measures one line of its default format.
        PangoLayout* layout = pango_layout_new(contextFor(renderingOf(antiAliasType_, gridFitType_)));
        PangoFontDescription* d = describe(defaultFormat_);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
        pango_layout_set_text(layout, "", 0);
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
        g_object_unref(layout);
        TextLineMetrics m;
        m.x = 2.0;
        m.ascent = baseline;
        m.descent = double(logical.height) / PANGO_SCALE - baseline;
        m.height = m.ascent + m.descent;
        return m;
    }
    throw errors::RangeError("Error #2006: The supplied index is out of bounds.", 2006);
}

namespace {
// Rises with every font file added and every newly embedded family, and never falls.
std::uint64_t gFontsGeneration = 0;
}  // namespace

std::uint64_t TextField::fontsGeneration() noexcept { return gFontsGeneration; }

// Adds a font file for this process alone. If it cannot be added, nothing else changes.
bool TextField::registerEmbeddedFont(const std::string& path) {
    FcConfig* config = fontConfig();
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()))) return false;
    FcFontSet* set = FcConfigGetFonts(config, FcSetApplication);
    if (set) {
        // Goes through all fonts added so far, not just the new file; the set ignores the repeats.
        // A font can carry several family names, so each is read until there is no further match.
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* family = nullptr;
            for (int n = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
                embeddedFamilies().insert(lower(reinterpret_cast<const char*>(family)));
        }
    }
    // Pango caches its font lookups and has to be told, or the new font would not be found.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap()));
    ++gFontsGeneration;
    return true;
}

// Marks an installed family as embedded without loading a file. Registering it again still returns
// true but does not raise the generation.
bool TextField::registerEmbeddedFamily(const std::string& family) {
    if (family.empty()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    // Matches on the family alone, so any installed style of it is enough. The returned set is
    // owned here and freed even when it is empty.
    FcFontSet* fonts = FcFontList(fontConfig(), pattern, objects);
    const bool installed = fonts && fonts->nfont > 0;
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (installed && embeddedFamilies().insert(lower(family)).second) ++gFontsGeneration;
    return installed;
}

bool TextField::isEmbeddedFamily(const std::string& family) { return embeddedFamilies().count(lower(family)) > 0; }

}  // namespace platform::text
