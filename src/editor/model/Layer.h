#pragma once

#include <array>
#include <map>

#include "engine/base/Enum.h"

namespace Match3Editor {

// The item slots of an editor square, by id. Walked in id order wherever a square's items are read.
ENGINE_ENUM(Layer, Grid = 0, Gnome = 1000, Floor = 2000, Drop = 3000, UpperDrop = 3500, Top = 4000,
            Wall = 4500, Cover = 4750, MetaEnter = 5000, MetaExit = 6000, NoShuffle = 7000, NoJam = 8000,
            NoIceCreamMachine = 9000);

inline constexpr std::array AllLayers = {Layer::Grid,
                                         Layer::Gnome,
                                         Layer::Floor,
                                         Layer::Drop,
                                         Layer::UpperDrop,
                                         Layer::Top,
                                         Layer::Wall,
                                         Layer::Cover,
                                         Layer::MetaEnter,
                                         Layer::MetaExit,
                                         Layer::NoShuffle,
                                         Layer::NoJam,
                                         Layer::NoIceCreamMachine};

namespace LayerExtansions {

// The drawing order of a square's items, back to front. NoJam draws before NoShuffle.
extern const std::map<Layer, int> LayerOrders;
int GetOrder(Layer layer);

}  // namespace LayerExtansions

}  // namespace Match3Editor
