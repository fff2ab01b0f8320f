#pragma once
// What the zone boss's battle page asks of the top overlay: to be shown and cleared, delayed calls
// on its clock (seconds, standing still while a centred dialog is open), the floating damage
// numbers and the big killing-blow word. One slot for the process; start-up fills it with the
// overlay itself (`ZoneBossScreens::register_`), tests with a recorder. Empty, the page plays no
// number or sound of the overlay's clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace com::pelvan::game::ui::panel {

class BossOverlay {
public:
    virtual ~BossOverlay() = default;

    virtual bool show() = 0;
    virtual void clear() = 0;
    // Runs `call` after `delay` seconds of the overlay's clock.
    virtual void after(double delay, std::function<void()> call) = 0;
    virtual void popInjured(const std::string& _str, int _x1, int _y1, int _x2, int _y2, std::uint32_t _color,
                            std::uint32_t _size, double _time, const std::string& _bgStr) = 0;
    virtual void popSuperWord(const std::string& _name, int _type, double _yPer, double _delay, double _wait) = 0;

    // The slot (null while empty).
    static BossOverlay* get();
    static void set(std::shared_ptr<BossOverlay> overlay);
    // The overlay of the game (the top overlay's clock `jugglerA`, its numbers and its big words).
    static std::shared_ptr<BossOverlay> topOverlay();
};

}  // namespace com::pelvan::game::ui::panel
