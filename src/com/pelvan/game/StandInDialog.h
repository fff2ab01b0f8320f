#pragma once
// A plain dialog of the root screen until the dialog classes exist: a framed box with a title, a
// text and one button drawn from quads and text fields.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace engine::events { class TouchEvent; }

namespace com::pelvan::game {

class StandInDialog : public engine::display::Sprite {
public:
    static constexpr double kWidth = 480;
    static constexpr double kHeight = 260;

    StandInDialog(const std::string& title, const std::string& text, const std::string& button);

    // The box's size (its texts lie inside it), known without laying the texts out.
    double width() override { return kWidth * scaleX(); }
    double height() override { return kHeight * scaleY(); }

    // What a tap on the button does.
    void setOnButton(std::function<void()> onButton) { mOnButton = std::move(onButton); }
    // The tap itself (tests and keys use it too).
    void pressButton();

    const std::string& title() const { return mTitle; }
    const std::string& text() const { return mText; }
    const std::string& buttonCaption() const { return mButtonCaption; }
    engine::display::Sprite* button() const { return mButton.get(); }

private:
    void onButtonTouch(engine::events::TouchEvent* e);

    std::string mTitle;
    std::string mText;
    std::string mButtonCaption;
    std::shared_ptr<engine::display::Sprite> mButton;
    std::function<void()> mOnButton;
};

}  // namespace com::pelvan::game
