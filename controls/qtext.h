#pragma once
// The program's texts, which its logic keeps as UTF-8 bytes, as the toolkit's strings.

#include <QString>

#include <string_view>

// text decoded as UTF-8; a byte sequence that is not UTF-8 becomes U+FFFD. Every byte counts,
// a NUL included: text need not end in one.
inline QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
