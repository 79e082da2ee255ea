#pragma once
// StageDefList: the order of play. A built-in catalogue of 150 stages, each a
// map sheet name, a stage time in seconds and a water length (shots of water),
// and the rule that carries play on past the catalogue for ever:
//
//   index < 150                        the catalogue entry of that index
//   index >= 150, (index + 1) % 10 == 0  the last bonus map (entry 149, "BONUS04")
//   any other index >= 150             an ordinary map chosen by ClacIndexRand
//
// ClacIndexRand re-seeds its own VRandom on every call, so a stage index
// always plays the same map, in every run. Every result of CalcIndex is a
// catalogue index, and catalogue indices map to themselves, so results may be
// passed to the getters again.
//
// A boss map is one whose name matches "^B.+$" (the bonus maps "BONUS01" to
// "BONUS04"); the stage loop plays them as bonus stages.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class StageDefList {
  public:
    static constexpr int OnceData = 3;
    static constexpr int MapNameIndex = 0;
    static constexpr int StageSecIndex = 1;
    static constexpr int WaterLengthIndex = 2;
    static constexpr int BossStagePattern = 10;

    static const std::array<std::string_view, 450> map_list;
    // Catalogue indices, ascending; filled by InitList on first need.
    static std::vector<int> noboss_list;
    static std::vector<int> boss_list;

    static int GetStageNum() { return int(map_list.size()) / OnceData; }
    // The catalogue index played at stage index `idx` (0-based). A negative
    // index is a caller's fault and plays entry 0.
    static int CalcIndex(int idx);
    static std::string GetStageMapName(int idx);
    static int GetStageTimeCount(int idx);
    static int GetStageWaterLength(int idx);
    // Fills noboss_list and boss_list unless noboss_list already holds entries.
    static void InitList();
    // One entry of `index_list`, decided by `idx` alone: the sum of idx + 1
    // draws in [0, n) from a VRandom seeded with 3449, modulo n.
    static int ClacIndexRand(int idx, const std::vector<int>& index_list);

    // "^B.+$": "B" and at least one more character.
    static bool IsBossMapName(std::string_view name) { return name.size() >= 2 && name[0] == 'B'; }
};

}  // namespace game
