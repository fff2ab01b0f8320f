// The prompt to share a first five- or six-star hero, in the editions whose channel shares. A
// device-store entry per star class keeps the mark of the last player who saw it; the mark is
// written as soon as the prompt opens, whatever the player answers.
#include <string>

#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::stage {

using global::GlobalData;
using global::GlobalLocalStore;
using platform::Value;

void LayoutUIAnimation::showTipShare(const std::shared_ptr<module::avatar::Avatar>& avatar) {
    if (!avatar || !GlobalData::isShow_ShareBtn) return;
    const std::string& channel = GlobalLocalStore::s_pf_type_curr;
    if (channel != "vqmios" && channel != "vqmad") return;
    const int star = avatar->getStar();
    if (star != 5 && star != 6) return;

    const bool five = star == 5;
    const std::string stored = five ? GlobalLocalStore::get5StarAvatarFirst() : GlobalLocalStore::get6StarAvatarFirst();
    const std::string mark = std::string(five ? GlobalData::First_Get_5Star_Avatar : GlobalData::First_Get_6Star_Avatar) +
                             GlobalData::s_userData()["name"].toString();
    const auto data = avatar->avatarData();
    const std::string heroName = data ? data->name : std::string();
    const std::string text = utils::Tools::formatLineX(
        global::GlobalLanguageStr::getLanguageStr(Value(five ? 95024 : 95025)) + heroName,
        std::vector<std::uint32_t>{0xFFFFFF}, 21, 20, false, "left");
    if (mark == stored) return;

    const int shareIndex = five ? 2 : 4;
    global::GlobalFunction::AlertButtonGroup buttons;
    buttons.ok = [shareIndex, heroName] { game::global::GlobalPFExt::pfShare(shareIndex, heroName); };
    buttons.okUI = global::GlobalLanguageStr::getLanguageStr(Value(95020));
    buttons.no = [] {};
    buttons.noUI = global::GlobalLanguageStr::getLanguageStr(Value(20104));
    buttons.aid = std::string("A_1095_5");
    global::GlobalFunction::popAlert("", text, std::move(buttons), true, nullptr);
    if (five) GlobalLocalStore::set5StarAvatarFirst(mark);
    else GlobalLocalStore::set6StarAvatarFirst(mark);
}

}  // namespace com::pelvan::game::ui::stage
