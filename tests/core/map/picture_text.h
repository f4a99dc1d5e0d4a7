/*
 * Turns small pictures into rows of text and back, so that tests can show an expected picture in
 * the source and get a readable difference on failure. pictureFrom and textOfPicture walk the rows
 * from the top and leave the single pixel to pixelOfChar and charOfPixel.
 */
#pragma once

#include <string>
#include <vector>

#include "map/map_image.h"

namespace orv::testing {

// Small pictures written as text, one string per row:
// '.' ocean, '#' border, '+' connector, 'a'..'z' territories 1..26,
// '?' anything else.
inline uint8_t pixelOfChar(char c)
{
    switch (c) {
        case '.':
            return Ocean;
        case '#':
            return Border;
        case '+':
            return Connector;
        default:
            // 'a' gives slot 1 and 'c' slot 3. The character is not checked, so callers must keep
            // to the set listed above.
            return static_cast<uint8_t>(territorySlot(c - 'a' + 1));
    }
}

inline char charOfPixel(uint8_t v)
{
    switch (v) {
        case Ocean:
            return '.';
        case Border:
            return '#';
        case Connector:
            return '+';
        default:
            // Slots are consecutive, so the distance from slot 1 is the letter; territory 27 and
            // up come out as '?'.
            if (v >= territorySlot(1) && v <= territorySlot(26))
                return static_cast<char>('a' + v - territorySlot(1));
            return '?';
    }
}

inline MapImage pictureFrom(const std::vector<std::string>& rows)
{
    MapImage image;
    image.mapHeight = static_cast<int>(rows.size());
    // The first row sets the width. at() throws on an empty list, and below it throws on a row
    // shorter than the first; extra characters in a longer row are ignored.
    image.mapWidth = static_cast<int>(rows.at(0).size());
    image.pixels.resize(image.pixelCount());
    for (int y = 0; y < image.mapHeight; ++y)
        for (int x = 0; x < image.mapWidth; ++x) image.setPixel(x, y, pixelOfChar(rows[y].at(x)));
    return image;
}

inline std::vector<std::string> textOfPicture(const MapImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.mapHeight; ++y) {
        std::string row;
        for (int x = 0; x < image.mapWidth; ++x) row += charOfPixel(image.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

inline MapImage oceanPicture(int width, int height)
{
    MapImage image;
    image.mapWidth = width;
    image.mapHeight = height;
    // The dimensions must be set before this, as the size is taken from the image.
    image.pixels.assign(image.pixelCount(), Ocean);
    return image;
}

}  // namespace orv::testing
