/*
 * Runs the account pop-up, which by its mode signs in, registers, binds an account or changes the
 * password. The two inputs sit on the native stage, outside the panel's own display tree, so they
 * are placed, hidden and removed by hand. A button press hides them and leads to a change of view,
 * a refusal dialog or sendAccount, whose reply is stored by saveUserData, announced with
 * LOGIN_STATUS_OUT and told to the player by onReply. btn_CloseEvent then brings the inputs back.
 * mStatus holds the mode given at construction, mType the view chosen since.
 */
#include "com/pelvan/game/ui/screen/PanelLogin.h"

#include <cctype>
#include <cmath>
#include <regex>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "native/text/NativeText.h"
#include "platform/Host.h"
#include "platform/geom/Point.h"

namespace com::pelvan::game::ui::screen {

using com::pelvan::global::MainConfig;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLocalStore;
using platform::Value;

namespace {

// Without a game object no dialog counts as open.
bool dialogOpen() {
    const auto& game = GlobalData::s_mGameClassObject;
    return game && game->isPopUp_Open();
}

std::string trimmed(const std::string& s) {
    // The parameter is an unsigned char because std::isspace is undefined for negative values,
    // which the bytes of UTF-8 text can be where char is signed.
    const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isBlank(static_cast<unsigned char>(s[e - 1]))) --e;
    // For a text of blanks alone b has reached e, so the result is empty.
    return s.substr(b, e - b);
}

// The characters of a text from index a up to b (UTF-16 units, as the texts are counted).
std::string slice(const std::string& t, std::size_t a, std::size_t b) {
    // The indexes count UTF-16 units while the string holds UTF-8 bytes, so the cut is made by
    // prefixes: first everything up to b, then the part before a is dropped from that. An end
    // beyond the text is clamped, and an empty or reversed range gives an empty string.
    const utils::Utf16View view(t);
    const std::size_t n = view.length();
    if (b > n) b = n;
    if (b <= a) return std::string();
    const std::string_view head = view.prefix(b);
    return std::string(head.substr(utils::Utf16View(head).prefix(a).size()));
}

}  // namespace

// The mode decides the title, the info text, the visible buttons and what the inputs mean: 1 binds
// an account, 3 and 4 sign in (3 without a close button), 99 changes the password.
PanelLogin::PanelLogin(int _status) : mStatus(_status) {}

// Covers a panel destroyed without having left the stage: the native stage would otherwise keep
// showing the inputs. After onREMOVED_FROM_STAGE both pointers are already null and nothing
// happens here.
PanelLogin::~PanelLogin() {
    if (mNT_id) mNT_id->removeFromParent();
    if (mNT_pass) mNT_pass->removeFromParent();
}

int PanelLogin::titleOf(int mode) {
    switch (mode) {
        case 1: return 20246;
        case 99: return 20455;
        default: return 20221;
    }
}

// Uses the same modes as titleOf; 3 and 4 share the sign-in text through the default, so a new
// mode needs a case in both.
int PanelLogin::infoOf(int mode) {
    switch (mode) {
        case 1: return 90154;
        case 99: return 90177;
        default: return 90153;
    }
}

// Decides which rule registerCheck applies. Blanks around the text are ignored, and signs,
// fractions, exponents and hex count as numbers: "12", " 5. ", "-.5e3" and "0x1F" do, "12a" and an
// empty text do not.
bool PanelLogin::readsAsNumber(const std::string& id) {
    static const std::regex decimal(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)");
    static const std::regex hex(R"(^0[xX][0-9a-fA-F]+$)");
    const std::string t = trimmed(id);
    if (t.empty()) return false;
    return std::regex_match(t, decimal) || std::regex_match(t, hex);
}

// Answers 0 for an acceptable pair, else the text id of the message to show, so the caller can use
// the result both as test and as message.
int PanelLogin::registerCheck(const std::string& id, const std::string& password) {
    if (id.empty() || password.empty()) return 90067;
    if (!readsAsNumber(id)) {
        // regex_search accepts a match anywhere in the id, so any anchoring has to come from
        // MAIL_PATTERN itself.
        static const std::regex mail(MAIL_PATTERN);
        return std::regex_search(id, mail) ? 0 : 90155;
    }
    // A numeric id needs at least 11 characters and a first digit from 1 to 9: "12345678901"
    // passes, "1234567890" is too short and "01234567890" starts with 0. The id is not trimmed
    // here, so a leading blank or a plus sign is refused too. Reading id[0] relies on the empty
    // test above.
    if (utils::Utf16View(id).length() <= 10 || id[0] < '1' || id[0] > '9') return 90156;
    return 0;
}

// Builds the question by position in the translated text, not by placeholders: units 0 to 4 are
// kept, 5 to 8 give way to the id, and the last five give way to the stars and a full-width
// question mark. With a text of 20 units, 0 to 4 and 9 to 14 remain. A translation of another
// shape needs other indexes here.
std::string PanelLogin::passwordConfirmation(const std::string& t, const std::string& id, const std::string& newPassword) {
    const std::size_t n = utils::Utf16View(t).length();
    // One star for each character, so the dialog shows the length of the new password but not its
    // text.
    const std::string stars(utils::Utf16View(newPassword).length(), '*');
    // The test on n keeps the unsigned subtraction from wrapping round for a text shorter than
    // five units; slice then gets an end of 0 and returns nothing.
    return slice(t, 0, 5) + "[" + id + "]" + slice(t, 9, n >= 5 ? n - 5 : 0) + "[" + stars + "]" + "\xEF\xBC\x9F";
}

void PanelLogin::saveUserData(const Value& _obj, int mode) {
    // A reply that names no account keeps the one held (a nameless account is no account), and is
    // no success: the player is told.
    const utils::ReplyFields fields(_obj, "account reply");
    // Both fields are read before anything is written, so a reply lacking one of them cannot leave
    // a new account paired with an old password. After a password change the secret to keep is the
    // new one, hence the other field name in mode 99.
    const auto key = fields.string("session_key", utils::ReplyFields::Essential);
    const auto secret = fields.string(mode == 99 ? "new_sessionid" : "sessionid", utils::ReplyFields::Essential);
    if (!key || !secret) return;
    // The values in use and the stored ones are set together; later requests read from both, so
    // they must not drift apart.
    GlobalLocalStore::s_pf_token_curr = *key;
    GlobalLocalStore::s_pf_uid_curr = *secret;
    GlobalLocalStore::setPelvanUID(GlobalLocalStore::s_pf_token_curr);
    GlobalLocalStore::setPelvanPW(GlobalLocalStore::s_pf_uid_curr);
}

// ---- Building ----

void PanelLogin::initializeHandler(Event*) {
    // Building happens once: a panel added to the stage again does not get a second set of
    // controls from this listener.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(global::text(titleOf(mStatus)), _height, _width, true);
    // The scale and the side margin must be known before initUI, since setNT places the native
    // inputs with them. The margin is half the width the view port leaves free: a stage of 1024
    // and a view port of 960 give 32.
    _factor = engine::core::Engine::contentScaleFactor();
    if (GlobalData::s_mEngine && GlobalData::s_mEngine->nativeStage())
        _isNotFullScreenX = static_cast<double>(
            static_cast<int>(GlobalData::s_mEngine->nativeStage()->stageWidth() - GlobalData::s_mEngine->viewPort().width) >> 1);
    initUI();
    addEventListener(stage::LayoutUIPop::POP_LAYOUT_Y_IS_OK, listen(this, &PanelLogin::onPopLayout));
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelLogin::onEnterFrame));
}

void PanelLogin::onPopLayout(Event*) {
    removeEventListener(stage::LayoutUIPop::POP_LAYOUT_Y_IS_OK, listen(this, &PanelLogin::onPopLayout));
    // The inputs follow their labels once the pop-up stands in its place; their texts stay.
    const std::string id = getNT_id();
    // Texts and visibility are read before delNT, because setNT fills new inputs from the stored
    // account and creates them visible. Without this, typed text would be lost and inputs hidden
    // behind a dialog would reappear.
    const std::string pw = getNT_pass();
    const bool shown = inputsShown();
    delNT();
    setNT_id();
    setNT_pass();
    setTxtID(id);
    setTxtPS(pw);
    if (!shown) hideInputs();
}

void PanelLogin::initUI() {
    const double W = GlobalData::s_mStageWidth;
    const bool E = MainConfig::s_isEnglish;
    const double half = W * 0.5;
    const double left = std::trunc(half - _width * 0.5);
    mType = 0;
    mBox = std::make_shared<engine::display::Sprite>();
    if (mImg9_baseBg) {
        mBox->setX(mImg9_baseBg->x());
        mBox->setY(mImg9_baseBg->y());
    }
    addChild(mBox);

    const platform::geom::Rectangle grid(20, 20, 10, 10);
    mBg_txt1 = GlobalFunction::createScale9Image("UI_bg_9slice_6_0000", 355, 48, grid);
    mBg_txt1->setWidth(400);
    mBg_txt1->setX(std::trunc((W - 400) * 0.5) - 25);
    mBg_txt1->setY(E ? 210 : 165);
    mBox->addChild(mBg_txt1);
    mBg_txt2 = GlobalFunction::createScale9Image("UI_bg_9slice_6_0000", 355, 48, grid);
    mBg_txt2->setWidth(400);
    mBg_txt2->setX(mBg_txt1->x());
    mBg_txt2->setY(mBg_txt1->y() + 55);
    mBox->addChild(mBg_txt2);

    // The buttons share this row, so only those belonging to the current view may be visible. In
    // English the fields start at 210 and 265 and the row is at 322; otherwise they are at 165 and
    // 220 with the row at 285.
    const double btnY = mBg_txt2->y() + (E ? 57 : 65);
    // The buttons share one handler, which tells them apart by name alone; a button whose name it
    // does not know only brings the inputs back.
    auto button = [this, btnY](const char* name, const std::string& picture, int textId, std::uint32_t colour) {
        auto b = GlobalFunction::createButtonEngine(
            picture, Value::newObject({{"t", global::text(textId)}, {"fs", 25}, {"fc", static_cast<double>(colour)}}));
        b->setName(name);
        b->setY(btnY);
        b->addEventListener(Event::TRIGGERED, listen(this, &PanelLogin::onTRIGGERED_btns));
        return b;
    };
    mBtn_regist = button(BTN_NAME_REGIST, "UI_btn_normalFun_0000", 90659, 0x111111);
    mBtn_regist->setX(half - mBtn_regist->width() - 40);
    mBox->addChild(mBtn_regist);
    mBtn_login = button(BTN_NAME_LOGIN, "UI_btn_normalFun_0000", 20454, 0x111111);
    mBtn_login->setX(half - 10);
    mBox->addChild(mBtn_login);
    mBtn_back = button(BTN_NAME_BACK, "UI_btn_normalFun_0000", 20453, 0x111111);
    // Placed by the width of the register button, which therefore has to exist already.
    mBtn_back->setX(half - mBtn_regist->width() - 20);
    addChild(mBtn_back);
    mBtn_registTo = button(BTN_NAME_TO, "UI_btn_normalFun_0000", 20452, 0x111111);
    mBtn_registTo->setX(half + 10);
    addChild(mBtn_registTo);
    mBtn_static = button(BTN_NAME_STATIC, "UI_regist_btn_0_0001", 20451, 0xFFFFFF);
    mBtn_static->setX(left);
    addChild(mBtn_static);
    mBtn_password = std::make_shared<element::ZAV_Scale9Button>(global::text(20455), 150, 70, "UI_btn_normalFun_0000");
    mBtn_password->setName(BTN_NAME_PASSWORD);
    mBtn_password->setX(left + 200);
    mBtn_password->setY(btnY);
    mBtn_password->addEventListener(Event::TRIGGERED, listen(this, &PanelLogin::onTRIGGERED_btns));
    mBox->addChild(mBtn_password);

    // Everything starts hidden and the switch shows what the mode needs. The back and register-to
    // buttons stay hidden until checkBtnStatus opens the register view.
    for (auto* b : {mBtn_regist.get(), mBtn_login.get(), mBtn_back.get(), mBtn_registTo.get(), mBtn_static.get()})
        b->setVisible(false);
    mBtn_password->setVisible(false);
    const bool closeShown = mStatus != 3;
    switch (mStatus) {
        case 1: mBtn_static->setVisible(true); break;
        case 3:
        case 4:
            mBtn_login->setVisible(true);
            mBtn_regist->setVisible(true);
            break;
        case 99: mBtn_password->setVisible(true); break;
        default: break;
    }
    if (mBtn_close) mBtn_close->setVisible(closeShown);
    // s_touch is static and outlives this panel. Mode 1 leaves it as it was; onREMOVED_FROM_STAGE
    // sets it back to true.
    if (mStatus == 3) stage::LayoutUIPop::s_touch = false;
    else if (mStatus == 4 || mStatus == 99) stage::LayoutUIPop::s_touch = true;

    mTxt_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setX(mStatus == 99 ? 100 : 95);
    mTxt_info->setY((mImg9_baseBg ? mImg9_baseBg->y() : 0) + 95);
    mBox->addChild(mTxt_info);
    // The change-password text names the stored account, also when none is stored (then nothing).
    setInfo(infoOf(mStatus), mStatus == 99 ? std::optional<std::string>(GlobalLocalStore::getPelvanUID()) : std::nullopt);

    delNT();
    setNT_id();
    setNT_pass();
}

void PanelLogin::setInfo(int textId, const std::optional<std::string>& arg) {
    if (!mTxt_info) return;
    // An argument that is present but empty still selects the text with an argument; only nullopt
    // selects the plain one.
    const std::string words = arg ? global::text(textId, *arg) : global::text(textId);
    static const std::vector<std::uint32_t> colours{0xFFFFFF, 0xFFCC66, 0xFFFFFF, 0xFFFFFF};
    mTxt_info->setText(utils::Tools::formatLineX(words, colours, 21, 20, false, "left"));
}

// Creates one input beside its label and fills it. The value c is the input's distance from the
// top of the frame in design units, before scaling.
void PanelLogin::setNT(std::shared_ptr<native::text::NativeText>& slot, const std::shared_ptr<engine::text::TextField>& label,
                       double c, bool password) {
    slot = std::make_shared<native::text::NativeText>(1);
    const double engineH = GlobalData::s_mStage_Engine_h;
    slot->setAutoCorrect(true);
    slot->setTextAlign("left");
    // The lower bound matters because converting a negative double to unsigned is undefined.
    slot->setFontSize(static_cast<unsigned>(std::max(0.0, std::trunc(engineH * 24))));
    slot->setColor(0x000000);
    slot->setFontFamily(com::pelvan::global::GlobalConfig::FONT_1);
    // In mode 99 both inputs hold passwords, the current and the new one, so both take the
    // password limits. In the other modes the first input holds the account id, which may be a
    // mail address and so needs characters outside this set.
    if (password || mStatus == 99) {
        slot->setRestrict("[a-zA-Z0-9]");
        slot->setMaxChars(16);
    }
    // Only the password input is masked (in every mode).
    if (password) slot->setDisplayAsPassword(true);
    slot->setWidth(std::trunc((mBox ? mBox->width() : _width) * _factor));
    // The label's position is local to the box, while the input lives on the native stage: it is
    // turned into stage coordinates, moved past the label's text, scaled, and shifted by the side
    // margin.
    platform::geom::Point at(label->x(), label->y());
    const platform::geom::Point onStage = mBox ? mBox->localToGlobal(at) : at;
    slot->setX((onStage.x + label->textBounds().width) * _factor + _isNotFullScreenX);
    const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : _height;
    // The frame is taken as centred on the stage. With a stage height of 960, a frame of 400, c at
    // 175 and a scale of 1 this gives 280 + 175 = 455.
    double y = std::trunc(((GlobalData::s_mStageHeight - frameH) * 0.5 + c) * engineH);
    if (MainConfig::s_isEnglish) y += 42;
    slot->setY(y);
    slot->setHeight(std::trunc(40 * engineH));
    // The inputs start blank for a password change and when check_loginUidIsStatic answers true;
    // otherwise they are filled from the stored account.
    const bool empty = mStatus == 99 || GlobalFunction::check_loginUidIsStatic();
    slot->setText(empty ? std::string() : password ? GlobalLocalStore::getPelvanPW() : GlobalLocalStore::getPelvanUID());
    if (GlobalData::s_mEngine && GlobalData::s_mEngine->nativeStage())
        GlobalData::s_mEngine->nativeStage()->stageRoot().addChild(slot);
}

// Replaces the label, but for the input only drops the pointer, which does not take it off the
// native stage. Call delNT first, as initUI and onPopLayout do; the same holds for setNT_pass.
void PanelLogin::setNT_id() {
    if (!mBox || !mBg_txt1) return;
    if (mTxt_id) mTxt_id->removeFromParent(true);
    mTxt_id = global::GlobalTextStyle::getTextField(global::text(mStatus == 99 ? 90178 : 20416), 25, 0x111111, "left", 85, 35);
    mTxt_id->setX(mBg_txt1->x() + 10);
    mTxt_id->setY(mBg_txt1->y() + 9);
    mBox->addChild(mTxt_id);
    mNT_id = nullptr;
    setNT(mNT_id, mTxt_id, 175, false);
}

void PanelLogin::setNT_pass() {
    if (!mBox || !mBg_txt1) return;
    if (mTxt_pass) mTxt_pass->removeFromParent(true);
    mTxt_pass = global::GlobalTextStyle::getTextField(global::text(mStatus == 99 ? 90179 : 20417), 25, 0x111111, "left", 85, 35);
    mTxt_pass->setX(mBg_txt1->x() + 10);
    mTxt_pass->setY(mBg_txt1->y() + 65);
    mBox->addChild(mTxt_pass);
    mNT_pass = nullptr;
    setNT(mNT_pass, mTxt_pass, mStatus == 99 ? 228 : 233, true);
}

// Safe to repeat: the pointers are cleared, and the getters and setters below treat a missing
// input as an empty text or do nothing.
void PanelLogin::delNT() {
    if (mNT_id) mNT_id->removeFromParent();
    if (mNT_pass) mNT_pass->removeFromParent();
    mNT_id = nullptr;
    mNT_pass = nullptr;
}

std::string PanelLogin::getNT_id() const { return mNT_id ? mNT_id->text() : std::string(); }
std::string PanelLogin::getNT_pass() const { return mNT_pass ? mNT_pass->text() : std::string(); }
void PanelLogin::setTxtID(const std::string& _str) {
    if (mNT_id) mNT_id->setText(_str);
}
void PanelLogin::setTxtPS(const std::string& _str) {
    if (mNT_pass) mNT_pass->setText(_str);
}
void PanelLogin::setAsPassword(bool _b) {
    if (mNT_pass) mNT_pass->setDisplayAsPassword(_b);
}

bool PanelLogin::inputsShown() const { return !mInputsHidden; }

// The flag is kept apart from the inputs so that onPopLayout can hide the ones it creates anew
// while a dialog or request is under way.
void PanelLogin::hideInputs() {
    mInputsHidden = true;
    if (mNT_id) mNT_id->setVisible(false);
    if (mNT_pass) mNT_pass->setVisible(false);
}

// Does not close the panel: it ends the waiting state and shows the inputs again, and serves as
// the callback of the dialogs.
void PanelLogin::btn_CloseEvent() {
    mInputsHidden = false;
    mWaitReply = false;
    if (mNT_id) mNT_id->setVisible(true);
    if (mNT_pass) mNT_pass->setVisible(true);
}

// ---- Views and buttons ----

void PanelLogin::checkBtnStatus() {
    // View 2 is registration. The typed sign-in texts are set aside in m0_id and m0_pw and the
    // inputs emptied; any other view puts them back and clears the copies. Calling this for a
    // sign-in view without having been in view 2 would therefore blank the inputs.
    if (mType == 2) {
        setInfo(90152);
        m0_id = getNT_id();
        m0_pw = getNT_pass();
        setTxtID("");
        setTxtPS("");
        if (mTxt_titile) mTxt_titile->setText(global::text(20222));
        mBtn_login->setVisible(false);
        mBtn_regist->setVisible(false);
        mBtn_registTo->setVisible(true);
        mBtn_back->setVisible(true);
    } else {
        setInfo(90153);
        setTxtID(m0_id);
        setTxtPS(m0_pw);
        m0_id.clear();
        m0_pw.clear();
        if (mTxt_titile) mTxt_titile->setText(global::text(20221));
        mBtn_login->setVisible(true);
        mBtn_regist->setVisible(true);
        mBtn_registTo->setVisible(false);
        mBtn_back->setVisible(false);
    }
    setAsPassword(true);
    // Back sets mType to mStatus, so the close button returns only for a panel opened in mode 4;
    // one opened in mode 3 stays without it until a sign-in succeeds.
    const bool closeShown = mType == 4;
    if (mBtn_close) mBtn_close->setVisible(closeShown);
    stage::LayoutUIPop::s_touch = closeShown;
}

void PanelLogin::onTRIGGERED_btns(Event* _event) {
    // Done before the button is known, so each branch must lead to btn_CloseEvent, directly,
    // through a dialog or through the end of a request; a branch without it leaves the inputs
    // hidden.
    hideInputs();
    auto* source = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    const std::string name = source ? source->name() : std::string();
    auto refuse = [this](int message) {
        GlobalFunction::tipsOS_ios(global::text(90010), global::text(message), global::text(20021),
                                   subscriptions().guard([this] { btn_CloseEvent(); }));
    };
    if (name == BTN_NAME_REGIST) {
        mType = 2;
        checkBtnStatus();
        btn_CloseEvent();
    } else if (name == BTN_NAME_BACK) {
        mType = mStatus;
        checkBtnStatus();
        btn_CloseEvent();
    } else if (name == BTN_NAME_LOGIN) {
        // Sign-in only asks for two filled fields; the form of the id is checked for registration
        // alone.
        if (getNT_id().empty() || getNT_pass().empty()) refuse(90067);
        else sendAccount(net::SendServiceRPCFun::ACTION_0045);
    } else if (name == BTN_NAME_TO) {
        if (const int fault = registerCheck(getNT_id(), getNT_pass())) refuse(fault);
        else sendAccount(net::SendServiceRPCFun::ACTION_0044);
    } else if (name == BTN_NAME_STATIC) {
        sendAccount(net::SendServiceRPCFun::ACTION_0047);
    } else if (name == BTN_NAME_PASSWORD) {
        // In mode 99 the first input holds the current password, not the account id, so it is
        // compared with the secret in use. A mismatch or an empty field stops here, before the
        // confirmation.
        const std::string current = getNT_id();
        const std::string next = getNT_pass();
        if (current.empty() || next.empty() || current != GlobalLocalStore::s_pf_uid_curr) {
            refuse(90180);
            return;
        }
        auto back = subscriptions().guard([this] { btn_CloseEvent(); });
        GlobalFunction::tipsOS_ios(global::text(90010),
                                   passwordConfirmation(global::text(90181), GlobalLocalStore::getPelvanUID(), next),
                                   global::text(20021), subscriptions().guard([this] { sendService_password(); }),
                                   global::text(20104), back, back);
    } else {
        btn_CloseEvent();
    }
}

void PanelLogin::sendService_password() { sendAccount(net::SendServiceRPCFun::ACTION_5035); }

void PanelLogin::sendAccount(const std::string& command) {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    // Copied into a local because the reply handler below runs without the panel and cannot read
    // mStatus.
    const int mode = mStatus;
    int type = 0;
    Value params;
    net::SendServiceRPCFun::Sender sender = nullptr;
    if (command == net::SendServiceRPCFun::ACTION_0045 || command == net::SendServiceRPCFun::ACTION_0044) {
        params = Value::newObject({{"session_key", getNT_id()}, {"sessionid", getNT_pass()}, {"pf", pf}});
        const bool login = command == net::SendServiceRPCFun::ACTION_0045;
        type = login ? 3 : 4;
        sender = login ? &net::SendServiceRPCFun::send_user_llogin : &net::SendServiceRPCFun::send_user_register;
    } else if (command == net::SendServiceRPCFun::ACTION_0047) {
        params = Value::newObject({{"def_session_key", GlobalLocalStore::s_pf_token_curr},
                                   {"def_sessionid", GlobalLocalStore::s_pf_uid_curr},
                                   {"session_key", getNT_id()},
                                   {"sessionid", getNT_pass()},
                                   {"pf", pf}});
        type = 2;
        sender = &net::SendServiceRPCFun::send_user_bind;
    } else {
        // Takes whatever command is not named above, so a new command needs its own branch or it
        // would be sent as a password change. The account comes from the store, since both inputs
        // hold passwords here.
        params = Value::newObject({{"session_key", GlobalLocalStore::getPelvanUID()},
                                   {"sessionid", getNT_id()},
                                   {"new_sessionid", getNT_pass()},
                                   {"pf", pf}});
        type = 99;
        sender = &net::SendServiceRPCFun::send_user_change_password;
    }
    // From here until a reply or a refusal the inputs stay hidden, and onEnterFrame watches for
    // the refusal.
    mWaitReply = true;
    sender(guardedReply(
               *this,
               [mode, type](const Value& re) {
                   // The account is kept and announced also when the pop-up went meanwhile.
                   saveUserData(re[net::SendAndSelect::PARAMS], mode);
                   // A reply that names no account it can keep is told as an error, not announced.
                   if (utils::ReplyFields::unreadableSoFar()) return;
                   // Sent after saveUserData, so listeners already find the new account in
                   // GlobalLocalStore. The type tells sign-in (3) from registration (4), which the
                   // mode cannot.
                   if (GlobalData::s_mEventDispatcher)
                       GlobalData::s_mEventDispatcher->dispatchEventWith(
                           events::MainEvent::LOGIN_STATUS_OUT, false, Value::newObject({{"status", mode}, {"type", type}}));
               },
               [this, type](const Value& re) { onReply(re, type); }),
           params);
}

// The reply itself is not read: the account named in the message is the one saveUserData has put
// in use. The type selects the action's title, and a password change names no account.
void PanelLogin::onReply(const Value&, int type) {
    std::string message;
    const std::string account = global::text(90075, GlobalLocalStore::s_pf_token_curr);
    switch (type) {
        case 4: message = global::text(90074) + global::text(20222) + "\n" + account; break;
        case 3: message = global::text(90074) + global::text(20221) + "\n" + account; break;
        case 2: message = global::text(90074) + global::text(20246) + "\n" + account; break;
        default: message = global::text(90074) + global::text(20455); break;
    }
    // Cleared before the dialog opens, so the inputs return by its OK and not through
    // onEnterFrame.
    mWaitReply = false;
    GlobalFunction::tipsOS_ios(global::text(90010), message, "OK", subscriptions().guard([this] { btn_CloseEvent(); }));
    // A successful sign-in makes the panel closable even in mode 3, where initUI had hidden the
    // close button.
    if (type == 3) {
        if (mBtn_close) mBtn_close->setVisible(true);
        stage::LayoutUIPop::s_touch = true;
    }
}

void PanelLogin::onEnterFrame() {
    // A refused command shows the common error dialog and no reply comes: the inputs return
    // once that dialog has closed and nothing is pending any more.
    if (!mWaitReply || dialogOpen() || !net::SendAndSelect::s_serviceData.empty()) return;
    // Also clears mWaitReply, so this happens once for a refused command and later frames return
    // at the first test.
    btn_CloseEvent();
}

void PanelLogin::onTRIGGERED_closePanel(Event* _event) {
    PanelBase::onTRIGGERED_closePanel(_event);
    // Sent here without data, unlike the event after a reply, which carries status and type;
    // listeners have to cope with both.
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::LOGIN_STATUS_OUT);
}

void PanelLogin::onREMOVED_FROM_STAGE(Event* _event) {
    removeEventListener(Event::ENTER_FRAME, listen(this, &PanelLogin::onEnterFrame));
    // Restores the shared flag, which mode 3 or the register view may have left false for the
    // pop-ups that follow.
    stage::LayoutUIPop::s_touch = true;
    // The inputs are children of the native stage, so clearing the panel's own tree would not
    // remove them.
    delNT();
    removeAndDispose(mBg_txt1, mBg_txt2, mBtn_password);
    if (mBox) utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    for (auto* b : {mBtn_regist.get(), mBtn_login.get(), mBtn_back.get(), mBtn_registTo.get(), mBtn_static.get()})
        if (b) b->dispose();
    if (mTxt_info) mTxt_info->dispose();
    if (mTxt_id) mTxt_id->dispose();
    if (mTxt_pass) mTxt_pass->dispose();
    clear();
    // Comes after the disposals above, which still need these pointers.
    forget(mBox, mBtn_regist, mBtn_login, mBtn_back, mBtn_registTo, mBtn_static, mTxt_info, mTxt_id, mTxt_pass);
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
