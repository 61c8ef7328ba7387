#pragma once
// The texts of the profile viewer: for one character profile the seven values shown beside the
// titles "名前 :", "誕生日 :", "星座 :", "血液型 :", "身長 :", "ＢＷＨ :" and "性格 :", in that
// order. Plain text computation; the viewer window only puts the results into its labels.

#include "content/tables.h"

#include <array>
#include <string>
#include <string_view>

constexpr int kProfileLineCount = 7;

// The zodiac sign of a birthday, month 1..12 and day 1..31, by the fixed date table of the
// viewer (Capricorn from 23 December to 20 January). Only month * 100 + day is looked at, so an
// impossible date still gets the sign of the range it falls in.
std::string_view ZodiacSign(int month, int day);

// "<month>月 <day>日" with both numbers in decimal without leading zeros, e.g. "12月 7日".
std::string BirthdayText(int month, int day);

// The seven value texts: full name, birthday text, zodiac sign, blood type, height followed by
// "cm", measurements, personality.
std::array<std::string, kProfileLineCount> ProfileLines(const TCharacterProfile &profile);
