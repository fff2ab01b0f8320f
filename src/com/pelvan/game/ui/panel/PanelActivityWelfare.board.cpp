// The welfare draw's board: the rows with their reward, button, price and dust lines, light and
// gift tiles; the column highlight; the fly-in of a new tag; the result of the draw.
#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemWelfare.h"
#include "com/pelvan/game/ui/element/ZAV_EffectLight.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelActivityWelfare.h"
#include "com/pelvan/game/ui/panel/WelfareRoll.h"
#include "com/pelvan/game/ui/panel/WelfareRules.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/utils/Callback.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using element::ItemWelfare;
using element::ZAV_Scale9Button;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// A row's light: the first child of the button's row, named "effect".
std::shared_ptr<element::ZAV_EffectLight> lightOf(const ZAV_Scale9Button& button) {
    // Gives null when the button stands in no row or the child found is of another type, so
    // callers have to test the result.
    auto* row = button.parent();
    return row ? std::dynamic_pointer_cast<element::ZAV_EffectLight>(row->getChildByName("effect")) : nullptr;
}

// The price icon that getItem adds under the name "mh". It is null for a row built while _isActive
// was set or priced in a currency without an icon, because no such child was added.
std::shared_ptr<engine::display::Image> iconOf(const ZAV_Scale9Button& button) {
    auto* row = button.parent();
    return row ? std::dynamic_pointer_cast<engine::display::Image>(row->getChildByName("mh")) : nullptr;
}

bool smallAward(const std::string& type) {
    return type == "avatar" || type == "avatar_soul" || type == "equip" || type == "equip_soul";
}

// The price icon of a currency; "" for a currency without one.
std::string priceIcon(const std::string& currency) {
    if (currency == "gold") return "UI_money_gold_0_0000";
    if (currency == "coin") return "UI_money_coin_0_0000";
    return {};
}

}  // namespace

// Rebuilds the rows from _rewards and may be called again: the highlight is made once and kept,
// while the row sprite, the buttons and the tiles are thrown away and made anew.
void PanelActivityWelfare::showItem() {
    const double H = GlobalData::s_mStageHeight;
    if (!_selectBig) {
        _selectBig = std::make_shared<engine::display::Sprite>();
        auto frame = GlobalFunction::createScale9Image("UI_activity_btn_bg_0_0000", 105, static_cast<int>(H / 2),
                                                       platform::geom::Rectangle(35, 35, 51, 47));
        frame->setX(-1);
        frame->setY(15);
        _selectBig->addChild(frame);
        auto top = GlobalFunction::createImage("UI_getaward_bg_0000");
        top->setX(10);
        _selectBig->addChild(top);
        _selectBig->setVisible(false);
        // The highlight ends up above the rows, so it must not take the touches meant for the
        // buttons below it.
        _selectBig->setTouchable(false);
        addChild(_selectBig);
    }
    if (_lines) {
        utils::EngineTools::removeChildrenClear(_lines.get(), true);
        _lines->removeFromParent(true);
        _lines.reset();
    }
    // getItem appends to these lists. Without emptying them a second build would leave the old
    // buttons in front, and an index into _getBtns would no longer be the row number.
    _getBtns.clear();
    for (auto& row : _goods) row.clear();
    _lines = std::make_shared<engine::display::Sprite>();
    addChild(_lines);
    const std::size_t rows = _rewards.length();
    if (rows > static_cast<std::size_t>(welfare::ROWS))
        platform::utils::trace("[PanelActivityWelfare] the configuration has " + std::to_string(rows) +
                               " reward rows; the board shows the first four");
    for (int r = 0; r < static_cast<int>(rows) && r < welfare::ROWS; ++r) {
        auto row = getItem(r);
        row->setX(25);
        row->setY(welfare::rowY(r, H));
        _lines->addChild(row);
    }
    // On a rebuild the new rows were added above the kept highlight, so it is moved back to the
    // top.
    setChildIndex(_selectBig, numChildren() - 1);
}

// Builds one row and registers its button and tiles in _getBtns and _goods. Rows have to be made
// in ascending order from 0, since the button is simply appended. Later steps find the other parts
// through the row's child names "effect", "mh" and "dust", so those names must stay in step with
// the lookups.
std::shared_ptr<engine::display::Sprite> PanelActivityWelfare::getItem(int r) {
    const auto ri = static_cast<std::size_t>(r);
    auto row = std::make_shared<engine::display::Sprite>();

    auto light = std::make_shared<element::ZAV_EffectLight>(1);
    light->setX(25);
    light->setY(35);
    light->setName("effect");
    row->addChild(light);

    auto bar = GlobalFunction::createScale3Image("UI_welfare_bg_000" + std::to_string(r), 20, 60, 455);
    bar->setX(50);
    bar->setY(-1);
    bar->setWidth(455);
    bar->setHeight(75);
    row->addChild(bar);

    const Value& reward = _rewards[ri];
    const std::string type = reward["type"].isNullish() ? std::string() : reward["type"].toString();
    // The four kinds in smallAward get 0.8 instead of 1 as the last argument. The view may come
    // back without a ui, and the row is then built without a reward picture.
    global::AwardView award = GlobalFunction::getAwardByType(type, reward["data"], false, Value::null(), "", true,
                                                             smallAward(type) ? 0.8 : 1);
    if (award.ui) {
        award.ui->setX(-10);
        row->addChild(award.ui);
    }

    auto badge = GlobalFunction::createImage("UI_welfare_bg_000" + std::to_string(r));
    badge->setX(-23);
    badge->setY(-23);
    row->addChild(badge);

    auto title = std::make_shared<element::ZAV_TextField>(global::text(90463), 100, 30, true);
    title->style("", 15, 0xFFFFFF);
    title->shadowFilter(0x171717);
    title->setX(badge->x() + 16);
    title->setY(badge->y());
    row->addChild(title);

    auto button = std::make_shared<ZAV_Scale9Button>(global::text(20146), 110, 65, "", true, true);
    // The name carries the row number: btn_Triggered turns it back into the index of the row to
    // buy or claim.
    button->setName(std::to_string(r));
    button->setFontSize(20);
    button->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityWelfare::btn_Triggered));
    // The bar starts at 50 and is 455 wide, so the button starts at 495 and covers the last 10 of
    // the bar.
    button->setX(bar->x() + bar->width() - 10);
    button->setY(bar->y() + 3);
    row->addChild(button);
    _getBtns.push_back(button);

    const Value& price = _getInfos[ri];
    const std::string currency = price["type"].isString() ? price["type"].asString() : std::string();
    std::shared_ptr<engine::display::Image> icon;
    // Price and free purchases matter only while buying is open. With _isActive set the button
    // keeps its plain caption and the row gets no icon.
    if (!_isActive) {
        const std::string iconName = priceIcon(currency);
        if (!iconName.empty()) {
            icon = GlobalFunction::createImage(iconName);
            icon->setTouchable(false);
            icon->setName("mh");
            icon->setScaleX(0.9);
            icon->setScaleY(0.9);
            icon->setX(button->x() + 13);
            icon->setY(button->y() + 18);
            row->addChild(icon);
        } else {
            platform::utils::trace("[PanelActivityWelfare] row " + std::to_string(r) + " is priced in \"" + currency +
                                   "\", which has no price icon");
        }
        // The caption depends on whether this row still has a free purchase, and the same result
        // decides whether the price icon shows, so text and icon cannot disagree.
        const bool freeLeft = welfare::freeBuyLeft(welfare::intAt(_freeData, ri, 0), _freeConfig, ri);
        const auto caption =
            welfare::buyCaption(freeLeft, welfare::intAt(_freeConfig, ri, 0), platform::ToNumber(price["count"]));
        button->setText(caption.text);
        if (icon) icon->setVisible(caption.iconShown);
    }

    const std::string dust = price["dust"].isNullish() ? std::string() : price["dust"].toString();
    auto dustLine = std::make_shared<element::ZAV_MutilTextFieldIcon>(
        global::text(20146), dust, "UI_magic_money_000" + std::to_string(r), 0xFFFFFF, 0xFFFFFF, 20);
    dustLine->setFontSize(15);
    dustLine->setIconScale(0.5);
    dustLine->shadowFilter(0x171717);
    dustLine->setName("dust");
    dustLine->setX(button->x() + 7);
    // The line sits directly under the button; endFlashBig hides it by its name once the draw has
    // a result.
    dustLine->setY(button->y() + button->height());
    row->addChild(dustLine);

    const std::int32_t pool = numberPool();
    auto& cells = _goods[ri];
    // One tile per number of the pool; a pool of zero or less gives a row without tiles. The
    // position in cells is the drawn number, which updateItem and endFlashBig rely on when they
    // index it.
    for (std::int32_t c = 0; c < pool; ++c) {
        auto cell = std::make_shared<ItemWelfare>();
        cell->setData(Value::newObject({{"mainIndex", r},
                                        {"index", welfare::intAt(_welfare_photo, static_cast<std::size_t>(c), 0)},
                                        {"count", tagsAt(r, c)},
                                        {"data", reward}}));
        // Columns are 75 apart: for c = 2 the x is 150 + 70 = 220 plus half the tile's width.
        cell->setX(c * 75 + 70 + cell->width() / 2);
        cell->setY(cell->height() / 2 - 20);
        row->addChild(cell);
        cells.push_back(cell);
    }
    return row;
}

// Stores a row's new count for a number, then lets an enlarged copy of the tile fly onto the real
// one. The count is written before the display is looked at, so it is kept even when there is no
// tile to animate.
void PanelActivityWelfare::updateItem(int row, int number, std::int32_t count) {
    // Both values are tested while still signed, because a negative one cast to std::size_t would
    // become a huge index. The pool is raised to at least 0 for the same reason of a plain range:
    // with an empty pool every number is refused.
    if (row < 0 || row >= welfare::ROWS || number < 0 || number >= std::max<std::int32_t>(numberPool(), 0)) {
        platform::utils::trace("[PanelActivityWelfare] a new tag at row " + std::to_string(row) + ", number " +
                               std::to_string(number) + " lies outside the board; it is not shown");
        return;
    }
    auto& tags = _tags[static_cast<std::size_t>(row)];
    // A short list is filled up with zeros: number 5 on a list of 3 makes it 6 long, with 3 and 4
    // left at 0.
    if (static_cast<std::size_t>(number) >= tags.size()) tags.resize(static_cast<std::size_t>(number) + 1, 0);
    tags[static_cast<std::size_t>(number)] = count;

    const auto& cells = _goods[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(number) >= cells.size()) return;
    const std::shared_ptr<ItemWelfare> cell = cells[static_cast<std::size_t>(number)];
    auto* parent = cell->parent();
    if (!parent) return;

    // The copy carries a count of 0 and is never put into _goods, so it is decoration only. It
    // starts at double size, 50 to the left and 100 above the tile, then shrinks and fades on its
    // way there.
    auto copy = std::make_shared<ItemWelfare>();
    copy->setData(Value::newObject({{"index", welfare::intAt(_welfare_photo, static_cast<std::size_t>(number), 0)},
                                    {"count", 0},
                                    {"data", _rewards[static_cast<std::size_t>(row)]}}));
    // With the pivot in the middle the copy shrinks around its own centre instead of drifting
    // towards a corner.
    copy->setPivotX(copy->width() / 2);
    copy->setPivotY(copy->height() / 2);
    copy->setX(cell->x() - 50);
    copy->setY(cell->y() - 100);
    copy->setScaleX(2);
    copy->setScaleY(2);
    parent->addChild(copy);
    _flying = copy;

    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    _tween = std::make_shared<engine::animation::Tween>(Value(std::static_pointer_cast<platform::Object>(copy)), 0.8,
                                                        engine::animation::Transitions::LINEAR);
    _tween->animate("scaleX", 1);
    _tween->animate("scaleY", 1);
    _tween->animate("alpha", 0);
    _tween->animate("x", cell->x());
    _tween->animate("y", cell->y());
    // Weak references keep the callback from holding the tiles alive: if showItem rebuilds the
    // rows during the 0.8 seconds, a tile that is gone is skipped. The tile's visible count
    // changes only on landing, although _tags already has it.
    const std::weak_ptr<ItemWelfare> target = cell, flying = copy;
    _tween->setOnComplete(engine::utils::Callback(std::function<void()>(subscriptions().guard([this, target, flying, count] {
        // The copy lands: it goes, and the tile shows its new count with a pop.
        if (const auto landed = flying.lock()) {
            landed->removeFromParent(true);
            // A second tag may have started its own flight meanwhile; _flying is then the newer
            // copy and must not be cleared here.
            if (_flying == landed) _flying.reset();
        }
        if (const auto tile = target.lock()) tile->updateTag(count);
    }))));
    juggler->add(_tween);
}

// Sets button, light, icon and caption together, so that a row's parts show the same state after a
// draw and after a claim. The caller has to pass a row below _getBtns.size(), as the index is not
// checked here.
void PanelActivityWelfare::setRowResult(std::size_t row, int captionId, bool claimable, bool showIcon) {
    const auto& button = _getBtns[row];
    if (!button) return;
    button->setEnabled(claimable);
    if (const auto light = lightOf(*button)) {
        if (claimable) light->start();
        else light->stop();
    }
    if (const auto icon = iconOf(*button)) icon->setVisible(showIcon);
    button->setText(global::text(captionId));
}

// Shows the outcome of the draw on the rows. It runs when the roll stops, and directly from
// autoFlashBig when the roll refuses to start, so it has to cope with a number that is not on the
// board.
void PanelActivityWelfare::endFlashBig(std::int32_t number) {
    sound::SoundManager::getOnlyExample().playSound("stop");
    const bool onBoard = welfare::validTarget(number, numberPool(), welfare::ROLL_COLUMNS);
    if (!onBoard)
        platform::utils::trace("[PanelActivityWelfare] the drawn number " + std::to_string(number) +
                               " is not on the board: no row is hit");
    for (std::size_t r = 0; r < _getBtns.size() && r < static_cast<std::size_t>(welfare::ROWS); ++r) {
        const auto& button = _getBtns[r];
        if (!button) continue;
        // A number off the board is never used as an index; each row then counts as having no tag
        // on it.
        const std::int32_t tags = onBoard ? tagsAt(static_cast<int>(r), number) : 0;
        // The row's entry in _had_reward and its tags on the drawn number decide the result
        // together; a missing entry counts as 0.
        const auto result = welfare::resultAfterDraw(welfare::intAt(_had_reward, r, 0), tags);
        const bool claimable = result == welfare::RowResult::Claimable;
        // Here the icon follows the claimable state, whereas re_get hides it on the rows it
        // updates.
        setRowResult(r, welfare::captionOf(result), claimable, claimable);
        if (claimable) button->showGlow(0, 0);
        else button->clearGlow();
        if (auto* parent = button->parent())
            if (const auto dust = parent->getChildByName("dust")) dust->setVisible(false);
    }
    // The rows share the same x and column spacing, so the tile of row 0 gives the position for
    // the whole column. The tile's x is relative to its row, hence the parent's x is added: number
    // 2 gives 220 + 25 + 10 = 255 plus half the tile's width.
    const auto& cells = _goods[0];
    if (onBoard && _selectBig && static_cast<std::size_t>(number) < cells.size()) {
        const auto& cell = cells[static_cast<std::size_t>(number)];
        _selectBig->setVisible(true);
        _selectBig->setX(cell->x() + (cell->parent() ? cell->parent()->x() : 0) + 10);
        _selectBig->setY(70);
    }
    _autoIndex = 0;
}

}  // namespace com::pelvan::game::ui::panel
