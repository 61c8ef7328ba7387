/*
 * Turns the launch history file into the texts of the statistics panel. ReadStatistics decides
 * what lies at the path, then reads and decodes it; StatisticsFromRecord does the arithmetic and
 * hands the values to the small formatting functions. Where there is no record to decode, one from
 * NewLaunchRecord takes its place, so both cases share the same path.
 */
#include "settings/logic/statistics.h"

#include "core/history.h"
#include "platform/clock.h"
#include "platform/filesystem.h"

#include <cmath>
#include <cstdio>

std::string GroupThousands(std::int64_t value)
{
    // Magnitude as unsigned, so the most negative value has one too.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma precedes digit i when the digits from there on number a multiple of three:
        // 1234567 gets them at i = 1 (six left) and i = 4 (three left). The test i > 0 keeps
        // 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return value < 0 ? "-" + grouped : grouped;
}

std::string DateTimeText(std::int64_t t, const Clock &clock)
{
    LocalTime local;
    if (!clock.toLocal(t, local))
        return "-";
    char text[64];
    // LocalTime counts years from 1900 and months from 0, so year 100 and month 9 print as
    // 2000/10.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", local.year + 1900, local.mon + 1,
                  local.mday, local.hour, local.min);
    return text;
}

std::string AverageText(double average)
{
    char text[64];
    // Since the unrounded value picks the format, 9.999 prints as "10.00" but 10.0 as "10.0".
    std::snprintf(text, sizeof text, average >= 10.0 ? "%4.1f" : "%4.2f", average);
    return text;
}

StatisticsTexts StatisticsFromRecord(const TLaunchRecord &r, std::int64_t now, const Clock &clock)
{
    if (r.count == 1)
        return {"-", "-", "-", "0", "-", "-"};
    StatisticsTexts texts;
    const std::int64_t first = FromRecordTime(r.firstTime, now);
    texts.init = DateTimeText(first, clock);
    texts.last = DateTimeText(FromRecordTime(r.lastTime, now), clock);
    const std::int64_t seconds = std::int64_t(std::trunc(double(now) - double(first)));
    // 90000 seconds give 1 + 1 = 2 days. A first start two days in the future gives -2 + 1 = -1,
    // which is why the average below tests days before dividing.
    const std::int64_t days = seconds / 86400 + 1;
    const std::uint32_t total = r.count - 1u;
    const double average = days > 0 ? double(total) / double(days) : double(total);
    texts.diffDay = GroupThousands(days);
    texts.total = GroupThousands(total);
    texts.dayAve = AverageText(average);
    texts.dayMax = std::to_string(r.dayMax);
    return texts;
}

std::optional<StatisticsTexts> ReadStatistics(const FileSystem &files, const Clock &clock,
                                              const std::string &path, std::int64_t now)
{
    if (!files.exists(path) || files.isDirectory(path))
        return std::nullopt;
    // Must come before readFile: reading a named pipe could block until something writes to it.
    if (!files.isFile(path))
        return StatisticsFromRecord(NewLaunchRecord(now), now, clock);
    const std::optional<std::string> bytes = files.readFile(path, kLaunchRecordSize);
    if (!bytes)
        throw StatisticsReadError("ファイル " + path + " を開けません。");
    const TLaunchRecord record = DecodeLaunchRecord(*bytes).value_or(NewLaunchRecord(now));
    return StatisticsFromRecord(record, now, clock);
}
