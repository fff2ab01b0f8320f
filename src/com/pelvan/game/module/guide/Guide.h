#pragma once
// One guide of a tutorial group: its group name, its id in the group and the step shown last. The
// steps are the records of the "guide" configuration table (GlobalData::s_mConfig_guide):
// "group" + group, then "id" + id, then "step" + number; a guide record's "end" is no step.

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::module::guide {

class Guide {
public:
    static constexpr int TYPE_ALL_MASK = 0;
    static constexpr int TYPE_CIRCLE_MASK_N = 1;
    static constexpr int TYPE_RECT_MASK_N = 2;
    static constexpr int TYPE_CIRCLE_MASK = 3;
    static constexpr int TYPE_RECT_MASK = 4;
    static constexpr const char* GROUP_A = "A";
    static constexpr const char* GROUP_B = "B";
    static constexpr const char* GROUP_C = "C";
    static constexpr const char* GROUP_D = "D";
    static constexpr const char* GROUP = "group";
    // The intro battle's stage: its pre-story always plays.
    static constexpr const char* INTRO_STAGE = "M_000_0";
    static constexpr const char* ID = "id";
    static constexpr const char* STEP = "step";
    static constexpr const char* USER = "user";

    Guide(std::string _group, int _id);

    std::string group;
    int id = 1;
    int currentStep = 0;
    std::string lastInfo;

    void init();
    std::string XMLgroup() const { return GROUP + group; }
    std::string XMLid() const { return ID + std::to_string(id); }
    std::string XMLidNext() const { return ID + std::to_string(id + 1); }
    std::string XMLstep() const { return STEP + std::to_string(currentStep); }
    platform::Value guideData() const;
    platform::Value stepData() const;
    int totalStep();
    bool hasNextStep() { return currentStep < totalStep(); }
    bool hasNextGuide() const;
    bool isModuleGuide() const { return group.find('M') != std::string::npos; }
    // The next step shows, or (after the last) the guide completes.
    void nextStep();
    void updateGuideStep();
    void guideComplete();

    // The reply of "user.do_guide".
    static void reComplete(const platform::Value& _re);

private:
    int m_totalStep = 0;
};

}  // namespace com::pelvan::game::module::guide
