#pragma once
// Where things stand in a play's shot, written beside the picture for the walkthrough's layout
// check. Only with ZAV_PLAY_SHOT_LAYOUT=1 in the environment; otherwise nothing is written.
//
// The file is the shot's name with ".layout" added. Its first line is "stage W H VX VY VW VH": the
// stage's size and the view port the picture shows it in. Then one record a line, tab-separated, in
// the order the stage draws them:
//   text     order  box  clip  layer  label   the glyphs' box of a visible text, the clip it is drawn in
//   picture  order  box  clip  layer  label   "opaque" (a solid quad) or "image", over some text before it
//   control  order  box  clip  layer  label   a touchable object listening for touches, with the label of
//                                      what a touch at one of its inner points reaches instead
//                                      ("" when every such touch reaches it, its parent where
//                                      it is clipped away, a layer over the whole stage, or an
//                                      object of another layer: a pop-up over the screen)
// A box and a clip are four numbers (x y width height) in stage points. The layer is the
// program's layer the object stands in: the places of its ancestors one and two below the stage
// ("1.3"), so that a screen's objects and a pop-up's over it are told apart. A label is the object's
// class, its name after "#" when it has one, its text in quotes, and after " < " its parent's class
// and name. Tabs and line breaks in a label are written as blanks.
//
// Only what a player can see counts: an object hidden or fully transparent along its parent chain
// is left out, and while a modal pop-up is shown what is drawn before it is the scene behind it, as
// is what is drawn before a picture that covers nine tenths of the stage at 30% alpha or more (a
// full-screen layer, a dialog's shade).

#include <functional>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"

namespace engine::display {
class DisplayObject;
class Stage;
}  // namespace engine::display

namespace engine::play {

struct LayoutRecord {
    std::string kind;   // "text", "picture", "control"
    int order = 0;
    platform::geom::Rectangle box, clip;
    std::string layer;
    std::string label;
    std::string extra;   // a picture's "opaque" or "image"; what takes a control's touches
};

struct ShotLayout {
    double stageWidth = 0, stageHeight = 0;
    platform::geom::Rectangle view;   // where the stage is in the picture, in pixels
    std::vector<LayoutRecord> records;
};

// Says whether `object` shows a text of its own (its words into `text`, the box its glyphs take in
// its own space into `box`); such an object is read in place of its children.
using LayoutTextOf = std::function<bool(display::DisplayObject& object, std::string& text, platform::geom::Rectangle& box)>;

bool shotLayoutWanted();
// What the stage shows now. `modal` (null: none) is the pop-up that takes every touch outside itself.
ShotLayout collectShotLayout(display::Stage& stage, const platform::geom::Rectangle& view,
                             const display::DisplayObject* modal, const LayoutTextOf& textOf);
// The label of an object as the records give it.
std::string layoutLabel(display::DisplayObject& object, const std::string& text = {});
// Writes the layout beside the shot `shotFile`; false when the file cannot be written.
bool writeShotLayout(const std::string& shotFile, const ShotLayout& layout);
// Reads a file writeShotLayout wrote; false when there is none or a line is malformed (`error` says which).
bool readShotLayout(const std::string& layoutFile, ShotLayout& layout, std::string& error);

}  // namespace engine::play
