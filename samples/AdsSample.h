#pragma once
// The ad network sample (--sample ads): a banner at the bottom, then an
// interstitial, then a rewarded ad, each shown as soon as it has loaded. Its
// report adds `ads_sample`: the events the network raised, in order, so a run
// shows the whole sequence (headless, the full-screen ads close by themselves).
namespace engine {

class Scene;

void BuildAdsSample(Scene& scene);
// Registers it as the sample "ads".
void RegisterAdsSample();

}  // namespace engine
