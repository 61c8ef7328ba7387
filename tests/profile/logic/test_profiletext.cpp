/*
 * Pins the profile viewer's text helpers: ZodiacSign maps a month and day to a star sign, and
 * ProfileLines turns a character record into the seven shown lines, birthday and sign included.
 */
#include "profile/logic/profiletext.h"

#include <gtest/gtest.h>

TEST(ZodiacSign, EveryBoundaryOfTheDateTable)
{
    struct Case {
        int month;
        int day;
        std::string_view sign;
    };
    // The pairs hold the last day of one sign and the first of the next: 3/20 is still Pisces,
    // 3/21 already Aries. Capricorn spans the turn of the year, so it needs cases at both ends.
    const Case cases[] = {
        {1, 1, "山羊座"},
        {1, 20, "山羊座"},
        {1, 21, "水瓶座"},
        {2, 19, "水瓶座"},
        {2, 20, "魚座"},
        {3, 20, "魚座"},
        {3, 21, "牡羊座"},
        {4, 20, "牡羊座"},
        {4, 21, "牡牛座"},
        {5, 21, "牡牛座"},
        {5, 22, "双子座"},
        {6, 21, "双子座"},
        {6, 22, "蟹座"},
        {7, 23, "蟹座"},
        {7, 24, "獅子座"},
        {8, 23, "獅子座"},
        {8, 24, "乙女座"},
        {9, 23, "乙女座"},
        {9, 24, "天秤座"},
        {10, 23, "天秤座"},
        {10, 24, "さそり座"},
        {11, 22, "さそり座"},
        {11, 23, "射手座"},
        {12, 22, "射手座"},
        {12, 23, "山羊座"},
        {12, 31, "山羊座"},
        // Only month * 100 + day counts: "31 January" is 131, still Aquarius.
        {1, 31, "水瓶座"},
        {2, 29, "魚座"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZodiacSign(c.month, c.day), c.sign) << c.month << "/" << c.day;
}

TEST(ProfileLines, FormatsBirthdayAndHeightWithoutPadding)
{
    // The sign is worked out, not stored: 12 and 7 give Sagittarius, which runs from 11/23 to
    // 12/22. The second name appears in none of the lines.
    const TCharacterProfile profile{"名字 名前", "名前", 12, 7, "AB型", 157, "80/56/82", "明るい"};
    const auto lines = ProfileLines(profile);
    EXPECT_EQ(lines[0], "名字 名前");
    EXPECT_EQ(lines[1], "12月 7日");
    EXPECT_EQ(lines[2], "射手座");
    EXPECT_EQ(lines[3], "AB型");
    EXPECT_EQ(lines[4], "157cm");
    EXPECT_EQ(lines[5], "80/56/82");
    EXPECT_EQ(lines[6], "明るい");

    EXPECT_EQ(BirthdayText(3, 5), "3月 5日");
    EXPECT_EQ(BirthdayText(10, 31), "10月 31日");
}
