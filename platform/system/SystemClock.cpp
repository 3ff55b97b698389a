#include "platform/system/SystemClock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace platform {

DateTime SystemClock::Now() const {
    // localtime_r is not required to read the zone settings itself; tzset does, once.
    static std::once_flag zoneRead;
    std::call_once(zoneRead, [] { tzset(); });

    using namespace std::chrono;
    auto now = system_clock::now();
    auto seconds = floor<std::chrono::seconds>(now);
    auto nanos = duration_cast<nanoseconds>(now - seconds).count();
    std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(seconds));
    std::tm local{};
    localtime_r(&t, &local);
    // A leap second (tm_sec 60) is shown as the last second of its minute.
    int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second,
                    static_cast<int>(nanos));
}

} // namespace platform
