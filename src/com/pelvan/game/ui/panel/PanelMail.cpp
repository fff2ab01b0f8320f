/*
 * One pop-up reads a mail, writes a mail or writes a paid broadcast, depending on the type and
 * data left in the statics mType and mCfg. initializeHandler copies both, so the open pop-up keeps
 * its own job. The text is held in a native field on the host stage, outside this display tree,
 * and therefore has to be placed and removed by hand. Taps meet in onTRIGGERED_btn, which chooses
 * by button name; sendTyped checks and sends, and the re... methods close the pop-up once an
 * answer arrives.
 */
#include "com/pelvan/game/ui/panel/PanelMail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PurchaseRules.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelRollInfo.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "com/pelvan/utils/Utf16View.h"
#include "com/pelvan/utils/ValueText.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "native/text/NativeText.h"
#include "platform/Host.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;
using utils::Tools;
using utils::textOf;

void PanelMail::resetForTests() {
    mType.clear();
    mCfg = Value::null();
}

PanelMail::PanelMail() = default;
// The host stage may still hold the native field, which would then stay on screen after the pop-up
// is gone.
PanelMail::~PanelMail() { dropInput(); }

std::int32_t PanelMail::radioCost() { return global::PurchaseRules::broadcastPrice(GlobalData::s_mConfig_simple["radio"]); }

// Counts characters but cuts at the byte offset where one starts, so a multi-byte character is
// never split. A name exactly at the limit is kept whole: with a limit of 3, "abc" stays and
// "abcd" becomes "abc" plus the ellipsis.
std::string PanelMail::headingName(const std::string& name) {
    std::size_t count = 0;
    for (const auto& c : utils::Utf16View(name)) {
        if (count++ == HEADING_NAME_CHARS) return name.substr(0, c.offset) + "\u2026";
    }
    return name;
}

std::string PanelMail::heading(const std::string& type, const Value& cfg) {
    const std::string name = headingName(textOf(cfg["name"]));
    if (type == TYPE_MAIL_SEND) return text(20175) + name;
    if (type == TYPE_MAIL_GET) return text(20174) + name;
    if (type == TYPE_RADIO_SEND) return text(20380, radioCost()) + name;
    return name;
}

// Returns the text id of the refusal, or 0 when the message may go out. The first failing test
// decides, in the order banned words, spaces, length. msg can be changed, and the caller sends the
// changed text.
std::int32_t PanelMail::radioRefusal(std::string& msg) {
    const utils::Utf16View chars(msg);
    // A single character outside ASCII gets a space appended. The view was made on the old text,
    // so the tests below read msg again and do not reuse it.
    if (chars.length() < 2 && chars.begin() != chars.end() && (*chars.begin()).codePoint > 127) msg += ' ';
    std::vector<std::string> banned = Tools::BAN_LIST;
    banned.insert(banned.end(), Tools::BAN_LIST2.begin(), Tools::BAN_LIST2.end());
    if (Tools::hasText(msg, banned)) return 90122;
    bool blank = msg.empty();
    // One character that isNameSpace accepts is enough to refuse the message, wherever it stands;
    // it need not be blank throughout.
    for (const auto& c : utils::Utf16View(msg))
        if (GlobalFunction::isNameSpace(c.codePoint)) blank = true;
    if (blank) return 90123;
    // A length of 48 passes and 49 is refused.
    if (Tools::getCharLength(msg) >= 49) return 20381;
    return 0;
}

// Both the name and the message come from players and go through escapeText before they enter the
// line. A missing VIP level is filled in as 0.
std::string PanelMail::bugleLine(const Value& vipLv, const std::string& uname, const std::string& msg) {
    const std::string name = Tools::escapeText(uname);
    // The server's broadcast entries name the player "name"; a line of our own fills both.
    return global::GlobalLanguageStr::getLanguageStr(
        Value("bugle"), Value::newObject({{"vip_lv", vipLv.isNullish() ? Value(0) : vipLv},
                                          {"uname", name},
                                          {"name", name},
                                          {"msg", Tools::escapeText(msg)}}));
}

// Can be called repeatedly: the parent is checked and the pointer cleared, so the calls from the
// destructor, placeInput, the coin refusal and the stage removal do not get in each other's way.
void PanelMail::dropInput() {
    if (nt && nt->parent()) nt->removeFromParent();
    nt = nullptr;
}

void PanelMail::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // Everything after this works from the copies, since the statics can be set for another
    // opening while this pop-up is still there.
    mShownType = mType;
    mShownCfg = mCfg;
    setPopInforBg(text(20049), FRAME_W, FRAME_H, true);
    const double frameX = mImg9_baseBg ? mImg9_baseBg->x() : std::trunc((GlobalData::s_mStageWidth - FRAME_W) / 2);

    mBox = std::make_shared<engine::display::Sprite>();
    addChild(mBox);
    mImg9_txt = GlobalFunction::createScale9Image("UI_bg_9slice_6_0000", static_cast<int>(BOX_W), static_cast<int>(BOX_H),
                                                  platform::geom::Rectangle(20, 20, 20, 20));
    mImg9_txt->setX(frameX + (FRAME_W - BOX_W) / 2);
    mImg9_txt->setY(70);
    mBox->addChild(mImg9_txt);

    mTxt_head = GlobalTextStyle::getTextField(heading(mShownType, mShownCfg), 20, 0x4B2C1B, "left",
                                              static_cast<int>(FRAME_W - 20), 35, com::pelvan::global::GlobalConfig::FONT_1);
    mTxt_head->setX(mImg9_txt->x());
    mTxt_head->setY(30);
    mBox->addChild(mTxt_head);

    // Has to run after mImg9_txt is positioned, because the field takes its x from it, and before
    // the reading branch, which fills the field.
    placeInput();

    const auto skin = element::ZAV_Scale9Button::BUTTON_SMALL;
    const bool reading = mShownType == TYPE_MAIL_GET;
    // Created in every mode but added to the box only for reading, so while writing it has no
    // place on screen and no caption.
    mBtn_a = std::make_shared<element::ZAV_Scale9Button>(reading ? text(20143) : std::string(), 125, 45, skin, true, true);
    mBtn_a->setName(BTN_NAME_DEL);
    mBtn_b = std::make_shared<element::ZAV_Scale9Button>(text(reading ? 20144 : 20140), 125, 45, skin, true, true);
    mBtn_b->setName(BTN_NAME_RE);
    if (reading) {
        mBtn_a->setX(frameX + FRAME_W - mBtn_b->width() - 320);
        mBtn_b->setX(frameX + FRAME_W - mBtn_b->width() - 70);
        mBtn_a->setY(225);
        mBtn_b->setY(225);
        mBox->addChild(mBtn_a);
        if (nt) {
            nt->setText(textOf(mShownCfg["content"]));
            nt->setEditable(false);
        }
    } else {
        // The name, not the caption, decides what a tap does; without this change the button would
        // act as a reply.
        mBtn_b->setName(BTN_NAME_SEND);
        mBtn_b->setX(std::trunc(frameX + (FRAME_W - mBtn_b->width()) / 2));
        mBtn_b->setY(225);
    }
    mBox->addChild(mBtn_b);
    mBtn_a->addEventListener(Event::TRIGGERED, listen(this, &PanelMail::onTRIGGERED_btn));
    mBtn_b->addEventListener(Event::TRIGGERED, listen(this, &PanelMail::onTRIGGERED_btn));
}

void PanelMail::placeInput() {
    // Any earlier field is taken off first, so this pop-up never has two on the host stage.
    dropInput();
    platform::Host* host = GlobalData::s_mEngine ? GlobalData::s_mEngine->nativeStage() : nullptr;
    const double h = GlobalData::s_mStage_Engine_h;
    const double scale = engine::core::Engine::contentScaleFactor();
    nt = std::make_shared<native::text::NativeText>(5);
    nt->setAutoCorrect(true);
    nt->setTextAlign("left");
    // Sizes are converted to the native stage's units, so a factor of 1.5 makes the font 30. The
    // lower bound of 0 keeps a negative value out of the unsigned cast.
    nt->setFontSize(static_cast<unsigned>(std::max(0.0, std::trunc(20 * h))));
    nt->setMaxChars(130);
    nt->setColor(0);
    nt->setFontFamily(com::pelvan::global::GlobalConfig::FONT_1);
    nt->setText("");
    nt->setWidth(std::trunc((BOX_W - 10) * scale));
    nt->setHeight(std::trunc((FRAME_H - 180) * h));
    // The pop-up layer centres the frame across the stage at scale 1 once its grow-in ends, so the
    // box's stage x is its x in this pop-up; the engine's picture is centred on the native stage.
    double offset = 0;
    // Half the width that the engine's picture leaves free: a host stage of 1080 and a viewport of
    // 960 give 60. Without a host the offset stays 0 and the field is created but not shown.
    if (host && GlobalData::s_mEngine)
        offset = std::floor(std::trunc(host->stageWidth() - GlobalData::s_mEngine->viewPort().width) / 2);
    const double boxX = mImg9_txt ? mImg9_txt->x() : (GlobalData::s_mStageWidth - BOX_W) / 2;
    nt->setX(std::trunc((boxX + 10) * scale + offset));
    nt->setY(std::trunc((GlobalData::s_mStageHeight - BOX_H) / 2 * h));
    if (host) host->stageRoot().addChild(nt);
}

void PanelMail::onTRIGGERED_btn(Event* _event) {
    auto* target = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    if (!target) return;
    const std::string name = target->name();
    const Value cfg = mShownCfg;
    if (name == BTN_NAME_SEND) {
        sendTyped(nt ? nt->text() : std::string());
    } else if (name == BTN_NAME_DEL) {
        // The first callback captures nothing from the pop-up, while the second uses this to close
        // it. The local mail handling and the social mail event wait for the answer, so a failed
        // request does not trigger them here.
        net::SendServiceRPCFun::send_user_del_msg(
            screen::guardedReply(
                *this,
                [](const Value&) {
                    GlobalFunction::delMail();
                    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_SOCIAL_MAIL);
                },
                [this](const Value& re) { reDelMsg(re); }),
            Value::newObject({{"mnum", cfg["num"]}, {"uid", cfg["uid"]}, {"content", cfg["content"]}}));
    } else if (name == BTN_NAME_RE) {
        const Value to = Value::newObject({{"uid", cfg["uid"]}, {"name", cfg["name"]}});
        // The callback carries its own recipient and does not capture this, so opening the writing
        // pop-up does not depend on this one still existing.
        screen::PanelPopHost::close(-1, [to] { GlobalFunction::setMail(TYPE_MAIL_SEND, to); });
    }
}

// Empty text is refused first, whatever the type. A mail then goes out without further tests,
// while a broadcast has to pass radioRefusal and the coin check; a type that is neither sends
// nothing.
void PanelMail::sendTyped(const std::string& typed) {
    if (typed.empty()) {
        GlobalFunction::popError(text(90048), true);
        return;
    }
    if (mShownType == TYPE_MAIL_SEND) {
        net::SendServiceRPCFun::send_user_send_msg(
            screen::guardedReply(*this, [](const Value&) {}, [this](const Value& re) { reSendMsg(re); }),
            Value::newObject({{"ruid", mShownCfg["uid"]}, {"content", typed}}));
        // Runs as soon as the request is handed over, without waiting for the answer, unlike the
        // delete branch.
        GlobalFunction::delMail();
        return;
    }
    if (mShownType != TYPE_RADIO_SEND) return;
    // A copy is needed because radioRefusal may append to it, and this version is what gets sent.
    std::string msg = typed;
    if (const std::int32_t refused = radioRefusal(msg)) {
        GlobalFunction::popError(text(refused), true);
        return;
    }
    // Read once, so the amount checked, the amount named in the error and the amount booked on the
    // answer are the same. Having exactly the price is enough; missing coins count as 0.
    const std::int32_t cost = radioCost();
    const Value& coins = GlobalData::s_userData()["coin"];
    if ((coins.isNullish() ? 0 : coins.toNumber()) < cost) {
        // The field lies outside this pop-up, so it is removed before closing and cannot remain
        // over the coin error.
        dropInput();
        onCLOSE_PANEL_SELF();
        GlobalFunction::popErrorCoin(cost);
        return;
    }
    net::SendServiceRPCFun::send_user_send_radio(
        screen::guardedReply(
            *this,
            [cost](const Value& re) {
                // The broadcast went out: the ticker shows it next and the coins are booked, also
                // when the pop-up was closed before the answer came.
                const Value& user = GlobalData::s_userData();
                const std::string line =
                    bugleLine(user["vip_lv"], textOf(user["name"]), textOf(re["params"]["msg"]));
                // If the radio panel is absent or of another type, the line is skipped but the
                // coins are still booked below.
                if (auto roll = std::dynamic_pointer_cast<PanelRollInfo>(GlobalFunction::radioPanel()))
                    roll->insertStr(line);
                GlobalFunction::payCoinVip(cost);
            },
            [this](const Value& re) { reSendRadio(re); }),
        Value::newObject({{"msg", msg}}));
    GlobalFunction::delMail();
}

void PanelMail::reSendMsg(const Value&) {
    // The field may already have been dropped by the time the answer arrives, hence the check.
    if (nt) nt->setText("");
    screen::PanelPopHost::close(-1);
    GlobalFunction::popError(text(90054));
}

void PanelMail::reSendRadio(const Value&) {
    screen::PanelPopHost::close(-1);
    GlobalFunction::popError(text(90130));
}

void PanelMail::reDelMsg(const Value&) {
    screen::PanelPopHost::close(-1);
}

void PanelMail::onREMOVED_FROM_STAGE(Event*) {
    // Clearing the children does not reach the native field, so it is dropped separately; the
    // members are forgotten only after the children are cleared.
    dropInput();
    utils::EngineTools::removeChildrenClear(this, true);
    screen::forget(mImg9_txt, mTxt_head, mBtn_a, mBtn_b, mBox, mImg9_baseBg, mBtn_close);
}

}  // namespace com::pelvan::game::ui::panel
