/*
 * Keeps a running total and writes it out after each change. LoadCurrent must run before AddPoint
 * or SubPoint, since both save at once and would replace the stored total with one counted from 0.
 */
#include "game/data/PointData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "game/data/DecoyFile.h"

namespace game {
namespace {

// |point| without overflow for the most negative int.
int64_t Magnitude(int point) {
    return std::llabs(int64_t(point));
}

}  // namespace

void PointData::LoadCurrent() {
    auto data = ReadData(stageddata_filename);
    current_point = data ? data->GetData() : 0;
}

void PointData::AddPoint(int point) {
    if (current_point < 0) current_point = 0;
    // With current_point at 2147483600 the room is 47, so adding 100 stops at 2147483647. The
    // reset above keeps room within the range of int, which the cast below relies on.
    const int64_t room = int64_t(std::numeric_limits<int>::max()) - current_point;
    current_point += int(std::min(Magnitude(point), room));
    SavePoint();
}

void PointData::SubPoint(int point) {
    if (current_point < 0) current_point = 0;
    current_point -= int(std::min(Magnitude(point), int64_t(current_point)));
    SavePoint();
}

void PointData::SavePoint() {
    DATA data;
    data.SetData(current_point);
    WriteData(stageddata_filename, data);
}

std::optional<PointData::DATA> PointData::ReadData(const std::string& filename) {
    auto values = DecoyFile::Read(filename, "p");
    if (!values) return std::nullopt;
    return DATA{*values};
}

bool PointData::WriteData(const std::string& filename, const DATA& data) {
    return DecoyFile::Write(filename, "p", data.p);
}

}  // namespace game
