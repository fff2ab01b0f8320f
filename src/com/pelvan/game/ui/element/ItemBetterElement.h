#pragma once
// One of the five food slots of the enhancement pop-up: the slot background with the empty-slot
// picture, or the card of the hero chosen as food (whose record the slot registers again in the
// enhancement selection, with what feeding it gives). Slots ignore taps. When the enhancement's
// reply arrives the card fades out and its glowing clip flies in an arc onto the target's card
// (setClipFun arms it; the flight counts the slot's own enter-frame events and runs on its own
// juggler); a slot that leaves the stage drops its flight, whose callback then never comes.
//
// The food tiles of the hero-offering events derive from this slot.

#include <functional>
#include <memory>

#include "com/pelvan/game/ui/element/ItemAvatarBetter.h"
#include "platform/geom/Rectangle.h"

namespace engine::display { class MovieClip; }

namespace com::pelvan::game::ui::element {

class ItemBetterElement : public ItemAvatarBetter {
public:
    static constexpr const char* CLASS_NAME = "ItemBetterElement";
    static constexpr double SIZE = 90;

    ItemBetterElement();
    ~ItemBetterElement() override;

    std::int32_t mClip_a_status = 0;
    std::int32_t mClip_b_status = 0;
    std::int32_t mDelay_num = 0;
    std::shared_ptr<engine::display::Image> mIcon_null;
    std::shared_ptr<engine::display::MovieClip> mClip_a;
    platform::geom::Rectangle mClip_rec;
    std::function<void(ItemBetterElement&)> mClip_reFun;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event*) override {}
    void onEnterFrame(engine::events::EnterFrameEvent* _event) override;

    virtual void setAvatarUI();
    // Arms the flight onto `_rec` (the target's card in this slot's coordinates), `_reFun` called
    // when the clip landed, after `_delayNum` frames.
    virtual void setClipFun(const platform::geom::Rectangle& _rec, std::function<void()> _reFun, std::int32_t _delayNum);
    virtual void onCompleteFun();
};

}  // namespace com::pelvan::game::ui::element
