#pragma once
// What the root's dialog queue needs of the pop-up content manager that shows its dialogs
// (ExVerticalCenteredPopUpContentManager, or a test's own): the dialog shown, closing it and
// showing the next.

#include <memory>

namespace engine::display { class DisplayObject; }

namespace com::pelvan::display {

class PopUpContentManager {
public:
    virtual ~PopUpContentManager() = default;
    // The dialog shown now, or null.
    virtual std::shared_ptr<engine::display::DisplayObject> getContent() const = 0;
    // Closes the dialog shown (not disposed); nothing when none is.
    virtual void close() = 0;
    // Shows the content; modal when `isModel`.
    virtual void openOne(const std::shared_ptr<engine::display::DisplayObject>& content, bool isModel) = 0;
};

}  // namespace com::pelvan::display
