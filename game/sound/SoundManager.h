#pragma once
// SoundManager: the one door to sound for the whole game. It sits on the
// "SystemCore" node beside its four players and plays effects and music by
// name:
//
//   if (auto* sound = game::GlobalObject::Find<game::SoundManager>("SystemCore"))
//       sound->PlaySE("se_key");
//
// Each player owns its own audio source, so an effect of one player never cuts
// off another's. The general player (PlaySE) plays a name at most once per
// frame; the others play every request.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class SoundBGM;
class SoundSE;
class SoundSEFoot;
class SoundSEBullet;

class SoundManager : public engine::Component {
  public:
    // General effect: a name plays at most once per frame. A request is
    // dropped unless the game time is strictly later than the last time that
    // name played (so nothing plays at game time 0, the very first frame) and
    // the name has not played in this frame yet (physics steps included).
    void PlaySE(const std::string& se_name);
    // Effect on the second player, every request plays.
    void PlaySE2(const std::string& se_name);
    // Effect on the water-gun player, every request plays.
    void PlaySEBullet(const std::string& se_name);
    // A random footstep ("se_foot_1" .. "se_foot_5") on the second player.
    void PlayFootSE();
    // Stops each of the three effect sources that is playing.
    void StopAllSE();

    // Music: "" is the main piece, "bonus" and "pien" the others. Changing to
    // the piece already chosen does nothing; another piece stops the music and
    // leaves it stopped until PlayBgm.
    void ChangeBGM(const std::string& bgm_name);
    // Starts (after a short delay, with a fade-in) or resumes the chosen piece.
    void PlayBgm();
    // Fades the music out over `duration` seconds, then pauses it.
    void StopBgm(float duration);
    // Stops the music at once; the next PlayBgm starts it from the beginning.
    void ResetBGM();

    // The player's switches gate what is heard, nothing else: with music
    // off the music plays on unheard (its state, fades and position go on),
    // with effects off every effect request plays unheard. Volumes stay as
    // the scene set them.
    void SetMusicOn(bool on);
    void SetEffectsOn(bool on);
    bool MusicOn() const { return musicOn_; }
    bool EffectsOn() const { return effectsOn_; }

    void OnEnable() override;

    // ---- fields ----------------------------------------------------------------
    // The players on this node, found when first enabled.
    engine::Handle<SoundBGM> soundBGM;
    engine::Handle<SoundSE> soundSE;
    engine::Handle<SoundSEFoot> soundSEFoot;
    engine::Handle<SoundSEBullet> soundSEBullet;
    // Effect name -> game time (seconds) at which the general player last played it.
    std::map<std::string, double> seplayed_time_map;

  private:
    void FindPlayers();
    // Hands the switches to the players (again: a player added later joins in).
    void ApplySwitches();
    bool musicOn_ = true;
    bool effectsOn_ = true;
    // Effect name -> frame in which it last played (physics steps share a frame).
    std::map<std::string, int> seplayed_frame_map_;
};

}  // namespace game
