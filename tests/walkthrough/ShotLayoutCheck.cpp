#include "ShotLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/display/BitmapData.h"

namespace zavtest {

namespace {

using engine::play::LayoutRecord;
using engine::play::ShotLayout;
using platform::geom::Rectangle;

constexpr double kSlack = 1.5;        // points two boxes may cross, or a box stand out of its clip
constexpr double kMinContrast = 3.0;
constexpr double kCopyShift = 4;      // points a text's shadow or outline copy stands from it
constexpr double kUnseen = 1.5;       // below this the shot shows nothing of a text

double channel(std::uint32_t c, int shift) {
    const double v = double((c >> shift) & 0xFF) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t c) {
    return 0.2126 * channel(c, 16) + 0.7152 * channel(c, 8) + 0.0722 * channel(c, 0);
}

double area(const Rectangle& r) { return r.width > 0 && r.height > 0 ? r.width * r.height : 0; }

Rectangle cross(const Rectangle& a, const Rectangle& b) {
    const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return Rectangle(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
}

// The text of a label: what stands between its first pair of quotes.
std::string quotedText(const std::string& label) {
    const auto a = label.find('"');
    const auto b = label.rfind('"');
    return a == std::string::npos || b <= a ? std::string() : label.substr(a + 1, b - a - 1);
}

std::string ratio(double r) {
    std::ostringstream s;
    s.precision(2);
    s << std::fixed << r << ":1";
    return s.str();
}

// The contrast of a text's box in the shot: its strongest few pixels against its median one; 0 when
// the box holds too few pixels to say.
double boxContrast(const ShotLayout& layout, const platform::display::BitmapData& shot, const Rectangle& box) {
    const double sx = layout.view.width / layout.stageWidth, sy = layout.view.height / layout.stageHeight;
    const int x0 = std::max(0, int(std::ceil(layout.view.x + box.x * sx)));
    const int y0 = std::max(0, int(std::ceil(layout.view.y + box.y * sy)));
    const int x1 = std::min(shot.width(), int(std::floor(layout.view.x + (box.x + box.width) * sx)));
    const int y1 = std::min(shot.height(), int(std::floor(layout.view.y + (box.y + box.height) * sy)));
    if (x1 - x0 < 3 || y1 - y0 < 3) return 0;
    std::vector<std::pair<double, std::uint32_t>> pixels;
    pixels.reserve(std::size_t(x1 - x0) * std::size_t(y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = shot.getPixel(x, y);
            pixels.push_back({luminance(c), c});
        }
    std::nth_element(pixels.begin(), pixels.begin() + std::ptrdiff_t(pixels.size() / 2), pixels.end());
    const double behind = pixels[pixels.size() / 2].first;
    std::vector<double> against;
    against.reserve(pixels.size());
    for (const auto& p : pixels)
        against.push_back((std::max(p.first, behind) + 0.05) / (std::min(p.first, behind) + 0.05));
    // The fourth strongest (one in two hundred in a large box): a stray pixel is not a text.
    const std::size_t k = std::min(against.size() - 1, std::max<std::size_t>(3, against.size() / 200));
    std::nth_element(against.begin(), against.begin() + std::ptrdiff_t(k), against.end(), std::greater<>());
    return against[k];
}

}  // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<LayoutFinding> checkShotLayout(const ShotLayout& layout, const platform::display::BitmapData* shot) {
    std::vector<LayoutFinding> out;
    const Rectangle stage(0, 0, layout.stageWidth, layout.stageHeight);
    std::vector<const LayoutRecord*> texts;
    for (const LayoutRecord& r : layout.records)
        if (r.kind == "text") texts.push_back(&r);

    // What the shot shows of each text: its box within its clip; its contrast; the picture drawn
    // after it over most of it that leaves nothing of it to see, if any.
    struct Seen {
        Rectangle box;
        double contrast = 0;
        const LayoutRecord* cover = nullptr;
    };
    std::vector<Seen> seen(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const LayoutRecord& t = *texts[i];
        seen[i].box = cross(t.box, cross(t.clip, stage));
        if (area(seen[i].box) <= 0) continue;   // wholly outside its clip: not shown at all
        seen[i].contrast = shot ? boxContrast(layout, *shot, seen[i].box) : 0;
        for (const LayoutRecord& p : layout.records) {
            if (p.kind != "picture" || p.order <= t.order) continue;
            if (area(cross(p.box, seen[i].box)) < 0.5 * area(seen[i].box)) continue;
            if (p.extra == "opaque" || (shot && seen[i].contrast > 0 && seen[i].contrast < kUnseen)) {
                seen[i].cover = &p;
                break;
            }
        }
    }
    // A text a layer above its own covers (a pop-up's panel over the screen) is behind it, not shown.
    auto shown = [&](std::size_t i) {
        return area(seen[i].box) > 0 && !(seen[i].cover && seen[i].cover->layer != texts[i]->layer);
    };

    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!shown(i)) continue;
        const LayoutRecord& t = *texts[i];
        const Rectangle room = cross(t.clip, stage);

        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (!shown(j)) continue;
            const LayoutRecord& u = *texts[j];
            const Rectangle both = cross(seen[i].box, seen[j].box);
            if (both.width <= kSlack || both.height <= kSlack) continue;
            // The same words within a few points of each other: one text and its shadow or outline.
            const bool copy = quotedText(t.label) == quotedText(u.label) &&
                              std::abs(t.box.x + t.box.width / 2 - u.box.x - u.box.width / 2) <= kCopyShift &&
                              std::abs(t.box.y + t.box.height / 2 - u.box.y - u.box.height / 2) <= kCopyShift;
            if (!copy) out.push_back({"overlap", t.label, u.label, ""});
        }

        if (t.box.x < room.x - kSlack || t.box.y < room.y - kSlack ||
            t.box.x + t.box.width > room.x + room.width + kSlack ||
            t.box.y + t.box.height > room.y + room.height + kSlack)
            out.push_back({"cut", t.label, "", t.clip.width < stage.width || t.clip.height < stage.height
                                                   ? "by its clip" : "by the stage"});

        if (seen[i].cover)
            out.push_back({"under picture", t.label, seen[i].cover->label, seen[i].cover->extra});
        else if (seen[i].contrast > 0 && seen[i].contrast < kMinContrast)
            out.push_back({"low contrast", t.label, "", ratio(seen[i].contrast)});
    }

    for (const LayoutRecord& c : layout.records)
        if (c.kind == "control" && !c.extra.empty()) out.push_back({"covered control", c.label, c.extra, ""});
    // A text drawn twice alike (a shadow, an outline) is found once.
    std::vector<LayoutFinding> once;
    for (LayoutFinding& f : out)
        if (std::none_of(once.begin(), once.end(), [&](const LayoutFinding& g) {
                return g.kind == f.kind && g.first == f.first && g.second == f.second;
            }))
            once.push_back(std::move(f));
    return once;
}

}  // namespace zavtest
