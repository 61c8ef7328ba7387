#pragma once
// The pictures around the characters: window backgrounds, icons, the maker's logo and the
// button glyphs. All share one look: silver and deep blue, with lily-of-the-valley sprigs.

#include <QImage>
#include <QString>
#include <vector>

struct Picture {
    QString name; // file name in resources/images
    QImage image;
};

std::vector<Picture> SceneryPictures();
