/*
 * Converts between clock points and Unix counts, and formats a point as text by splitting it into
 * a calendar day and a time of day.
 */
#include "game/lib/DateTimeUtil.h"

#include <cstdio>

namespace game {

using namespace std::chrono;

std::int64_t DateTimeUtil::ToUnixTime(TimePoint t) {
    // floor rounds towards the past even before 1970: half a second before the epoch gives -1,
    // where a plain cast would give 0.
    return floor<seconds>(t).time_since_epoch().count();
}
std::int64_t DateTimeUtil::ToUnixMicroSec(TimePoint t) {
    return floor<microseconds>(t).time_since_epoch().count();
}
DateTimeUtil::TimePoint DateTimeUtil::UtcDateTimeFromUnixTime(std::int64_t s) {
    return TimePoint(duration_cast<system_clock::duration>(seconds(s)));
}
DateTimeUtil::TimePoint DateTimeUtil::UtcDateTimeFromUnixTimeMs(std::int64_t ms) {
    return TimePoint(duration_cast<system_clock::duration>(milliseconds(ms)));
}

std::string DateTimeUtil::ToString(TimePoint t) {
    const auto day = floor<days>(t);
    const year_month_day ymd(day);
    // Since day was floored, the remainder is never negative. One second before the epoch falls on
    // day -1 with 23:59:59 left, giving "1969-12-31 23:59:59".
    const hh_mm_ss hms(floor<seconds>(t - day));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(hms.hours().count()),
                  int(hms.minutes().count()), int(hms.seconds().count()));
    return buf;
}

}  // namespace game
