#pragma once
// The stored form of the bundled pictures, written at build time (tools/rawpics) from the PNG
// files of resources/images and mapped as is from the program's resources (LoadPicture): a
// header, the colour table and the pixel rows, each field a 32-bit number in the byte order of
// the machine that built the program. Every part is a multiple of 4 bytes long, so the rows stay
// 32-bit aligned in the resource data.

#include <cstdint>

struct RawPictureHeader {
    std::uint32_t magic;        // kRawPictureMagic
    std::uint32_t width;        // pixels
    std::uint32_t height;       // pixels
    std::uint32_t format;       // a QImage::Format value
    std::uint32_t bytesPerLine; // a multiple of 4
    std::uint32_t colours;      // entries of the colour table (QRgb values) after the header
};

constexpr std::uint32_t kRawPictureMagic = 0x31504452; // "RDP1" in little-endian byte order
