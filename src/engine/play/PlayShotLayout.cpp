/*
 * Walks a stage's display tree in drawing order and turns it into flat records, which a
 * tab-separated file then carries to a later reader. collectShotLayout starts one Walk at the
 * stage; visit hands opacity, clip and touchability down from parent to child, while the records,
 * the text boxes, the running order and the current layer are shared by the whole walk. Later
 * objects are judged against earlier ones, so the result depends on the order of the visits.
 * writeShotLayout and readShotLayout must agree on the cells: seven on the first line, thirteen on
 * the others.
 */
#include "engine/play/PlayShotLayout.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"
#include "platform/QualifiedClassName.h"

namespace engine::play {


namespace {

using platform::geom::Point;
using platform::geom::Rectangle;

// typeid on a reference to a polymorphic object gives its actual class, not DisplayObject.
std::string className(const display::DisplayObject& object) { return platform::cppShortClassName(typeid(object)); }

// Tabs and line breaks separate the cells and records of the file, so one left in a label would
// upset the cell count readShotLayout checks.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

std::string ownName(const display::DisplayObject& object) {
    std::string s = className(object);
    if (!object.name().empty()) s += "#" + object.name();
    return s;
}

// The bounding box in stage space of `local`, a rectangle in the space of `object`.
Rectangle toStage(display::DisplayObject& object, display::Stage& stage, const Rectangle& local) {
    // Under a rotation any corner can become the outermost, so all four are mapped and their
    // extremes kept. The huge starting values give way to the first corner.
    const auto m = object.getTransformationMatrix(&stage);
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (const auto& [px, py] : {std::pair{local.x, local.y}, std::pair{local.x + local.width, local.y},
                                 std::pair{local.x, local.y + local.height},
                                 std::pair{local.x + local.width, local.y + local.height}}) {
        const Point p = m.transformPoint(Point(px, py));
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rectangle(x0, y0, x1 - x0, y1 - y0);
}

// The places of the object's ancestors one and two below the stage, "1.3" (see the header).
std::string layerOf(const display::DisplayObject& object) {
    // The chain runs upwards, so the root is its last entry. For the stage's child at index 2 it
    // has two entries: place(0) gives 2, place(1) finds the chain too short and gives 0, hence
    // "2.0". visit builds its layer in the same form, which lets control compare the two.
    std::vector<const display::DisplayObject*> chain;
    for (const display::DisplayObject* o = &object; o; o = o->parent()) chain.push_back(o);
    auto place = [&](std::size_t fromTop) -> std::string {
        if (chain.size() < fromTop + 2) return "0";
        const display::DisplayObject* child = chain[chain.size() - 2 - fromTop];
        const auto* parent = dynamic_cast<const display::DisplayObjectContainer*>(chain[chain.size() - 1 - fromTop]);
        if (!parent) return "0";
        for (int i = 0; i < parent->numChildren(); ++i)
            if (parent->getChildAt(i).get() == child) return std::to_string(i);
        return "0";
    };
    return place(0) + "." + place(1);
}

// An object counts as within itself; control relies on that when a touch reaches the control
// directly.
bool within(const display::DisplayObject* object, const display::DisplayObject* ancestor) {
    for (const display::DisplayObject* o = object; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The least opacity and the least share of the stage's area that make a curtain. control uses the
// share as well.
constexpr double kCurtainAlpha = 0.3, kCurtainShare = 0.9;

// collectShotLayout fills the first four members by position, so their order matters. stage and
// textOf are references and must outlive the walk.
struct Walk {
    display::Stage& stage;
    const display::DisplayObject* modal;
    const LayoutTextOf& textOf;
    bool behind;
    int order = 0;
    std::string layer = "0.0";   // where the object being visited stands (see the header)
    int depth = 0;
    std::vector<Rectangle> texts{};
    ShotLayout out{};

    Rectangle stageRect() const { return Rectangle(0, 0, stage.stageWidth(), stage.stageHeight()); }

    void add(const char* kind, const Rectangle& box, const Rectangle& clip, std::string label, std::string extra = {}) {
        out.records.push_back({kind, order++, box, clip, layer, oneLine(std::move(label)), oneLine(std::move(extra))});
    }

    // clip and touchable are copies, so narrowing them for one branch leaves its siblings alone.
    // Opacities multiply: 0.1 inside 0.1 gives 0.01, below the 0.02 limit, and the whole branch is
    // dropped.
    void visit(display::DisplayObject& o, double parentAlpha, Rectangle clip, bool touchable) {
        if (!o.visible() || o.alpha() <= 0) return;
        const double alpha = parentAlpha * o.alpha();
        if (alpha < 0.02) return;
        // This holds for the rest of the walk, not just the pop-up's own branch, so what is drawn
        // after the pop-up is recorded too.
        if (&o == modal) behind = false;
        touchable = touchable && o.touchable();
        if (auto* sprite = dynamic_cast<display::Sprite*>(&o))
            if (const auto c = sprite->getClipRect(&stage)) clip = clip.intersection(*c);
        std::string text;
        Rectangle local;
        // With an empty textOf no object is a text. An object it accepts ends here even when
        // nothing is recorded: its children are not visited and it gets no control record.
        if (textOf && textOf(o, text, local)) {
            if (!behind && !text.empty() && local.width > 0 && local.height > 0) {
                const Rectangle box = toStage(o, stage, local);
                // Only the part inside the clip can be covered by a later picture; the record
                // itself keeps the full box and the clip apart.
                texts.push_back(box.intersection(clip));
                add("text", box, clip, layoutLabel(o, text));
            }
            return;
        }
        if (!behind && touchable && o.hasEventListener(events::TouchEvent::TOUCH)) control(o, clip);
        if (auto* container = dynamic_cast<display::DisplayObjectContainer*>(&o)) {
            // Only the first two levels change the layer: under the stage's child 1, child 3 sets
            // "1.3", and everything deeper keeps it. The saved value is put back for the caller.
            const std::string saved = layer;
            ++depth;
            for (int i = 0; i < container->numChildren(); ++i) {
                if (depth == 1) layer = std::to_string(i) + ".0";
                else if (depth == 2) layer = saved.substr(0, saved.find('.')) + "." + std::to_string(i);
                if (const auto child = container->getChildAt(i)) visit(*child, alpha, clip, touchable);
            }
            --depth;
            layer = saved;
            return;
        }
        if (auto* quad = dynamic_cast<display::Quad*>(&o); quad && !behind) {
            // The curtain test comes first because a shade at 0.3 is enough for it, while picture
            // needs more than 0.99. A curtain gets no record of its own.
            if (alpha >= kCurtainAlpha && curtain(*quad, clip)) return;
            if (alpha > 0.99) picture(*quad, clip);
        }
    }

    // A picture over nearly the whole stage, not faint: what was drawn before it is the scene behind
    // a layer of its own (a full-screen reveal, a dialog's shade), left out as a modal pop-up's is.
    bool curtain(display::Quad& quad, const Rectangle& clip) {
        // On a 640 x 960 stage the limit is 552960: a box of 640 x 870 (556800) is a curtain, one
        // of 640 x 850 (544000) is not. order is not reset, so later records keep rising numbers
        // after a gap.
        const Rectangle box = quad.getBounds(&stage).intersection(clip);
        if (box.width * box.height < kCurtainShare * double(stage.stageWidth()) * double(stage.stageHeight()))
            return false;
        out.records.clear();
        texts.clear();
        return true;
    }

    // A control whose inner points a touch does not reach: the first thing that takes one instead.
    void control(display::DisplayObject& o, const Rectangle& clip) {
        // visit calls this while it stands on the object, so layer is still the control's own in
        // the comparison below. The probes sit at 30, 50 and 70 percent: a box at x 20, 100 wide,
        // is tried at 50, 70 and 90. The first foreign taker ends the search.
        const Rectangle box = o.getBounds(&stage).intersection(clip);
        if (box.width < 4 || box.height < 4) return;
        std::string taker;
        for (const auto& [fx, fy] : {std::pair{0.5, 0.5}, std::pair{0.3, 0.3}, std::pair{0.7, 0.3},
                                     std::pair{0.3, 0.7}, std::pair{0.7, 0.7}}) {
            const Point p(box.x + box.width * fx, box.y + box.height * fy);
            display::DisplayObject* hit = stage.hitTest(p, true);
            // Its own part, or one of its parents where it is clipped away: not covered.
            if (!hit || hit == &stage || within(hit, &o) || within(&o, hit)) continue;
            // A layer over the whole stage keeps every touch off on purpose (a reward's shade).
            if (const Rectangle b = hit->getBounds(&stage).intersection(stageRect());
                b.width * b.height >= kCurtainShare * double(stage.stageWidth()) * double(stage.stageHeight()))
                continue;
            // A pop-up or layer above the control's own (not modal) is over it on purpose: what it
            // covers is behind it.
            if (layerOf(*hit) != layer) continue;
            taker = layoutLabel(*hit);
            break;
        }
        add("control", box, clip, layoutLabel(o), taker);
    }

    // A picture drawn over a text drawn before it.
    void picture(display::Quad& quad, const Rectangle& clip) {
        const Rectangle box = quad.getBounds(&stage).intersection(clip);
        if (box.width < 2 || box.height < 2) return;
        // texts holds only what was drawn earlier, so a text placed over a picture does not bring
        // the picture in.
        if (std::none_of(texts.begin(), texts.end(), [&](const Rectangle& t) { return t.intersects(box); })) return;
        // Solid means a plain quad, not additively blended, with all four corners above 0.99;
        // visit has already checked the opacity inherited from the parents.
        bool opaque = !dynamic_cast<display::Image*>(&quad) && quad.blendMode() != "add";
        for (int v = 0; v < 4 && opaque; ++v) opaque = quad.getVertexAlpha(v) > 0.99;
        add("picture", box, clip, layoutLabel(quad), opaque ? "opaque" : "image");
    }
};

// Each number brings its own leading tab, so callers add one only before the cell that follows.
// The stream's default precision keeps six significant digits: 123.4567 is written as 123.457.
void writeRect(std::ostream& out, const Rectangle& r) {
    out << '\t' << r.x << '\t' << r.y << '\t' << r.width << '\t' << r.height;
}

}  // namespace

bool shotLayoutWanted() {
    const char* v = std::getenv("ZAV_PLAY_SHOT_LAYOUT");
    return v && std::string(v) == "1";
}

std::string layoutLabel(display::DisplayObject& object, const std::string& text) {
    std::string s = ownName(object);
    if (!text.empty()) {
        s += " \"";
        // A text of 61 characters is cut to 57 plus three dots, so the quoted part never exceeds
        // 60.
        if (text.size() > 60) s.append(text, 0, 57).append("...");
        else s += text;
        s += '"';
    }
    if (const auto* parent = object.parent()) s += " < " + ownName(*parent);
    return oneLine(s);
}

ShotLayout collectShotLayout(display::Stage& stage, const Rectangle& view, const display::DisplayObject* modal,
                             const LayoutTextOf& textOf) {
    // Without a modal pop-up nothing counts as behind, and recording starts at once.
    Walk walk{stage, modal, textOf, modal != nullptr};
    walk.out.stageWidth = stage.stageWidth();
    walk.out.stageHeight = stage.stageHeight();
    walk.out.view = view;
    walk.visit(stage, 1, Rectangle(0, 0, stage.stageWidth(), stage.stageHeight()), true);
    // A member of a local is not moved implicitly on return; without the move the records would be
    // copied.
    return std::move(walk.out);
}

bool writeShotLayout(const std::string& shotFile, const ShotLayout& layout) {
    std::ofstream out(shotFile + ".layout", std::ios::binary);
    out << "stage\t" << layout.stageWidth << '\t' << layout.stageHeight;
    writeRect(out, layout.view);
    out << '\n';
    for (const LayoutRecord& r : layout.records) {
        // Kind and order, two boxes of four numbers, then layer, label and extra make the thirteen
        // cells. An empty extra still leaves its tab, so the count holds.
        out << r.kind << '\t' << r.order;
        writeRect(out, r.box);
        writeRect(out, r.clip);
        out << '\t' << r.layer << '\t' << r.label << '\t' << r.extra << '\n';
    }
    return bool(out);
}

bool readShotLayout(const std::string& layoutFile, ShotLayout& layout, std::string& error) {
    // Clearing first keeps records of an earlier read out. After a failure further down, the
    // layout may hold the lines read so far.
    layout = {};
    std::ifstream in(layoutFile, std::ios::binary);
    if (!in) {
        error = layoutFile + " cannot be read";
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::vector<std::string> cells;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            // A line ending in a tab yields a final empty cell, which is how an empty extra comes
            // back.
            cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        auto num = [&](std::size_t i) { return std::strtod(cells[i].c_str(), nullptr); };
        if (number == 1) {
            // Leaving the loop here keeps stageWidth at 0, so the check after the loop reports the
            // bad first line. An empty file ends there too, with number still 0.
            if (cells.size() != 7 || cells[0] != "stage") break;
            layout.stageWidth = num(1), layout.stageHeight = num(2);
            layout.view = Rectangle(num(3), num(4), num(5), num(6));
            continue;
        }
        if (cells.size() != 13) {
            error = layoutFile + ":" + std::to_string(number) + ": want thirteen tab-separated cells";
            return false;
        }
        layout.records.push_back({cells[0], int(num(1)), Rectangle(num(2), num(3), num(4), num(5)),
                                  Rectangle(num(6), num(7), num(8), num(9)), cells[10], cells[11], cells[12]});
    }
    if (number == 0 || layout.stageWidth <= 0) {
        error = layoutFile + ": the first line is not \"stage W H VX VY VW VH\"";
        return false;
    }
    return true;
}

}  // namespace engine::play
