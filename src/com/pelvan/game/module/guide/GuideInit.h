#pragma once
// Builds the tutorial's player record (GlobalData::s_gUserData) for the current guide. Static only.

namespace com::pelvan::game::module::guide {

class GuideInit {
public:
    GuideInit() = delete;
    static void startGuide();
};

}  // namespace com::pelvan::game::module::guide
