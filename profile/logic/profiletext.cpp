/*
 * Turns a character profile into display texts; ProfileLines assembles them, using the two date
 * functions for the birthday and the sign.
 */
#include "profile/logic/profiletext.h"

std::string_view ZodiacSign(int month, int day)
{
    struct Row {
        int lastValue; // the sign runs up to and including month * 100 + day of this value
        std::string_view sign;
    };
    static constexpr Row kSigns[] = {
        {120, "山羊座"}, {219, "水瓶座"},  {320, "魚座"},      {420, "牡羊座"},
        {521, "牡牛座"}, {621, "双子座"},  {723, "蟹座"},      {823, "獅子座"},
        {923, "乙女座"}, {1023, "天秤座"}, {1122, "さそり座"}, {1222, "射手座"},
    };
    // 7 December gives 1207, which is past 1122 but within 1222, so the twelfth row matches.
    const int value = month * 100 + day;
    // The first match wins, so the rows must stay in ascending order.
    for (const Row &row : kSigns) {
        if (value <= row.lastValue)
            return row.sign;
    }
    // Values above 1222 belong to the sign that continues into January, the same as the first
    // row's.
    return "山羊座";
}

std::string BirthdayText(int month, int day)
{
    return std::to_string(month) + "月 " + std::to_string(day) + "日";
}

std::array<std::string, kProfileLineCount> ProfileLines(const TCharacterProfile &profile)
{
    // The viewer assigns these by index, so their order must match its labels.
    return {std::string(profile.fullName),
            BirthdayText(profile.birthMonth, profile.birthDay),
            std::string(ZodiacSign(profile.birthMonth, profile.birthDay)),
            std::string(profile.bloodType),
            std::to_string(profile.heightCm) + "cm",
            std::string(profile.measurements),
            std::string(profile.personality)};
}
