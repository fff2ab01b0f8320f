// Text typed into a focused native field of a real window: the window's text input events reach
// the field. The test runs itself again in a child process under a virtual display (xvfb-run)
// and is skipped where that is missing.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/WindowHost.h"
#include "platform/display/Sprite.h"
#include "platform/text/StageText.h"
#include "support/VirtualDisplay.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildVariable = "ZAV_WINDOW_TEXT_TEST_CHILD";

void runInVirtualDisplay() { zavtest::runInVirtualDisplay(kChildVariable); }

void pushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(WindowTextInput, TypingIntoAFocusedFieldOfAWindow) {
    if (!std::getenv(kChildVariable)) {
        runInVirtualDisplay();
        return;
    }
    platform::WindowHost host(320, 200, "text input test");
    EXPECT_FALSE(SDL_IsTextInputActive());  // only while a field has the focus
    platform::text::StageText st;
    st.setViewPort(platform::geom::Rectangle(10, 10, 200, 30));
    st.setStage(&host);
    std::vector<std::string> heard;
    st.addEventListener("change", [&](platform::events::Event& e) { heard.push_back(e.type); });
    st.assignFocus();
    EXPECT_TRUE(SDL_IsTextInputActive());
    pushText("zav");
    pushKey(SDLK_BACKSPACE);
    pushText("!");
    host.dispatchEvents();
    EXPECT_EQ(st.text(), "za!");
    EXPECT_EQ(heard.size(), 3u);
    host.setFocus(nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
    host.present();  // the field is drawn over the frame without trouble
}
