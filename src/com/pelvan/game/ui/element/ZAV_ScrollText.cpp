/*
 * Runs an endless ticker by recycling a fixed set of line objects instead of creating new ones as
 * they scroll. ADDED_TO_STAGE fills _texts, and ENTER_FRAME moves those lines and swaps the one
 * that leaves with the head of _wait. setData feeds new lines into that queue, so they appear only
 * as earlier lines leave.
 */
#include "com/pelvan/game/ui/element/ZAV_ScrollText.h"

#include <cmath>

#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;

namespace {

constexpr int LINE_LIMIT = 21;
constexpr double STEP = 0.5;
// Distance above the top edge over which a line fades: at y -10 its alpha is 1 - 10 / 20 = 0.5.
constexpr double FADE_OUT = 20;

// Turns a missing text into an empty line, so a short array still fills the whole cycle.
std::string lineText(const platform::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

}  // namespace

ZAV_ScrollText::ZAV_ScrollText(const platform::Value& textArr, int w, int lineH, int col, std::uint32_t color,
                               int fontSize, bool isBackground)
    : _data(textArr),
      _col(col),
      _width(w),
      _height(lineH * col),
      _lineH(lineH),
      _color(color),
      _fontSize(fontSize),
      _isBackground(isBackground) {
    addEventListener(Event::ADDED_TO_STAGE, listen(this, &ZAV_ScrollText::ADDED_TO_STAGE));
}

ZAV_ScrollText::~ZAV_ScrollText() = default;

std::shared_ptr<ZAV_HtmlText> ZAV_ScrollText::newLine(const platform::Value& text) {
    auto line = std::make_shared<ZAV_HtmlText>(_width, _lineH, _fontSize, _color, false, "left");
    line->format(lineText(text), nullptr, LINE_LIMIT);
    addChild(line);
    line->setX(10);
    return line;
}

void ZAV_ScrollText::ADDED_TO_STAGE(Event*) {
    // Dropping the listener first means that a second arrival on the stage does not build the
    // lines again.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &ZAV_ScrollText::ADDED_TO_STAGE));
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_ScrollText::REMOVED_FROM_STAGE));
    if (_isBackground) {
        _quad = std::make_shared<engine::display::Quad>(_width, _lineH * _col, 0x000000);
        _quad->setAlpha(0.3);
        // Index 0 keeps the background behind the lines, including those setData added before the
        // stage was reached.
        addChildAt(_quad, 0);
    }
    // Room for the whole cycle up front lets ENTER_FRAME erase and append without the vector
    // growing.
    _texts.reserve(std::size_t(_col) + 1);
    for (int e = 0; e <= _col; ++e) {
        auto line = newLine(_data[std::size_t(e)]);
        // With 5 rows of 20 the six lines start at 100, 120 and so on to 200. When the first has
        // left at -20 the last is at 80, so sending the first back to 100 puts it one row below.
        line->setY(_height + e * _lineH);
        _texts.push_back(std::move(line));
    }
    const platform::geom::Rectangle window(0, 0, _width, _height);
    setClipRect(&window);
    addEventListener(Event::ENTER_FRAME, listen(this, &ZAV_ScrollText::ENTER_FRAME));
}

void ZAV_ScrollText::ENTER_FRAME(Event*) {
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        ZAV_HtmlText& line = *_texts[i];
        if (line.y() + _lineH <= 0) {
            // The lines keep their order: the one that left is the first.
            std::shared_ptr<ZAV_HtmlText> left = std::move(_texts.front());
            _texts.erase(_texts.begin());
            left->setY(_height);
            // True only when the cycle held more than col + 1 lines, as after a setData before the
            // stage was reached. The line is then parked without a replacement, which shortens the
            // cycle by one.
            if (_texts.size() > std::size_t(_col)) {
                _wait.push_back(std::move(left));
            } else if (!_wait.empty()) {
                std::shared_ptr<ZAV_HtmlText> next = std::move(_wait.front());
                _wait.erase(_wait.begin());
                next->setY(_height);
                _texts.push_back(std::move(next));
                // The line that left joins the back of the queue, so waiting lines take turns in
                // order.
                _wait.push_back(std::move(left));
            } else {
                _texts.push_back(std::move(left));
            }
            continue;
        }
        const double y = line.y() - STEP;
        line.setY(y);
        if (y < 0) {
            line.setAlpha(1 - std::abs(y) / FADE_OUT);
        } else if (y > _height - _lineH && y < _height) {
            // Fades in over one row height: in a window 100 high with rows of 20, y 90 gives 10 /
            // 20 = 0.5. Lines still lower get alpha 1 below but are hidden by the clip rectangle.
            line.setAlpha((_height - y) / _lineH);
        } else {
            line.setAlpha(1);
        }
    }
}

void ZAV_ScrollText::setData(const platform::Value& value) {
    // ADDED_TO_STAGE reads this array, so a call before then also changes the first lines built.
    _data = value;
    bool found = false;
    const std::size_t n = value.length();
    for (std::size_t j = 0; j < n; ++j) {
        const std::string text = lineText(value[j]);
        for (const auto& line : _texts) {
            if (line->text() == text) found = true;
        }
        if (found) continue;
        auto line = newLine(value[j]);
        line->setY(_height);
        // ENTER_FRAME takes from the queue only when a cycle line leaves, so an empty cycle needs
        // one line put in directly to get started.
        if (_texts.empty()) {
            _texts.push_back(std::move(line));
        } else {
            _wait.push_back(std::move(line));
        }
    }
}

void ZAV_ScrollText::REMOVED_FROM_STAGE(Event*) {
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_ScrollText::REMOVED_FROM_STAGE));
    com::pelvan::utils::EngineTools::removeChildrenClear(this, true, true);
}

}  // namespace com::pelvan::game::ui::element
