#pragma once
// The box-and-key treasure of the wild-area hub ("box_key"). In the configured windows the player
// collects boxes or keys, once a game day each; a box and a key open for a gift. The panel stands
// on a drifting sea with a rocking boat, plays a box-opening clip before an opening's gifts show,
// keeps a ticker of what other players got, and opens an exchange dialog that trades boxes for
// keys and keys for boxes at the configured rates.
//
// Replies store the record first (boxkey::storeBoxKey / applyOpen) and touch the panel only while
// it is shown; the exchange reply touches the dialog only while it is open. A configuration
// without a complete "exchange" pair disables that trade: a press shows nothing and sends nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/panel/BoxKeyRules.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace engine::animation { class Juggler; }
namespace engine::display {
class Image;
class MovieClip;
class Sprite;
}  // namespace engine::display
namespace engine::events { class EnterFrameEvent; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element {
class ItemBoxKeySea;
class ZAV_Button;
class ZAV_Scale9Button;
class ZAV_ScrollText;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelActivityBoxKey : public screen::PanelBase {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityBoxKey";
    static constexpr const char* TYPE_BOX = boxkey::TYPE_BOX;
    static constexpr const char* TYPE_KEY = boxkey::TYPE_KEY;
    static constexpr int OPEN_FRAMES = 15;
    static constexpr int BOAT_FRAMES = 4;

    PanelActivityBoxKey();
    ~PanelActivityBoxKey() override;

    static const platform::Value& config();
    static double nowMs();

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setUIs();
    boxkey::BoxKeyStatus checkBtnGetStatus() const;
    // The three buttons' presses (the listeners' way in, and the tests').
    void onTRIGGERED_get(engine::events::Event* _event = nullptr);
    void onTRIGGERED_open(engine::events::Event* _event = nullptr);
    void onTRIGGERED_exchange(engine::events::Event* _event = nullptr);
    // The exchange dialog.
    void setExChangeUIs();
    void delExChangeUIs();
    void onTRIGGERED_bk(engine::events::Event* _event = nullptr);
    void onTRIGGERED_kb(engine::events::Event* _event = nullptr);
    // One frame of the scene.
    void onENTER_FRAME_clip(double passedTime);

    // ---- Read by tests ----
    const std::optional<boxkey::ActiveWindow>& what() const noexcept { return mWhat; }
    double collected() const noexcept { return mNum; }
    const std::shared_ptr<element::ZAV_Scale9Button>& getButton() const noexcept { return mBtn_get; }
    const std::shared_ptr<element::ZAV_Scale9Button>& openButton() const noexcept { return mBtn_open; }
    const std::shared_ptr<element::ZAV_Scale9Button>& exchangeButton() const noexcept { return mBtn_exchange; }
    const std::shared_ptr<element::ZAV_Scale9Button>& tradeBoxButton() const noexcept { return mBtn_exchange_bk; }
    const std::shared_ptr<element::ZAV_Scale9Button>& tradeKeyButton() const noexcept { return mBtn_exchange_kb; }
    const std::shared_ptr<engine::display::Sprite>& dialog() const noexcept { return mBox_exchange; }
    const std::shared_ptr<engine::text::TextField>& boxCounter() const noexcept { return mTxt_tagBox; }
    const std::shared_ptr<engine::text::TextField>& keyCounter() const noexcept { return mTxt_tagKey; }
    const std::shared_ptr<engine::display::MovieClip>& openClip() const noexcept { return mClip_boxOpen; }
    const std::shared_ptr<engine::display::MovieClip>& boat() const noexcept { return mMC_boat; }
    const std::shared_ptr<element::ItemBoxKeySea>& strip(int i) const noexcept { return mClip_sea[i]; }
    const std::shared_ptr<element::ZAV_ScrollText>& ticker() const noexcept { return _scrollText; }
    double boatPhase() const noexcept { return mTimer_boat; }
    void setBoatPhase(double v) noexcept { mTimer_boat = v; }
    const std::string& infoText() const noexcept { return mInfo; }

private:
    void refreshButtons(const boxkey::BoxKeyStatus& s);
    void refreshCounters();
    void reService_get(const platform::Value& re, const boxkey::BoxKeyStatus& before);
    void reService_open(const platform::Value& re);
    void re_box_key_exchange(const platform::Value& re);
    void box_Gift_Record(const platform::Value& re);
    void sendGiftRecord();
    void sendService_exchange(const std::string& _what);
    void pressTrade(const std::string& kind);
    void refreshTradeButtons();
    void startOpenClip();
    void endOpening();
    void buildScene();

    std::optional<boxkey::ActiveWindow> mWhat;
    double mNum = 0.0 / 0.0;
    platform::Value mGiftData = platform::Value::null();
    std::string mInfo;

    std::shared_ptr<engine::display::Image> _bg;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_get, mBtn_exchange, mBtn_open;
    std::shared_ptr<engine::display::Image> mImg_box, mImg_key;
    std::shared_ptr<engine::text::TextField> mTxt_tagBox, mTxt_tagKey;
    std::shared_ptr<element::ZAV_ScrollText> _scrollText;

    // The scene.
    std::shared_ptr<engine::display::Sprite> mBox_clip;
    std::shared_ptr<element::ItemBoxKeySea> mClip_sea[4];   // A (front) to D
    std::shared_ptr<engine::display::MovieClip> mMC_boat, mClip_boxOpen;
    std::shared_ptr<engine::animation::Juggler> mJuggler_clip;
    double mTimer_boat = 0;
    double mY_boat = 0;

    // The exchange dialog.
    std::shared_ptr<engine::display::Sprite> mBox_exchange;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_exchange_bk, mBtn_exchange_kb;
    std::shared_ptr<element::ZAV_Button> mBtn_dialogClose;
    std::shared_ptr<engine::display::Image> mAvatarIcon;
    std::shared_ptr<engine::text::TextField> mTxt_box, mTxt_key, _txt1, _txt2;
};

}  // namespace com::pelvan::game::ui::panel
