#pragma once
// The column of one magic attribute of an equipment item on the magic screen: the attribute's name
// and value, its maximum, the raise button and the dust a raise costs beside that dust's icon. The
// column's origin is its horizontal centre. After a raise the screen rebuilds its columns with
// `_update` set and the raised attribute's value hops up and back: three turns of 36 frames, one
// step per frame whatever the time passed, at rest again on the 109th frame.
//
// The column never changes once built; it empties and disposes itself when it leaves the stage.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::events { class Event; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;
class ZAV_MutilTextFieldIcon;

class ZAV_MagicButton : public engine::display::Sprite {
public:
    // By attribute index: the colour of its texts, the text id of its raise button's label, and the
    // text ids the magic screen shows for it.
    static constexpr std::array<std::uint32_t, 4> TXT_COLOR{0x00CC66, 0x0099FF, 0xB842FF, 0xFFCC33};
    static constexpr std::array<int, 4> TXT_STR{90193, 90194, 90195, 90196};
    static constexpr std::array<int, 4> TXT_SYMP{31021, 31022, 31023, 31024};

    // The frames of one hop turn, and the turns.
    static constexpr double CLIP_STEP_DEGREES = 10;
    static constexpr double CLIP_HEIGHT = 10;
    static constexpr int CLIP_TURNS = 3;

    // `_index` 0 to 3 (RangeError otherwise); `_magic` the item's four magic values; `_fun` is called
    // with the index when the button is triggered; with `_update` the column of `_updateID` hops.
    ZAV_MagicButton(int _index, platform::Value _magic, std::function<void(int)> _fun = nullptr,
                    bool _update = false, int _updateID = 0);
    ~ZAV_MagicButton() override;

    // Builds the column (the constructor calls it).
    virtual void init();
    // Starts the hop of the value.
    virtual void startClip();
    // One step of the hop.
    virtual void onENTER_FRAME_clip(engine::events::Event* e);
    virtual void onTRIGGERED(engine::events::Event* e);
    // Empties and disposes the column and drops its parts and the callback.
    virtual void onREMOVED_FROM_STAGE(engine::events::Event* e);

    int mIndex;
    platform::Value mMagic;
    std::shared_ptr<engine::text::TextField> mTxt_attr;
    std::shared_ptr<engine::text::TextField> mTxt_max;
    std::shared_ptr<ZAV_Scale9Button> mBtn;
    std::shared_ptr<ZAV_MutilTextFieldIcon> mDust;
    std::function<void(int)> mFun;
    double mClip_times = 0;
    double mClip_y = 0;
    bool mUpdate;
    int mUpdateID;
};

}  // namespace com::pelvan::game::ui::element
