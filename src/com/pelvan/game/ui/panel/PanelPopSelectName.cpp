/*
 * Takes a new character's name through a chain of events: the stage event sets the frame, the
 * layer's placing event builds the content once, and setInputText() puts a native input on the
 * host's stage and asks for a first name. That input is no child of this pop-up, so its place,
 * visibility and removal are all handled by hand here. mFocused decides whether a focus still
 * empties the input, and mRefusedUnderNotice carries a refusal from onTRIGGERED() to the frame on
 * which the notice has closed. The accepted reply is handled by static code that needs no live
 * pop-up.
 */
#include "com/pelvan/game/ui/panel/PanelPopSelectName.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/SessionRecords.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "native/text/NativeText.h"
#include "platform/Host.h"
#include "platform/ValueGraph.h"
#include "platform/events/Event.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// Without a game object no dialog counts as open, so the input stays visible.
bool dialogOpen() {
    const auto& game = GlobalData::s_mGameClassObject;
    return game && game->isPopUp_Open();
}

}  // namespace

PanelPopSelectName::PanelPopSelectName() = default;

// The host's stage would go on showing the input after the pop-up is gone, so it is detached here
// too, in case the removal handler never ran.
PanelPopSelectName::~PanelPopSelectName() {
    if (nt) nt->removeFromParent();
}

std::string PanelPopSelectName::languageCode() {
    // The game's language; the edition's when the game set none.
    return GlobalData::s_gameLanguage.empty() ? com::pelvan::global::MainConfig::s_gameLanguage : GlobalData::s_gameLanguage;
}

void PanelPopSelectName::initializeHandler(Event*) {
    // Taken off so that a later return to the stage does not set the frame a second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    // The height comes before the width in this call: 320 high, 640 wide.
    setPopPanelBg(global::GlobalLanguageStr::getStr(90421, ""), 320, 640, true);
    addEventListener(stage::LayoutUIPop::POP_LAYOUT_Y_IS_OK, listen(this, &PanelPopSelectName::onPop_layout));
}

void PanelPopSelectName::onPop_layout(Event*) {
    // Placing is answered once; a second placing event would otherwise reach init() again.
    removeEventListener(stage::LayoutUIPop::POP_LAYOUT_Y_IS_OK, listen(this, &PanelPopSelectName::onPop_layout));
    setY(50);
    init();
}

void PanelPopSelectName::init() {
    // _box marks the content as built. onREMOVED_FROM_STAGE() sets it back to null, after which
    // the content can be built anew.
    if (_box) return;
    _box = std::make_shared<engine::display::Sprite>();
    addChild(_box);
    // With a background 640 wide, the box of 370 lands at x (640 - 370) * 0.5 = 135. Without a
    // background the stage width is used for centring.
    const double bgW = mImg9_baseBg ? mImg9_baseBg->width() : GlobalData::s_mStageWidth;
    _mBg_box = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 370, 85, platform::geom::Rectangle(30, 20, 40, 40));
    _mBg_box->setX((bgW - _mBg_box->width()) * 0.5);
    _mBg_box->setY(110);
    _mBg_input = GlobalFunction::createScale3Image("UI_bg_9slice_6_0000", 20, 30, 350);
    _mBg_input->setX(_mBg_box->x() + (_mBg_box->width() - _mBg_input->width()) * 0.5);
    _mBg_input->setY(_mBg_box->y() + (_mBg_box->height() - _mBg_input->height()) * 0.5);
    _box->addChild(_mBg_input);
    _box->addChild(_mBg_box);

    mBtn_random = std::make_shared<element::ZAV_Scale9Button>(global::text(20306), 150, 70,
                                                              element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
    // onTRIGGERED() serves both buttons and tells them apart by this name alone.
    mBtn_random->setName(BTN_NAME_RANDOM);
    mBtn_random->setX(_mBg_input->x() + 10);
    mBtn_random->setY(_mBg_input->y() + _mBg_input->height() + 20);
    _box->addChild(mBtn_random);
    mBtn_random->addEventListener(Event::TRIGGERED, listen(this, &PanelPopSelectName::onTRIGGERED));

    mBtn_enterGame = std::make_shared<element::ZAV_Scale9Button>(global::GlobalLanguageStr::getStr(90422, ""), 150, 70,
                                                                 element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
    mBtn_enterGame->setName(BTN_NAME_ENTERGAME);
    // The button's right edge ends 10 inside the input background, mirroring the random button's
    // 10 on the left.
    mBtn_enterGame->setX(_mBg_input->x() + _mBg_input->width() - mBtn_enterGame->width() - 10);
    mBtn_enterGame->setY(mBtn_random->y());
    mBtn_enterGame->addEventListener(Event::TRIGGERED, listen(this, &PanelPopSelectName::onTRIGGERED));
    _box->addChild(mBtn_enterGame);

    setInputText();
}

void PanelPopSelectName::setInputText() {
    // A former input would stay on the host's stage under the new one, since replacing the pointer
    // does not detach it.
    if (nt) nt->removeFromParent();
    nt = std::make_shared<native::text::NativeText>(1);
    // Factor from layout units to the host's pixels. At 1.5 the font size is 45 and the input is
    // 138 high.
    const double h = GlobalData::s_mStage_Engine_h;
    nt->setAutoCorrect(true);
    nt->setTextAlign("center");
    // Clamped at 0 first, because converting a negative double to unsigned is undefined.
    nt->setFontSize(static_cast<unsigned>(std::max(0.0, std::trunc(h * 30))));
    nt->setMaxChars(16);
    nt->setColor(0);
    nt->assignFocus();
    nt->setFontFamily(com::pelvan::global::GlobalConfig::FONT_1);
    nt->setText("");
    platform::Host* host = GlobalData::s_mEngine ? GlobalData::s_mEngine->nativeStage() : nullptr;
    if (host) nt->setWidth(host->stageWidth());
    nt->setHeight(h * 92);
    nt->setX(0);
    // The input is placed on the host's stage, so the pop-up's own offset must be added: 50
    // matches the y set in onPop_layout(), and the two must change together. With a background y
    // of 127 and a factor of 1.5 this gives 280.
    nt->setY(std::trunc((_mBg_input->y() + 50 + 10) * h));
    mFocused = false;
    // Added after assignFocus(), so a focus event sent during that call does not count as the
    // first focus. The input can outlive the pop-up, hence the life check before any member is
    // touched.
    mFocusListener = nt->addEventListener(platform::events::Event::FOCUS_IN,
                                          [life = screen::replyLife(*this), this](platform::events::Event&) {
                                              const auto alive = life.lock();
                                              if (alive && *alive) onFOCUS();
                                          });
    if (host) host->stageRoot().addChild(nt);
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelPopSelectName::onEnterFrame));
    selectRandomName();
}

void PanelPopSelectName::onFOCUS() {
    if (mFocused || !nt) return;
    // Dropping the listener makes the emptying happen once: a random name fetched later survives
    // further focuses.
    keepTextOnFocus();
    nt->setText("");
}

void PanelPopSelectName::keepTextOnFocus() {
    mFocused = true;
    // Both callers have checked nt before they come here.
    nt->removeEventListener(platform::events::Event::FOCUS_IN, mFocusListener);
    mFocusListener = 0;
}

void PanelPopSelectName::onEnterFrame() {
    if (!nt) return;
    const bool shown = !dialogOpen();
    // The notice of a refused name closed: the input takes the keys again with that name selected
    // whole, so the first key typed replaces it (the closing tap is no tap on the input).
    if (shown && mRefusedUnderNotice) {
        mRefusedUnderNotice = false;
        if (!mFocused) keepTextOnFocus();   // the refused name stays to be corrected
        nt->assignFocus();
        // The end lies far beyond the 16 characters allowed, so the length need not be known.
        nt->selectRange(0, std::numeric_limits<int>::max());
    }
    nt->setVisible(shown);
}

void PanelPopSelectName::selectRandomName() {
    net::SendServiceRPCFun::send_user_get_uname(
        screen::guardedReply(
            *this, [](const Value&) {},
            [this](const Value& re) {
                if (!nt) return;
                const Value& name = re[net::SendAndSelect::DATA];
                // Each reply replaces the whole text of the input; a reply without a name empties
                // it.
                nt->setText(name.isNullish() ? std::string() : name.toString());
            }),
        Value::newObject({{"lan_type", languageCode()}}));
}

// The name is checked before anything is written, so a false answer leaves the player record
// untouched. It is static so that the reply can use it without the pop-up.
bool PanelPopSelectName::applyInitUser(const Value& data) {
    const utils::ReplyFields fields(data, "user.init_user");
    if (!fields.isObject()) {
        utils::ReplyFields::noteUnreadable("user.init_user: data");
        return false;
    }
    // A creation answered without the character's name leaves the player on the naming screen:
    // the reply is told as unreadable, not passed over in silence, and none of it is written (its
    // heroes would belong to a character the player does not have).
    const auto name = fields.string("name", utils::ReplyFields::Essential);
    if (!name) return false;
    global::SessionRecords::initUser(data, *name);
    return true;
}

void PanelPopSelectName::onTRIGGERED(Event* _event) {
    // An event without a display object as its target gives an empty name, which matches neither
    // button.
    auto* source = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    const std::string name = source ? source->name() : std::string();
    if (name == BTN_NAME_ENTERGAME) {
        const std::string typed = nt ? nt->text() : std::string();
        // Here nothing is marked as refused, as there is no text to select again.
        if (typed.empty()) {
            GlobalFunction::popError(global::text(90011));
            return;
        }
        const Value err = GlobalFunction::checkName(Value(typed));
        // Both null and an empty text from checkName() mean that the name is accepted.
        if (!err.isNullish() && !err.toString().empty()) {
            // The input is hidden while the notice stands over it, so the notice names the refused
            // name (the player's own text, shown as typed).
            GlobalFunction::popError(global::text(99305, utils::Tools::escapeMarkedText(typed), err.toString()));
            // The refused name is selected whole: what the player types next replaces it instead of
            // running on from its end; the input takes the keys again once the notice closes.
            if (nt) nt->selectRange(0, std::numeric_limits<int>::max());
            mRefusedUnderNotice = true;
            return;
        }
        GlobalData::s_mUserName = typed;
        const Value& aid = GlobalData::s_mInitAvatarID;
        // The callback captures nothing and works on shared state only, so it needs no guard
        // should the pop-up close before the reply comes.
        net::SendServiceRPCFun::send_user_init_user(
            [](const Value& re) {
                // Without an answer nothing is written and the pop-up stays, so the player can
                // press the button again.
                if (screen::isNoAnswer(re)) return;
                if (!applyInitUser(re[net::SendAndSelect::DATA])) {
                    platform::utils::trace("user.init_user: the reply names no character: the sign-in screens stay");
                    return;
                }
                if (const auto game = GlobalData::s_mGameClassObject) game->initUIGroup();
            },
            Value::newObject({{"name", GlobalData::s_mUserName}, {"aid", aid.isNullish() ? Value("") : Value(aid.toString())}}));
    } else if (name == BTN_NAME_RANDOM) {
        selectRandomName();
    }
}

void PanelPopSelectName::onREMOVED_FROM_STAGE(Event* _event) {
    // Stopped first, so that no further frame changes the input once it is detached.
    removeEventListener(Event::ENTER_FRAME, listen(this, &PanelPopSelectName::onEnterFrame));
    // The input is detached but the pointer is kept; setInputText() and the destructor both cope
    // with an input that has already left the stage.
    if (nt && nt->parent()) nt->removeFromParent();
    if (_box) {
        utils::EngineTools::removeChildrenClear(_box.get(), true, true);
        _box->removeFromParent(true);
        _box = nullptr;
    }
    _mBg_input = nullptr;
    _mBg_box = nullptr;
    mBtn_random = nullptr;
    mBtn_enterGame = nullptr;
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
