#pragma once
// The comic player (one per process): the page `cartoonSpr` on the overlay's guide layer, one
// holder per panel. Each comic step puts a panel on the page with its entrance, scrolls the page
// up when the panel lies below the middle of the screen and goes on at once, after a timer or on
// a tap; the page's end fades to black, empties the page (freeing each panel's texture once) and
// opens the next guide. Every tween runs on the overlay's guide clock.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::stage {

class LayoutUICartoon : public engine::display::Sprite {
public:
    static constexpr int ROLL_DIS = 200;
    static constexpr double ROLL_TIME = 0.5;
    static constexpr double POP_TIME = 0.5;
    static constexpr double ROTATION_TIME = 3.2;
    static constexpr double CLAER_TIME = 0.8;
    static constexpr double DRAW_TIME = 0.1;
    static constexpr int CUT_DIS = 800;

    // The panel pictures shown since the page was last cleared.
    static inline std::vector<std::string> textureLIST;

    static LayoutUICartoon& getOnlyExample();
    static std::shared_ptr<LayoutUICartoon> getOnlyExamplePtr();
    static bool exists();
    static void resetForTests();

    ~LayoutUICartoon() override;
    // Made once for the run: emptying the guide layer only takes it off (its pages go with
    // clear and clearCartoon).
    void dispose() override {}

    void show(const platform::Value& _obj, const std::string& _res, int _end = 2147483647);
    void nextStep();
    void nextPage(int _id);
    void clear();
    void clearCartoon();
    void clearAndNext();

    std::shared_ptr<engine::display::Sprite> cartoonSpr;

private:
    LayoutUICartoon();
};

}  // namespace com::pelvan::game::ui::stage
