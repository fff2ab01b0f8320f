#pragma once
// The router's stand-in for the hero list tests: it notes the screens asked for, by id (the
// pop-ups themselves are other tests').

#include <string>
#include <vector>

#include "com/pelvan/game/ui/stage/LayoutUICenter.h"

namespace herotest {

class Requests : public com::pelvan::game::ui::stage::LayoutUICenter::Router {
public:
    explicit Requests(std::vector<std::string>& out) : mOut(out) {}
    void init(com::pelvan::game::ui::stage::LayoutUICenter&) override {}
    void showPanel(com::pelvan::game::ui::stage::LayoutUICenter&, const std::string& id, bool, bool,
                   const platform::Value&, bool) override {
        mOut.push_back(id);
    }
    void clearListener(com::pelvan::game::ui::stage::LayoutUICenter&) override {}

private:
    std::vector<std::string>& mOut;
};

}  // namespace herotest
