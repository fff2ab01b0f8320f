#pragma once
// Helpers every screen and list row shares:
//
//   removeAndDispose(mBtn_ran, _awardSprite);   // out of the tree, disposed, field forgotten
//   forget(mImg_head, mImg_left);               // children of a tree already disposed: forgotten
//   disposeList(mList);                         // records, rows and list gone, field forgotten
//   Value entry = viewEntry(configRow);         // a copy of a configuration row to mark up
//   mList = addStageWideList(*this, topRowsLayout(), h, 110);  // the game's full-width scrolling list
//   endListAt(*mList, navigationBarTop() - y());   // the list's last rows stay above the bar below it
//
// The juggler is global::gameJuggler(), the texts global::text(id).

#include <memory>

#include "platform/Value.h"

namespace engine::display { class DisplayObjectContainer; }
namespace lattice::controls { class List; }
namespace lattice::layout { class ILayout; class VerticalLayout; }

namespace com::pelvan::game::ui::screen {

// Each field's object leaves its parent and is disposed; the field is set to null.
template <class... T>
void removeAndDispose(std::shared_ptr<T>&... fields) {
    auto one = [](auto& field) {
        if (!field) return;
        field->removeFromParent(true);
        field = nullptr;
    };
    (one(fields), ...);
}

// Each field is set to null (its object belongs to a tree that was disposed already).
template <class... T>
void forget(std::shared_ptr<T>&... fields) {
    (fields.reset(), ...);
}

// Empties the list's records, disposes its rows, takes it out of its parent, disposes it and sets
// the field to null.
void disposeList(std::shared_ptr<lattice::controls::List>& list);

// A view entry: a copy of the configuration row's fields (an empty object for a row that is no
// object), which a screen then marks up without changing the configuration table.
platform::Value viewEntry(const platform::Value& row);
// The row of a list whose rows are the records they show (the player's hero or item records, a
// reply's rank rows): the record itself, so every key the list writes stays on the record and the
// next list that shows it finds them; a new object where there is no record.
platform::Value recordRow(const platform::Value& record);

// The game's list across the stage: not selectable, the stage's width less 20 and centred, of the
// given height at y, with the game's vertical scroll bar and positions snapped to whole pixels;
// added to the parent with an empty collection of records.
// The layout of the game's row lists: rows of their own heights, one under another from the top,
// centred, with no padding.
std::shared_ptr<lattice::layout::VerticalLayout> topRowsLayout();

std::shared_ptr<lattice::controls::List> addStageWideList(engine::display::DisplayObjectContainer& parent,
                                                          std::shared_ptr<lattice::layout::ILayout> layout,
                                                          double height, double y);

// Where the navigation bar begins, in the centre area's coordinates: 121 above the area's end.
double navigationBarTop();

// The list ends no lower than `barTop` (in the list's parent's coordinates), the top of a bar or
// of the navigation bar below it: rows past it would stay hidden under the bar for good. A bar at
// or above the list's top leaves the list as it is.
void endListAt(lattice::controls::List& list, double barTop);

}  // namespace com::pelvan::game::ui::screen
