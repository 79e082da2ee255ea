#pragma once
// DateTimeUtil: Unix time and Japan Standard Time, over std::chrono. Times are
// system_clock points (UTC); JST is UTC + 9 h with no daylight saving, so it
// is a plain shift.
#include <chrono>
#include <cstdint>
#include <string>

namespace game {

class DateTimeUtil {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr int JST_DELTA_HOUR = 9;

    static std::int64_t ToUnixTime(TimePoint t);
    static std::int64_t ToUnixMicroSec(TimePoint t);
    static TimePoint UtcDateTimeFromUnixTime(std::int64_t seconds);
    static TimePoint UtcDateTimeFromUnixTimeMs(std::int64_t milliseconds);
    static TimePoint UtcToJstTime(TimePoint utc) {
        return utc + std::chrono::hours(JST_DELTA_HOUR);
    }
    static TimePoint JstToUtcTime(TimePoint jst) {
        return jst - std::chrono::hours(JST_DELTA_HOUR);
    }
    static TimePoint JstDateTimeFromUnixTime(std::int64_t seconds) {
        return UtcToJstTime(UtcDateTimeFromUnixTime(seconds));
    }
    // "YYYY-MM-DD hh:mm:ss" of the point, read as a UTC (or JST-shifted) clock.
    static std::string ToString(TimePoint t);
};

}  // namespace game
