#pragma once
// The water gun's samples, built from the game's own templates:
//   --sample gun      an avatar on a floor aims at a heavy box on a ledge (the
//                     aim line shows from frame 10) and fires one shot of 100
//                     drops at frame 70; a finger (or an input script) takes
//                     over the aim: hold to aim, release to fire. Its report
//                     adds "gun": {"drops", "fired", "enemy": [x, y]}.
//   --sample avatars  every skin model in a grid, idle and aiming, for a
//                     contact sheet of the skins.
namespace content {

void RegisterGunSamples();

}  // namespace content
