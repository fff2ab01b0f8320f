#pragma once
// The broadcast ticker of the home screen: one line at a time slides in from the right edge,
// stands for ROLL_TIME ms and the next follows. The lines come from "user.get_radio" (the player's
// own notices, bought broadcasts, system notices), polled on the configured interval, followed by
// the shuffled local tips. Every line shown is remembered on the device (the last RADIO_OLD_LENGTH)
// so that a server line is never shown twice.
//
// A line may start with a VIP prefix: "$", the sender's VIP level, "$", then the text. The text is
// colour markup; bought broadcasts carry player text, whose values are escaped before they fill
// their line, so a player cannot put tags into other players' tickers.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "engine/events/Subscription.h"
#include "platform/Value.h"

namespace engine::display { class Image; class Quad; }
namespace engine::events { class Event; }
namespace platform::utils { class Timer; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Button; }

namespace com::pelvan::game::ui::panel {

class PanelRollInfo : public engine::display::Sprite {
public:
    static constexpr int RADIO_OLD_LENGTH = 100;
    static constexpr int ROLL_TIME = 5000;
    static constexpr const char* TYPE_DEL = "del";
    // The shown lines, oldest first; kept on the device.
    static inline platform::Value radioOldList = platform::Value::newArray();
    // The server time (s) of the last poll; 0 again at logout.
    static inline double lastTime = 0;

    PanelRollInfo();
    ~PanelRollInfo() override;

    // ---- Fields ----
    platform::Value mArr = platform::Value::newArray();
    std::int32_t mStep = 0;
    bool isCycle = false;
    bool mRoll = false;
    std::shared_ptr<engine::display::Sprite> mRoll_info;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<element::ZAV_Button> mSendRedio;
    std::shared_ptr<engine::display::Image> mVIPImage;
    std::shared_ptr<engine::display::Quad> grayImg;
    std::shared_ptr<platform::utils::Timer> mTimer;

    void init();
    void insertStr(const std::string& _str);
    void pushStr(const std::string& _str);
    void clear();
    void clearListener();
    void setInfoStr();
    void onENTER_FRAME(engine::events::Event* _event);
    void setTimer();
    void delTimer();
    void onTIMER_COMPLETE();
    bool checkSend(double _rate);
    void sendGetRadio();
    void reGetRadio(const platform::Value& _re);
    void button_triggeredHandler(engine::events::Event* _event);
    void dispose() override;

    // ---- Rules, one place each ----
    // The VIP level of a line's prefix ("$12$text" gives 12 and "text"); -1 without a prefix.
    static std::int32_t vipPrefix(const std::string& line, std::string* text = nullptr);
    // The squeeze of a line of display length `len` (with or without a VIP prefix).
    static double lineScale(int len, bool withPrefix);
    // The lines of a "user.get_radio" reply's data, in showing order, history not yet applied.
    static platform::Value replyLines(const platform::Value& data);
    // Whether a poll is due now (the level, the interval, a pending request, a battle).
    static bool pollDue(double _rate);
    // The history read back from the device (an empty list when none is usable).
    static platform::Value loadHistory();
    static void resetForTests();

private:
    void remember(const std::string& line);
    std::uint64_t mTimerListener = 0;
    engine::events::Subscriptions mSubscriptions;
};

}  // namespace com::pelvan::game::ui::panel
