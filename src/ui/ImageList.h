#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <optional>
#include <vector>

namespace tallomir {

// An ordered list of pictures (SVG or bitmap files, usually resources), read by index like the windows'
// image lists. Pictures are drawn at the size asked for, so they stay sharp at any scale.
class TImageList {
public:
    TImageList() = default;
    explicit TImageList(const QStringList& AFiles);

    int Count() const { return static_cast<int>(FIcons.size()); }
    // A null icon for an index outside 0 .. Count() - 1.
    QIcon Icon(int AIndex) const;
    // The picture fitted into ASize logical pixels, centred, on a transparent ground, drawn for a display of
    // ADevicePixelRatio device pixels per logical pixel; a null pixmap for an index outside the list.
    QPixmap Pixmap(int AIndex, const QSize& ASize, qreal ADevicePixelRatio = 1.0) const;
    // The picture's own size (an SVG's view box); empty for an index outside the list.
    QSize NaturalSize(int AIndex) const;

private:
    QStringList FFiles;
    std::vector<QIcon> FIcons;
    // Read on first use: reading an SVG's size parses the whole file, and most pictures wait long to be drawn.
    mutable std::vector<std::optional<QSize>> FSizes;
};

}  // namespace tallomir
