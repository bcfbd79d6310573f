#pragma once

#include "packer/Item.h"
#include "packer/SourceFile.h"

namespace packer {

// Bakes the walkable ground of content/navigation into navigation meshes, one a file:
//
//   <NavGround>                                    navigation/Cafe/Area1.xml → NavMeshData "Cafe/Area1"
//     <Walk points="-6 -4, 6 -4, 6 5, -6 5"/>      a convex outline in x and z, on the floor (y 0)
//     <Walk points="..." y="0.3"/>                 a raised one: a step or a stage
//     <Block points="1 1, 2 1, 2 2, 1 2"/>         a convex outline where nobody walks: a counter, a wall
//   </NavGround>
//
// The ground of several <Walk> joins where they touch or overlap. Walkers keep 0.2 from edges and blocks.
Item MakeNavMesh(const SourceFile& file);

}  // namespace packer
