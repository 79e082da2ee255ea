#pragma once
// The audio sample (--sample audio): a looping synthesised tune and a click
// every half second through two sources. Its report adds `audio`:
// {"mode": "device"|"silent"|"capture", "driver": "<SDL driver or empty>",
//  "clicks": n, "music_time": seconds}, so a run shows whether it had a sound
// device and that the sources kept time either way.
namespace engine {

class Scene;

void BuildAudioSample(Scene& scene);
// Registers it as the sample "audio".
void RegisterAudioSample();

}  // namespace engine
