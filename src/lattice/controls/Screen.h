#pragma once
// A layout group meant to fill the view as one screen of the application. It relates its actual
// size to the size it was designed for (`pixelScale`: the smaller of the two ratios) and the
// device's density to the density it was designed for (`dpiScale`), and hears the device's back,
// menu and search keys on the native stage while it is on the stage.
//
// - The design size, when not set, is filled in at the first refresh on the stage from the content
//   size the application declares (a setting of the host), else from the engine stage's size; a
//   size set or filled in is kept. The pixel scale is refreshed on every addition to the stage and
//   on every change of the screen's size; nothing is invalidated by it.
// - Keys: the native listener has the priority minus the screen's depth below the stage, so
//   screens nearer the stage hear a key first; a key whose default action was prevented is left
//   alone, and a key with a handler set is prevented and handled. The listener does not keep the
//   screen alive and goes when the screen leaves the stage.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lattice/controls/IScreen.h"
#include "lattice/controls/LayoutGroup.h"
#include "lattice/utils/NativeStageListener.h"

namespace platform { struct NativeEvent; }

namespace lattice::controls {

class Screen : public LayoutGroup, public IScreen {
public:
    static constexpr std::uint32_t KEY_BACK = 16777238;
    static constexpr std::uint32_t KEY_MENU = 16777234;
    static constexpr std::uint32_t KEY_SEARCH = 16777247;

    static std::shared_ptr<skins::IStyleProvider> styleProvider;

    Screen();
    ~Screen() override;

    double originalWidth() const noexcept { return _originalWidth; }
    void setOriginalWidth(double value);
    double originalHeight() const noexcept { return _originalHeight; }
    void setOriginalHeight(double value);
    int originalDPI() const noexcept { return _originalDPI; }
    void setOriginalDPI(int value);

    const std::string& screenID() const noexcept override { return _screenID; }
    void setScreenID(std::string value) override { _screenID = std::move(value); }
    ScreenNavigator* owner() const noexcept override { return _owner; }
    void setOwner(ScreenNavigator* value) override { _owner = value; }

protected:
    std::shared_ptr<skins::IStyleProvider> defaultStyleProvider() const override { return styleProvider; }

    double pixelScale() const noexcept { return _pixelScale; }
    double dpiScale() const noexcept { return _dpiScale; }

    virtual void refreshPixelScale();
    virtual void screen_addedToStageHandler(engine::events::Event* event);
    virtual void screen_removedFromStageHandler(engine::events::Event* event);
    virtual void screen_resizeHandler();
    virtual void screen_nativeStage_keyDownHandler(platform::NativeEvent& event);

    // Called when the key is pressed while the screen is on the stage; null: the key is left to
    // other listeners.
    std::function<void()> backButtonHandler;
    std::function<void()> menuButtonHandler;
    std::function<void()> searchButtonHandler;

    double _originalWidth;
    double _originalHeight;
    int _originalDPI;
    std::string _screenID;
    ScreenNavigator* _owner = nullptr;
    double _pixelScale = 1;
    double _dpiScale = 1;

private:
    utils::NativeStageListener mKeyListener;
};

}  // namespace lattice::controls
