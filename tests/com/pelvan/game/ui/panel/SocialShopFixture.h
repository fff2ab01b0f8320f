#pragma once
// The social frame, the shop entry list and the medal exchange on the screen fixture: the default
// scenario's tables, pop-ups on a layer of their own, the server clock fixed, and social panels
// that count their creations and disposals when a test registers them.

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "platform/Json.h"

namespace socialshoptest {

using platform::Value;
using screentest::GlobalData;

constexpr double kNowS = 1772366400;   // 2026-03-01 12:00 UTC
constexpr double kDay = 86400;

// A social panel of the friends feature: a strip that counts how often its class was made and
// disposed.
class CountingSocialPanel : public com::pelvan::game::ui::screen::PanelBase {
public:
    CountingSocialPanel(std::shared_ptr<std::map<std::string, int>> disposed, std::string name)
        : mDisposed(std::move(disposed)), mClass(std::move(name)) {}
    void initializeHandler(engine::events::Event* e) override {
        PanelBase::initializeHandler(e);
        addChild(std::make_shared<engine::display::Quad>(600, 100, 0x336699));
    }
    void dispose() override {
        ++(*mDisposed)[mClass];
        PanelBase::dispose();
    }

private:
    // Shared: the screens are torn down after the fixture's own members.
    std::shared_ptr<std::map<std::string, int>> mDisposed;
    std::string mClass;
};

struct SocialShopFixture : screentest::ScreenFixture {
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();
    std::shared_ptr<std::map<std::string, int>> madeCounts = std::make_shared<std::map<std::string, int>>();
    std::shared_ptr<std::map<std::string, int>> disposedCounts = std::make_shared<std::map<std::string, int>>();
    std::map<std::string, int>& made = *madeCounts;
    std::map<std::string, int>& disposed = *disposedCounts;

    SocialShopFixture() {
        useScenarioConfiguration();
        // The exchange tables with their dates as the game reads them from the reply.
        platform::JsonOptions dates;
        dates.datesAsObjects = true;
        GlobalData::s_mConfig_exchange = platform::Json::parse(platform::Json::stringify(GlobalData::s_mConfig["exchange"]), dates);
        GlobalData::s_mConfig_festival =
            platform::Json::parse(platform::Json::stringify(GlobalData::s_mConfig["exchange_festival"]), dates);
        game->mLayoutUICenter = screens;
        GlobalData::s_mGameClassObject = game;
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = kNowS;
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        pops->setY(55);
        using com::pelvan::game::ui::screen::PanelPopHost;
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            pops->addChild(panel);
            return int(pops->numChildren());
        };
        PanelPopHost::get().closePopForPanel = [this](int, PanelPopHost::Done) {
            if (pops->numChildren() > 0) pops->removeChildAt(pops->numChildren() - 1, true);
        };
        com::pelvan::game::ui::panel::PanelCenterSocial::resetForTests();
        GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"lv", 30}, {"vip_lv", 1}, {"medal", 1250}}));
    }
    ~SocialShopFixture() override {
        pops->removeChildren(0, -1, true);
        GlobalData::s_mGameClassObject.reset();
        com::pelvan::game::ui::panel::PanelCenterSocial::resetForTests();
    }

    // The three social panels as the friends feature will register them.
    void registerSocialPanels() {
        for (const char* name : {"PanelSocialRequest", "PanelSocialSearch", "PanelSocialFriend"})
            com::pelvan::game::ui::screen::PanelRegistry::register_(
                name, [made = madeCounts, disposed = disposedCounts, name](const Value&) {
                ++(*made)[name];
                return std::make_shared<CountingSocialPanel>(disposed, name);
            });
    }
    template <class T>
    std::shared_ptr<T> centre() const {
        for (int i = 0; i < screens->numChildren(); ++i)
            if (auto s = std::dynamic_pointer_cast<T>(screens->getChildAt(i))) return s;
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> pop() const {
        for (int i = 0; i < pops->numChildren(); ++i)
            if (auto s = std::dynamic_pointer_cast<T>(pops->getChildAt(i))) return s;
        return nullptr;
    }
    void showPops() {
        if (!pops->parent()) gpu.root().addChild(pops);
    }
};

// Runs a block under the time zone `zone` (TZ), then restores the one before.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) mOld = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (mOld)
            setenv("TZ", mOld->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> mOld;
};

}  // namespace socialshoptest
