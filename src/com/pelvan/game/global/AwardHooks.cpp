/*
 * Sends each request for a picture, dialog or prompt to a slot of one shared AwardHooks object or,
 * while that slot is empty, to a default in DisplayHandles, GlobalFunction or PlayerView. The slot
 * is looked up at every call, so filling or emptying one takes effect from the next call on.
 */
#include "com/pelvan/game/global/AwardHooks.h"

#include "com/pelvan/game/global/DisplayHandles.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "engine/display/Sprite.h"
#include "engine/display/Image.h"

namespace com::pelvan::game::global {

AwardHooks& AwardHooks::get() {
    static AwardHooks hooks;
    return hooks;
}

// Assigning a fresh object empties all slots at once, and references obtained from get() stay
// valid because the static object itself remains.
void AwardHooks::resetForTests() { get() = AwardHooks{}; }

AwardHooks::Picture AwardHooks::makeHeroCard(const std::string& _id) {
    if (get().heroCard) return get().heroCard(_id);
    return DisplayHandles::get().heroCard(_id);
}

AwardHooks::Picture AwardHooks::fragmentPictureOf(const std::string& _id, int fragIndex) {
    // Goes straight to DisplayHandles and must not ask the slot: with this function installed in
    // fragmentPicture, a call through makeFragmentPicture would recurse without end.
    return DisplayHandles::get().fragmentPicture(_id, fragIndex);
}

AwardHooks::Picture AwardHooks::makeFragmentPicture(const std::string& _id, int fragIndex) {
    if (get().fragmentPicture) return get().fragmentPicture(_id, fragIndex);
    return fragmentPictureOf(_id, fragIndex);
}

AwardHooks::Picture AwardHooks::makeVipImage(int _lv, const std::string& _uid) {
    if (get().vipImage) return get().vipImage(_lv, _uid);
    return GlobalFunction::getVipImg(_lv, _uid);
}

bool AwardHooks::isVipShown() { return get().vipShown ? get().vipShown() : GlobalFunction::checkIOSvip(); }

void AwardHooks::showTip(const std::string& text) {
    if (get().popTip) {
        get().popTip(text);
        return;
    }
    PlayerView::get().popAlert("", text, std::nullopt, true);
}

void AwardHooks::showAward(const std::string& _type, const std::string& _msg, const platform::Value& _item,
                           bool _append, const platform::Value& _icon) {
    if (get().popAward) {
        get().popAward(_type, _msg, _item, _append, _icon);
        return;
    }
    // The default takes the picture id as text, so null or undefined becomes "" here, whereas a
    // filled slot receives the value unchanged.
    PlayerView::get().popAward(_type, _msg, _item, _append, _icon.isNullish() ? std::string() : _icon.toString());
}

void AwardHooks::showHeroDetail(const platform::Value& _data) {
    if (get().heroDetail) {
        get().heroDetail(_data);
        return;
    }
    PlayerView::get().setDetaiAvatar(_data, false);
}

void AwardHooks::showRatingPrompt() {
    if (get().ratingPrompt) {
        get().ratingPrompt();
        return;
    }
    GlobalFunction::popAppleComment(true);
}

}  // namespace com::pelvan::game::global
