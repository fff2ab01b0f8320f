#pragma once
// The fostering pop-up ("center_avatar_foster"): one hero's four stats, power, potential bar and
// holdings, four priced training choices (culture books or coins, one training or ten) and the
// train button; a training's rolled changes wait in the player record ("avatar_culture" of
// "attrs") until the player saves or cancels them, and the pop-up opens on a waiting result
// (whichever hero it was opened for) with text 10183.
//
// The server's replies are guarded replies: their record parts (applyCulture, applyCultureSave,
// applyCultureCancel) write the player record whether the pop-up is still shown or not, reading
// the reply through the reply-field reader (a missing or wrongly typed field changes nothing);
// the hero's stored record changes only on save. The screen parts refresh the labels, show the
// power arrow, the banner and the VIP pop-up.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelAvatarBetter.h"
#include "platform/Value.h"

namespace engine::display { class Image; class Quad; class Sprite; }
namespace engine::events { class TouchEvent; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element {
class ZAV_Button;
class ZAV_HtmlText;
class ZAV_MutilTextFieldIcon;
class ZAV_Scale9Button;
class ZAV_TextField;
}  // namespace com::pelvan::game::ui::element

namespace com::pelvan::game::ui::panel {

class PanelAvatarFoster : public screen::PanelAvatarBetter {
public:
    using Avatar = module::avatar::Avatar;
    static constexpr const char* CLASS_NAME = "PanelAvatarFoster";
    static constexpr const char* BAR_NAME_PROGRESS = "bar_name_progress";
    static constexpr const char* BTN_FOSTER = "btn_foster";
    static constexpr const char* BTN_SAVE = "btn_save";
    static constexpr const char* BTN_CANCEL = "btn_cancel";

    explicit PanelAvatarFoster(const platform::Value& _data);
    ~PanelAvatarFoster() override;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // ---- Own operations ----
    virtual void updataCoin();
    virtual void checkGuide();
    virtual void quad_touch(engine::events::TouchEvent* _event);
    virtual void onPith(engine::events::TouchEvent* _event);
    virtual void checkBtns();
    virtual void onTRIGGERED_btn(engine::events::Event* _event);
    virtual void sendService();
    // The screen part of the training reply, after its record part: the changes, the power arrow
    // and, when the VIP level is no longer `_oldVip`, the VIP pop-up.
    virtual void re_avatar_culture(const platform::Value& _re, double _oldVip);
    // The screen after a save (the record already holds the saved hero) and after a cancel.
    virtual void re_avatar_culture_save(const platform::Value& _re);
    virtual void re_avatar_culture_cancel(const platform::Value& _re);
    virtual void checkNum(const platform::Value& _data);
    virtual bool checkIsPay();
    virtual void checkUp(bool _up);
    virtual void removeUpIcon();
    virtual void setAttUIs();
    virtual void checkPower(double _oldPower);
    virtual void setFun_price();
    virtual void setHaloExp();
    virtual void setExpBarUIs();
    virtual void onTRIGGERED_radio(engine::events::Event* _event);
    virtual void selectRadio(int _index, bool _b);

    // ---- Rules without the screen ----
    // The hero's potential cap: "max_pith_base" of the culture table plus the record's "pith_max"
    // when that is set and not 0, never above "max_pith".
    static int potentialCap(const platform::Value& _heroRecord);
    // The four training choices {type, num, price, label} in radio order.
    static platform::Value priceChoices();
    // A change label: "+5" (green) for 0.5, "-10" (red) for -1, "" for 0 or nothing.
    struct ChangeLabel {
        std::string text;
        bool colour = false;
        std::uint32_t rgb = 0;
    };
    static ChangeLabel changeLabel(const platform::Value& _value);
    // The hero's power with the current team's equipment, destiny and DN bonuses when it is in
    // that team; `_extra` (a "save_status") is added to its trained points first.
    static int powerOf(const std::string& _id, const platform::Value& _record, bool _leader,
                       const platform::Value& _extra = platform::Value::null());
    // The record parts of the three replies. applyCulture answers the VIP level before the reply
    // (-1 when nothing was written).
    static double applyCulture(const platform::Value& _re);
    static bool applyCultureSave(const platform::Value& _re, const std::string& _id);
    static bool applyCultureCancel(const platform::Value& _re);

    // ---- Fields ----
    std::int32_t old_power = 0;
    bool _boo = false;
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_foster, mBtn_save, mBtn_cancel;
    std::shared_ptr<Avatar> mAvatar;
    std::shared_ptr<engine::display::Sprite> mAvatarIcon;
    platform::Value mData;
    std::shared_ptr<element::ZAV_TextField> mTxt_powerNum;
    platform::Value mPriceArr = platform::Value::newArray();
    std::shared_ptr<engine::display::Sprite> mBox_exp;
    std::vector<std::shared_ptr<element::ZAV_Button>> mArr_price;
    std::shared_ptr<element::ZAV_TextField> mTxt_maxP;
    std::string mCurrentId;
    platform::Value mCurr_selectPrice = platform::Value::null();
    std::shared_ptr<engine::display::Sprite> mInfo;
    std::shared_ptr<element::ZAV_TextField> mTxt_hp, mTxt_damage, mTxt_deph, mTxt_dema;
    std::shared_ptr<element::ZAV_TextField> mTxt_progress;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> mTxt_myBook, mTxt_myCoin;
    std::shared_ptr<element::ZAV_TextField> mTxt_hp_up, mTxt_damage_up, mTxt_deph_up, mTxt_dema_up;
    platform::Value mObj = platform::Value::null();
    std::shared_ptr<engine::display::Image> _upIcon;
    std::shared_ptr<engine::display::Quad> mQuad;
    std::shared_ptr<engine::display::Sprite> _spRule;
    double mNumY = 0;
    double mNewPower = 0;
    // The progress bar inside mBox_exp (null before setExpBarUIs).
    std::shared_ptr<engine::display::Sprite> mBar;

private:
    bool isLeader() const;
    double effectY() const;
    void sendWash();
    void clearChangeLabels();
};

}  // namespace com::pelvan::game::ui::panel
