/*
 * Checks the registry text format in both directions: ParseHive turns text into keys and values
 * and counts the lines it cannot use, and PrintHive writes them back. The tests cover typed
 * values, damaged input and strings that need escaping. Printed text is parsed again, so the two
 * functions are also held to agree with each other.
 */
#include "platform/linux/hive.h"

#include <gtest/gtest.h>

TEST(HiveFormat, ParsesTypedValuesAndPrintsThemBackWithCrlf)
{
    // The input uses bare line feeds, while the printed form below must use CRLF.
    const std::string text = "Windows Registry Editor Version 5.00\n"
                             "\n"
                             "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\n"
                             "\"right\"=dword:00000003\n"
                             "\"Left\"=dword:ffffffff\n"
                             "\"name1\"=\"山\\\"田\\\\\"\n"
                             "@=\"default\"\n"
                             "\"bin\"=hex:01,02\n";
    const HiveParseResult r = ParseHive(text);
    EXPECT_EQ(r.badLines, 0);
    // Key and value names are found whatever their case, but printing keeps the spelling of the
    // file, such as "Left".
    const HiveKey *key = r.hive.findKey("hkey_current_user\\software\\vanto\\mel2-counter");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(FindValue(*key, "RIGHT")->dword, 3);
    // A dword is read as a signed 32-bit number, so ffffffff is -1, and it must print as ffffffff
    // again.
    EXPECT_EQ(FindValue(*key, "left")->dword, -1);
    EXPECT_EQ(FindValue(*key, "name1")->text, "山\"田\\");
    // "@" marks the key's default value, which is stored under the empty name.
    EXPECT_EQ(FindValue(*key, "")->text, "default");
    EXPECT_EQ(FindValue(*key, "bin")->type, HiveValue::Type::Raw);

    const std::string printed = PrintHive(r.hive);
    // A match exactly at the length of the first line means that one blank line, and nothing else,
    // stands between it and the key.
    EXPECT_EQ(printed.find("\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"),
              std::string("Windows Registry Editor Version 5.00\r\n").size());
    EXPECT_NE(printed.find("\"Left\"=dword:ffffffff\r\n"), std::string::npos);
    EXPECT_NE(printed.find("\"name1\"=\"山\\\"田\\\\\"\r\n"), std::string::npos);
    const HiveParseResult again = ParseHive(printed);
    EXPECT_EQ(again.badLines, 0);
    EXPECT_EQ(PrintHive(again.hive), printed);
}

TEST(HiveFormat, DamagedLinesAreCountedAndTheGoodOnesKept)
{
    const std::string text = "Windows Registry Editor Version 5.00\r\n"
                             "\"orphan\"=dword:00000001\r\n"
                             "[HKEY_CURRENT_USER\\A]\r\n"
                             "\"good\"=dword:00000002\r\n"
                             "\"bad\"=dword:2\r\n"
                             "garbage line\r\n"
                             "\"open=\"x\r\n"
                             "[broken\r\n"
                             "\"afterbroken\"=\"lost\"\r\n"
                             "[HKEY_CURRENT_USER\\B]\r\n"
                             "\"s\"=\"line\\nbreak\"\r\n";
    const HiveParseResult r = ParseHive(text);
    // The six are the value before any key, the one-digit dword, the garbage line, the string with
    // a stray quote, the unclosed key line and the value after it. That last one is well formed,
    // but a broken key line ends the key before it, so the value must not land in A.
    EXPECT_EQ(r.badLines, 6);
    ASSERT_NE(r.hive.findKey("HKEY_CURRENT_USER\\A"), nullptr);
    EXPECT_EQ(FindValue(*r.hive.findKey("HKEY_CURRENT_USER\\A"), "good")->dword, 2);
    EXPECT_EQ(FindValue(*r.hive.findKey("HKEY_CURRENT_USER\\B"), "s")->text, "line\nbreak");
}

TEST(HiveFormat, StringsWithLineBreaksStayOnOneLine)
{
    Hive hive;
    HiveValue v;
    v.name = "multi\"line";
    // Both parts are hard to print: a raw line break would split the value over two lines, and an
    // unescaped final backslash would escape the closing quote.
    v.text = "a\r\nb\\";
    SetValue(hive.addKey("HKEY_CURRENT_USER\\K"), v);
    const std::string printed = PrintHive(hive);
    EXPECT_EQ(printed.find("a\r\nb"), std::string::npos);
    const HiveParseResult r = ParseHive(printed);
    EXPECT_EQ(r.badLines, 0);
    EXPECT_EQ(FindValue(*r.hive.findKey("HKEY_CURRENT_USER\\K"), "MULTI\"LINE")->text, "a\r\nb\\");
}
