#pragma once
// The common part of the game's push buttons: a picture (`_normal`), a highlight copy of it shown
// while pressed (`_over`, blend mode "add"), a centred label, an optional looping glow clip, an
// optional enlarged invisible hit area and a greyed look for the disabled state.
//
// A tap released on the button plays the button sound and dispatches "triggered", bubbling, with
// the release point in stage coordinates as {x, y}. A press dragged more than 25 points outside
// the button is cancelled for good. The disabled state only greys the button: a greyed button
// still highlights, sounds and triggers, and its handler decides what a tap does.
//
// With self-disposal (the default) the button removes and disposes its pictures, label and glow
// the first time it leaves the stage and stays an empty shell; without it the owner disposes it.
// Child order: `_normal`, `_over`, the label, then the hit area and the glow in the order added.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace engine::display { class MovieClip; class Quad; }
namespace engine::events { class Event; class TouchEvent; }
namespace engine::textures { class Texture; }

namespace com::pelvan::game::ui::element {

class ZAV_TextField;

class ZAV_ButtonBase : public engine::display::Sprite {
public:
    // How far (points) a pressed finger may stray outside the button and still release it.
    static constexpr double TOUCH_MARGIN = 25;
    // The fixed offset every `textPoint` move adds to the label.
    static constexpr double TEXT_POINT_DX = 2;
    static constexpr double TEXT_POINT_DY = 4;
    // The frames of the glow clip.
    static constexpr const char* GLOW_RES = "button_glow";
    // The size of the clear stand-in picture (room for a short label and every nine-slice grid).
    static constexpr int STAND_IN_WIDTH = 100;
    static constexpr int STAND_IN_HEIGHT = 50;

    // `text` is for the subclasses (this part shows no label of its own); `name` is looked up as a
    // texture exactly as given.
    explicit ZAV_ButtonBase(const std::string& text, const std::string& name = "", bool overShow = false,
                            bool autoDispose = true);
    ~ZAV_ButtonBase() override;

    // The "touch" listener.
    virtual void this_OnTouch(engine::events::TouchEvent* e);
    // An invisible `w_` x `h_` hit area centred on the button's area, on top of the children; a
    // second call adds another and forgets the first.
    virtual void addRectClick(int w_, int h_);
    // Takes the hit area off the button (not disposed) and forgets it.
    virtual void removeRectClick();
    // scaleY, then scaleX.
    virtual void setScale(double value);
    virtual void setFontColor(std::uint32_t value);
    // The label's size through GlobalFunction::getPF_Size (5 less in the English build).
    virtual void setFontSize(int value);
    // The texture of the picture; null when the picture is no plain image (a nine-slice skin) or
    // after self-disposal.
    virtual std::shared_ptr<engine::textures::Texture> texture() const;
    // Shows another texture in the picture and the highlight, sizes unchanged. Buttons on a
    // nine-slice skin raise IllegalOperationError.
    virtual void setTexture(std::shared_ptr<engine::textures::Texture> value);
    virtual bool enabled() const { return _enabled; }
    // False greys the button and clears the glow; true removes the grey.
    virtual void setEnabled(bool value);
    // Has no effect.
    virtual void shadowFilter(std::uint32_t color = 0x171717);
    virtual std::string text() const;
    virtual void setText(const std::string& value);
    // The button's own area: its position at construction and the picture's size.
    virtual const std::shared_ptr<platform::geom::Rectangle>& textBounds() const { return _textBounds; }
    // Stores the rectangle, then sets the button's width, height, x and y from it.
    virtual void setTextBounds(const platform::geom::Rectangle& value);
    // The label's style; the size is used as given (no English adjustment); "" is the game font.
    virtual void style(const std::string& fontName = "", int fontSize = 20, std::uint32_t color = 0xFF000000,
                       const std::string& hAlign = "center", const std::string& vAlign = "center");
    // Moves the label by the point plus (2, 4), each call again.
    virtual void setTextPoint(const platform::geom::Point& p);
    // Starts the looping glow clip over the button (its top-left corner moved by (_x, _y)) on the
    // default juggler; nothing while one shows or when its frames are not loaded.
    virtual void showGlow(int _x = 0, int _y = 0);
    // Stops, removes and disposes the glow clip, when there is one.
    virtual void clearGlow();
    // The self-disposal listener.
    virtual void REMOVED_FROM_STAGE(engine::events::Event* e);

    // Clears the glow first: the default juggler must not keep advancing a disposed clip.
    void dispose() override;

    // Parts, for owners and tests; null when absent.
    const std::shared_ptr<engine::display::DisplayObject>& normal() const noexcept { return _normal; }
    const std::shared_ptr<engine::display::DisplayObject>& over() const noexcept { return _over; }
    const std::shared_ptr<ZAV_TextField>& label() const noexcept { return _text; }
    const std::shared_ptr<engine::display::MovieClip>& glowMc() const noexcept { return _glowMc; }
    const std::shared_ptr<engine::display::Quad>& rectClick() const noexcept { return _quad; }
    bool isDown() const noexcept { return _isDown; }
    bool overShow() const noexcept { return _overShow; }
    bool autoDispose() const noexcept { return _autoDispose; }

protected:
    // The art's texture of the name: the default picture when the art lacks that picture (see
    // GlobalFunction::getTexture) and, when not even the default picture is there (no art loaded),
    // a clear STAND_IN_WIDTH x STAND_IN_HEIGHT stand-in, so the button is still built and shows
    // its label.
    static std::shared_ptr<engine::textures::Texture> pictureOf(const std::string& name);
    // The label common to both kinds of button: `w` x `h`, untouchable, shrunk to fit, game font,
    // centred both ways; added on top.
    void makeLabel(const std::string& text, int w, int h, std::uint32_t color);
    // Sizes the picture and its highlight copy to w x h, hides the highlight (blend mode "add", never
    // touchable) and adds both as `_normal` and `_over`.
    void addPictures(std::shared_ptr<engine::display::DisplayObject> normal,
                     std::shared_ptr<engine::display::DisplayObject> over, double w, double h);

    bool _enabled = true;
    bool _overShow = false;
    bool _autoDispose = true;
    bool _isDown = false;
    std::shared_ptr<engine::display::DisplayObject> _normal;
    std::shared_ptr<engine::display::DisplayObject> _over;
    std::shared_ptr<ZAV_TextField> _text;
    std::shared_ptr<engine::display::MovieClip> _glowMc;
    std::shared_ptr<platform::geom::Rectangle> _textBounds;
    std::shared_ptr<engine::textures::Texture> _texture;
    std::shared_ptr<engine::display::Quad> _quad;
};

}  // namespace com::pelvan::game::ui::element
