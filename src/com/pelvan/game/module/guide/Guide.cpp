/*
 * Walks through one guide: nextStep raises currentStep and hands that step's record to an overlay
 * hook, and the call after the last step completes the guide instead. Records are looked up afresh
 * from the group, id and step, while a step count other than 0 is kept. Completion reports groups
 * A and B to the server, then passes control to GuideMaster, the intro battle or the cartoon
 * pages.
 */
#include "com/pelvan/game/module/guide/Guide.h"

#include <utility>

#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/module/guide/GuideScreenHooks.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::module::guide {

using global::GlobalData;
using platform::Value;

Guide::Guide(std::string _group, int _id) : group(std::move(_group)), id(_id) { init(); }

void Guide::init() {
    currentStep = 0;
    lastInfo.clear();
}

Value Guide::guideData() const {
    const Value& config = GlobalData::s_mConfig_guide;
    if (!config.isObject()) return Value();
    return config[XMLgroup()][XMLid()];
}

Value Guide::stepData() const {
    const Value data = guideData();
    if (!data.isObject()) return Value();
    return data[XMLstep()];
}

int Guide::totalStep() {
    if (m_totalStep == 0) {
        const Value data = guideData();
        // A record holding step1, step2, step3 and a truthy "end" has four elements and so gives
        // 3. The count is kept for the life of the object, so changing group or id later would not
        // refresh it.
        m_totalStep = utils::Tools::getElementNum(data);
        if (data.isObject() && data["end"].toBoolean()) m_totalStep -= 1;
    }
    return m_totalStep;
}

bool Guide::hasNextGuide() const {
    const Value& config = GlobalData::s_mConfig_guide;
    if (!config.isObject()) return false;
    return !config[XMLgroup()][XMLidNext()].isNullish();
}

void Guide::nextStep() {
    const int total = totalStep();
    // With 3 steps, three calls show steps 1 to 3 and the fourth completes the guide; a total of 0
    // completes on the first call.
    if (currentStep < total) {
        ++currentStep;
        updateGuideStep();
    } else if (currentStep == total) {
        guideComplete();
    }
}

void Guide::updateGuideStep() {
    const Value step = stepData();
    if (!step.toBoolean()) return;
    auto& overlay = GuideOverlayHooks::get();
    if (group == GROUP_D && id > 1) {
        // The picture number runs one behind the guide id: id 3 at step 2 gives "cartoon2_2".
        const std::string res = "cartoon" + std::to_string(id - 1) + "_" + std::to_string(currentStep);
        // A guide without an end gives 0: its page does not scroll.
        const Value end = guideData()["end"];
        if (overlay.addCartoon) overlay.addCartoon(step, res, end.isNullish() ? 0 : end.toInt32());
        return;
    }
    if (overlay.addMaskAndStory) overlay.addMaskAndStory(step, false, false, 0);
}

void Guide::guideComplete() {
    auto& master = GuideMaster::getOnlyExample();
    if (isModuleGuide()) {
        // Copied before the hook and nextGuide run, so the gift test below does not depend on this
        // object still holding the same group.
        const std::string done = group;
        if (GuideScreenHooks::get().finishModuleGuide) GuideScreenHooks::get().finishModuleGuide(done);
        master.nextGuide();
        const Value& gift = GlobalData::s_mConfig_simple["init_gift"];
        if (done == "M3_1" && gift.toBoolean() && gift["equip"].toBoolean()) {
            const Value equip = gift["equip"];
            auto& player = global::PlayerView::get();
            player.popAward("equip", player.awardLine("equip", equip), equip, true, "");
        }
        return;
    }
    const std::string g = group;
    const int guideId = id;
    if (g == GROUP_A || g == GROUP_B) {
        // A code of -1 tells that the group has no further guide, which is what reComplete looks
        // for in the reply.
        net::SendServiceRPCFun::send_user_do_guide(&Guide::reComplete,
                                                   Value::newObject({{"gid", g}, {"code", hasNextGuide() ? guideId : -1}}));
    }
    if (g == GROUP_B && guideId == 1) {
        master.startIntroBattle();
    } else if (g == GROUP_D) {
        if (GuideOverlayHooks::get().cartoonNextPage) GuideOverlayHooks::get().cartoonNextPage(guideId);
    } else {
        master.nextGuide();
    }
}

void Guide::reComplete(const Value& _re) {
    const std::string& pf = global::GlobalLocalStore::s_pf_type_curr;
    if (pf != global::GlobalLocalStore::PF_TYPE_VQM_IOS && pf != global::GlobalLocalStore::PF_TYPE_VQM_ANDROID) return;
    const utils::ReplyFields params(_re["params"], "user.do_guide params");
    const auto code = params.int32("code", utils::ReplyFields::Optional);
    const auto gid = params.string("gid", utils::ReplyFields::Optional);
    // Both fields must be present, and nothing but the end of group A passes: a code of 2, or -1
    // for group B, opens no share.
    if (!code || !gid || *code != -1 || *gid != GROUP_A) return;
    GlobalData::isShow_ShareBtn = true;
    game::global::GlobalPFExt::pfShare(1, "");
}

}  // namespace com::pelvan::game::module::guide
