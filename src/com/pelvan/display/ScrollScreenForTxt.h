#pragma once
// A scrolling panel showing one long HTML text wrapped to a fixed width, at most the given width
// and height (a taller text scrolls vertically). It builds its content when it reaches the stage
// and releases it when it leaves; every build of a non-empty text sends one "event_rec" (not
// bubbling) once the text is first drawn, whose data is an object with the text's frame under
// "rec" (a Boxed rectangle), so that the owner can fit its own frame to the text.
//
// The "addedToStage" listener stays, so every return to the stage builds anew; the
// "removedFromStage" listener is dropped by the first removal, so later removals leave the
// content as it is.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lattice/controls/Panel.h"
#include "platform/geom/Rectangle.h"

namespace engine::display { class Quad; }
namespace engine::events { class Event; }

namespace com::pelvan::display {

class TextFieldHtmlRenderer;

class ScrollScreenForTxt : public lattice::controls::Panel {
public:
    static constexpr std::string_view EVENT_REC = "event_rec";

    ScrollScreenForTxt(std::string _txt, double _w, double _h, bool _touch = true);
    ~ScrollScreenForTxt() override;

    // "addedToStage": a new anchor layout, then setUI.
    virtual void initializeHandler(engine::events::Event* event);
    // Rebuilds the content: a transparent 1 x 1 quad at the origin, then the text's renderer
    // wrapped at the width, and the maximum sizes.
    virtual void setUI();
    // "removedFromStage": stops listening for it, then clear.
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* event);
    // Removes and disposes the quad and the renderer. The last frame, the text and the sizes stay.
    virtual void clear();
    // The renderer, or null before the first build and after clear.
    const std::shared_ptr<TextFieldHtmlRenderer>& getTextField() const noexcept { return mTextFieldHtmlRenderer; }
    // The frame of the last "event_rec", or nothing before the first.
    const std::optional<platform::geom::Rectangle>& getRect() const noexcept { return _rect; }
    // A new text, and new sizes unless below 0; rebuilds whether or not the panel is on the stage.
    virtual void reInit(std::string _txt, double _w = -1, double _h = -1);
    // New maximum sizes (each unless below 0); the text is not wrapped again.
    virtual void setRecWH(double _w = -1, double _h = -1);

    const std::string& text() const noexcept { return mStr; }
    double textWidth() const noexcept { return mWidth; }
    double textHeight() const noexcept { return mHeight; }

private:
    std::string mStr;
    std::shared_ptr<TextFieldHtmlRenderer> mTextFieldHtmlRenderer;
    std::shared_ptr<engine::display::Quad> mBg;
    std::optional<platform::geom::Rectangle> _rect;
    double mWidth;
    double mHeight;
    // Expires with the panel: a renderer held elsewhere never calls into a panel that is gone.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

}  // namespace com::pelvan::display
