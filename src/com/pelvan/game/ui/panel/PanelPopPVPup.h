#pragma once
// The celebration of a higher arena title: the old title's emblem flies off, the new one drops in
// and grows, two glows open and turn behind it and the caption fades in. It reads the player's
// rank from the record (records.current_rank) when it opens; nothing of it is touchable and the
// modal pop-up host closes it. The animation is a timeline of tweens on the game juggler, each
// step's start guarded by the pop-up, so that a closed pop-up runs none of the steps still due.
#include <memory>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace engine::animation { class Tween; }
namespace engine::display { class Image; class Sprite; }

namespace com::pelvan::game::ui::panel {

class PanelPopPVPup : public screen::PanelBase {
public:
    PanelPopPVPup();
    ~PanelPopPVPup() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void init();

    // Read by tests.
    int titleIndex() const noexcept { return mTitleIndex; }
    const std::shared_ptr<engine::display::Image>& newEmblem() const noexcept { return mNew; }
    const std::shared_ptr<engine::display::Image>& glow1() const noexcept { return mGlow1; }
    bool spinning() const noexcept { return mSpinning; }

private:
    void clipA();
    void clipB();
    void clipC();
    void onENTER_FRAME_light(engine::events::Event* _event);
    std::shared_ptr<engine::animation::Tween> step(const std::shared_ptr<engine::display::Image>& target, double time,
                                                   double delay, const char* transition);

    int mTitleIndex = 0;
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<engine::display::Image> mGlow1, mGlow2, mCaption, mNew, mOld;
    double mGlowScale = 1, mEmblemScale = 1, mLargeScale = 1, mOldScale = 1;
    std::vector<std::shared_ptr<engine::animation::Tween>> mTweens;
    bool mSpinning = false;
};

}  // namespace com::pelvan::game::ui::panel
