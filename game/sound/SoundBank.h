#pragma once
// SoundBank: the game's sounds, made by the synthesiser (no audio files).
// Every effect and piece of music the game plays by name has a recipe here;
// clips are lazy, so making the bank costs next to nothing on the main thread:
// with a sound device the mixer's worker makes the samples right after
// Install, and a headless run never makes them at all.
//
//   engine::AudioClipRef splash = game::SoundBank::Get("se_water_drown");
//   game::SoundBank::Install(*systemCoreNode);  // the manager and its players
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/sound/SeInfo.h"

namespace engine {
class Node;
}

namespace game {

class SoundBank {
  public:
    // Names of the three pieces of music as the bank knows them.
    static constexpr const char* kMusicMain = "bgm_main";
    static constexpr const char* kMusicBonus = "bgm_bonus";
    static constexpr const char* kMusicPien = "bgm_pien";

    // The clip of that name (made once, then shared), or null for a name the
    // bank has no recipe for.
    static engine::AudioClipRef Get(const std::string& name);
    // A new clip of that name, not shared (benchmarks measure making one).
    static engine::AudioClipRef Make(const std::string& name);
    // Every name with a recipe: effects first, then the music.
    static std::vector<std::string> Names();

    // The effect lists of the three effect players.
    static std::vector<SeInfo> GeneralList();  // SoundSE
    static std::vector<SeInfo> SecondList();   // SoundSEFoot
    static std::vector<SeInfo> BulletList();   // SoundSEBullet

    // Puts the music player, the three effect players and the SoundManager on
    // `core` (the "SystemCore" node), with their lists, clips and volumes, and
    // an AnimSoundEvent, so that layers below sound can ask for a sound by
    // message to the node ("PlaySE", name).
    // With an audible mixer it also has the mixer make every clip ahead, off
    // the main thread (Mixer::Prefetch); open the mixer first.
    static void Install(engine::Node& core);
};

}  // namespace game
