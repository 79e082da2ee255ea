#pragma once
// The animation sample (--sample anim): three copies of one walking figure
// sharing one controller. Each walks in place at its own speed (a speed
// parameter), aims its gun arm on an override layer played at a fixed
// normalised time (down-right, level, up-right), flashes its muzzle through
// an active-flag curve, and puts a dust puff under the stepping foot from an
// animation event.
namespace engine {

class Scene;

void BuildAnimSample(Scene& scene);
// Registers it as the sample "anim".
void RegisterAnimSample();

}  // namespace engine
