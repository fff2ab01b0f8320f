/*
 * Answers a play script's questions with neutral values, such as no screen or nothing pending, so
 * a program's own probe overrides just what it can tell. Texts are gathered by two depth-first
 * walks, first over the engine's stage and then over the native stage, both appending to one list.
 * A single shared slot holds the registered probe.
 */
#include "engine/play/PlayProbe.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "platform/Host.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace engine::play {

using core::Engine;

namespace {

// The static is built on the first call, so install works no matter how early it is called.
std::shared_ptr<PlayProbe>& slot() {
    static std::shared_ptr<PlayProbe> probe;
    return probe;
}

void engineTexts(const display::DisplayObject& object, std::vector<std::string>& out) {
    // Stopping here drops the whole subtree, so a visible child of a hidden parent is not
    // reported.
    if (!object.visible() || object.alpha() <= 0) return;
    if (const auto* field = dynamic_cast<const text::TextField*>(&object)) {
        if (!field->text().empty()) out.push_back(field->text());
        return;
    }
    if (const auto* container = dynamic_cast<const display::DisplayObjectContainer*>(&object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (const auto child = container->getChildAt(i)) engineTexts(*child, out);
}

}  // namespace

PlayProbe::~PlayProbe() = default;

std::string PlayProbe::shownScreen(Engine&) const { return {}; }
std::vector<std::string> PlayProbe::openPopups(Engine&) const { return {}; }
std::string PlayProbe::battleState(Engine&) const { return "none"; }
int PlayProbe::pendingRequests(Engine&) const { return 0; }
bool PlayProbe::popupAnimating(Engine&) const { return false; }
bool PlayProbe::loadingShown(Engine&) const { return false; }

std::vector<std::string> PlayProbe::visibleTexts(Engine& engine, platform::Host& host) const {
    std::vector<std::string> out;
    if (engine.stage()) engineTexts(*engine.stage(), out);
    appendNativeTexts(host.stageRoot(), out);
    return out;
}

bool PlayProbe::layoutText(display::DisplayObject& object, std::string& text, platform::geom::Rectangle& box) const {
    auto* field = dynamic_cast<text::TextField*>(&object);
    if (!field) return false;
    text = field->text();
    // With an empty text `box` keeps what the caller put in it, though the answer is still true.
    if (!text.empty()) box = field->textBounds();
    return true;
}

void PlayProbe::appendNativeTexts(const platform::display::DisplayObject& object, std::vector<std::string>& out,
                                  NativeLeafText leaf) {
    if (!object.visible || object.alpha <= 0) return;
    // A leaf that answers with an empty text still ends the descent: its children are not read.
    if (std::string t; leaf && leaf(object, t)) {
        if (!t.empty()) out.push_back(std::move(t));
        return;
    }
    if (const auto* field = dynamic_cast<const platform::text::TextField*>(&object)) {
        if (std::string t = field->displayAsPassword() ? passwordMarks(field->text()) : field->text(); !t.empty())
            out.push_back(std::move(t));
        return;
    }
    if (const auto* sprite = dynamic_cast<const platform::display::Sprite*>(&object))
        for (int i = 0; i < sprite->numChildren(); ++i)
            if (const auto child = sprite->getChildAt(i)) appendNativeTexts(*child, out, leaf);
}

std::string PlayProbe::passwordMarks(const std::string& typed) {
    std::string marks;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and get no mark: the two bytes C3 A9
    // give one star.
    for (const char c : typed)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) marks += '*';
    return marks;
}

void PlayProbe::install(std::shared_ptr<PlayProbe> probe) { slot() = std::move(probe); }
// The slot keeps ownership; the pointer may dangle once install replaces the probe.
PlayProbe* PlayProbe::current() { return slot().get(); }

bool PlayProbe::lastScreenRequest(Engine&, std::string&, std::chrono::steady_clock::time_point&) const { return false; }

}  // namespace engine::play
