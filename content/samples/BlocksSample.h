#pragma once
// The block gallery (--sample blocks): a map built by the real map builder
// from a sheet that uses every cell code once or so, framed whole, belts
// running. For looking at the block templates side by side.
namespace content {

void RegisterBlocksSample();

}  // namespace content
