#pragma once
// The tutorial controller (one per process): starts, advances, skips and ends tutorial groups,
// plays story pages around battles, fades through black between scenes and reports the progress of
// the main groups ("A", "B") with "user.do_guide". Groups whose name holds an "M" are module
// tutorials with progress on the device (GuideTools); "A", "B", "C" and "D" are main groups with
// progress in the player record's records.guide. GlobalData::s_currentGuide names the running group
// and is written only here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::display { class Quad; }
namespace com::pelvan::game::module::map { class GameMap; }

namespace com::pelvan::game::module::guide {

class Guide;

class GuideMaster {
public:
    static constexpr double BLACK_DELAY = 0.5;
    static constexpr double TWEEN_TIME = 0.2;
    static constexpr std::uint32_t DEFAULT_COLOR = 5778703;
    static constexpr int DEFAULT_SIZE = 16;

    static GuideMaster& getOnlyExample();

    // Fills the slots through which the game, the battle and the rules reach the controller (the
    // screens fill theirs in ui::stage::GuideScreens::install).
    static void install();

    // Starts the group when it is due; the guide id started (0 for a module group), or -1. A
    // player who comes back to the forced tutorial "A" after a guide that ended away from home is
    // taken back to the screen the next guide begins on, and its first step is shown there.
    int checkGuide(const std::string& _group = "A", std::function<void()> _nextFun = nullptr);
    void startGuide(const std::string& _group = "", int _id = 1);
    // The next story page, the next step or the next guide; a given group only advances that group.
    void nextGuideStep(const std::string& _guideType = "");
    void nextGuide(bool _isInit = false);
    void skipGuide(bool _isQuit = false);
    void finishGuide(const std::string& _group, int _id = -1);
    void overGuide(bool _isQuit = false);
    void resumeUI(bool _showMain = false);
    void guideWait();
    void initStory(const platform::Value& _storyList);
    void addBlack(std::function<void()> _fun);

    void askGuide(const std::string& _group, int _id = 1);
    void toStartGuide(const platform::Value& _obj);
    void toCancelGuide();
    // Records carry no functions: the content's function comes beside the reply.
    void guideCall(const platform::Value& _re, const std::function<void(const platform::Value&)>& _fun);
    void drawAllMask();
    bool checkFight() const { return false; }
    bool shouldGuide(const std::string&) const { return false; }
    void fightGuide() {}
    void traceWait() {}
    void clearGuideData() {}

    Guide* currentGuide() const { return m_currentGuide.get(); }
    void currentGuide(std::unique_ptr<Guide> guide);
    static std::string globalGuide();
    static void globalGuide(const std::string& group);
    static bool isCartoon();
    bool hasGuideA() const;
    bool hasGuide() const;
    bool hasNext() const;
    bool isNeverFight() const;

    // The intro battle after group "B" guide 1.
    void startIntroBattle();

    const std::string& group() const { return m_group; }
    const platform::Value& storyList() const { return m_storyList; }
    int storyNum() const { return m_storyNum; }

    // The screen the guide `_id` of the forced tutorial "A" begins on, where the guide before it
    // ended; empty for the home screen (where the game stage starts).
    static std::string beginsOn(const std::string& _group, int _id);
    // Asks the screen router for a screen (GuideScreens::install: the game's centre layer; tests record).
    static inline std::function<void(const std::string& id)> showScreen;

    static inline std::function<void()> nextFun;
    static inline bool isTestGuide = false;
    static inline bool isContinueGuide = false;

    static void resetForTests();

private:
    GuideMaster();
    static bool running() { return !globalGuide().empty(); }
    // startGuide, the first step shown at once or left to the caller.
    void beginGuide(const std::string& _group, int _id, bool _showFirstStep);

    std::unique_ptr<Guide> m_currentGuide;
    platform::Value m_storyList = platform::Value::null();
    int m_storyNum = 0;
    std::string m_group;
    std::function<void()> m_fun;
    std::shared_ptr<engine::display::Quad> m_quad;
    std::shared_ptr<map::GameMap> m_introMap;
};

}  // namespace com::pelvan::game::module::guide
