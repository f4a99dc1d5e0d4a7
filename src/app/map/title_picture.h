#pragma once

#include <QImage>

namespace orv {

inline constexpr int kTitleWidth = 600;
inline constexpr int kTitleHeight = 400;

// The title picture as the title screen draws it: 600 × 400, RGB32. The build
// turns the picture in resources/title into these pixels once
// (map/title_tool), so that the program reads no image at start.
QImage normalisedTitlePicture(QImage picture);

// The built-in pixels, shared with the program's data without a copy; a null
// image when the program was built without a title picture.
QImage builtInTitlePicture();

}  // namespace orv
