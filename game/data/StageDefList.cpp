/*
 * Maps an unbounded stage index to a row of a fixed table and reads the map name, time and water
 * length from that row. Indexes inside the table are used directly. Past its end, CalcIndex picks
 * either a boss row or a pseudo-random row from the others, using two index lists that InitList
 * builds on first need. The three getters each call CalcIndex separately, so it has to give the
 * same row for the same index.
 */
#include "game/data/StageDefList.h"

#include <charconv>
#include <cstdint>

#include "game/data/VRandom.h"

namespace game {
namespace {

// from_chars leaves value untouched when no number can be read or it does not fit an int, so such
// text gives 0. It takes the end of the text explicitly, as a string_view need not end in a null
// character.
int ParseInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// Both lists hold row numbers of map_list, not names, and stay empty until an index past the table
// is asked for.
std::vector<int> StageDefList::noboss_list;
std::vector<int> StageDefList::boss_list;

// Stage index by row of ten: map name, seconds, water length.
const std::array<std::string_view, 450> StageDefList::map_list = {
    "HA001", "30", "2", "HA002",   "30", "2", "HA038", "30", "2", "HA018",   "30", "2",
    "HA099", "30", "2", "HA120",   "30", "3", "HA042", "30", "2", "MA014",   "30", "5",
    "HA115", "30", "3", "BONUS01", "30", "3", "HA084", "30", "3", "HA119",   "30", "5",
    "MA017", "30", "3", "HA098",   "30", "2", "HA012", "30", "2", "HA089",   "30", "3",
    "HA094", "30", "5", "HA068",   "30", "2", "HA085", "30", "2", "BONUS02", "30", "3",
    "MA028", "30", "5", "HA086",   "30", "2", "HA020", "30", "3", "HA097",   "30", "3",
    "HA082", "30", "2", "HA083",   "30", "4", "HA090", "30", "2", "MA001",   "30", "3",
    "HA008", "30", "2", "BONUS03", "30", "2", "HA024", "30", "3", "HA025",   "30", "3",
    "HA103", "30", "2", "MA003",   "30", "3", "HA028", "30", "3", "HA091",   "30", "2",
    "HA029", "30", "2", "HA044",   "30", "3", "HA030", "30", "2", "BONUS04", "30", "3",
    "HA045", "30", "3", "HA031",   "30", "3", "HA107", "30", "2", "MA021",   "30", "3",
    "MA004", "30", "3", "HA035",   "30", "2", "HA036", "30", "2", "MA018",   "30", "4",
    "MA005", "30", "3", "BONUS04", "30", "3", "HA037", "30", "3", "HA039",   "30", "2",
    "HA069", "30", "2", "HA041",   "30", "3", "MA006", "30", "3", "HA110",   "30", "4",
    "HA040", "30", "2", "HA059",   "30", "3", "HA043", "30", "2", "BONUS04", "30", "3",
    "MA007", "30", "3", "HA076",   "30", "2", "HA046", "30", "2", "HA032",   "30", "3",
    "HA060", "30", "2", "HA061",   "30", "2", "MA008", "30", "3", "HA052",   "30", "2",
    "HA050", "30", "4", "BONUS04", "30", "3", "HA062", "30", "3", "HA063",   "30", "4",
    "HA049", "30", "2", "HA055",   "30", "4", "HA056", "30", "3", "HA065",   "30", "2",
    "HA066", "30", "3", "MA010",   "30", "3", "HA064", "30", "3", "BONUS04", "30", "3",
    "HA067", "30", "2", "HA047",   "30", "3", "HA071", "30", "2", "MA011",   "30", "3",
    "HA072", "30", "3", "HA073",   "30", "3", "HA074", "30", "2", "HA026",   "30", "3",
    "MA012", "30", "3", "BONUS04", "30", "3", "MA013", "30", "6", "HA079",   "30", "2",
    "HA078", "30", "3", "MA015",   "30", "3", "MA016", "30", "3", "HA081",   "30", "5",
    "HA058", "30", "2", "HA057",   "30", "7", "HA070", "30", "5", "BONUS04", "30", "3",
    "MA020", "30", "3", "HA016",   "30", "2", "HA034", "30", "3", "HA021",   "30", "3",
    "MA022", "30", "5", "HA010",   "30", "3", "MA023", "30", "3", "HA023",   "30", "2",
    "MA024", "30", "2", "BONUS04", "30", "3", "MA025", "30", "3", "HA087",   "30", "3",
    "MA026", "30", "2", "HA088",   "30", "5", "MA027", "30", "5", "HA009",   "30", "1",
    "HA022", "30", "2", "MA002",   "30", "3", "HA092", "30", "3", "BONUS04", "30", "3",
    "HA093", "30", "4", "HA054",   "30", "2", "HA095", "30", "4", "HA096",   "30", "3",
    "HA017", "30", "3", "HA100",   "30", "3", "HA101", "30", "9", "HA102",   "30", "3",
    "HA027", "30", "4", "BONUS04", "30", "3", "HA104", "30", "5", "HA105",   "30", "3",
    "HA106", "30", "3", "HA033",   "30", "4", "HA108", "30", "2", "HA109",   "30", "6",
    "HA048", "30", "3", "HA111",   "30", "4", "HA113", "30", "5", "BONUS04", "30", "3",
    "HA123", "30", "5", "HA114",   "30", "3", "HA006", "30", "1", "HA116",   "30", "2",
    "HA117", "30", "2", "HA118",   "30", "8", "HA080", "30", "3", "HA005",   "30", "1",
    "HA121", "30", "5", "BONUS04", "30", "3",
};

// Gives the table row for any int: a negative index falls back to row 0.
int StageDefList::CalcIndex(int idx) {
    if (idx < 0) return 0;
    if (idx < GetStageNum()) return idx;
    InitList();
    // Every BossStagePattern-th stage past the table is the last boss row, not a random one.
    // back() needs a non-empty list, so map_list must keep at least one boss map. The sum is
    // 64-bit because idx + 1 would overflow at the largest int.
    if ((int64_t(idx) + 1) % BossStagePattern == 0) return boss_list.back();
    return ClacIndexRand(idx, noboss_list);
}

std::string StageDefList::GetStageMapName(int idx) {
    // The table is flat: the row times OnceData finds the start of a stage's strings, and the
    // column index is added to that.
    return std::string(map_list[size_t(CalcIndex(idx)) * OnceData + MapNameIndex]);
}

int StageDefList::GetStageTimeCount(int idx) {
    return ParseInt(map_list[size_t(CalcIndex(idx)) * OnceData + StageSecIndex]);
}

int StageDefList::GetStageWaterLength(int idx) {
    return ParseInt(map_list[size_t(CalcIndex(idx)) * OnceData + WaterLengthIndex]);
}

// A filled noboss_list marks the work as done. boss_list is cleared because, in a table of boss
// maps alone, that mark would never be set and each call would append the same rows again.
void StageDefList::InitList() {
    if (!noboss_list.empty()) return;
    boss_list.clear();
    for (int i = 0; i < GetStageNum(); ++i) {
        if (IsBossMapName(map_list[size_t(i) * OnceData + MapNameIndex]))
            boss_list.push_back(i);
        else
            noboss_list.push_back(i);
    }
}

// Replays a seeded sequence from its start and sums idx + 1 draws, so the work grows with idx. If
// three entries are listed and the draws for idx 2 were 2, 1 and 2, the sum 5 modulo 3 picks entry
// 2.
int StageDefList::ClacIndexRand(int idx, const std::vector<int>& index_list) {
    const int n = int(index_list.size());
    if (n == 0) return 0;
    // The seed is fixed and the generator local, so no state carries over between calls. A varying
    // seed could give a stage the name of one row and the time of another.
    VRandom random(3449);
    int64_t sum = 0;
    // The 64-bit counter lets the loop end when idx is the largest int, where an int counter would
    // overflow; the 64-bit sum has room for all the draws.
    for (int64_t i = 0; i <= int64_t(idx); ++i) sum += random.Range(0, n);
    return index_list[size_t(sum % n)];
}

}  // namespace game
