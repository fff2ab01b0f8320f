/*
 * Builds the arena list's rows in two forms and handles their button. A record with a positive
 * status becomes a title heading, and any other becomes a player row, either the user's own
 * (negative status) or a rival's with up to three hero cards. Robots take their level and team
 * from the configuration through robotEntry. The button's handler reads the record again and leads
 * to an alert, the hub's other list, a prompt or a panel. clearRow drops the parts when the row
 * leaves the stage.
 */
#include "com/pelvan/game/ui/element/ItemPVP.h"

#include <cmath>
#include <set>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using platform::Value;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;

namespace {

using utils::intOf;

// An id with an 'r' anywhere in it is a robot's; a null id is not.
bool robotId(const Value& id) { return !id.isNullish() && id.toString().find('r') != std::string::npos; }

// Does nothing when the game object or its centre layout does not exist.
void openPanel(const std::string& id) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel(id, false, true, Value::null(), false);
}

std::string font1() { return com::pelvan::global::GlobalConfig::FONT_1; }

}  // namespace

ItemPVP::ItemPVP() = default;
ItemPVP::~ItemPVP() = default;

lattice::controls::renderers::ItemRendererType ItemPVP::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVP>(); });
}

// Splits the id at its first two underscores: "r_2_15" gives group "2" and index "15", which leads
// to element 15 of that group's robot array. An id with fewer than two underscores finds nothing.
std::optional<ItemPVP::RobotEntry> ItemPVP::robotEntry(const std::string& id) {
    const auto first = id.find('_');
    const auto second = first == std::string::npos ? std::string::npos : id.find('_', first + 1);
    const Value* found = nullptr;
    if (second != std::string::npos) {
        const std::string group = id.substr(first + 1, second - first - 1);
        const std::string index = id.substr(second + 1);
        const Value& robots = GlobalData::s_mConfig_pvp_robot[group]["robot"];
        const double n = platform::ToNumber(Value(index));
        // The range is checked on the double before the cast, because converting NaN, a negative
        // or an oversized number to an index is undefined. Text that is not a number ends here as
        // NaN.
        if (robots.isArray() && std::isfinite(n) && n >= 0 && n < static_cast<double>(robots.length()) &&
            robots[static_cast<std::size_t>(n)].isArray())
            found = &robots[static_cast<std::size_t>(n)];
    }
    if (!found) {
        // Rows are rebuilt often, so the static set limits the trace to one line per unknown id
        // for the whole run.
        static std::set<std::string> logged;
        if (logged.insert(id).second)
            platform::utils::trace("ItemPVP: no robot configuration for " + id);
        return std::nullopt;
    }
    // Element 0 is the level and the rest are the team: [12, a, b, c] gives level 12 and the team
    // [a, b, c].
    RobotEntry entry{intOf((*found)[0]), Value::newArray()};
    for (std::size_t i = 1; i < found->length(); ++i) entry.team.push((*found)[i]);
    return entry;
}

void ItemPVP::init(const Value& _data) {
    // Cards kept for an earlier record are let go before the new one is built.
    mHeroes.clear();
    mBox_UIs = std::make_shared<engine::display::Sprite>();
    // Index 0 puts the box behind the parts that initPlayer adds to the row directly, such as the
    // button and the hero strip.
    addChildAt(mBox_UIs, 0);
    if (intOf(_data["status"]) > 0)
        initTitle(_data);
    else
        initPlayer(_data);
}

void ItemPVP::initTitle(const Value& _data) {
    setWidth(580);
    setHeight(110);
    // Status counts titles from one, pictures and configuration from zero: status 3 gives t = 2
    // and "UI_pvp_icon_0_0002". init sends just positive values here.
    const int t = intOf(_data["status"]) - 1;
    auto emblem = GlobalFunction::createImage("UI_pvp_icon_0_000" + std::to_string(t));
    // With the pivot in the middle, the position set further down is the emblem's centre: 70 left
    // of the banner and level with its middle.
    emblem->setPivotX(emblem->width() / 2);
    emblem->setPivotY(emblem->height() / 2);
    emblem->setScaleX(0.5);
    emblem->setScaleY(0.5);
    mBox_UIs->addChild(emblem);
    auto banner = GlobalFunction::createImage("UI_pvp_icon_1_000" + std::to_string(t));
    mBox_UIs->addChild(banner);
    banner->setX(std::trunc((580 - banner->width()) / 2) + 20);
    banner->setY(std::trunc((110 - banner->height()) / 2));
    emblem->setX(std::trunc(banner->x() - 70));
    emblem->setY(std::trunc(banner->y() + banner->height() / 2));
    const Value& titles = GlobalData::s_config_pvp_title;
    const Value& tier = titles[static_cast<std::size_t>(std::max(t, 0))];
    // The last title has no upper bound to show, so its text takes just the minimum.
    const bool last = static_cast<std::size_t>(t + 1) == titles.length();
    const std::string range = last ? text(90119, tier["min"]) : text(90118, tier["min"], tier["max"]);
    auto label = GlobalTextStyle::getTextField(range, 20, 0x4B2C1B, "left", 300, 35, font1());
    label->setX(banner->x() + 10);
    label->setY(banner->y() + banner->height() - 5);
    mBox_UIs->addChild(label);
    mBox_UIs->flatten();
}

// The order of building matters, as parts are placed from earlier ones: the rank from the output
// line, the name from the rank, and the medal from the button after that has been moved.
void ItemPVP::initPlayer(Value _data) {
    mNotice = false;
    mHasMedal = false;
    mScale9Image = GlobalFunction::createScale9Image("UI_pvp_bg_1_0000", 570, 110, platform::geom::Rectangle(30, 30, 50, 50));
    mBox_UIs->addChild(mScale9Image);
    setWidth(mScale9Image->width());
    setHeight(mScale9Image->height() - 5);
    const double W = mScale9Image->width();
    const double H = mScale9Image->height() - 5;
    const double m = W / 2;
    const bool first = GlobalFunction::checkIsFirstPVP();
    const bool robot = robotId(_data["id"]);
    _data.set("isRobot", robot);
    const int rank = intOf(_data["indexID_s"]);
    const double output = GlobalFunction::getPVPoutputMark(rank, 60);
    const int enemy = intOf(_data["is_enemy"]);
    // A negative is_enemy gives 20291 unless checkIsFirstPVP holds, in which case it shares 20289
    // with the remaining values. The notice below depends on this label.
    const int baseLabel = enemy == 1 ? 20290 : (enemy < 0 && !first) ? 20291 : 20289;
    const bool own = intOf(_data["status"]) < 0;

    std::string name;
    Value level;
    if (own) {
        name = GlobalData::s_userData()["name"].toString();
        level = GlobalData::s_userData()["lv"];
    } else {
        mBox_avatars = std::make_shared<engine::display::Sprite>();
        name = _data["name"].isNullish() ? std::string() : _data["name"].toString();
        Value team = _data["data_base"];
        level = _data["lv"];
        // A robot's level and team replace those in the record, and the team is written back to
        // data_base as well.
        if (robot) {
            if (const auto entry = robotEntry(_data["id"].toString())) {
                level = entry->level;
                team = entry->team;
                _data.set("data_base", team);
            } else {
                team = Value::newArray();   // the record's own level, an empty strip
            }
        }
        // A robot at rank 1 with this label shows a notice instead of heroes. mNotice then also
        // leaves out the name and level and dims the button.
        if (robot && rank == 1 && baseLabel == 20291) {
            auto notice = GlobalTextStyle::getTextField(text(20361), 30, 0x666666, "left", static_cast<int>(m), 35);
            notice->setX(20);
            notice->setY(-45);
            mBox_avatars->addChild(notice);
            mNotice = true;
        } else {
            const shape::OtherTeam heroes(team);
            // Takes the first three filled slots and closes the gaps between them: from [empty, A,
            // B, empty, C, D] it shows A at -20, B at 57 and C at 114. A slot whose card cannot be
            // made does not count either.
            for (std::size_t i = 0, shown = 0; i < heroes.slots() && shown < 3; ++i) {
                if (heroes.heroId(i).empty()) continue;
                auto card = heroes.card(i, {shown == 0 ? 0.8 : 0.6, shape::HeroLook::TopLeft});
                if (!card) continue;
                card.view->setPivotY(90);
                card.view->setX(shown == 0 ? -20 : 57.0 * static_cast<double>(shown));
                // Inserting at 0 puts later cards beneath earlier ones, so the large first card
                // stays in front. The view is added before the card moves into mHeroes, which
                // keeps it for the life of the row.
                mBox_avatars->addChildAt(card.view, 0);
                mHeroes.push_back(std::move(card));
                ++shown;
            }
        }
        mBox_avatars->setX(40);
        mBox_avatars->setY(85);
        addChild(mBox_avatars);
        mBox_avatars->flatten();
    }

    auto rankText = GlobalTextStyle::getTextField(text(90086, _data["indexID_s"]), 30, 0x171717, "left",
                                                  static_cast<int>(m), 46);
    auto outputLine = std::make_shared<ZAV_MutilTextFieldIcon>(text(90497), platform::NumberToString(output),
                                                               "UI_money_mark_0_0000", 0x4B2C1B, 0x4B2C1B, 20);
    // With a width of 570 and an inner height of 105, this gives x = 215 and y = 71.
    outputLine->setX(m - 70);
    outputLine->setY(H - 24 - 10);
    addChild(outputLine);

    // The user's own row gets 20209, but falls back to the base label while checkIsFirstPVP holds;
    // the skin follows the same exception.
    const int label = own && !first ? 20209 : baseLabel;
    const std::string skin = (enemy < 0 || own) && !first ? "UI_btn_enterGame_0_0000" : "UI_btn_smallFun_1_0000";
    mBtn_pk = std::make_shared<ZAV_Scale9Button>(text(label), 85, 60, skin, true, true);
    if (com::pelvan::global::MainConfig::s_isEnglish) mBtn_pk->setFontSize(19);
    mBtn_pk->setX(W - mBtn_pk->width() - 10);
    mBtn_pk->setY((H - mBtn_pk->height()) / 2);
    addChild(mBtn_pk);

    std::shared_ptr<engine::text::TextField> nameText;
    std::shared_ptr<engine::text::TextField> levelText;
    // The half alpha is more than a look: onTRIGGERED_btns takes any alpha below 1 as the sign to
    // show an alert instead of acting. Name and level stay null here, which the placing code
    // checks for.
    if (mNotice) {
        mBtn_pk->setAlpha(0.5);
    } else {
        nameText = GlobalTextStyle::getTextField(name, 20, 0x4B2C1B, "left", 130, 29, font1());
        levelText = GlobalTextStyle::getTextField(text(20004, level.isNullish() ? Value(1) : level), 20, 0x4B2C1B,
                                                  "right", static_cast<int>(m), 29, font1());
    }
    mBtn_pk->addEventListener(Event::TRIGGERED, listen(this, &ItemPVP::onTRIGGERED_btns));
    // While checkIsFirstPVP holds, the button is hidden except on a rival row with a positive
    // loser, where the branch below shows it again. Otherwise it is the other way round: visible
    // by default and hidden on those rows.
    if (first) mBtn_pk->setVisible(false);

    if (own) {
        mImg_title = GlobalFunction::createImage("UI_pvp_icon_0_000" + std::to_string(intOf(_data["numberIndex"]) - 1));
        mImg_title->setPivotX(mImg_title->width() / 2 + 25);
        mImg_title->setPivotY(mImg_title->height() / 2 - 25);
        mImg_title->setScaleX(0.4);
        mImg_title->setScaleY(0.4);
        mImg_title->setX(130);
        mImg_title->setY(45);
        mBox_UIs->addChild(mImg_title);
        auto frame = GlobalFunction::createImage("UI_pvp_bg_4_0000");
        frame->setX(10);
        frame->setY(-3);
        mBox_UIs->addChild(frame);
        if (first) rankText->setText(text(90103));
    } else if (intOf(_data["loser"]) > 0) {
        mBtn_pk->setVisible(first);
    }

    rankText->setX(m - 65);
    rankText->setY(outputLine->y() - 35 - 3);
    mBox_UIs->addChild(rankText);
    // Both texts are created together, so checking the name covers the level too.
    if (nameText) {
        nameText->setX(rankText->x());
        nameText->setY(rankText->y() - 24 - 1);
        // The level field is 285 wide and right-aligned, so starting at 570 - 130 - 285 - 10 = 145
        // makes it end at 430, short of the button.
        levelText->setX(W - 130 - m - 10);
        levelText->setY(nameText->y());
        mBox_UIs->addChild(nameText);
        mBox_UIs->addChild(levelText);
    }
    // Ranks below 4 lower the button to make room for a medal: at 60 high it goes from y 22.5 to
    // 35. Ranks 1 to 3 use pictures 0 to 2; a rank of 0 or less moves the button but gets no
    // medal.
    if (rank < 4) {
        mBtn_pk->setY(mScale9Image->height() - mBtn_pk->height() - 15);
        if (rank >= 1) {
            auto medal = GlobalFunction::createImage("UI_pvp_icon_2_000" + std::to_string(rank - 1));
            medal->setX(mBtn_pk->x() + (mBtn_pk->width() - medal->width()) / 2);
            medal->setY(mBtn_pk->y() - medal->height() + 10);
            mBox_UIs->addChild(medal);
            mHasMedal = true;
        }
    }
    // Flattening comes last, when every part of the box has been added and placed.
    mBox_UIs->flatten();
}

void ItemPVP::layoutWH() {
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        setHeight(mScale9Image->height() - 5);
    } else {
        setWidth(580);
        setHeight(110);
    }
    tweenX(true, false);
}

// The cases run from the narrowest on: a dimmed button, the user's own row, then a rival by the
// sign of is_enemy.
void ItemPVP::onTRIGGERED_btns(Event*) {
    if (!mBtn_pk) return;
    Value record = data();
    if (!record.isObject()) return;
    if (mBtn_pk->alpha() < 1) {
        GlobalFunction::popAlert("", text(20362), std::nullopt, true);
        return;
    }
    if (intOf(record["status"]) < 0) {
        // If the row sits in some other panel, the cast gives null and the tap has no effect.
        if (auto* hub = dynamic_cast<screen::PanelCenterPVP*>(getPanelBase())) hub->selectList(false);
        return;
    }
    // Stored ahead of the checks, so the rival is in place before any panel opens.
    GlobalData::s_pvp_rival = record;
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(GlobalData::s_userData()["avatars"]));
    const bool first = GlobalFunction::checkIsFirstPVP();
    const int enemy = intOf(record["is_enemy"]);
    auto bagFull = [] {
        // Written as a negated "less than" so that a limit that is not a number counts as full; a
        // plain >= would let it through. It relies on the hero count refreshed just above.
        return !(GlobalData::s_userData_avatarNum() < platform::ToNumber(GlobalData::s_userData()["attrs"]["avatar_len"]));
    };
    // Energy is checked before hero room, so a player short of both gets the purchase prompt.
    // Having exactly the needed amount is enough.
    if (enemy >= 0) {
        const double needed = platform::ToNumber(GlobalData::s_mConfig_simple["capacity_config"][3]);
        if (GlobalFunction::getFragmentPower().energy < needed) {
            GlobalFunction::sevice_pvp_buy(text(20098));
            return;
        }
        if (bagFull()) {
            GlobalFunction::popAvatarLen();
            return;
        }
        openPanel("center_pvp_embattle");
    } else if (first) {
        // This path skips the energy check but still needs room for heroes.
        if (bagFull()) {
            GlobalFunction::popAvatarLen();
            return;
        }
        openPanel("center_pvp_embattle");
    } else {
        // A negative is_enemy outside the first case opens this panel with neither check.
        openPanel("equip_fun_change_pvp");
    }
}

// Containers are emptied with disposal before they are removed themselves. Nulling the fields
// makes a second call harmless and stops a late tap at the handler's first check.
void ItemPVP::clearRow() {
    if (mImg_title) mImg_title->removeFromParent(true);
    if (mBox_avatars) {
        mBox_avatars->removeChildren(0, -1, true);
        mBox_avatars->removeFromParent(true);
    }
    if (mBox_UIs) {
        mBox_UIs->removeChildren(0, -1, true);
        mBox_UIs->removeFromParent(true);
    }
    if (mBtn_pk) mBtn_pk->removeFromParent(true);
    mImg_title = nullptr;
    mBox_avatars = nullptr;
    mBox_UIs = nullptr;
    mBtn_pk = nullptr;
    // The cards are released last, after their views have left the strip.
    mHeroes.clear();
}

void ItemPVP::onREMOVED_FROM_STAGE(Event* _event) {
    clearRow();
    ItemBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::element
