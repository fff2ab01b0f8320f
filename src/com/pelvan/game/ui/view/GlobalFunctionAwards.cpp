// Reward views by award type, their touch actions, award names and the reward pop-ups.
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/RuleCalculators.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/Scroller.h"

namespace com::pelvan::game::global {

using engine::display::DisplayObject;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using platform::Value;
using Picture = std::shared_ptr<DisplayObject>;
using Entries = std::vector<std::pair<std::string, Value>>;

namespace {

// The id may be a number such as 20205 or a key such as "show_coin"; Value carries either.
std::string text(const Value& id, const GlobalLanguageStr::Args& args = {}) {
    return GlobalLanguageStr::getLanguageStr(id, args);
}

// Text 20205 with the star count and the name.
std::string starName(int star, const std::string& name) { return text(20205, {Value(star), Value(name)}); }

// The entries of an id map in its order; nothing for any other value.
Entries entries(const Value& map) {
    // The pairs are copied out, so the result does not depend on the map afterwards. Callers that
    // take a reference to one pair, as the soul types do with back(), must keep the returned
    // vector in a variable while they use it.
    if (!map.isObject()) return {};
    Entries out;
    out.reserve(map.object()->size());
    for (const auto& [key, value] : map.object()->members()) out.emplace_back(key.str(), value);
    return out;
}

// ---- Touch actions ----
// Each is bound to its picture (the touch target; the listener lives on it), the list the view is
// shown in (not owned) and its argument.

enum class Tap {
    Ended,            // a touch on the picture in phase "ended"
    FirstTouchEnded,  // the first touch on the picture, when it has ended
};

// Common base of the touch actions below. A null picture is accepted and gets no listener, so
// callers may pass on whatever the picture makers returned. The listener holds the picture as a
// raw pointer because it lives on that picture; a shared pointer here would make the picture own
// itself and never be freed. The list is held weakly, so a view does not keep it alive.
void attachTap(const Picture& picture, const std::shared_ptr<lattice::controls::Scroller>& mlist, bool scrollGuard,
               Tap form, std::function<void()> act) {
    if (!picture) return;
    DisplayObject* target = picture.get();
    std::weak_ptr<lattice::controls::Scroller> list = mlist;
    picture->addEventListener(TouchEvent::TOUCH, engine::events::listen([=](TouchEvent* e) {
        if (!e) return;
        if (scrollGuard) {
            // While the list scrolls, the lifted finger ends a drag and is not a tap. If there was
            // no list, or it is gone, lock() gives null and the touch goes through.
            if (const auto scroller = list.lock(); scroller && scroller->isScrolling()) return;
        }
        if (form == Tap::Ended) {
            if (!e->getTouch(target, TouchPhase::ENDED)) return;
        } else {
            // Takes the first touch whatever its phase and then tests it. With two fingers on the
            // picture, lifting the second while the first still rests does nothing here, whereas
            // the Ended form acts on it.
            const auto touch = e->getTouch(target);
            if (!touch || touch->phase() != TouchPhase::ENDED) return;
        }
        act();
    }));
}

// onTOUCH_tip (and the random-soul tips): the text of the id, formatted, in the explanation dialog.
void showTipText(const Value& id) {
    AwardHooks::showTip(utils::Tools::formatLineX(text(id), GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"));
}

void attachTip(const Picture& picture, const std::shared_ptr<lattice::controls::Scroller>& mlist, const Value& id,
               bool scrollGuard = true, Tap form = Tap::Ended) {
    // Only the id is captured; its text is looked up and formatted at the tap, not when the view
    // is built.
    attachTap(picture, mlist, scrollGuard, form, [id] { showTipText(id); });
}

void attachHeroDetail(const Picture& picture, const std::shared_ptr<lattice::controls::Scroller>& mlist,
                      const std::string& id, const Value& isSoul) {
    attachTap(picture, mlist, true, Tap::FirstTouchEnded, [id, isSoul] {
        Value data = Value::newObject({{"id", id}});
        // An undefined isSoul leaves the key out of the data, which differs from passing false:
        // false is stored as a value of its own.
        if (!isSoul.isUndefined()) data.set("isSoul", isSoul);
        AwardHooks::showHeroDetail(data);
    });
}

void attachScreen(const Picture& picture, const std::shared_ptr<lattice::controls::Scroller>& mlist,
                  const std::string& screen, const Value& data) {
    attachTap(picture, mlist, true, Tap::Ended,
              [screen, data] { GlobalFunction::showPanel_Center(screen, false, true, data, false); });
}

// The plain amount types.
enum class Msg { Formatted, Amount, AmountNoInfo, BoxAmount, VipTitle };
// One row describes a whole award type: getAwardByType copies vType and the name into the view,
// builds the message by msg, and creates the picture with its tip. With scrollGuard false the tip
// also opens while the list is scrolling.
struct AmountRow {
    const char* type;
    int vType;
    int nameText;     // 0: no name
    Msg msg;
    const char* picture;
    Value tip;        // null: no touch action
    bool scrollGuard;
};

// Built once, on the first call, and never changed, so the row pointer that getAwardByType keeps
// stays valid. This table is searched before the other types are compared: a type listed here
// never reaches the branches written for single types.
const std::vector<AmountRow>& amountRows() {
    static const std::vector<AmountRow> rows{
        {"coin", 1, 20149, Msg::Formatted, "UI_award_ui_type_0001", Value("show_coin"), true},
        {"dn_stone", 0, 25055, Msg::Amount, "UI_award_ui_type_0008", Value("show_dn_stone"), true},
        {"vip_title", 0, 0, Msg::VipTitle, "UI_award_ui_type_0006", Value::null(), true},
        {"mark", 0, 20272, Msg::Formatted, "UI_award_ui_type_0004", Value("show_mark"), true},
        {"medal", 1, 20311, Msg::Formatted, "UI_award_ui_type_0005", Value("show_medal"), true},
        {"gold", 0, 20162, Msg::Formatted, "UI_award_ui_type_0000", Value("show_gold"), true},
        {"score", 0, 20163, Msg::Formatted, "UI_award_ui_type_0002", Value("show_score"), true},
        {"energy", 1, 20164, Msg::AmountNoInfo, "UI_award_ui_type_0003", Value("show_energy"), true},
        {"fragment_energy", 0, 90466, Msg::AmountNoInfo, "UI_award_ui_type_0011", Value("show_fragmentenergy"), true},
        {"exp", 0, 20379, Msg::Formatted, "UI_award_ui_type_0007", Value("show_exp"), false},
        {"box", 0, 90186, Msg::BoxAmount, "UI_award_ui_type_0009", Value("show_box"), true},
        {"key", 0, 90187, Msg::BoxAmount, "UI_award_ui_type_0010", Value("show_key"), true},
        {"culture_book", 0, 90562, Msg::Formatted, "UI_award_ui_type_0016", Value(90593), true},
    };
    return rows;
}

// An amount and the name of what it counts: "3000 Gold" for a name in an alphabetic script, with
// nothing between them for a Chinese or Japanese name ("3000金幣"), as the language writes it.
std::string amountAndName(std::string amount, const std::string& name) {
    // With one side empty the other is returned alone, without a stray space.
    if (name.empty() || amount.empty()) return amount + name;
    // The cast to unsigned char is required: bytes of UTF-8 text may be negative as plain char,
    // which std::isalnum does not accept, and the range test for 0xC2 to 0xDF would fail.
    const auto lead = static_cast<unsigned char>(name.front());
    // ASCII letters and digits, and the two-byte UTF-8 range (Latin, Greek, Cyrillic up to U+07FF);
    // the scripts of three bytes and more are written without spaces.
    const bool alphabetic = lead < 0x80 ? std::isalnum(lead) != 0 : lead >= 0xC2 && lead <= 0xDF;
    // An amount that already ends in white space, for example through the _info text appended to
    // it, gets no second space.
    const auto last = static_cast<unsigned char>(amount.back());
    if (alphabetic && !std::isspace(last)) amount += ' ';
    return amount + name;
}

// What step 3 of getAwardByType builds before measuring and framing.
struct Parts {
    // Either may be null. The mark is a small picture laid over the main one, and it is used only
    // when there is a main picture to carry it.
    Picture picture;
    Picture mark;
};

}  // namespace

// Works in three steps: the branch for the type fills the view's texts and numbers and creates the
// pictures; with _gift the status bar is refreshed; then the picture is measured, scaled and,
// where it needs a caption or a mark, wrapped in a sprite. The meaning of _avatarId depends on the
// type: an amount, one id, a map of ids to counts, or a list. A type that no branch knows gets no
// picture, so its ui is null.
AwardView GlobalFunction::getAwardByType(const std::string& _type, const Value& _avatarId, bool _gift,
                                         const Value& /*_giftItem*/, const std::string& _info, bool isNumVisible,
                                         double scaleXY, const std::shared_ptr<lattice::controls::Scroller>& mlist) {
    AwardView view;
    view.type = _type;
    Parts parts;
    // A string with an underscore is one hero or item id. Any other value of these types is read
    // as a map of ids to counts, and entries() yields nothing if it is not one.
    const bool singleId = _avatarId.isString() && _avatarId.asString().find('_') != std::string::npos;

    const AmountRow* row = nullptr;
    for (const AmountRow& r : amountRows())
        if (_type == r.type) row = &r;

    if (row) {
        view.num = _avatarId.toInt32();
        view.vType = row->vType;
        const std::string name = row->nameText ? text(row->nameText) : std::string();
        view.baseName = name;
        const std::string decimal = std::to_string(view.num);
        switch (row->msg) {
            case Msg::Formatted:
                view.msg = amountAndName(utils::Tools::formateNum(view.num) + _info, name);
                // A negative coin amount replaces the whole message, name included, with a fixed
                // text; num keeps the negative value.
                if (_type == "coin" && view.num < 0) view.msg = text(20324);
                break;
            case Msg::Amount: view.msg = amountAndName(decimal + _info, name); break;
            case Msg::AmountNoInfo: view.msg = amountAndName(decimal, name); break;
            case Msg::BoxAmount: {
                // The mark's words may begin with a space, for the captions that join it to an
                // amount before it ("100 x1.5"); a caption that begins with it does not.
                std::string mark = text(20193);
                mark.erase(0, mark.find_first_not_of(' ') == std::string::npos ? mark.size() : mark.find_first_not_of(' '));
                view.msg = amountAndName(mark + decimal, name);
                break;
            }
            case Msg::VipTitle: view.msg = text(20323); break;
        }
        // An award being applied needs no picture, so for these types the view then has texts only
        // and a null ui. culture_book is the exception and gets its picture in both cases.
        if (!_gift || _type == "culture_book") {
            parts.picture = createImage(row->picture);
            if (!row->tip.isNull()) attachTip(parts.picture, mlist, row->tip, row->scrollGuard);
        }
    } else if (_type == "avatar" && singleId) {
        const std::string id = _avatarId.asString();
        view.num = 1;
        const auto hero = RuleCalculators::hero(id, Value::null(), false);
        view.baseName = hero->name();
        view.msg = starName(hero->getStar(), view.baseName);
        parts.picture = AwardHooks::makeHeroCard(id);
        attachHeroDetail(parts.picture, mlist, id, Value());
    } else if (_type == "avatar") {
        int index = 0;
        for (const auto& [id, count] : entries(_avatarId)) {
            // Up to three heroes are named; a fourth only adds text 31006 and ends the loop. The
            // count is taken before this test, so num covers the named heroes alone.
            if (++index == 4) {
                view.msg += text(31006) + " ";
                break;
            }
            const auto hero = RuleCalculators::hero(id, Value::null(), false);
            const int star = hero->getStar();
            const std::string name = hero->name();
            view.vType = star >= 5 ? 2 : 1;
            view.num = platform::ToInt32(view.num + count.toNumber());
            // The first hero in the map stands for the whole award: its card, its name as
            // baseName, and its details on a tap.
            if (index == 1) {
                parts.picture = AwardHooks::makeHeroCard(id);
                view.baseName = name;
                attachHeroDetail(parts.picture, mlist, id, Value(false));
            }
            view.msg += starName(star, name);
            if (count.toNumber() > 1) view.msg += text(20317, {count});
            view.msg += ",";
            hero->clear();
        }
        // Removes exactly one character, which is why each way out of the loop leaves one too
        // many. Two heroes give "A,B," and so "A,B"; with four, the text is "A,B,C," plus text
        // 31006 and a space, and the space goes. An empty map leaves msg empty, and pop_back on an
        // empty string would be undefined.
        if (!view.msg.empty()) view.msg.pop_back();
    } else if (_type == "avatar_soul") {
        const Entries souls = entries(_avatarId);
        if (!souls.empty()) {
            // Of several souls the last in the map's order is shown. The names bound here refer
            // into the vector, which therefore has to outlive them.
            const auto& [id, count] = souls.back();
            view.num = count.toInt32();
            const auto hero = RuleCalculators::hero(id, Value::null(), false);
            view.baseName = hero->name() + text(90586);
            view.msg = starName(hero->getStar(), hero->name()) + text(90586);
            parts.picture = AwardHooks::makeHeroCard(id);
            if (parts.picture) parts.picture->setName("avatar_soul");
            attachHeroDetail(parts.picture, mlist, id, Value(true));
            parts.mark = createImage("UI_icon_fragment_0000");
        }
    } else if (_type == "avatar_soul_random") {
        parts.picture = createImage("UI_bg_card_2_0003");
        parts.mark = createImage("UI_icon_fragment_0000");
        attachTip(parts.picture, mlist, Value("show_avatarsoul_random"), true, Tap::FirstTouchEnded);
    } else if (_type == "equip" && singleId) {
        const std::string id = _avatarId.asString();
        view.num = 1;
        const module::equip::Equip item(id);
        const auto data = item.equipData();
        // The data pointer is tested because it may be null; name and message are then empty.
        // Unlike the map form below, this picture gets no touch action.
        view.baseName = view.msg = data ? data->name : std::string();
        parts.picture = getEquipUI(data ? data->res : std::string());
    } else if (_type == "equip") {
        int index = 0;
        for (const auto& [id, count] : entries(_avatarId)) {
            if (++index == 4) {
                view.msg += text(31006) + " ";
                break;
            }
            const module::equip::Equip item(id);
            const auto data = item.equipData();
            const std::string name = data ? data->name : std::string();
            view.vType = item.getStar() >= 5 ? 2 : 1;
            view.num = count.toInt32();
            // As with heroes, the first item supplies the picture, baseName and touch action, and
            // the others only add to the message. The same three-name limit and the same final
            // pop_back apply.
            if (index == 1) {
                parts.picture = getEquipUI(data ? data->res : std::string());
                view.baseName = name;
                attachScreen(parts.picture, mlist, "panelequipattrs",
                             Value::newObject({{"id", id}, {"isSoul", false}}));
            }
            view.msg += name;
            if (view.num > 1) view.msg += text(20317, {Value(view.num)});
            view.msg += ",";
        }
        if (!view.msg.empty()) view.msg.pop_back();
    } else if (_type == "equip_soul") {
        const Entries souls = entries(_avatarId);
        if (!souls.empty()) {
            const auto& [id, count] = souls.back();
            view.num = count.toInt32();
            const module::equip::Equip item(id);
            const auto data = item.equipData();
            const std::string name = data ? data->name : std::string();
            parts.picture = getEquipUI(data ? data->res : std::string());
            attachScreen(parts.picture, mlist, "panelequipattrs", Value::newObject({{"id", id}, {"isSoul", true}}));
            view.baseName = name + text(90586);
            // The star count is part of the message only for more than one soul; a single one
            // shows the name and the suffix from text 90586.
            view.msg = view.num > 1 ? starName(item.getStar(), name) + text(90586) : name + text(90586);
            parts.mark = createImage("UI_icon_fragment_0000");
        }
    } else if (_type == "equip_soul_random") {
        parts.picture = createImage("UI_equip_random_0000");
        parts.mark = createImage("UI_icon_fragment_0000");
        attachTip(parts.picture, mlist, Value("show_equipsoul_random"), true, Tap::FirstTouchEnded);
    } else if (_type == "_$vip$_") {
        // When the VIP level is not to be shown only the message is emptied; the picture and its
        // tip are made all the same.
        view.msg = AwardHooks::isVipShown() ? text(20203, {_avatarId}) : std::string();
        parts.picture = AwardHooks::makeVipImage(_avatarId.toInt32(), "1");
        attachTip(parts.picture, mlist, Value("show_vip"));
    } else if (_type == "dust") {
        view.vType = 1;
        std::vector<std::string> names;
        {
            // One text holds all the dust names, separated by "$", and a name's position is its
            // kind: "a$b$c" gives kinds 0, 1 and 2. The part after the last "$" is added after the
            // loop, so a text without "$" still gives one name.
            const std::string all = text(90197);
            std::size_t start = 0;
            for (std::size_t at; (at = all.find('$', start)) != std::string::npos; start = at + 1)
                names.push_back(all.substr(start, at - start));
            names.push_back(all.substr(start));
        }
        // Only a list of counts or one kind {indexID_s, numberIndex} names dust; anything else shows
        // nothing.
        if (_avatarId.isArray() || _avatarId.isObject()) {
            view.num = _avatarId["numberIndex"].toInt32();
            int kind = 0;
            if (_avatarId["indexID_s"].isNullish()) {
                // Zero counts are skipped, also when written as the string "0", because the
                // comparison is loose. The last kind with a count sets num, baseName and the
                // picture, while the message names them all. With names a, b, c the list [0, 5, 2]
                // gives "5 b 2 c", num 2 and kind 2.
                for (std::size_t k = 0; k < names.size(); ++k) {
                    if (platform::LooseEquals(_avatarId[k], Value(0))) continue;
                    view.num = _avatarId[k].toInt32();
                    view.baseName = names[k];
                    kind = static_cast<int>(k);
                    // Each kind's count and name, a space between them and between the kinds.
                    if (!view.msg.empty()) view.msg += ' ';
                    view.msg += std::to_string(view.num) + " " + names[k];
                }
                if (kind > 1) view.vType = 2;
            } else {
                kind = _avatarId["indexID_s"].toInt32();
                // The kind comes from the award's data, so it is checked against the names before
                // indexing; outside the range the name is empty.
                view.baseName = kind >= 0 && static_cast<std::size_t>(kind) < names.size() ? names[kind] : "";
                view.msg = std::to_string(view.num) + " " + view.baseName;
            }
            if (!_gift) {
                // Kind 0 shows picture 0012 and kind 2 shows 0014. Kinds 0 to 3 thus fill the
                // numbers between fragment_energy's 0011 and culture_book's 0016.
                parts.picture = createImage("UI_award_ui_type_00" + std::to_string(kind + 12));
                attachTip(parts.picture, mlist, Value("show_dust"));
            }
        }
    } else if (_type == "fragment") {
        view.num = 1;
        view.baseName = view.msg = text(20429);
        const Entries pieces = entries(_avatarId);
        if (!_gift && !pieces.empty()) {
            std::string equipId;
            int piece = 0;
            for (const auto& [id, flags] : pieces) {
                equipId = id;
                for (std::size_t i = 0; i < flags.length(); ++i) {
                    // The value under an equip id is a list of flags, one for each piece, and the
                    // first flag equal to 1 selects the piece shown: [0, 1, 1] gives piece 1. The
                    // break leaves only the loop over the flags. If no flag is 1, piece stays 0.
                    if (platform::LooseEquals(flags[i], Value(1))) {
                        piece = static_cast<int>(i);
                        break;
                    }
                }
            }
            const module::equip::Equip item(equipId);
            const auto data = item.equipData();
            const Value details = Value::newObject({{"id", data ? data->id : std::string()},
                                                    {"fragmentType", "fragment"},
                                                    {"data_base", _avatarId[equipId]}});
            parts.picture = AwardHooks::makeFragmentPicture(equipId, piece);
            attachScreen(parts.picture, mlist, "center_pvp_chip_info", details);
        }
    }

    // The award applied to the status bar: its figure shown again from the record. The hero count
    // follows the record's hero table, so heroes recount it rather than add to it.
    if (_gift) {
        ui::panel::IPanelTopMain* bar = ui::panel::IPanelTopMain::current();
        if (_type == "coin") {
            // The bar may not exist yet or any more, hence the test before each update.
            if (bar) bar->updateCoin(0);
        } else if (_type == "gold") {
            if (bar) bar->updateGold(0);
        } else if (_type == "score") {
            if (bar) bar->updateScore(0);
        } else if (_type == "energy") {
            if (bar) bar->updateEn(Value::null());
        } else if (_type == "avatar") {
            GlobalData::s_recountAvatars();
        }
    }

    const Picture& picture = parts.picture;
    if (picture) {
        // The size is read before the scale is set, so callers get the unscaled size: a picture
        // 100 wide shown at scale 0.5 still reports 100. A scaleXY of -1 means the picture's own
        // scale is left alone.
        view.width = platform::ToInt32(picture->width());
        view.height = platform::ToInt32(picture->height());
        if (scaleXY != -1) {
            picture->setScaleY(scaleXY);
            picture->setScaleX(scaleXY);
        }
    }
    const bool avatarSoul = _type == "avatar_soul" || _type == "avatar_soul_random";
    const bool equipSoul = _type == "equip_soul" || _type == "equip_soul_random";
    const auto& mark = parts.mark;
    // A count appears only from 2 upwards. The picture moves into a new sprite, and its touch
    // listener moves with it, since that is attached to the picture and not to the sprite.
    if (view.num > 1 && picture) {
        auto sprite = std::make_shared<engine::display::Sprite>();
        sprite->addChild(picture);
        const std::string caption =
            text(20193) + (_type == "gold" ? utils::Tools::formateNum(view.num) : std::to_string(view.num));
        auto label = std::make_shared<ui::element::ZAV_TextField>(caption, platform::ToInt32(picture->width()), 25, true);
        label->setFontSize(20);
        label->setFontColor(0xFFFFFF);
        label->setHAlign("center");
        // Centred on the picture, then moved 5 to the left: a picture 100 wide and a label 60 wide
        // give x = 15.
        label->setX((picture->width() - label->width()) / 2 - 5);
        label->shadowFilter(0x171717);
        // The label's middle sits on the picture's lower edge: with y 0, height 100 and a label 30
        // high it starts at 85. For heroes and their souls it is 10 higher, at 75.
        label->setY(picture->y() + picture->height() - label->height() / 2 -
                    (_type == "avatar" || _type == "avatar_soul" ? 10 : 0));
        // A hidden label is still added and returned in view.text, so the caller can show it or
        // change it later.
        label->setVisible(isNumVisible);
        sprite->addChild(label);
        if (mark) {
            sprite->addChild(mark);
            // The sprite's width is read with picture, label and mark already added. At a sprite
            // width of 110 and a mark width of 30 the mark goes to x = 80, or 85 for equipment
            // souls.
            mark->setX(sprite->width() - mark->width() + (equipSoul ? 5 : 0));
            mark->setY(-10);
            // The mark lies over the picture, which holds the touch listener; if it were
            // touchable, taps on that corner would not reach the picture.
            mark->setTouchable(false);
            if (scaleXY != -1) {
                mark->setScaleY(scaleXY);
                mark->setScaleX(scaleXY);
            }
        }
        view.ui = sprite;
        view.text = label;
    } else if (mark && picture) {
        auto sprite = std::make_shared<engine::display::Sprite>();
        sprite->addChild(picture);
        sprite->addChild(mark);
        // Marks are made for the soul types only, so one of these two cases applies. With a
        // picture 120 wide and a mark 40 wide, x is 60 - 40 + 46 = 66 for a hero soul and 120 - 40
        // + 5 = 85 for an equipment soul.
        if (avatarSoul) mark->setX(picture->width() / 2 - mark->width() + 46);
        else if (equipSoul) mark->setX(picture->width() - mark->width() + 5);
        mark->setY(picture->y() - 10);
        mark->setTouchable(false);
        if (scaleXY != -1) {
            mark->setScaleY(scaleXY);
            mark->setScaleX(scaleXY);
        }
        view.ui = sprite;
    } else {
        // Nothing to add, so the picture itself is the view, or null where no picture was made.
        view.ui = picture;
    }
    return view;
}

// Names a single award given as one key with its value. The amount types put the name first, as in
// "Gold 500", the reverse of the order in getAwardByType. For "avatar" the value is itself one
// hero id with its count, and is taken apart the same way. Whatever cannot be read gives an empty
// string.
std::string GlobalFunction::check_awardNmae(const Value& _awardObj) {
    const Value award = utils::Tools::getObjectKeyValue(_awardObj);
    if (award.length() < 2) return "";
    const std::string key = award[std::size_t{0}].toString();
    const Value& value = award[std::size_t{1}];
    static const std::vector<std::pair<const char*, int>> names{
        {"coin", 20149}, {"gold", 20162}, {"score", 20163}, {"energy", 20164}};
    for (const auto& [type, nameText] : names)
        if (key == type) return text(nameText) + " " + value.toString();
    if (key != "avatar") return "";
    const Value hero = utils::Tools::getObjectKeyValue(value);
    if (hero.length() < 2) return "";
    const std::string id = hero[std::size_t{0}].toString();
    if (id.empty()) return "";
    const Value& name = GlobalData::s_mConfig_avatar[id]["name"];
    if (name.isNullish() || name.toString().empty()) return "";
    // The star count is the third "_"-separated part of the id.
    std::string star;
    std::size_t first = id.find('_');
    std::size_t second = first == std::string::npos ? first : id.find('_', first + 1);
    // For "a_b_5_x" the second "_" is at 3 and the next at 5, so one character is taken: "5". For
    // "a_b_5" there is no further "_"; the length becomes huge and substr stops at the end of the
    // string, again giving "5".
    if (second != std::string::npos) star = id.substr(second + 1, id.find('_', second + 1) - second - 1);
    // An id without a third part goes in as "NaN", which ToInt32 turns into 0 stars. The result
    // starts with a space, unlike that of the amount types.
    return " " + starName(platform::ToInt32(platform::StringToNumber(star.empty() ? "NaN" : star)), name.toString());
}

void GlobalFunction::showReward2(const Value& _award, const Value& _award2) {
    const Value& info = _award["info"];
    const std::string heading = (info.isNullish() ? std::string() : info.toString()) + "\n";
    const Value& iconValue = _award["icon"];
    const Value icon = iconValue.isNullish() ? Value::null() : Value(iconValue.toString());
    // Every dialog of this award opens with the same heading; without info that is just the line
    // break.
    const auto line = [&](const AwardView& view) { return heading + text(90062, {Value(view.msg)}); };
    for (const auto& [type, value] : entries(_award2)) {
        if (type == "avatar" || type == "equip") {
            // Heroes and items are split so that each id gets its own dialog. Wrapping the id and
            // its count in a new map makes getAwardByType take its map form, where the count is
            // kept. Heroes pass their id as the icon instead of the award's own icon.
            for (const auto& [id, count] : entries(value)) {
                const Value item = Value::newObject({{id, count}});
                const AwardView view = getAwardByType(type, item);
                AwardHooks::showAward(type, line(view), item, false, type == "avatar" ? Value(id) : icon);
            }
        } else if (type == "dust") {
            // Counts by kind; a value that is not a list shows nothing.
            if (!value.isArray()) continue;
            for (std::size_t i = 0; i < value.length(); ++i) {
                if (platform::LooseEquals(value[i], Value(0))) continue;
                // Each kind is passed on in the single-kind form, so every dialog names one kind:
                // [0, 5] shows one dialog, with indexID_s 1 and numberIndex 5.
                const Value item = Value::newObject({{"indexID_s", static_cast<int>(i)}, {"numberIndex", value[i]}});
                const AwardView view = getAwardByType(type, item);
                AwardHooks::showAward(type, line(view), item, false, icon);
            }
        } else {
            const AwardView view = getAwardByType(type, value);
            AwardHooks::showAward(type, line(view), value, false, icon);
        }
    }
}

void GlobalFunction::showReward(const Value& _rewardList) {
    for (std::size_t i = 0; i < _rewardList.length() && _rewardList.isArray(); ++i)
        showReward2(_rewardList[i], _rewardList[i]["rewards_dict"]);
    // Played once for the whole list, after the dialogs have been handed over, and also when the
    // list was empty.
    sound::SoundManager::getOnlyExample().playSound("skill2", -1);
}

}  // namespace com::pelvan::game::global
