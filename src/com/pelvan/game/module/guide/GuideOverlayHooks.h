#pragma once
// What the tutorial controller needs of the top overlay that draws its steps: the step mask with
// its story box, a story page, a comic page, clearing, and the comic player's next page. The
// overlay fills the slots when it is built; until then nothing is drawn (a started group waits for
// steps nothing shows). Tests fill them with recording fakes.

#include <functional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::module::guide {

struct GuideOverlayHooks {
    // A step (null: the waiting mask of the step shown), as a story page or not, waiting or not.
    std::function<void(const platform::Value& step, bool isStory, bool isWait, double delay)> addMaskAndStory;
    // One story page: [speaker picture, text].
    std::function<void(const platform::Value& page)> addStory;
    // A comic page: the step record, its art name and the page's bottom edge.
    std::function<void(const platform::Value& step, const std::string& res, int end)> addCartoon;
    // Removes the tutorial visuals (`checkGuide` false: also those of a running group).
    std::function<void(bool checkGuide)> clear;
    // The comic player turns to the guide's next page.
    std::function<void(int id)> cartoonNextPage;

    static GuideOverlayHooks& get();
    static void resetForTests();
};

}  // namespace com::pelvan::game::module::guide
