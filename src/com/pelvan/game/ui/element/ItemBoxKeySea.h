#pragma once
// One strip of the treasure's sea: pictures of the sea side by side that drift sideways a fixed
// step a frame, recycle the picture that leaves one end to the other end (at most one a frame, so
// the strip shows no gap), and bob together on |sin| of a phase in degrees. The phase wraps to 1
// (not 0) once it reaches 360. After its tear-down a frame only advances the phase.

#include <memory>
#include <vector>

#include "engine/display/Sprite.h"

namespace engine::display { class Image; }
namespace engine::events { class Event; }

namespace com::pelvan::game::ui::element {

class ItemBoxKeySea : public engine::display::Sprite {
public:
    static constexpr const char* PICTURE = "UI_box_key_sea_";

    explicit ItemBoxKeySea(double _scaleX = 1.0, double _scaleY = 1.0, int _num = 2, double _initX = 0);
    ~ItemBoxKeySea() override;

    // One frame: `_step` pixels sideways, bobbing height `_fre`, phase step `_stepY` degrees.
    void setVx(double _step, double _fre, double _stepY);
    void onREMOVED_FROM_STAGE(engine::events::Event* _event);

    const std::vector<std::shared_ptr<engine::display::Image>>* pictures() const {
        return mTorn ? nullptr : &mArr;
    }
    double phase() const noexcept { return mTimer; }
    void setPhase(double value) noexcept { mTimer = value; }
    double pictureWidth() const noexcept { return mMax; }

private:
    void init();

    std::vector<std::shared_ptr<engine::display::Image>> mArr;
    double mMax = 0;
    double mBor = 10;
    double mScaleX = 1, mScaleY = 1;
    int mNum = 2;
    double mX = 0;
    double mTimer = 0;
    bool mTorn = false;
};

}  // namespace com::pelvan::game::ui::element
