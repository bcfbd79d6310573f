#pragma once

#include "engine/scene/Node.h"

// How a collected item flies from the board to its goal, along the curve that its template describes.
namespace Match3::ItemFlight {

// From the pool, among the things that fly.
engine::Ref<engine::Node> Spawn(std::string_view templateName, engine::Vec3 start);

// Both put the item back in its pool before they call back. A coin grows and turns at an even pace, and an
// item at the pace of its flight.
void FlyItem(engine::Ref<engine::Node> item, engine::Vec3 destination, float delay,
             engine::Action<> onArrival);
void FlyCoin(engine::Ref<engine::Node> coin, engine::Vec3 destination, engine::Action<> onArrival);

// A freed gnome rises, then shrinks into the goal's icon.
void FlyGnome(engine::Ref<engine::Node> gnome, engine::Rect icon, engine::Action<> onArrival);

}  // namespace Match3::ItemFlight
