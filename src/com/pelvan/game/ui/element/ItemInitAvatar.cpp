/*
 * Lets the player pick a starting hero from a group of tiles. The choice is one shared value,
 * GlobalData::s_mInitAvatarID, and a tile shows its frame when that value equals its own hero id.
 * A tap on another tile hides the frames of its siblings, writes the new id, shows its own frame
 * and then has the name screen update itself.
 */
#include "com/pelvan/game/ui/element/ItemInitAvatar.h"

#include <cmath>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/PanelServiceMasterName.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemInitAvatar::ItemInitAvatar() = default;
ItemInitAvatar::~ItemInitAvatar() = default;

lattice::controls::renderers::ItemRendererType ItemInitAvatar::rowType() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemInitAvatar>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// Read from the row's data and not from init's argument, so the data must be set before init runs.
std::string ItemInitAvatar::heroId() const {
    const Value& id = data().isObject() ? data()["id"] : Value::undefined();
    return id.isNullish() ? std::string() : id.toString();
}

// False without avatar data or a definition as well as for the empty template, so a true result
// means the definition can be used without another null test.
bool ItemInitAvatar::known() const {
    const auto definition = mAvatarData ? mAvatarData->avatarData() : nullptr;
    // An id without a definition gets the empty template.
    return definition && definition->id != command::avatar::AvatarManager::NULL_AVATAR;
}

void ItemInitAvatar::init(const Value&) {
    // Must come first: the position, the known() test and the frame below all rely on what it sets
    // up, and mAvatar is used without a null test.
    setAvatar(heroId(), 0, Value::null(), false, false, false);
    mAvatar->setX(CARD_X);
    mAvatar->setY(CARD_Y);
    if (!known()) {
        // No card: the tile keeps a clear area of a card's size to be tapped.
        mAvatar->setVisible(false);
        auto area = std::make_shared<engine::display::Quad>(CARD_SIZE, CARD_SIZE, 0);
        area->setAlpha(0);
        area->setX(mAvatar->x());
        area->setY(mAvatar->y());
        addChild(area);
    }
    // Starts hidden; changeVis at the end of init shows it if this hero is already chosen.
    mImg_frame = GlobalFunction::createImage(FRAME);
    mImg_frame->setVisible(false);
    // Centred behind the card, which this client draws from its top-left corner.
    mImg_frame->setX(std::trunc(mAvatar->x() + (CARD_SIZE - mImg_frame->width()) / 2));
    // A frame 20 higher than the card starts 10 above it.
    mImg_frame->setY(std::trunc(mAvatar->y() + (CARD_SIZE - mImg_frame->height()) / 2));
    // Added before the card so that the card is drawn over it.
    addChild(mImg_frame);
    addChild(mAvatar);
    changeVis();
}

// Only ever shows the frame. Hiding is left to onTRIGGERED, which clears the whole group first.
void ItemInitAvatar::changeVis() {
    if (!mImg_frame) return;
    const Value& chosen = GlobalData::s_mInitAvatarID;
    if (!chosen.isNullish() && chosen.toString() == heroId()) mImg_frame->setVisible(true);
}

void ItemInitAvatar::layoutWH() {
    setWidth(ROW_SIZE);
    setHeight(ROW_SIZE);
}

void ItemInitAvatar::onTRIGGERED(engine::events::Event*) {
    if (data().isNullish()) return;
    const std::string id = heroId();
    const auto definition = mAvatarData ? mAvatarData->avatarData() : nullptr;
    // Comes before the test for the current choice, so tapping the chosen hero again repeats its
    // voice and changes nothing else.
    if (known()) sound::SoundManager::getOnlyExample().playAvatar(definition->soundId(), -1);
    const Value& chosen = GlobalData::s_mInitAvatarID;
    if (!chosen.isNullish() && chosen.toString() == id) return;
    auto* row_parent = parent();
    // A tile without a parent has no group to clear, so the choice stays as it was.
    if (!row_parent) return;
    for (const auto& child : row_parent->children()) {
        // Children of other types and tiles whose frame is gone are passed over. This tile's own
        // frame is hidden too and comes back through changeVis.
        if (auto* row = dynamic_cast<ItemInitAvatar*>(child.get()); row && row->mImg_frame)
            row->mImg_frame->setVisible(false);
    }
    // Written before changeVis, which compares against it; the other way round the new tile would
    // stay unframed.
    GlobalData::s_mInitAvatarID = Value(id);
    changeVis();
    // The screen is told last, when the new choice is already in place, and is skipped if it does
    // not exist.
    if (Game* game = GlobalData::s_mGameClassObject.get(); game && game->mLayoutUIService) {
        if (auto* screen = dynamic_cast<screen::PanelServiceMasterName*>(
                game->mLayoutUIService->mPanelServiceMasterName.get()))
            screen->updateEx();
    }
}

void ItemInitAvatar::onREMOVED_FROM_STAGE(engine::events::Event*) { clear(); }

void ItemInitAvatar::clearChildren() {
    ItemBase::clearChildren();
    // A null frame makes changeVis and a sibling's clearing loop skip this tile.
    mImg_frame = nullptr;
}

}  // namespace com::pelvan::game::ui::element
