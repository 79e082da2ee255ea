#pragma once
// The plate of the dashed aim line: a thin white strip whose length runs
// along its node's z axis, one unit for each 0.1 of z scale, flat side (local
// y) towards the camera once the line has turned it. The line gives each
// plate the scale (0.01, 0.01, 0.1·length), so the strip is drawn 8 units
// wide to come out 0.08 across.
#include "engine/core/Node.h"

namespace content {

engine::Node* BuildAimPlateTemplate(engine::Node* parent);

}  // namespace content
