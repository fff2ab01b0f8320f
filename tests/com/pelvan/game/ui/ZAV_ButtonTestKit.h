#pragma once
// Test fixture for the game buttons and the widgets built on them: a headless engine (started and
// current), an asset manager whose atlas holds the five nine-slice skins, a few plain pictures
// and a two-frame "button_glow" clip, recording button sounds, and helpers that step a frame and
// inject a press, moves and a release with the mouse (touch 0).

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/assets/AssetManager.h"
#include "platform/geom/Rectangle.h"
#include "platform/media/RecordingSound.h"
#include "platform/text/TextField.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace zavtest {

class ZAV_ButtonTestKit {
public:
    using Lines = std::vector<std::string>;

    // Pictures of the atlas: name, x, y, width, height (a 512 x 256 sheet of one colour).
    struct Picture {
        const char* name;
        double x, y, w, h;
    };
    static inline const std::vector<Picture> kPictures{
        {"UI_btn_normalFun_0000", 0, 0, 140, 84},   {"UI_btn_enterGame_0_0000", 0, 90, 130, 55},
        {"UI_btn_3_0000", 140, 0, 69, 34},          {"UI_btn_smallFun_1_0000", 140, 40, 91, 56},
        {"UI_btn_enterGame_1_0000", 240, 0, 91, 56}, {"btn_pic", 240, 60, 100, 40},
        {"button_glow0000", 340, 0, 40, 40},         {"button_glow0001", 380, 0, 40, 40},
        {"UI_magic_money_0000", 420, 0, 30, 30},     {"UI_magic_money_0001", 420, 30, 30, 30},
        {"UI_magic_money_0002", 420, 60, 30, 30},    {"UI_magic_money_0003", 420, 90, 30, 30},
        {com::pelvan::game::global::GlobalFunction::TEXTURE_DEFAULT, 460, 0, 16, 16},
    };

    explicit ZAV_ButtonTestKit(int width = 400, int height = 300) : gpu(width, height) {
        gpu.engine->start();
        gpu.engine->makeCurrent();
        platform::text::TextField::registerEmbeddedFamily("DejaVu Sans");
        atlas = std::make_shared<engine::textures::TextureAtlas>(
            engine::textures::Texture::fromColor(512, 256, 0xFF3366CC));
        for (const auto& p : kPictures)
            atlas->addRegion(p.name, std::make_shared<platform::geom::Rectangle>(p.x, p.y, p.w, p.h));
        assets->addTextureAtlas("ui", atlas);
        com::pelvan::game::global::GlobalData::s_assetManager = assets;
        com::pelvan::sound::SoundManager::getOnlyExample();   // made first: making it empties soundLib
        for (const char* name : {"btn1", "btn2"})
            com::pelvan::sound::SoundManager::soundLib[name] =
                std::make_shared<platform::media::RecordingSound>(name, 100, sounds);
    }
    ~ZAV_ButtonTestKit() {
        gpu.root().removeChildren(0, -1, true);
        com::pelvan::sound::SoundManager::resetForTests();
        com::pelvan::game::global::GlobalFunction::resetForTests();
        com::pelvan::game::global::GlobalData::s_assetManager.reset();
        com::pelvan::global::MainConfig::s_isEnglish = false;
    }

    // One frame: the clock, the host's events (touches), then the engine.
    void step(double ms = 16) {
        gpu.host.manualClock().advance(ms);
        gpu.host.dispatchEvents();
        gpu.engine->advanceTime(ms / 1000);
    }
    void press(double x, double y) {
        gpu.host.injectMouseDown(x, y);
        step();
    }
    void move(double x, double y) {
        gpu.host.injectMouseMove(x, y);
        step();
    }
    void release(double x, double y) {
        gpu.host.injectMouseUp(x, y);
        step();
    }
    void tap(double x, double y) {
        press(x, y);
        release(x, y);
    }

    // Whether two textures show the same region of the same atlas (each lookup makes a new one).
    static bool samePicture(const std::shared_ptr<engine::textures::Texture>& a,
                            const std::shared_ptr<engine::textures::Texture>& b) {
        const auto* sa = dynamic_cast<const engine::textures::SubTexture*>(a.get());
        const auto* sb = dynamic_cast<const engine::textures::SubTexture*>(b.get());
        if (!sa || !sb) return a == b;
        return sa->parent() == sb->parent() && sa->clipping() == sb->clipping();
    }

    HeadlessEngine gpu;
    std::shared_ptr<engine::assets::AssetManager> assets = std::make_shared<engine::assets::AssetManager>();
    std::shared_ptr<engine::textures::TextureAtlas> atlas;
    // "play btn1 0 0 1" for each button sound played.
    std::shared_ptr<Lines> sounds = std::make_shared<Lines>();
};

}  // namespace zavtest
