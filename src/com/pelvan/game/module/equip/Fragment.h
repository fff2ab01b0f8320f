#pragma once
// One piece of an item that is collected piece by piece: an Equip of the item's template that also
// knows which piece it is (0 to the star count - 1; its creator sets fragIndex).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/module/equip/Equip.h"

namespace com::pelvan::game::module::equip {

class Fragment : public Equip {
public:
    // Text ids of the piece names, by piece index.
    static const std::vector<std::int32_t> FRAG_NAME_LIST;
    // Opacity of the covers over the pieces the fragment is not.
    static constexpr double ALPHA = 0.75;

    explicit Fragment(const std::string& _id, const platform::Value& _data = platform::Value());

    std::string qualifiedTypeName() const override { return "com.pelvan.game.module.equip::Fragment"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.module.equip::Equip"; }

    std::int32_t fragIndex = 0;

    // Text 31008 with the item's name and the piece's name (empty past the list of piece names).
    std::string getFragName() const;
    // Text 31009 with the star count and the item's name.
    std::string getFragInfo() const;
    // The item's picture (getRes) with the cover "fragment" + star + "_" + i (scale 2, alpha ALPHA)
    // over every piece i below the star count but this one, in ascending i.
    std::shared_ptr<engine::display::Sprite> getFragRes() const;
};

}  // namespace com::pelvan::game::module::equip
