/*
 * Keeps the tab bar, the stored index and the built content in step. A tap on the bar reaches
 * changed(), which asks the tab's check and either goes on to show() or puts the bar back; show()
 * is the one place that changes the index and builds content. A generation counter, raised by each
 * show() and by end(), tells whether a token still belongs to the current build. Tabs are added
 * before start() and before the creation handler runs, since both look them up by index.
 */
#include "com/pelvan/game/ui/shape/TabController.h"

#include <utility>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalFunction;
using global::GlobalLanguageStr;

TabController::TabController(screen::PanelBase& panel, std::int32_t& stored, std::function<void()> tearDown,
                             Dialog dialog)
    : mPanel(panel), mStored(stored), mTearDown(std::move(tearDown)),
      mDialog(dialog ? std::move(dialog) : Dialog(&TabController::popRefusal)) {}

// Makes the tokens stale before the members go; afterwards the counter is freed and the weak
// pointer in currentTest() finds nothing.
TabController::~TabController() { ++*mGeneration; }

void TabController::add(Tab tab) { mTabs.push_back(std::move(tab)); }

// The handler holds a plain `this`, so it must not be called once the controller is gone.
std::function<void(engine::events::Event*)> TabController::changeHandler() {
    return [this](engine::events::Event*) { changed(); };
}

std::function<void(engine::events::Event*)> TabController::creationHandler() {
    return [this](engine::events::Event*) { creationComplete(); };
}

void TabController::popRefusal(const TabRefusal& refusal) {
    // Tests whether a level is present, not its value, so level 0 is still filled into the text.
    const std::string message = refusal.level ? GlobalLanguageStr::getLanguageStr(platform::Value(refusal.textId),
                                                                                   *refusal.level)
                                              : GlobalLanguageStr::getLanguageStr(platform::Value(refusal.textId));
    GlobalFunction::popError(message, false, refusal.hero);
}

// Captures the counter weakly and never the controller, so the test can be called at any later
// time.
std::function<bool()> TabController::currentTest(TabToken token) const {
    return [generation = std::weak_ptr<std::uint64_t>(mGeneration), token] {
        const auto now = generation.lock();
        return now && *now == token.build;
    };
}

void TabController::start() {
    const std::int32_t index = mStored;
    if (mPanel.mTabBar) mPanel.mTabBar->setSelectedIndex(index);
    // Sets mShown to the index just selected, so a change event for it that comes later stops
    // early in changed().
    show(index);
    if (index >= 0 && index < static_cast<std::int32_t>(mTabs.size()) && mTabs[index].onChange) {
        // Asked after the build, so only a refusal has an effect here; the tab stays shown in each
        // case.
        const TabAnswer first = mTabs[index].onChange();
        if (first.kind == TabAnswer::Refuse) mDialog(first.refusal);
    }
}

// Skips onChange, so a tab that has become locked is still rebuilt. Before start() the index is -1
// and only the tear-down runs.
void TabController::rebuild() { show(mShown); }

void TabController::end() {
    // Raised before the tear-down, so code run by it already sees old tokens as stale. The stored
    // index is kept for the next opening.
    ++*mGeneration;
    if (mTearDown) mTearDown();
}

void TabController::creationComplete() {
    const auto& bar = mPanel.mTabBar;
    if (!bar) return;
    for (std::size_t i = 0; i < mTabs.size(); ++i) {
        if (!mTabs[i].offAtCreation || !mTabs[i].offAtCreation()) continue;
        bar->setChildStatus(static_cast<int>(i), false, [this](int index) { offTap(index); });
    }
}

void TabController::changed() {
    const auto& bar = mPanel.mTabBar;
    if (!bar) return;
    const std::int32_t index = bar->selectedIndex();
    if (index == mShown) return;  // the deferred commit of what is shown already, or a revert
    // An index without a tab or without a check counts as admitted.
    const TabAnswer verdict = index >= 0 && index < static_cast<std::int32_t>(mTabs.size()) && mTabs[index].onChange
                                  ? mTabs[index].onChange()
                                  : TabAnswer::admit();
    if (verdict.kind == TabAnswer::Admit) {
        show(index);
        return;
    }
    // Reached for Refuse and Ignore alike, though only Refuse opens the dialog. With tab 0 shown
    // and tab 2 refused, the bar goes back to 0, and a change event from that finds 0 equal to
    // mShown and ends there.
    if (mPanel.mTabBar) mPanel.mTabBar->setSelectedIndex(mShown);
    if (verdict.kind == TabAnswer::Refuse) mDialog(verdict.refusal);
}

void TabController::offTap(int index) {
    if (!mPanel.mTabBar || index < 0 || index >= static_cast<int>(mTabs.size())) return;
    if (!mTabs[index].onOffTap) return;
    const TabAnswer verdict = mTabs[index].onOffTap();
    if (verdict.kind == TabAnswer::Admit)
        mPanel.mTabBar->setSelectedIndex(index);  // comes back through changed()
    else if (verdict.kind == TabAnswer::Refuse)
        mDialog(verdict.refusal);
}

// The order matters: the counter rises before the old content goes, and build gets the new token.
// If tab 0 was built with token 3, showing tab 1 makes it 4, and a late reply holding 3 fails
// isCurrent().
void TabController::show(std::int32_t index) {
    mShown = index;
    mStored = index;
    ++*mGeneration;
    if (mTearDown) mTearDown();
    if (index >= 0 && index < static_cast<std::int32_t>(mTabs.size()) && mTabs[index].build)
        mTabs[index].build(token());
}

}  // namespace com::pelvan::game::ui::shape
