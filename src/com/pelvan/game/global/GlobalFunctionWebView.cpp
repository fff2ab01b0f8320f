// The in-game web page over the game (on the native stage, above the GPU picture) and the
// store-review prompt with its gift.
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/StageWebViewBase.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "platform/DesktopOpener.h"
#include "platform/Host.h"
#include "platform/StageWebView.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

constexpr double kBarHeight = 50;


// The native stage of the engine, or null without an engine or host.
std::shared_ptr<platform::display::Sprite> nativeStage() {
    if (!GlobalData::s_mEngine) return nullptr;
    platform::Host* host = GlobalData::s_mEngine->nativeStage();
    return host ? host->stageRootPointer() : nullptr;
}

// The close button of the page's bar: the art symbol, or a plain square while the art is missing.
std::shared_ptr<platform::display::DisplayObject> makeCloseButton() {
    if (auto factory = art::SymbolRegistry::find(GlobalFunction::WEB_CLOSE_SYMBOL)) {
        auto made = factory();
        if (auto* object = std::get_if<std::shared_ptr<platform::display::DisplayObject>>(&made); object && *object)
            return *object;
    }
    auto plain = std::make_shared<platform::display::Sprite>();
    plain->graphics().beginFill(0xCCCCCC, 1);
    plain->graphics().drawRect(0, 0, 44, 44);
    plain->graphics().endFill();
    return plain;
}

// The sheet's line, centred in the page's place (rect, in native pixels): white on a dark box, so
// that what the sheet dims below it does not show through the words.
std::shared_ptr<platform::text::TextField> makeSheetLine(const std::string& line, const platform::geom::Rectangle& rect) {
    auto field = std::make_shared<platform::text::TextField>();
    const double size = std::max(12.0, std::round(26 * GlobalData::s_mStage_Engine_h));
    field->setDefaultTextFormat(GlobalTextStyle::style_format(size, 0xFFFFFF, "center"));
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setBackground(true);
    field->setBackgroundColor(0x202020);
    field->setBorder(true);
    field->setBorderColor(0x808080);
    const double margin = 40 * GlobalData::s_mStage_Engine_w;
    field->setWidth(std::max(1.0, rect.width - 2 * margin));
    field->setText(line);
    field->setAutoSize("center");
    field->setX(rect.x + margin);
    field->setY(std::trunc(rect.y + rect.height / 2 - field->height() / 2));
    return field;
}

// The review page of the running channel, or "" when the channel has none.
std::string reviewAddress() {
    const Value& url = GlobalData::s_mConfig_client["pf_comment_url"][GlobalLocalStore::s_pf_type_curr];
    return url.isNullish() ? std::string() : url.toString();
}

void onCommentGift(const Value& _re) {
    // The reply's data is the new total of the gift's currency; without one the total stays.
    const std::optional<std::int32_t> amount = com::pelvan::utils::ReplyFields(_re, "user.comment_gift").int32("data");
    Value record = GlobalData::s_userData();
    if (!record.isObject()) return;
    if (!record["attrs"].isObject()) record.set("attrs", Value::newObject());
    Value attrs = record["attrs"];
    attrs.set("comment_gift", true);

    const Value& gift = GlobalData::s_mConfig_simple["pf_comment_lv"][1];
    std::string last;
    if (gift.isObject()) {
        for (const auto& [name, value] : gift.object()->members()) {
            const std::string type = name.str();
            const AwardView view = GlobalFunction::getAwardByType(type, value, false, Value::null(), "", true, -1);
            GlobalFunction::popAward(type, view.msg, value, true, "");
            last = type;
        }
    }
    if (!amount) {
    } else if (last == "coin") {
        record.set("coin", *amount);
        GlobalFunction::updateCoin();
    } else if (last == "gold") {
        record.set("gold", *amount);
        GlobalFunction::updateGlod();
    } else if (last == "medal") {
        record.set("medal", *amount);
    }
    if (auto bus = GlobalData::s_mEventDispatcher) {
        bus->dispatchEventWith(events::MainEvent::UPDATE_AVATAR_AWARD);
        bus->dispatchEventWith(events::MainEvent::UPDATE_HELE_COMMENT_GIFT_FUN);
    }
}

// Asks the server for the review gift, then opens the review page outside the game.
void review(const std::string& address) {
    net::SendServiceRPCFun::send_user_comment_gift(&onCommentGift, Value::null());
    platform::DesktopOpener::openWebAddress(address);
}

}  // namespace

void GlobalFunction::setWebView(const std::string& _url, std::function<void(const std::string&)> _callBack,
                                std::function<void()> _closeCallBack) {
    delWebView();
    auto stage = nativeStage();
    if (!stage) return;
    auto sheet = std::make_shared<platform::display::Sprite>();
    sheet->name = WEB_SHEET_NAME;
    sheet->graphics().beginFill(0x000000, 0.75);
    sheet->graphics().drawRect(0, 0, GlobalData::s_fullScreenWidth, GlobalData::s_fullScreenHeight);
    sheet->graphics().endFill();
    auto close = makeCloseButton();
    stage->addChild(sheet);

    const platform::geom::Rectangle rect(GlobalData::s_isNotFullScreenX, kBarHeight * GlobalData::s_mStage_Engine_h,
                                         GlobalData::s_mStageWidth * GlobalData::s_mStage_Engine_w,
                                         (GlobalData::s_mStageHeight - kBarHeight) * GlobalData::s_mStage_Engine_h);

    close->setX(50);
    const double height = close->getBounds(close.get()).height * close->scaleY();
    close->setY(std::trunc((kBarHeight - height) / 2));
    auto ids = std::make_shared<std::pair<std::uint64_t, std::uint64_t>>();
    std::weak_ptr<platform::display::DisplayObject> weakClose = close;
    ids->first = close->addEventListener("mouseDown", [_closeCallBack](platform::events::Event&) {
        const auto done = _closeCallBack;   // this listener goes away with the button
        delWebView();
        if (done) done();
    });
    ids->second = close->addEventListener("removedFromStage", [weakClose, ids](platform::events::Event&) {
        auto button = weakClose.lock();
        if (!button) return;
        button->removeEventListener("mouseDown", ids->first);
        button->removeEventListener("removedFromStage", ids->second);
    });
    sheet->addChild(close);

    GlobalData::s_stageWebViewBase = std::make_shared<utils::StageWebViewBase>(stage, _url, rect, std::move(_callBack));
    // The page shows in the desktop's browser, not on the sheet: the sheet says where it went, or
    // that it could not go, above the close button's bar.
    const auto& view = GlobalData::s_stageWebViewBase->mStageWebView;
    // The address goes with it: where no browser came up the player can open it elsewhere. An
    // address the opener refuses is not one to open anywhere: it is not offered.
    const bool offered = platform::DesktopOpener::isWebAddress(_url);
    const auto words = [_url](bool opened) { return browserNotice(opened, _url); };
    auto line = makeSheetLine(words(view && view->openedInBrowser()), rect);
    sheet->addChild(line);
    // The opener that could start no browser says so when it ends: the line says it too.
    if (view && offered) {
        std::weak_ptr<platform::text::TextField> weakLine = line;
        view->addEventListener(platform::StageWebView::BROWSER_FAILED, [weakLine, words, rect](platform::events::Event&) {
            auto field = weakLine.lock();
            if (!field) return;
            field->setText(words(false));
            field->setY(std::trunc(rect.y + rect.height / 2 - field->height() / 2));
        });
    }
}

std::string GlobalFunction::browserNotice(bool opened, const std::string& _url) {
    const std::string address = pageAddressLine(_url);
    if (address.empty()) return text(99702);
    return text(opened ? 99701 : 99702) + "\n" + address;
}

std::string GlobalFunction::pageAddressLine(const std::string& _url) {
    return platform::DesktopOpener::isWebAddress(_url) ? text(99703, _url) : std::string();
}

void GlobalFunction::delWebView() {
    if (auto stage = nativeStage()) {
        if (auto found = stage->getChildByName(WEB_SHEET_NAME)) {
            if (auto sheet = std::dynamic_pointer_cast<platform::display::Sprite>(found)) {
                while (sheet->numChildren() > 0) sheet->removeChild(sheet->getChildAt(0));
            }
            stage->removeChild(found);
        }
    }
    // Cleared before it is dropped: the wrapper may be held elsewhere too.
    if (auto view = GlobalData::s_stageWebViewBase) view->clear();
    GlobalData::s_stageWebViewBase = nullptr;
}

void GlobalFunction::webCallBack(const std::string&) {}

void GlobalFunction::popAppleComment(bool _url) {
    const std::string address = reviewAddress();
    if (address.empty()) return;
    if (!_url) {
        review(address);
        return;
    }
    AlertButtonGroup group;
    group.ok = global::AlertCallback([] { GlobalLocalStore::setIOSComment(REVIEW_DISMISSED); });
    group.okUI = text(90173);
    group.no = global::AlertCallback([address] { review(address); });
    group.noUI = text(90175);
    group.append = global::AlertCallback(&GlobalFunction::functionNull);
    group.appendUI = text(90176);
    popAlert(text(90010), utils::Tools::formatLineX(text(90159), GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
             std::move(group), true);
}

}  // namespace com::pelvan::game::global
