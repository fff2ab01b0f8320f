#pragma once
// The bar of the hero sale screens (the sell picker and the roster's selling tab): a clear/auto-pick
// button on the left, a sell button on the right and an info line between them (the sale's gold,
// heroes picked of ten, heroes owned of the bag's room). The two screens place and colour it
// differently (SellBarLook) and share everything else: the buttons' work, the texts, the warning
// before selling heroes worth keeping and the confirmation.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "platform/Value.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace engine::display { class DisplayObjectContainer; }
namespace engine::events { class Event; class Listener; }
namespace lattice::controls { class List; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::screen {

struct SellBarLook {
    double buttonWidth = 140;
    double buttonHeight = 70;
    std::string buttonSkin;  // "" is the normal button
    double inset = 20;       // from the bar's sides to the buttons
    double buttonDy = 25;    // from the bar's top to the buttons
    double infoDx = 20;      // from the clear button's right edge to the info line
    double infoDy = -15;     // from the clear button's top to the info line
    const std::vector<std::uint32_t>* infoColours = nullptr;
};

class SellBar {
public:
    static constexpr const char* BTN_NAME_CLEAR = "btn_name_clear";
    static constexpr const char* BTN_NAME_SELL = "btn_name_sell";
    static constexpr const char* UPDATE_AVATAR_SELL_DATA = "update_avatar_sell_data";
    // The most heroes one sale takes, and so the most one automatic picking takes.
    static constexpr int SELL_MAX = global::GlobalFunction::SELL_AVATAR_MAX;

    SellBar() = delete;

    // The two buttons, named and listened to, in the bar whose left edge, top and width are given.
    static void addButtons(engine::display::DisplayObjectContainer& parent, const SellBarLook& look, double barX,
                           double barY, double barWidth, const engine::events::Listener& onPress,
                           std::shared_ptr<element::ZAV_Scale9Button>& clear,
                           std::shared_ptr<element::ZAV_Scale9Button>& sell);
    // The info line beside `clear`, made once (an existing `info` is kept; none without `clear`).
    static void makeInfo(engine::display::DisplayObjectContainer& parent, const SellBarLook& look,
                         element::ZAV_Scale9Button* clear,
                         std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& info);
    // Writes the three lines into `info` (nothing without it).
    static void setInfoLines(com::pelvan::display::TextFieldHtmlRenderer* info, const SellBarLook& look,
                             const platform::Value& a, const platform::Value& b, const platform::Value& c);

    struct State {
        double gold = 0;
        int selected = 0;
        platform::Value lines[3];
    };
    // Recounts the player's heroes and reads the selection: the sale's gold and the three lines.
    static State readState();
    // The sell button takes a press only with a pick; the clear button says what it will do.
    static void refreshButtons(element::ZAV_Scale9Button* clear, element::ZAV_Scale9Button* sell, int selected);
    // A screen's refresh of its bar (its formatTxtInfo): the state read, its three lines handed to
    // `setTxtInfo` (the screen's own, which a screen built on it may replace), the buttons
    // refreshed; answers the sale's gold.
    using LinesSink = std::function<void(const platform::Value&, const platform::Value&, const platform::Value&)>;
    static double formatInfo(element::ZAV_Scale9Button* clear, element::ZAV_Scale9Button* sell,
                             const LinesSink& setTxtInfo);
    // The name of the bar's button a press came from ("" for anything else).
    static std::string pressedName(engine::events::Event* event);

    // The clear button: empties the selection and answers how many the next filling picks
    // (SELL_MAX on an empty selection, so the button toggles between picking and clearing).
    static std::int32_t pressClear();
    // Which of the two selling screens asks: their warnings about a named hero differ.
    enum class Seller { Roster, Picker };
    // The sell button with the selection as it is: 90009 without a pick; the warning about heroes
    // worth keeping (kept open with "Pop" until answered) whose OK runs `confirm`; else `confirm`.
    // The warning gives the highest star count among them (90055); where a hero of the first kind
    // is among them it shows him, and the roster names him with that count (90077) while the
    // picker gives the general warning (90020).
    static void pressSell(Seller seller, std::function<void()> confirm);
    // The confirmation of a sale for `gold` whose OK runs `send`.
    static void confirmSale(double gold, std::function<void()> send);
    // Appends to GlobalData::s_tempSell the ids of up to `count` sorted sell rows ("id", "sort_1"
    // the sell value, "lock" set for a protected hero), skipping protected rows and rows without a
    // value and stopping at the first negative value; answers how many, and in `first` the row of
    // the first one (0 when none).
    static int autoPick(const platform::Value& rows, int count, std::int32_t& first);
    // The vertical scroll position that shows row `first` (five tiles a row, 124 high).
    static double scrollForFirstPick(std::int32_t first);
    // After the clear button's refill of a screen's list: the list shows row `first` (the first
    // pick) and the sale screens hear of the changed selection.
    static void showFirstPick(lattice::controls::List* list, std::int32_t first);
    // The sounds of a sale done.
    static void playSold();
};

}  // namespace com::pelvan::game::ui::screen
