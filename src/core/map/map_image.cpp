/*
 * Allocates and releases the pixel buffer of a map picture, keeping its size fields and storage in
 * step; creation releases the old picture first, so a refused size leaves an empty image.
 */
#include "map/map_image.h"

#include <new>

namespace orv {

bool createMapImage(MapImage& image, int width, int height, const Palette& palette, MessagePort& messages)
{
    destroyMapImage(image);
    // The limits are inclusive: 16384 x 4096 just reaches kMaxMapPixels, 16384 x 4097 is refused.
    const bool sane = width > 0 && height > 0 && width <= kMaxMapSide && height <= kMaxMapSide &&
                      static_cast<size_t>(width) * static_cast<size_t>(height) <= kMaxMapPixels;
    if (sane) {
        try {
            image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Ocean);
            image.mapWidth = width;
            image.mapHeight = height;
            image.colourTable = palette;
            return true;
        } catch (const std::bad_alloc&) {
            destroyMapImage(image);
        }
    }
    messages.showMessage("Unable to create bitmap", "Map Loading error", MessageIcon::None);
    return false;
}

void destroyMapImage(MapImage& image)
{
    // Swapping with a temporary frees the memory, which clear() would keep as capacity.
    std::vector<uint8_t>().swap(image.pixels);
    image.mapWidth = 0;
    image.mapHeight = 0;
}

}  // namespace orv
