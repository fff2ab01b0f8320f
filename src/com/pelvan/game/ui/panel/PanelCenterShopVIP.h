#pragma once
// The shop-and-VIP screen ("center_shopAndVIP"). So far its hand-over static, the selection it
// opens with (the game rules set 1 before they open the coin shop pop-up and 0 before they open
// this screen with a casino pop-up), and the texts of the running draw, festival and exchange
// events, which the draw pools show before this screen exists.
//
// Event texts: a period {"start_time", "end_time", "info"} runs while start <= now < end (the
// server clock in seconds); its "info" gets "@0" the start and "@1" the end, written on the game
// calendar as "YYYY-MM-DD HH:NN". A table, list or date that is missing or of another kind gives
// no text; so does a cycle without a positive length in days.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class PanelCenterShopVIP {
public:
    static inline int s_selectType = 0;

    static void resetForTests() { s_selectType = 0; }

    struct DrawEventTexts {
        std::string score;   // the point pool's running draw event
        std::string coin;    // the coin pool's, followed by the ploy cycle's text
    };
    // The draw events: per pool the last running period of its list in the draw festival table;
    // the ploy cycle's text of the running cycle is added to the coin text.
    static DrawEventTexts infoUIsA();
    // The festival events: the first running "avatar" period, then the first running "equip" one.
    static std::string infoUIsB();
    // The medal exchange: the running hero-exchange cycle's text, then the equipment text as it is.
    static std::string infoUIsC();

    // The same at the server clock `now` (seconds).
    static DrawEventTexts drawEventTexts(double now);
    static std::string festivalText(double now);
    static std::string exchangeText(double now);
    static std::string ployCycleText(double now);
    // A period's text with its own start and end; "" when the text is no string or a date is missing.
    static std::string fillPeriod(const platform::Value& period);
    // A text with the dates of the two instants.
    static std::string fillDates(const platform::Value& info, double startMs, double endMs);
};

}  // namespace com::pelvan::game::ui::panel
