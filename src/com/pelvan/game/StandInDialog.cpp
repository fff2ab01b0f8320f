/*
 * Builds a fixed-size box of flat quads and text fields in its constructor, then waits for a touch
 * on its button. A finished touch goes through onButtonTouch to pressButton, which runs the stored
 * action. That action is set apart from construction, and until it is set a tap does nothing.
 */
#include "com/pelvan/game/StandInDialog.h"

#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game {

namespace {
constexpr double kBorder = 3;
constexpr double kButtonWidth = 180;
constexpr double kButtonHeight = 52;
}  // namespace

StandInDialog::StandInDialog(const std::string& title, const std::string& text, const std::string& button)
    : mTitle(title), mText(text), mButtonCaption(button) {
    using engine::display::Quad;
    using engine::text::TextField;
    const std::string& font = com::pelvan::global::GlobalConfig::FONT_0;
    addChild(std::make_shared<Quad>(kWidth, kHeight, 0xC8A060));
    // Inset by the border on each side, 474 x 254 at (3, 3), so the larger quad behind shows as a
    // frame.
    auto inner = std::make_shared<Quad>(kWidth - 2 * kBorder, kHeight - 2 * kBorder, 0x2A2118);
    inner->setX(kBorder);
    inner->setY(kBorder);
    addChild(inner);

    auto titleField = std::make_shared<TextField>(static_cast<int>(kWidth), 44, title, font, 22, 0xFFCC66, true);
    titleField->setY(10);
    titleField->setTouchable(false);
    addChild(titleField);

    auto textField = std::make_shared<TextField>(static_cast<int>(kWidth) - 40, 120, text, font, 18, 0xFFFFFF);
    textField->setX(20);
    textField->setY(60);
    textField->setTouchable(false);
    addChild(textField);

    mButton = std::make_shared<engine::display::Sprite>();
    mButton->addChild(std::make_shared<Quad>(kButtonWidth, kButtonHeight, 0x7A5A2A));
    auto caption = std::make_shared<TextField>(static_cast<int>(kButtonWidth), static_cast<int>(kButtonHeight), button,
                                               font, 20, 0xFFFFFF, true);
    caption->setTouchable(false);
    mButton->addChild(caption);
    mButton->setX((kWidth - kButtonWidth) / 2);
    // Leaves 18 units below the button: 260 - 52 - 18 = 190, just under the text field, which ends
    // at 180.
    mButton->setY(kHeight - kButtonHeight - 18);
    mButton->addEventListener(engine::events::TouchEvent::TOUCH, engine::events::listen(this, &StandInDialog::onButtonTouch));
    addChild(mButton);
}

void StandInDialog::onButtonTouch(engine::events::TouchEvent* e) {
    if (e->getTouch(mButton.get(), engine::events::TouchPhase::ENDED)) pressButton();
}

void StandInDialog::pressButton() {
    // The action may close and drop this dialog: keep it alive until the call returns.
    auto keep = std::static_pointer_cast<StandInDialog>(shared_from_this());
    // Runs a copy, so an action that calls setOnButton does not destroy the function while it is
    // executing.
    if (auto action = mOnButton) action();
}

}  // namespace com::pelvan::game
