/*
 * Draws one card from its place in the row and plays its entrance with a juggler of its own, which
 * the card advances from its enter-frame event. The maker must set mXX before init, because slant,
 * size and resting height are worked out from it there and not again.
 */
#include "com/pelvan/game/ui/element/ItemGambleCard.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/utils/Callback.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using platform::Value;

ItemGambleCard::ItemGambleCard() = default;
ItemGambleCard::~ItemGambleCard() = default;

void ItemGambleCard::init(const Value& _data) {
    mDigit = utils::textOf(_data["indexID_s"]);
    mImg_card = global::GlobalFunction::createImage(CARD_PREFIX + mDigit);
    // Without a picture there is no juggler and no frame listener, so the handlers below test
    // their pointers.
    if (!mImg_card) return;
    mImg_card->setPivotX(mImg_card->width() * 0.5);
    mImg_card->setPivotY(mImg_card->height());
    addChild(mImg_card);
    // F runs from the middle, x 240. At mXX 0 it is -0.4, giving yS -19.2, scale 1.04 and a
    // starting y of -48.4; at 240 the card is upright and starts at -10.
    const double F = (mXX - 240) / 600;
    mImg_card->setSkewX(-F);
    mImg_card->setRotation(-0.1 * F);
    yS = std::abs(F) * -0.2 * std::abs(mXX - 240);
    mImg_card->setScaleX(std::abs(F) * 0.1 + 1);
    mImg_card->setScaleY(std::abs(F) * 0.1 + 1);
    mImg_card->setY(2 * yS - 10);
    mImg_card->setAlpha(0);
    mJuggler_clip = std::make_shared<engine::animation::Juggler>();
    auto tween = std::make_shared<engine::animation::Tween>(
        Value(std::static_pointer_cast<platform::Object>(mImg_card)), 0.2, "easeOut");
    // Place 4 starts at once and place 0 after 0.2 seconds, so the row is settled after 0.4.
    tween->setDelay((4 - platform::ToNumber(_data["id"])) * 0.05);
    tween->animate("alpha", 1);
    tween->animate("y", yS);
    tween->setOnComplete(engine::utils::Callback(std::function<void()>(subscriptions().guard([this] { onComplete_clip(); }))));
    mJuggler_clip->add(tween);
    subscriptions().listen(std::static_pointer_cast<engine::events::EventDispatcher>(shared_from_this()), Event::ENTER_FRAME,
                           engine::events::listen(this, &ItemGambleCard::onENTER_FRAME_card));
}

void ItemGambleCard::onENTER_FRAME_card(Event* _event) {
    auto* frame = dynamic_cast<engine::events::EnterFrameEvent*>(_event);
    if (mJuggler_clip && frame) mJuggler_clip->advanceTime(frame->passedTime());
}

void ItemGambleCard::onComplete_clip() {
    if (mJuggler_clip) mJuggler_clip->purge();
}

void ItemGambleCard::onREMOVED_FROM_STAGE(Event*) {
    // The tween targets the picture, so it is dropped before the picture goes.
    if (mJuggler_clip) mJuggler_clip->purge();
    if (mImg_card) mImg_card->removeFromParent(true);
    clear();
    mImg_card.reset();
    mJuggler_clip.reset();
}

}  // namespace com::pelvan::game::ui::element
