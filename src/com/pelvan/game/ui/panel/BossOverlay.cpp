/*
 * Keeps the process-wide overlay slot and supplies the overlay that the game puts in it. The
 * adapter holds no state: its calls go on to the single LayoutUIAnimation or, for the big word, to
 * OverlayHooks. Callers must test `get()` for null, since the slot starts empty.
 */
#include "com/pelvan/game/ui/panel/BossOverlay.h"

#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "engine/animation/Juggler.h"
#include "engine/utils/Callback.h"

namespace com::pelvan::game::ui::panel {

namespace {

// A function-local static is built on first use, so the slot is ready even if it is filled during
// start-up of other globals.
std::shared_ptr<BossOverlay>& slot() {
    static std::shared_ptr<BossOverlay> overlay;
    return overlay;
}

class TopOverlay final : public BossOverlay {
public:
    bool show() override { return stage::LayoutUIAnimation::getOnlyExample().show(); }
    void clear() override {
        // Asks `exists()` first, so clearing does nothing while there is no overlay.
        if (stage::LayoutUIAnimation::exists()) stage::LayoutUIAnimation::getOnlyExample().clear(false);
    }
    void after(double delay, std::function<void()> call) override {
        stage::LayoutUIAnimation::getOnlyExample().jugglerA().delayCall(engine::utils::Callback(std::move(call)), delay);
    }
    void popInjured(const std::string& _str, int _x1, int _y1, int _x2, int _y2, std::uint32_t _color,
                    std::uint32_t _size, double _time, const std::string& _bgStr) override {
        stage::LayoutUIAnimation::getOnlyExample().popInjured(_str, _x1, _y1, _x2, _y2, _color, _size, _time, _bgStr);
    }
    void popSuperWord(const std::string& _name, int _type, double _yPer, double _delay, double _wait) override {
        stage::OverlayHooks::superWord(_name, _type, _yPer, _delay, _wait);
    }
};

}  // namespace

BossOverlay* BossOverlay::get() { return slot().get(); }

// Drops the slot's share of the previous overlay; a raw pointer from an earlier `get()` may then
// dangle.
void BossOverlay::set(std::shared_ptr<BossOverlay> overlay) { slot() = std::move(overlay); }

std::shared_ptr<BossOverlay> BossOverlay::topOverlay() { return std::make_shared<TopOverlay>(); }

}  // namespace com::pelvan::game::ui::panel
