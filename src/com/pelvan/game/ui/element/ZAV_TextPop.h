#pragma once
// The kit's hint and speech bubble: a stretchable body with a text box and a tail on the side the
// direction word names. show() either shows it at once for good, or reveals it with a clip
// rectangle growing from its top-left corner while it fades in, holds, closes the same way, holds
// again and resets itself; the tweens and delayed calls run on the engine's default juggler.
// The bubble never takes touches. It keeps its parts when it leaves the stage, so an owner may
// take it off and add it again; the owner disposes it with its own display tree.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::display { class Image; }
namespace lattice::display { class Scale9Image; }

namespace com::pelvan::game::ui::element {

class ZAV_TextField;

class ZAV_TextPop : public engine::display::Sprite {
public:
    // Pictures of the body and of the tail (drawn pointing up).
    static inline std::string TEXTPOP_BG = "UI_bg_bottom_1_0000";
    static inline std::string TEXTPOP_TOP_BG = "UI_bg_bottom_1_top_0000";
    // Directions: the tail on the left, right (default), top (near the left) or bottom edge; the
    // tutorial's tail on the top edge at 80 % of the width. Any other word is the bottom tail.
    static constexpr const char* TEXTPOP_LEFT = "textpop_left";
    static constexpr const char* TEXTPOP_RIGHT = "textpop_right";
    static constexpr const char* TEXTPOP_TOP = "textpop_top";
    static constexpr const char* TEXTPOP_BOTTOM = "textpop_bottom";
    static constexpr const char* TEXTPOP_GUIDE = "guide";

    ZAV_TextPop(double w, double h, const std::string& direction = TEXTPOP_RIGHT);
    ~ZAV_TextPop() override;

    // Shows the text. With both times 0 at once and for good; otherwise a reveal of effectTime
    // seconds, a hold of closeTime, a close of effectTime, a hold of closeTime and a reset. A
    // positive topPositionX slides the body and text left under the fixed tail.
    virtual void show(const std::string& text, int effectTime = 0, int closeTime = 0, int topPositionX = 0);
    // True from show until the reset that ends an animated cycle.
    bool isPlaying() const noexcept { return _isPlay; }
    // On the current and all later texts.
    void setFontColor(std::uint32_t value);
    void setFontSize(int value);

    // The nominal size (the given size plus the tail's size plus 8) and the parts, for tests.
    double nominalWidth() const noexcept { return _width; }
    double nominalHeight() const noexcept { return _height; }
    const std::string& direction() const noexcept { return _direction; }
    const std::shared_ptr<lattice::display::Scale9Image>& bg() const noexcept { return _bg; }
    const std::shared_ptr<engine::display::Image>& tail() const noexcept { return _icon; }
    const std::shared_ptr<ZAV_TextField>& textField() const noexcept { return _textField; }

protected:
    virtual void init();
    virtual void onUpdate1();
    virtual void onComplete1(const platform::Value& value);
    virtual void effect();
    virtual void onUpdate2();
    virtual void onComplete2(const platform::Value& value);
    virtual void reset();

private:
    // Clip rectangle (_effectX, _effectY, _effectW, _effectH).
    void applyClip();
    // A tween of the bubble's alpha to `to` on the engine's juggler with the two callbacks.
    void tweenAlpha(double to, void (ZAV_TextPop::*update)(), void (ZAV_TextPop::*complete)(const platform::Value&));
    void delay(void (ZAV_TextPop::*call)(), double seconds);

    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<engine::display::Image> _icon;
    std::shared_ptr<ZAV_TextField> _textField;
    double _width;
    double _height;
    std::string _direction;
    int _effectW = 0;
    int _effectH = 0;
    int _effectX = 0;
    int _effectY = 0;
    int _effectTime = 0;
    int _closeTime = 0;
    bool _isPlay = false;
};

}  // namespace com::pelvan::game::ui::element
