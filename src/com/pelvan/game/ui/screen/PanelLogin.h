#pragma once
// The pop-up of the game's own account: an account id (an e-mail address or a long phone number)
// and a password typed into two native inputs (the password masked), to log in ("user.llogin"),
// register ("user.register"), bind the device's guest account ("user.bind") or change the
// password ("user.change_password"). A success keeps the account the reply names for this login
// and in the device store, and raises "login_status_out" {status, type}; the close button raises
// it without data.
//
// Modes: 1 bind a guest account, 3 log in or register (cannot be closed), 4 log in or register
// (can be closed), 99 change the password. Modes 3 and 4 switch between the login view and the
// register view; the inputs keep the login view's texts while the register view shows.
//
// The inputs hide while a button's dialog or command runs and show again when its dialog closes,
// also the error dialog of a command the server refused.

#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Button; class ZAV_Scale9Button; }
namespace engine::text { class TextField; }
namespace lattice::display { class Scale9Image; }
namespace native::text { class NativeText; }

namespace com::pelvan::game::ui::screen {

class PanelLogin : public PanelBase {
public:
    static constexpr const char* BTN_NAME_REGIST = "btn_name_regist";
    static constexpr const char* BTN_NAME_LOGIN = "btn_name_login";
    static constexpr const char* BTN_NAME_BACK = "btn_name_back";
    static constexpr const char* BTN_NAME_TO = "btn_name_to";
    static constexpr const char* BTN_NAME_STATIC = "btn_name_static";
    static constexpr const char* BTN_NAME_PASSWORD = "btn_name_password";
    // The accepted form of an e-mail account id.
    static constexpr const char* MAIL_PATTERN =
        "^([a-zA-Z0-9_\\.\\-])+\\@(([a-zA-Z0-9\\-])+\\.)+([a-zA-Z0-9]{2,4})+$";

    explicit PanelLogin(int _status);
    ~PanelLogin() override;

    // ---- Fields ----
    int mStatus;
    int mType = 0;
    std::string m0_id;
    std::string m0_pw;
    std::shared_ptr<native::text::NativeText> mNT_id;
    std::shared_ptr<native::text::NativeText> mNT_pass;
    std::shared_ptr<engine::text::TextField> mTxt_id;
    std::shared_ptr<engine::text::TextField> mTxt_pass;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    std::shared_ptr<engine::display::Sprite> mBox;
    std::shared_ptr<lattice::display::Scale9Image> mBg_txt1;
    std::shared_ptr<lattice::display::Scale9Image> mBg_txt2;
    std::shared_ptr<element::ZAV_Button> mBtn_regist;
    std::shared_ptr<element::ZAV_Button> mBtn_login;
    std::shared_ptr<element::ZAV_Button> mBtn_back;
    std::shared_ptr<element::ZAV_Button> mBtn_registTo;
    std::shared_ptr<element::ZAV_Button> mBtn_static;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_password;
    double _width = 600;
    double _height = 420;
    double _factor = 1;
    double _isNotFullScreenX = 0;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;

    // ---- Own operations ----
    virtual void initUI();
    virtual void setNT_id();
    virtual void setNT_pass();
    virtual void delNT();
    std::string getNT_id() const;
    std::string getNT_pass() const;
    void setTxtID(const std::string& _str);
    void setTxtPS(const std::string& _str);
    void setAsPassword(bool _b);
    virtual void checkBtnStatus();
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    // Shows both inputs again.
    virtual void btn_CloseEvent();
    virtual void sendService_password();

    // The frame title, info text id of a mode (the table of modes).
    static int titleOf(int mode);
    static int infoOf(int mode);
    // The register checks: the id or password empty 90067, an id that is no number and no e-mail
    // address 90155, a number id of 10 characters or fewer or not starting 1 to 9 90156; 0 passes.
    static int registerCheck(const std::string& id, const std::string& password);
    // Whether the id reads as a number (decimal, or "0x" and hexadecimal digits; blanks around it
    // aside).
    static bool readsAsNumber(const std::string& id);
    // The change-password confirmation made of the text `t` (see the pop-up's rules).
    static std::string passwordConfirmation(const std::string& t, const std::string& id, const std::string& newPassword);
    // Keeps the account a reply's params name (mode 99: the new password).
    static void saveUserData(const platform::Value& _obj, int mode);

    // Whether the inputs are shown now.
    bool inputsShown() const;

private:
    void setNT(std::shared_ptr<native::text::NativeText>& slot, const std::shared_ptr<engine::text::TextField>& label,
               double c, bool password);
    void setInfo(int textId, const std::optional<std::string>& arg = std::nullopt);
    void hideInputs();
    void sendAccount(const std::string& command);
    void onReply(const platform::Value& re, int type);
    void onEnterFrame();
    void onPopLayout(engine::events::Event* _event);
    bool mWaitReply = false;
    bool mInputsHidden = false;
};

}  // namespace com::pelvan::game::ui::screen
