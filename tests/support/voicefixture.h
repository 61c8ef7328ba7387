#pragma once
// A voice fixture: a "CD-ROM" volume folder holding every voice file of the tables under WAVE,
// with names in lower case as a Linux CD mount may show them, and helpers to find the files of
// the voice folder.

#include "content/tables.h"
#include "core/voicefiles.h"
#include "support/tempdir.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace voicefixture {

inline std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The path of entry below a volume root, written as the fixture writes it.
inline std::string VolumeFile(const std::string &root, std::string_view entry)
{
    std::string path = root + "/wave";
    for (char c : Lower(entry))
        path += c == '\\' ? '/' : c;
    return path;
}

// The bytes of a voice file: a RIFF/WAVE header, then body.
inline std::string WaveBytes(std::string_view body)
{
    const std::uint32_t size = static_cast<std::uint32_t>(4 + body.size());
    std::string bytes = "RIFF";
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((size >> shift) & 0xff);
    return bytes + "WAVE" + std::string(body);
}

// Writes every voice file of every character onto the volume; each file's body is its entry.
inline void FillVolume(const std::string &root)
{
    for (int i = 0; i < kCharacterCount; ++i) {
        for (std::string_view entry : VoiceFileSet(i)) {
            const std::string path = VolumeFile(root, entry);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path, std::ios::binary) << WaveBytes(entry);
        }
    }
}

inline bool Exists(const std::string &path)
{
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Entries of character i that no other character in othersFrom..othersTo names.
inline std::set<std::string_view> OwnEntries(int i, int othersFrom, int othersTo)
{
    const std::vector<std::string_view> set = VoiceFileSet(i);
    std::set<std::string_view> own(set.begin(), set.end());
    for (int k = othersFrom; k <= othersTo; ++k) {
        if (k == i)
            continue;
        for (std::string_view e : VoiceFileSet(k))
            own.erase(e);
    }
    return own;
}

} // namespace voicefixture
