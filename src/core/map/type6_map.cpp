/*
 * Loads the two sub-versions of the run-coded map format. After the two version bytes both follow
 * the same path: picture, the two counts, territory records, continent records and an end marker,
 * with the sub-version choosing the picture and territory layouts. Sub-version 1 also carries its
 * own size and a description, while sub-version 0 has a fixed size and gets a standard text. Data
 * is stored in the game and the image as it arrives, so a load that fails midway leaves them
 * partly changed; finishing runs only after everything was read.
 */
#include <array>
#include <cstring>
#include <string>

#include "map/map_files.h"
#include "map/map_reading.h"
#include "model/text_field.h"

namespace orv {
namespace {

constexpr int kVersion0Width = 640, kVersion0Height = 480;
constexpr uint8_t kPassEnd = 255;
constexpr uint8_t kEndMarker = 255;
constexpr size_t kMaxSkippedRecords = 14;
constexpr char kTag[8] = {'O', 'r', 'v', 'a', 'n', 't', 'i', 's'};

constexpr char kVersion0Description[] =
    "This map is a type '6' Orvantis Map that can be used by versions of Orvantiss for Windows CE (PDAs) and "
    "Windows 98/2000/Me/XP.";

// Sub-version 0: a pass of skip (0..127) and paint (128..254) commands in
// top-down order, ended by 255. Nothing is painted outside the picture.
bool readVersion0Pass(MapFileSource& file, MapImage& image, uint8_t colour)
{
    int x = 0, y = 0;
    for (;;) {
        const auto command = file.uint8();
        if (!command) return false;
        if (*command == kPassEnd) return true;
        // Once the last row is full only the end code is accepted; even a skip of 0 fails here.
        if (y >= image.mapHeight) return false;
        if (*command < 128) {
            x += *command;
            // A skip runs on into the next row: at a width of 640, x = 600 and a skip of 100 give
            // 700, which becomes x = 60 one row down.
            while (x >= image.mapWidth) {
                x -= image.mapWidth;
                ++y;
            }
            continue;
        }
        // The run length is the command less 128, so 130 paints two pixels and 128 none.
        for (int n = *command - 128; n > 0; --n) {
            // Tested again for each pixel, because a run that starts inside the picture may go
            // past its last row.
            if (y >= image.mapHeight) return false;
            image.setPixel(x, y, colour);
            if (++x == image.mapWidth) {
                x = 0;
                ++y;
            }
        }
    }
}

bool readVersion0Picture(MapFileSource& file, const Game& g, MapImage& image, MessagePort& messages)
{
    if (!createMapImage(image, kVersion0Width, kVersion0Height, g.palette, messages)) {
        reportNoBitmap(messages);
        return false;
    }
    // Each pass starts again at the top left corner. Connectors come second and so replace border
    // pixels they share.
    return readVersion0Pass(file, image, Border) && readVersion0Pass(file, image, Connector);
}

bool readVersion1Picture(MapFileSource& file, const Game& g, MapImage& image, MessagePort& messages)
{
    const auto width = file.bigEndian16();
    const auto height = width ? file.bigEndian16() : std::nullopt;
    std::array<uint8_t, 8> tag{};
    if (!height || !file.raw(tag)) return false;
    if (!createMapImage(image, *width, *height, g.palette, messages)) {
        reportNoBitmap(messages);
        return false;
    }
    if (std::memcmp(tag.data(), kTag, sizeof kTag) != 0) return false;
    if (!file.skip(5)) return false;
    const auto skipped = file.uint8();
    // Records are 3 bytes long and at most 14 of them are skipped: a count of 20 moves on by 42
    // bytes, not 60.
    if (!skipped || !file.skip(3 * std::min<size_t>(*skipped, kMaxSkippedRecords))) return false;
    const auto oceanThousands = file.uint8();
    if (!oceanThousands) return false;
    // The ocean value is stored in thousands, so a byte of 7 is passed on as 7000.
    if (!readPictureRuns(file, image, size_t{*oceanThousands} * 1000, type6CodeToIndex)) return false;
    const auto zero1 = file.uint8();
    const auto zero2 = zero1 ? file.uint8() : std::nullopt;
    // Two zero bytes must close the picture; other values mean the runs and the file are out of
    // step.
    return zero2 && *zero1 == 0 && *zero2 == 0;
}

// The record has a fixed size: all ten neighbour bytes are present even when the list ends early
// with a 0. The territory is changed only once the whole record has been read.
bool readVersion0Territory(MapFileSource& file, Territory& t)
{
    const auto x = file.bigEndian16();
    const auto y = x ? file.bigEndian16() : std::nullopt;
    std::array<uint8_t, 10> neighbours{};
    if (!y || !file.raw(neighbours)) return false;
    t.labelX = *x;
    t.labelY = *y;
    for (size_t i = 0; i < neighbours.size(); ++i) t.neighbours[i] = neighbours[i];
    return true;
}

}  // namespace

bool readType6Map(Game& g, MapImage& image, MessagePort& messages)
{
    MapFileSource file;
    if (!file.open(textOf(g.state.mapPath))) {
        messages.showMessage("Unable to open file", "File Open Error", MessageIcon::Stop);
        return false;
    }
    std::array<uint8_t, 2> head{};
    if (!file.raw(head)) {
        messages.showMessage("Unable to read file version", "Read Error", MessageIcon::Stop);
        return false;
    }
    // Covers the whole table, so no list of the previous map survives beyond the new
    // territoryCount. It happens before the version check, so a file refused there has cleared the
    // lists too.
    for (int t = 1; t <= kMaxTerritories; ++t) g.territories[t].neighbours.fill(0);
    if (head[0] != '6') {
        messages.showMessage("Unrecognizable Map Version ID", "File Loading Error", MessageIcon::Stop);
        return false;
    }
    // The version is the character '6', but the sub-version is a plain number, 0 or 1.
    const uint8_t subVersion = head[1];
    if (subVersion > 1) return false;  // a layout this program does not know

    const bool picture = subVersion == 0 ? readVersion0Picture(file, g, image, messages)
                                         : readVersion1Picture(file, g, image, messages);
    if (!picture) return false;

    const auto territories = file.uint8();
    const auto continents = territories ? file.uint8() : std::nullopt;
    if (!continents) return false;
    g.territoryCount = *territories;
    g.continentCount = *continents;
    // The counts index the game's tables in the loops below, so they are checked first, and set to
    // 0 on refusal so that no oversized count stays in the game.
    if (g.territoryCount > kMaxTerritories || g.continentCount > kMaxContinents) {
        g.territoryCount = 0;
        g.continentCount = 0;
        messages.showMessage("This Map requires a later version of Orvantis", "Incorrect Orvantis Version",
                             MessageIcon::Stop);
        return false;
    }
    for (int t = 1; t <= g.territoryCount; ++t) {
        const bool read = subVersion == 0 ? readVersion0Territory(file, g.territories[t])
                                          : readTerritoryRecord(file, g.territories[t]);
        if (!read) return false;
    }
    for (int c = 1; c <= g.continentCount; ++c)
        if (!readContinentRecord(file, g.continents[c])) return false;
    const auto marker = file.uint8();
    if (!marker || *marker != kEndMarker) return false;

    if (subVersion == 1) {
        if (!file.raw(std::span<uint8_t>(reinterpret_cast<uint8_t*>(g.map.mapDescription.data()),
                                         g.map.mapDescription.size())))
            return false;
        // The text fills the whole field and need not end in a zero byte; the last one is
        // overwritten to guarantee an end.
        g.map.mapDescription.back() = '\0';
    } else {
        setText(g.map.mapDescription, kVersion0Description);
    }
    file.close();
    return finishMapImage(image, g);
}

}  // namespace orv
