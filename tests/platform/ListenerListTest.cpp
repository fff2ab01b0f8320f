#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ListenerList.h"

using platform::ListenerList;

namespace {

using List = ListenerList<std::string&>;
using Removal = List::Removal;

// What listener A does the first time it runs; B and C only log.
enum class Action { None, AddD, RemoveB, RemoveSelf, RemoveBAndAddItBack, DestroyList, NestedDispatch, Throw };

struct Case {
    const char* name;
    Action action;
    Removal removal;
    // Calls of the first dispatch, then "|", then the calls of a second one (when the list still exists).
    const char* expected;
};

const Case kCases[] = {
    {"plain", Action::None, Removal::Immediate, "ABC|ABC"},
    {"plainNext", Action::None, Removal::NextDispatch, "ABC|ABC"},
    {"addedDuringIsCalledNextTime", Action::AddD, Removal::Immediate, "ABC|ABCD"},
    {"addedDuringIsCalledNextTimeNext", Action::AddD, Removal::NextDispatch, "ABC|ABCD"},
    {"removedDuringIsNotCalled", Action::RemoveB, Removal::Immediate, "AC|AC"},
    {"removedDuringStillGetsThisOne", Action::RemoveB, Removal::NextDispatch, "ABC|AC"},
    {"removesItself", Action::RemoveSelf, Removal::Immediate, "ABC|BC"},
    {"removesItselfNext", Action::RemoveSelf, Removal::NextDispatch, "ABC|BC"},
    // B added back is a new listener: not called by the dispatch under way, and last from then on.
    {"removedAndAddedBack", Action::RemoveBAndAddItBack, Removal::Immediate, "AC|ACB"},
    {"removedAndAddedBackNext", Action::RemoveBAndAddItBack, Removal::NextDispatch, "ABC|ACB"},
    {"destroyedDuringCallsNothingMore", Action::DestroyList, Removal::Immediate, "A"},
    {"destroyedDuringCallsNothingMoreNext", Action::DestroyList, Removal::NextDispatch, "A"},
    {"nestedDispatchRunsInFull", Action::NestedDispatch, Removal::Immediate, "A(ABC)BC|ABC"},
    {"nestedDispatchRunsInFullNext", Action::NestedDispatch, Removal::NextDispatch, "A(ABC)BC|ABC"},
    {"throwEndsTheDispatchOnly", Action::Throw, Removal::Immediate, "A!|ABC"},
    {"throwEndsTheDispatchOnlyNext", Action::Throw, Removal::NextDispatch, "A!|ABC"},
};

class ListenerListReentrancy : public ::testing::TestWithParam<Case> {};

TEST_P(ListenerListReentrancy, FollowsTheDispatchRules) {
    const Case& c = GetParam();
    auto list = std::make_unique<List>(c.removal);
    bool acted = false;
    List::Id a = 0, b = 0;
    const auto logger = [](char name) { return [name](std::string& log) { log += name; }; };

    a = list->add("t", [&](std::string& log) {
        log += 'A';
        if (acted) return;
        acted = true;
        switch (c.action) {
        case Action::None: break;
        case Action::AddD: list->add("t", logger('D')); break;
        case Action::RemoveB: EXPECT_TRUE(list->remove(b)); break;
        case Action::RemoveSelf: EXPECT_TRUE(list->remove(a)); break;
        case Action::RemoveBAndAddItBack:
            list->remove(b);
            b = list->add("t", logger('B'));
            break;
        case Action::DestroyList: list.reset(); break;
        case Action::NestedDispatch:
            log += '(';
            list->dispatch("t", log);
            log += ')';
            break;
        case Action::Throw: throw std::runtime_error("listener failed");
        }
    });
    b = list->add("t", logger('B'));
    list->add("t", logger('C'));
    list->add("other", logger('X'));

    std::string log;
    try {
        list->dispatch("t", log);
    } catch (const std::runtime_error&) {
        log += '!';
    }
    if (list) {
        log += '|';
        list->dispatch("t", log);
    }
    EXPECT_EQ(log, c.expected);
}

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Cases, ListenerListReentrancy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ListenerList, PriorityOrderStopAndRemovalById) {
    ListenerList<std::vector<int>&> list;
    const auto push = [](int v) { return [v](std::vector<int>& out) { out.push_back(v); }; };
    list.add("t", push(1));
    list.add("t", push(2), 10);
    const auto three = list.add("t", push(3), -5);
    list.add("t", push(4), 10);
    list.add("t", push(5));

    std::vector<int> out;
    list.dispatch("t", out);
    EXPECT_EQ(out, (std::vector<int>{2, 4, 1, 5, 3}));  // higher first, then in the order added

    out.clear();
    list.dispatchUntil("t", [&] { return out.size() == 3; }, out);
    EXPECT_EQ(out, (std::vector<int>{2, 4, 1}));

    EXPECT_TRUE(list.remove(three));
    EXPECT_FALSE(list.remove(three));  // a second removal does nothing
    EXPECT_FALSE(list.remove(0));       // 0 is never an id
    out.clear();
    list.dispatch("t", out);
    EXPECT_EQ(out, (std::vector<int>{2, 4, 1, 5}));

    EXPECT_TRUE(list.has("t"));
    EXPECT_FALSE(list.has("u"));
    out.clear();
    list.dispatch("u", out);
    EXPECT_TRUE(out.empty());
}

TEST(ListenerList, ARemovedListenerIsReleasedEvenWhileItRuns) {
    // The list keeps the listener (and what it captures) alive until its call returns, then lets go.
    ListenerList<> list;
    auto token = std::make_shared<int>(7);
    std::weak_ptr<int> watch = token;
    ListenerList<>::Id id = 0;
    int seen = 0;
    id = list.add("t", [&list, &id, &seen, token] {
        list.remove(id);
        seen = *token;  // still valid: the running listener is not destroyed under itself
    });
    token.reset();
    list.dispatch("t");
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(list.has("t"));
}

}  // namespace
