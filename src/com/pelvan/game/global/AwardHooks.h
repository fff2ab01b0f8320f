#pragma once
// What the reward views, their touch actions, the reward pop-ups and the rating prompt need of
// classes built elsewhere: the hero card and the fragment picture of the hero and equipment model,
// the VIP badge and switch, the explanation dialog, the award pop-up, the hero detail hand-over and
// the rating prompt. Each slot is filled by the class that provides it (tests fill them with
// fakes); an empty slot uses its default: the hero's portrait for the card, the item's picture for
// the fragment, GlobalFunction::getVipImg and checkIOSvip for the VIP badge and switch,
// GlobalFunction::popAlert for the explanation, GlobalFunction::popAward for the award pop-up, and
// nothing for the hero detail and the rating prompt.

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::global {

struct AwardHooks {
    using Picture = std::shared_ptr<engine::display::DisplayObject>;

    // The card of the hero of a template id.
    std::function<Picture(const std::string& _id)> heroCard;
    // The picture of an equipment template with every piece but `fragIndex` covered.
    std::function<Picture(const std::string& _id, int fragIndex)> fragmentPicture;
    // The VIP badge of a level for a player id, and whether VIP is shown in this build.
    std::function<Picture(int _lv, const std::string& _uid)> vipImage;
    std::function<bool()> vipShown;
    // The untitled, centred explanation dialog without buttons, with already formatted text.
    std::function<void(const std::string& text)> popTip;
    // The award pop-up: type, message, the reward itself, whether to append the message, picture id.
    std::function<void(const std::string& _type, const std::string& _msg, const platform::Value& _item,
                       bool _append, const platform::Value& _icon)>
        popAward;
    // The hero detail screen for {id[, isSoul]} (by default GlobalFunction::setDetaiAvatar, unlocked).
    std::function<void(const platform::Value& _data)> heroDetail;
    // The rating prompt after a level-up (by default GlobalFunction::popAppleComment, asking).
    std::function<void()> ratingPrompt;

    static AwardHooks& get();
    static void resetForTests();

    // Each calls its slot, or its default.
    static Picture makeHeroCard(const std::string& _id);
    static Picture makeFragmentPicture(const std::string& _id, int fragIndex);
    // The fragment's own picture (Fragment::getFragRes), which start-up puts in fragmentPicture.
    static Picture fragmentPictureOf(const std::string& _id, int fragIndex);
    static Picture makeVipImage(int _lv, const std::string& _uid);
    static bool isVipShown();
    static void showTip(const std::string& text);
    static void showAward(const std::string& _type, const std::string& _msg, const platform::Value& _item,
                          bool _append, const platform::Value& _icon);
    static void showHeroDetail(const platform::Value& _data);
    static void showRatingPrompt();
};

}  // namespace com::pelvan::game::global
