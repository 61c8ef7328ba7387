/*
 * These tests check how registry export text is read into a hive and written back. Most give text
 * to ParseHive, look keys and values up with findKey and FindValue, and compare badLines with the
 * number of lines that had to be dropped. The hive then goes through PrintHive, and several tests
 * parse that output again, since printed text must read without damage and print the same a second
 * time. The last test compares printing a freshly parsed hive with printing one whose keys were
 * looked at first.
 */
#include "platform/linux/hive.h"
#include "platform/linux/utf16le.h"

#include <chrono>
#include <gtest/gtest.h>

// The input has bare LF line ends and the printed text has CRLF, so the printer supplies its own
// line ends. Look-ups use other letter case than the text, for keys as well as values.
TEST(HiveFormat, ParsesTypedValuesAndPrintsThemBackWithCrlf)
{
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
    const HiveKey *key = r.hive.findKey("hkey_current_user\\software\\vanto\\mel2-counter");
    // ASSERT rather than EXPECT, because the lines below dereference key.
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(FindValue(*key, "RIGHT")->dword, 3);
    // The dword is read as a signed 32-bit number, so ffffffff is -1. It must print as ffffffff
    // again, under the name as first spelled, "Left".
    EXPECT_EQ(FindValue(*key, "left")->dword, -1);
    EXPECT_EQ(FindValue(*key, "name1")->text, "山\"田\\");
    // A line that starts with @ sets the key's default value, which is stored under the empty
    // name.
    EXPECT_EQ(FindValue(*key, "")->text, "default");
    EXPECT_EQ(FindValue(*key, "bin")->type, HiveValue::Type::Raw);

    const std::string printed = PrintHive(r.hive);
    // The match starts right where the header line ends, so its leading CRLF is one blank line and
    // nothing else stands between the header and the first key.
    EXPECT_EQ(printed.find("\r\n[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"),
              std::string("Windows Registry Editor Version 5.00\r\n").size());
    EXPECT_NE(printed.find("\"Left\"=dword:ffffffff\r\n"), std::string::npos);
    EXPECT_NE(printed.find("\"name1\"=\"山\\\"田\\\\\"\r\n"), std::string::npos);
    const HiveParseResult again = ParseHive(printed);
    EXPECT_EQ(again.badLines, 0);
    // Printing what was printed must change nothing, or a file would drift each time it is loaded
    // and saved.
    EXPECT_EQ(PrintHive(again.hive), printed);
}

// A bad line costs only itself, except that a broken section header also leaves the values below
// it without a key.
TEST(HiveFormat, DamagedLinesAreCountedAndTheGoodOnesKept)
{
    const std::string text = "Windows Registry Editor Version 5.00\r\n"
                             "\"orphan\"=dword:00000001\r\n"
                             "[HKEY_CURRENT_USER\\A]\r\n"
                             "\"good\"=dword:00000002\r\n"
                             "\"bad\"=dword:123456789\r\n"
                             "garbage line\r\n"
                             "\"open=\"x\r\n"
                             "[broken\r\n"
                             "\"afterbroken\"=\"lost\"\r\n"
                             "[HKEY_CURRENT_USER\\B]\r\n"
                             "\"s\"=\"line\\nbreak\"\r\n";
    const HiveParseResult r = ParseHive(text);
    // The six are orphan (no section yet), bad (nine digits), the garbage line, open (no equals
    // sign after the closing quote), the unclosed header, and afterbroken. The last must not fall
    // into key A, which was open before the broken header.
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
    // The text holds a real CR and LF and ends in a backslash. Unescaped, the break would split
    // the value over two lines and the backslash would swallow the closing quote.
    v.text = "a\r\nb\\";
    hive.addKey("HKEY_CURRENT_USER\\K").set(v);
    const std::string printed = PrintHive(hive);
    EXPECT_EQ(printed.find("a\r\nb"), std::string::npos);
    const HiveParseResult r = ParseHive(printed);
    EXPECT_EQ(r.badLines, 0);
    EXPECT_EQ(FindValue(*r.hive.findKey("HKEY_CURRENT_USER\\K"), "MULTI\"LINE")->text, "a\r\nb\\");
}

namespace {

// Must stay equal to the section path written out in the UTF-16 test's text, which is looked up
// with this constant.
const char kProgramKey[] = "HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER";

} // namespace

// The flower lies outside the 16-bit range, so it takes a surrogate pair and shows that pairs are
// joined on reading and split again on printing.
TEST(HiveFormat, Utf16ExportsReadAndPrintBackInUtf16)
{
    const std::string text = "Windows Registry Editor Version 5.00\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Vanto\\MEL2-COUNTER]\r\n"
                             "\"right\"=dword:00000003\r\n"
                             "\"name1\"=\"山田🌸\"\r\n"
                             "\"path\"=hex(2):25,00,54,00,00,00\r\n"
                             "\r\n"
                             "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                             "@=\"kept\"\r\n";
    const HiveParseResult r = ParseHive(Utf16Le(text));
    EXPECT_EQ(r.badLines, 0);
    EXPECT_EQ(r.hive.encoding, Hive::Encoding::Utf16Le);
    const HiveKey *key = r.hive.findKey(kProgramKey);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(FindValue(*key, "right")->dword, 3);
    EXPECT_EQ(FindValue(*key, "name1")->text, "山田🌸");
    // Holds only because the text is already in the printer's form: CRLF, a blank line before each
    // key, eight-digit dwords. The hex(2) value must come back as written too.
    EXPECT_EQ(PrintHive(r.hive), Utf16Le(text)) << "printed back byte for byte";

    // An unpaired surrogate and an odd last byte are damage; the rest still reads.
    std::string damaged = Utf16Le(text + "\"x\"=\"a");
    // The two bytes are the code unit D800, a high surrogate with no low one after it. The
    // explicit length 2 is needed because the first byte is zero. substr(2) drops the byte order
    // mark that Utf16Le puts in front, which must not appear in mid-text.
    damaged += std::string("\x00\xD8", 2) + Utf16Le("b\"\r\n").substr(2);
    damaged += '\0';
    const HiveParseResult d = ParseHive(damaged);
    // One for the line with the surrogate and one for the odd byte. The first line is still kept,
    // with U+FFFD in place of the lone unit, so a counted line is not always a lost one.
    EXPECT_EQ(d.badLines, 2);
    EXPECT_EQ(FindValue(*d.hive.findKey("HKEY_CURRENT_USER\\Software\\Other"), "x")->text,
              "a\uFFFDb");
}

// Each case is the body of a single key, read under the older REGEDIT4 header, which must be
// remembered and printed again.
TEST(HiveFormat, RegistryEditorForms)
{
    struct Case {
        const char *name;
        std::string lines; // the value lines of one key
        int badLines;
        HiveValue::Type type; // Deleted: no value "v" is found
        std::int32_t dword;
        std::string text;
    };
    using T = HiveValue::Type;
    // A dword takes one to eight hex digits in either case; nine are refused even when the number
    // is just 1. Continued hex lines are kept as raw text with their breaks turned into LF.
    // Deletion ignores letter case, so "V"=- removes "v", and a later line may set the value
    // again.
    const Case cases[] = {
        {"dword of one digit", "\"v\"=dword:2\r\n", 0, T::Dword, 2, ""},
        {"dword of five digits", "\"v\"=dword:1a2B3\r\n", 0, T::Dword, 0x1a2b3, ""},
        {"dword of nine digits", "\"v\"=dword:000000001\r\n", 1, T::Deleted, 0, ""},
        {"dword without digits", "\"v\"=dword:\r\n", 1, T::Deleted, 0, ""},
        {"hex continued over lines", "\"v\"=hex:01,02,\\\r\n  03,\\\n  04\r\n", 0, T::Raw, 0,
         "hex:01,02,\\\n  03,\\\n  04"},
        {"hex continued past the end", "\"v\"=hex:01,\\\r\n", 1, T::Deleted, 0, ""},
        {"value deleted", "\"v\"=dword:00000001\r\n\"V\"=-\r\n", 0, T::Deleted, 0, ""},
        {"value deleted, then set again", "\"v\"=-\r\n\"v\"=\"back\"\r\n", 0, T::String, 0, "back"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n" + c.lines;
        const HiveParseResult r = ParseHive(file);
        EXPECT_EQ(r.badLines, c.badLines);
        EXPECT_EQ(r.hive.header, Hive::Header::Regedit4);
        const HiveKey *key = r.hive.findKey("HKEY_CURRENT_USER\\K");
        ASSERT_NE(key, nullptr);
        const HiveValue *v = FindValue(*key, "v");
        if (c.type == T::Deleted) {
            EXPECT_EQ(v, nullptr);
        } else {
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->type, c.type);
            // All three fields are compared for every type, so those a type does not use must keep
            // their defaults: 0 for a string's dword, empty text for a dword.
            EXPECT_EQ(v->dword, c.dword);
            EXPECT_EQ(v->text, c.text);
        }
        const std::string printed = PrintHive(r.hive);
        EXPECT_EQ(printed.rfind("REGEDIT4\r\n", 0), 0u);
        const HiveParseResult again = ParseHive(printed);
        // Zero even for the cases with a bad line, since damage is not carried into the printed
        // text.
        EXPECT_EQ(again.badLines, 0);
        EXPECT_EQ(PrintHive(again.hive), printed);
    }
}

// Lines take effect in file order: A and the keys below it are filled, deleted under another
// letter case, and then only A\Sub is created again.
TEST(HiveFormat, DeletionsActAsAnImportAndStayInTheFile)
{
    const std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                             "[HKEY_CURRENT_USER\\A]\r\n"
                             "\"a\"=dword:00000001\r\n"
                             "[HKEY_CURRENT_USER\\A\\Sub]\r\n"
                             "\"s\"=dword:00000001\r\n"
                             "[HKEY_CURRENT_USER\\AB]\r\n"
                             "\"ab\"=dword:00000001\r\n"
                             "[hkey_current_user\\a\\sub\\deeper]\r\n"
                             "[-HKEY_CURRENT_USER\\a]\r\n"
                             "\"orphan\"=dword:00000001\r\n"
                             "[HKEY_CURRENT_USER\\C]\r\n"
                             "\"gone\"=\"x\"\r\n"
                             "\"GONE\"=-\r\n"
                             "\"never\"=-\r\n"
                             "[HKEY_CURRENT_USER\\A\\Sub]\r\n"
                             "\"new\"=dword:00000002\r\n";
    const HiveParseResult r = ParseHive(text);
    EXPECT_EQ(r.badLines, 1) << "a value under a deleted key belongs to no key";
    // Creating A\Sub again does not bring back its parent A as a key.
    EXPECT_EQ(r.hive.findKey("HKEY_CURRENT_USER\\A"), nullptr);
    EXPECT_EQ(r.hive.findKey("HKEY_CURRENT_USER\\A\\Sub\\Deeper"), nullptr);
    ASSERT_NE(r.hive.findKey("HKEY_CURRENT_USER\\AB"), nullptr) << "only keys below A go";
    const HiveKey *sub = r.hive.findKey("HKEY_CURRENT_USER\\A\\Sub");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(FindValue(*sub, "s"), nullptr) << "created again after the deletion, empty";
    EXPECT_EQ(FindValue(*sub, "new")->dword, 2);
    EXPECT_EQ(FindValue(*r.hive.findKey("HKEY_CURRENT_USER\\C"), "gone"), nullptr);
    // The order matters: the deletion of a stands before the new A\Sub, so importing the printed
    // file does not delete that key again. The value deletions stay as well, even for "never",
    // which had no value here, because the importing registry may have one.
    EXPECT_EQ(PrintHive(r.hive), "Windows Registry Editor Version 5.00\r\n"
                                 "\r\n[HKEY_CURRENT_USER\\AB]\r\n\"ab\"=dword:00000001\r\n"
                                 "\r\n[-HKEY_CURRENT_USER\\a]\r\n"
                                 "\r\n[HKEY_CURRENT_USER\\C]\r\n\"gone\"=-\r\n\"never\"=-\r\n"
                                 "\r\n[HKEY_CURRENT_USER\\A\\Sub]\r\n\"new\"=dword:00000002\r\n");
}

TEST(HiveFormat, LargeHivesParseInLinearTime)
{
    // 200,000 values in one key and 50,000 keys: a search by name through every earlier value
    // or key takes minutes here; hashed look-ups take a fraction of a second.
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Big]\r\n";
    for (int i = 0; i < 200000; ++i)
        text += "\"value" + std::to_string(i) + "\"=dword:00000001\r\n";
    // The leading CRLF gives the blank line the printer writes before a key, which the comparison
    // with the whole text at the end relies on.
    for (int i = 0; i < 50000; ++i)
        text += "\r\n[HKEY_CURRENT_USER\\Key" + std::to_string(i) + "]\r\n\"v\"=\"x\"\r\n";
    text += std::string("\r\n[") + kProgramKey + "]\r\n\"right\"=dword:00000004\r\n";
    const auto start = std::chrono::steady_clock::now();
    const HiveParseResult r = ParseHive(text);
    const std::string printed = PrintHive(r.hive);
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A wide limit, so that a slow or busy machine passes while quadratic look-ups still fail.
    EXPECT_LT(seconds, 30.0);
    EXPECT_EQ(r.badLines, 0);
    EXPECT_EQ(FindValue(*r.hive.findKey("hkey_current_user\\big"), "VALUE199999")->dword, 1);
    EXPECT_EQ(FindValue(*r.hive.findKey(kProgramKey), "right")->dword, 4);
    // EXPECT_TRUE on the comparison, since EXPECT_EQ would put both texts of several megabytes
    // into the failure message.
    EXPECT_TRUE(printed == text) << "printed back unchanged";
}

// A key that was never looked at is printed from its lines as they were read; the bytes must be
// those its parsed values print, whatever form the lines had.
TEST(HiveFormat, KeysNotLookedAtPrintAsTheirParsedValues)
{
    struct Case {
        const char *name;
        std::string values; // the lines of one key, and maybe more sections
    };
    // Apart from the first, the cases are mostly forms that cannot simply be copied. For example,
    // dword:A has to come out as the parsed number 10 prints, and "Name" followed by "name" is one
    // value, not two.
    const Case cases[] = {
        {"printed form, CRLF", "\"a\"=dword:0000000a\r\n\"s\"=\"x\\\\y\\\"z\\n\"\r\n@=\"d\"\r\n"},
        {"LF line ends", "\"a\"=dword:00000001\n\"s\"=\"text\"\n"},
        {"no line end at the end", "\"a\"=dword:00000001\r\n\"s\"=\"text\""},
        {"blank and comment lines", "\"a\"=dword:00000001\r\n\r\n; note\r\n\"b\"=\"2\"\r\n\r\n"},
        {"short and upper-case dword",
         "\"a\"=dword:A\r\n\"b\"=dword:0000000B\r\n\"c\"=dword:1\r\n"},
        {"escapes printed otherwise", "\"t\\ab\"=\"x\\qy\"\r\n"},
        {"a carriage return inside a text", "\"s\"=\"a\rb\"\r\n"},
        {"the empty name in quotes", "\"\"=\"default\"\r\n"},
        {"a name twice, in other case", "\"Name\"=\"1\"\r\n\"b\"=\"2\"\r\n\"name\"=\"3\"\r\n"},
        {"a deleted value", "\"gone\"=-\r\n\"a\"=dword:00000001\r\n"},
        {"hex continued with CRLF", "\"bin\"=hex:01,02,\\\r\n  03,04\r\n\"a\"=\"b\"\r\n"},
        {"hex continued with LF", "\"bin\"=hex(2):41,00,\\\n  42,00\n"},
        {"hex continued over an empty line", "\"bin\"=hex:01,\\\r\n\r\n\"a\"=\"b\"\r\n"},
        {"hex continued to the end of the file", "\"bin\"=hex:01,\\"},
        {"a line that is no value", "\"a\"=dword:00000001\r\nnot a value\r\n\"b\"=\"c\"\r\n"},
        {"the key in two sections",
         "\"a\"=\"1\"\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n\"o\"=\"x\"\r\n"
         "\r\n[HKEY_CURRENT_USER\\Software\\K]\r\n\"b\"=\"2\"\r\n"},
        {"the key in two sections, a name in both",
         "\"a\"=\"1\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\K]\r\n\"A\"=\"2\"\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\K]\r\n" +
            c.values;
        for (const bool utf16 : {false, true}) {
            const std::string bytes = utf16 ? Utf16Le(text) : text;
            // No key is looked at between parsing and printing. The second hive is parsed
            // separately, so that looking at its keys cannot affect this result.
            const std::string asRead = PrintHive(ParseHive(bytes).hive);
            const HiveParseResult parsed = ParseHive(bytes);
            // The returned lines are dropped; the call is made to have every section's values
            // parsed before printing.
            parsed.hive.forEachSection([](const HiveKey &key) { key.lines(); });
            EXPECT_EQ(asRead, PrintHive(parsed.hive)) << (utf16 ? "UTF-16" : "UTF-8");
        }
    }
}
