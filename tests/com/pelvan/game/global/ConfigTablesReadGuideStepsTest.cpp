// The tutorial's step tables of the test gateway's default configuration ("guide": "def" joined with
// "y"), read as the client reads them: joined on a stage taller than 960 as the loader joins them,
// walked guide by guide and step by step through Guide (its step count and step records), and each
// step checked against the drawer its kind goes to. A step's `t` picks the drawer: the mask steps
// (a plain mask, a ring, a box, the pointer alone, the teleport scenes, or no type) read their own
// members and the text box's; a comic guide's steps (group "D" from guide 2 on) go to the comic
// page, which knows its own entrances. A member that kind's drawer reads and that is missing or of
// another kind, a member no drawer of the kind reads (dropped), a text id without a text, a kind no
// drawer knows, or a height adjustment that lands on no number is a fault. Each fault is also made
// on a copy of the default table, and the check must tell it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/Xml.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::guide::Guide;
using com::pelvan::utils::Tools;
using platform::Value;
using Faults = std::vector<std::string>;

constexpr double kStageHeight = 1136;   // a tall stage: every "y" adjustment moves its member

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Value defaultGuide() {
    const fs::path config =
        fs::path(zavtest::sourceDir()) / "tools" / "test-gateway" / "scenarios" / "default" / "sys.get_config.json";
    return platform::Json::parse(fileText(config))["data"]["cfg"]["guide"];
}

Value copyOf(const Value& v) { return platform::Json::parse(platform::Json::stringify(v)); }

std::vector<std::string> keys(const Value& v) {
    std::vector<std::string> out;
    if (v.isObject())
        for (const auto& [k, e] : v.object()->members()) out.push_back(k.str());
    return out;
}

bool isNumber(const Value& v) { return v.isNumber() && std::isfinite(v.toNumber()); }

// What one kind of step is drawn by, and the members that drawer reads: `needs` must be numbers,
// `may` are read when given.
struct StepKind {
    const char* drawer;
    std::vector<std::string> needs;
    std::vector<std::string> may;
};

const std::vector<std::string> kBox = {"s", "i", "yy", "mx1", "my1", "mx2", "my2", "mt"};

std::vector<std::string> withBox(std::vector<std::string> own) {
    own.insert(own.end(), kBox.begin(), kBox.end());
    return own;
}

// The mask steps' kinds by `t` (absent: no type, an invisible quad); none for a kind no drawer knows.
const StepKind* maskKind(const Value& t) {
    static const StepKind plain{"the plain mask and its box", {}, withBox({"t"})};
    static const StepKind ring{"the ring's mask and its box", {"x", "y", "r"}, withBox({"t"})};
    static const StepKind box{"the box's mask and its box", {"x", "y", "w", "h", "r"}, withBox({"t"})};
    static const StepKind pointer{"the pointer alone", {"x", "y", "w", "h"}, {"t"}};
    if (t.isUndefined()) return &plain;
    if (!t.isNumber()) return nullptr;
    switch (static_cast<int>(t.toNumber()) == t.toNumber() ? static_cast<int>(t.toNumber()) : -1) {
        case 0: case 6: case 7: return &plain;
        case 1: case 3: return &ring;
        case 2: case 4: return &box;
        case 5: return &pointer;
        default: return nullptr;
    }
}

// A comic panel's entrance `t` is one of 1 to 7; any other leaves the panel invisible.
const StepKind* comicKind(const Value& t) {
    static const StepKind panel{"the comic page", {"t", "x", "y", "n", "b"}, {"d"}};
    if (!t.isNumber() || t.toNumber() < 1 || t.toNumber() > 7 || std::floor(t.toNumber()) != t.toNumber()) return nullptr;
    return &panel;
}

void checkStep(const Value& step, bool comic, const std::string& where, Faults& faults) {
    if (!step.isObject()) {
        faults.push_back(where + " is no step record: nothing is shown and the tutorial waits");
        return;
    }
    const Value& t = step["t"];
    const StepKind* kind = comic ? comicKind(t) : maskKind(t);
    if (!kind) {
        faults.push_back(where + ": no " + (comic ? "comic entrance" : "step drawer") + " knows the kind " +
                         platform::Json::stringify(t));
        return;
    }
    std::set<std::string> read(kind->needs.begin(), kind->needs.end());
    read.insert(kind->may.begin(), kind->may.end());
    for (const std::string& m : kind->needs)
        if (step[m].isNullish()) faults.push_back(where + "/" + m + " is missing; " + kind->drawer + " reads it");
    for (const std::string& m : keys(step)) {
        if (!read.count(m)) {
            faults.push_back(where + "/" + m + " is read by no drawer of its kind (" + kind->drawer + ")");
            continue;
        }
        const Value& v = step[m];
        if (m == "s") {
            // A text id (a number above 0, or its digits) or the words themselves.
            if (!v.isString() && !v.isNumber()) {
                faults.push_back(where + "/s is no text and no text id");
                continue;
            }
            const std::string id = platform::ToString(v);
            const std::string text = GlobalLanguageStr::getLanguageStr(v);
            if (id.find_first_not_of("0123456789") == std::string::npos && (text.empty() || text == id))
                faults.push_back(where + "/s: the text id " + id + " has no text");
        } else if (m == "i") {
            if (!v.isString() || v.toString().empty() || v.toString() == "-") faults.push_back(where + "/i is no picture name");
        } else if (m != "d" && !isNumber(v)) {
            faults.push_back(where + "/" + m + " is not a number");
        }
    }
    if (!comic && !step["i"].isNullish() && step["s"].isNullish())
        faults.push_back(where + ": a speaker without a text; no box shows the speaker");
    const bool demo = !step["mx1"].isNullish() || !step["my1"].isNullish();
    if (demo)
        for (const char* m : {"mx1", "my1", "mx2", "my2", "mt"})
            if (step[m].isNullish()) faults.push_back(where + "/" + m + " is missing; the drag demonstration reads it");
}

// Every leaf of the height adjustments names a number of "def" that the join moves by it.
void checkAdjustments(const Value& def, const Value& y, const Value& joined, double rate, const std::string& where,
                      Faults& faults) {
    for (const std::string& k : keys(y)) {
        const Value& a = y[k];
        const std::string at = where + "/" + k;
        if (a.isObject()) {
            checkAdjustments(def[k], a, joined[k], rate, at, faults);
        } else if (!isNumber(a)) {
            faults.push_back("y" + at + " is not a number");
        } else if (!isNumber(def[k])) {
            faults.push_back("y" + at + " moves def" + at + ", which is no number: the join drops it");
        } else if (!(std::fabs(joined[k].toNumber() - (def[k].toNumber() + a.toNumber() * rate)) < 1e-9)) {
            faults.push_back("def" + at + " is not moved by its adjustment on a tall stage");
        }
    }
}

// The tutorial's step tables as the client reads them.
Faults readGuide(const Value& guide) {
    Faults faults;
    if (!guide["def"].isObject()) return {"guide/def is no record of groups"};
    const Value saved = GlobalData::s_mConfig_guide;
    const double savedRate = Tools::rateY;
    const double rate = (kStageHeight - 960) * 0.01;
    GlobalData::s_mConfig_guide = Tools::coverObj(guide["def"], guide["y"], false, rate);
    const Value& joined = GlobalData::s_mConfig_guide;
    if (guide["y"].isObject()) checkAdjustments(guide["def"], guide["y"], joined, rate, "", faults);
    else if (!guide["y"].isNullish()) faults.push_back("guide/y is no record of adjustments");

    for (const std::string& groupKey : keys(joined)) {
        const Value& group = joined[groupKey];
        if (groupKey.rfind(Guide::GROUP, 0) != 0 || !group.isObject()) {
            faults.push_back(groupKey + " is no tutorial group");
            continue;
        }
        const std::string name = groupKey.substr(std::string(Guide::GROUP).size());
        // The group's guides run from id1 until the first missing id; "open" is the comic switch.
        std::size_t guides = 0;
        while (!group[Guide::ID + std::to_string(guides + 1)].isNullish()) ++guides;
        for (const std::string& k : keys(group)) {
            if (name == Guide::GROUP_D && k == "open") {
                if (!isNumber(group[k]) && !group[k].isBool()) faults.push_back(groupKey + "/open is no switch");
                continue;
            }
            const bool reached = k.rfind(Guide::ID, 0) == 0 && [&] {
                const std::string n = k.substr(2);
                return !n.empty() && n.find_first_not_of("0123456789") == std::string::npos && std::stoul(n) >= 1 &&
                       std::stoul(n) <= guides;
            }();
            if (!reached) faults.push_back(groupKey + "/" + k + " is never reached: the group's guides end at id" +
                                           std::to_string(guides));
        }
        for (int id = 1; id <= static_cast<int>(guides); ++id) {
            Guide g(name, id);
            const std::string where = groupKey + "/" + g.XMLid();
            const Value record = g.guideData();
            if (!record.isObject()) {
                faults.push_back(where + " is no guide record");
                continue;
            }
            const bool comic = name == Guide::GROUP_D && id > 1;
            if (comic && !isNumber(record["end"])) faults.push_back(where + "/end is no page end: the page never scrolls");
            const int total = g.totalStep();
            if (total < 1) faults.push_back(where + " has no step");
            for (g.currentStep = 1; g.currentStep <= total; ++g.currentStep) {
                const Value step = g.stepData();
                if (!step.toBoolean()) {
                    faults.push_back(where + "/" + g.XMLstep() + " is missing: the guide shows nothing and waits there");
                    continue;
                }
                checkStep(step, comic, where + "/" + g.XMLstep(), faults);
            }
            for (const std::string& k : keys(record)) {
                const bool counted = k.rfind(Guide::STEP, 0) == 0 && [&] {
                    const std::string n = k.substr(4);
                    return !n.empty() && n.find_first_not_of("0123456789") == std::string::npos &&
                           std::stoul(n) >= 1 && std::stoul(n) <= static_cast<std::size_t>(total);
                }();
                if (!counted && k != "end") faults.push_back(where + "/" + k + " is no step the guide shows");
            }
        }
    }
    GlobalData::s_mConfig_guide = saved;
    Tools::rateY = savedRate;
    return faults;
}

std::string joined(const Faults& faults) {
    std::string out;
    for (const auto& f : faults) out += "\n  " + f;
    return out;
}

class ConfigTablesReadGuideSteps : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalLanguageStr::setLanguageTable(
            platform::XmlNode::parse(fileText(fs::path(zavtest::sourceDir()) / "assets" / "config" / "language_tw.xml")));
    }
    void TearDown() override { GlobalLanguageStr::resetForTests(); }
};

TEST_F(ConfigTablesReadGuideSteps, EveryStepOfEveryGuideIsReadByItsKindsDrawer) {
    const Faults faults = readGuide(defaultGuide());
    EXPECT_TRUE(faults.empty()) << "guide as the tutorial reads it:" << joined(faults);
}

// A copy of the table with `path` ("def/groupA/id2/step1/s") changed; an undefined value drops it.
Value changed(const Value& guide, const std::string& path, const Value& to) {
    Value copy = copyOf(guide);
    std::vector<std::string> steps;
    std::stringstream in(path);
    for (std::string s; std::getline(in, s, '/');) steps.push_back(s);
    Value parent = copy;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) parent = parent[steps[i]];
    if (to.isUndefined()) parent.remove(steps.back());
    else parent.set(steps.back(), to);
    return copy;
}

Value otherKind(const Value& v) { return v.isNumber() ? Value(platform::ToString(v)) : Value::newArray({v}); }

TEST_F(ConfigTablesReadGuideSteps, FailsOnEveryStepWithAMemberItsKindReadsDroppedOrOfAnotherKind) {
    const Value guide = defaultGuide();
    ASSERT_TRUE(readGuide(guide).empty()) << "the default table passes its check first";
    int cases = 0;
    for (const std::string& groupKey : keys(guide["def"])) {
        const Value& group = guide["def"][groupKey];
        for (const std::string& id : keys(group)) {
            if (!group[id].isObject()) continue;
            const bool comic = groupKey == "groupD" && id != "id1";
            for (const std::string& stepKey : keys(group[id])) {
                const Value& step = group[id][stepKey];
                if (!step.isObject()) continue;
                const std::string at = "def/" + groupKey + "/" + id + "/" + stepKey;
                const StepKind* kind = comic ? comicKind(step["t"]) : maskKind(step["t"]);
                ASSERT_NE(kind, nullptr) << at;
                for (const std::string& m : kind->needs) {
                    SCOPED_TRACE(at + "/" + m);
                    EXPECT_FALSE(readGuide(changed(guide, at + "/" + m, Value::undefined())).empty()) << "dropped";
                    EXPECT_FALSE(readGuide(changed(guide, at + "/" + m, otherKind(step[m]))).empty()) << "of another kind";
                    ++cases;
                }
                for (const std::string& m : keys(step)) {
                    if (m == "t" || m == "d") continue;
                    SCOPED_TRACE(at + "/" + m);
                    EXPECT_FALSE(readGuide(changed(guide, at + "/" + m, Value::newObject())).empty()) << "a record";
                    ++cases;
                }
                SCOPED_TRACE(at);
                // A kind no drawer knows, a member its drawer never reads.
                EXPECT_FALSE(readGuide(changed(guide, at + "/t", Value(9))).empty()) << "kind 9";
                EXPECT_FALSE(readGuide(changed(guide, at + "/t", Value("0"))).empty()) << "a kind as a text";
                EXPECT_FALSE(readGuide(changed(guide, at + "/note", Value(1))).empty()) << "a member no drawer reads";
                cases += 3;
            }
        }
    }
    EXPECT_GT(cases, 100);
}

// The guide and group shapes the walk reads: a gap in the ids, a step the count misses or a step
// record missing, a text id without a text, a speaker without words, a height adjustment on a
// member that is not there or not a number, a comic page without its end.
TEST_F(ConfigTablesReadGuideSteps, FailsOnAGuideOrAdjustmentItsReaderCannotFollow) {
    const Value guide = defaultGuide();
    ASSERT_TRUE(readGuide(guide).empty()) << "the default table passes its check first";
    const Value moved = changed(guide, "def/groupA/id9", guide["def"]["groupA"]["id2"]);
    const struct {
        const char* what;
        Value copy;
    } cases[] = {
        {"a guide after a gap", moved},
        {"a missing step", changed(guide, "def/groupA/id3/step2", Value::undefined())},
        {"an empty step record", changed(guide, "def/groupA/id3/step2", Value(0))},
        {"a step beyond the count", changed(guide, "def/groupA/id3/step9", Value::newObject({{"t", 0}}))},
        {"a text id without a text", changed(guide, "def/groupA/id2/step1/s", Value("999999"))},
        {"a speaker without words", changed(guide, "def/groupA/id2/step1/s", Value::undefined())},
        {"an adjustment of a member not there", changed(guide, "y/groupA/id2/step1", Value::newObject({{"y", 1}}))},
        {"an adjustment of a text", changed(guide, "def/groupA/id2/step2/y", Value("900"))},
        {"an adjustment that is no number", changed(guide, "y/groupA/id2/step2/y", Value("1"))},
        {"a comic page without its end", changed(guide, "def/groupD/id2/end", Value::undefined())},
        {"a drag demonstration without its end point", changed(guide, "def/groupA/id3/step3/mx2", Value::undefined())},
        {"a comic switch that is a record", changed(guide, "def/groupD/open", Value::newObject())},
    };
    for (const auto& c : cases) EXPECT_FALSE(readGuide(c.copy).empty()) << c.what;
}

}  // namespace
