#pragma once
// A one-line status tag: a half-transparent three-slice bar, the warning icon on its left and an
// HTML text beside the icon (page numbers, counters, short notes). Built whole by the constructor;
// the bar keeps its width when the text or its size changes (callers set bgWidth). Leaving the
// stage removes and disposes the three parts, so a tag is not shown again.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine::display { class Image; }
namespace engine::events { class Event; }
namespace lattice::display { class Scale3Image; }

namespace com::pelvan::game::ui::element {

class ZAV_HtmlText;

class ZAV_IconText : public engine::display::Sprite {
public:
    explicit ZAV_IconText(const std::string& text, std::uint32_t color = 0xFFFFFF, double fontSize = 20);
    ~ZAV_IconText() override;

    // Places the icon at the bar's x + half the gap and the text after the icon (when the bar
    // exists).
    virtual void update();
    // The bar's width only; nothing is laid out again.
    void setBgWidth(double w);
    // The text as it is (no colour markup); nothing is laid out again.
    void setText(const std::string& value);
    // Colour at the construction size, or size in the construction colour; not bold, "left".
    void setFontColor(std::uint32_t value);
    void setFontSize(int value);
    void setBgVisible(bool value);

    const std::string& infoStr() const noexcept { return _infoStr; }
    double fontSize() const noexcept { return _fontSize; }
    int gap() const noexcept { return _gap; }
    const std::shared_ptr<engine::display::Image>& icon() const noexcept { return _icon; }
    const std::shared_ptr<lattice::display::Scale3Image>& bg() const noexcept { return _bg; }
    const std::shared_ptr<ZAV_HtmlText>& textRenderer() const noexcept { return _text; }

protected:
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* event);

private:
    std::shared_ptr<engine::display::Image> _icon;
    std::shared_ptr<lattice::display::Scale3Image> _bg;
    std::shared_ptr<ZAV_HtmlText> _text;
    std::string _infoStr;
    double _fontSize;
    int _gap = 10;
};

}  // namespace com::pelvan::game::ui::element
