/*
 * Loads a line-drawn map. The reader goes through the file strictly in order, as nothing in it
 * tells where a part starts: hexagons, border and connector polylines, territory labels, neighbour
 * lists, then continents. Lines are drawn into the image as they are read, while labels, lists and
 * counts go into the game. The first short read or invalid flag ends the load with false, and what
 * was stored until then stays in the game and the image. Only a complete read gets the description
 * and the finishing step.
 */
#include <vector>

#include "map/map_files.h"
#include "model/text_field.h"

namespace orv {
namespace {

// A type-3 map is a line drawing for a 640 x 350 screen; finishing fills it
// and stretches it to 480 rows.
constexpr int kWidth = 640, kHeight = 480;
// A record adds one or two points and a flush leaves one, so a piece never exceeds 998 points.
constexpr size_t kPolylineFlushAt = 997;
constexpr int kLastTerritoryRecord = 200;
constexpr int kLastContinentRecord = 30;

constexpr char kDescription[] =
    "This map is a type '3' Orvantis Map that can be used by all versions of Orvantis (including the older "
    "DOS version).";

// Every record starts with a flag byte: bit 7 another record follows, bit 6
// a second pair (or item), bits 5..3 the high bits of the first pair, bits
// 2..0 those of the second.
struct Flag {
    uint8_t bits = 0;

    bool more() const { return bits & 0x80; }
    bool pair() const { return bits & 0x40; }
    // Without a second pair its high bits have nothing to extend and must be 0; otherwise the
    // record is refused.
    bool valid() const { return pair() || (bits & 0x07) == 0; }

    MapPoint first(uint8_t xLow, uint8_t yLow) const
    {
        // Coordinates are a low byte plus these high bits, so x reaches 1023 and y 511. Flag 0x28
        // with the bytes 10 and 5 gives x = 10 + 512 = 522 and y = 5 + 256 = 261.
        return {xLow + (bits & 0x20 ? 512 : 0) + (bits & 0x10 ? 256 : 0), yLow + (bits & 0x08 ? 256 : 0)};
    }
    MapPoint second(uint8_t xLow, uint8_t yLow) const
    {
        return {xLow + (bits & 0x04 ? 512 : 0) + (bits & 0x02 ? 256 : 0), yLow + (bits & 0x01 ? 256 : 0)};
    }
};

class Type3Reader {
public:
    Type3Reader(MapFileSource& file, Game& g, MapImage& image)
        : file_(file), g_(g), image_(image), thick_(g.display.thickBorders != 0)
    {
    }

    bool readDrawing()
    {
        if (!file_.skip(8)) return false;
        // Each count is read only if the one before it was there, so testing the last one covers
        // all three.
        const auto hexagons = file_.uint8();
        const auto borders = hexagons ? file_.littleEndian16() : std::nullopt;
        const auto connectors = borders ? file_.littleEndian16() : std::nullopt;
        if (!connectors) return false;
        for (int i = 0; i < *hexagons; ++i)
            if (!readHexagon()) return false;
        // Borders and connectors form one run of polylines, told apart by position alone: with 3
        // borders and 2 connectors, 0 to 2 are borders, 3 and 4 connectors.
        for (int i = 0; i < *borders + *connectors; ++i)
            if (!readPolyline(i < *borders ? LineKind::Border : LineKind::Connector)) return false;
        return true;
    }

    bool readTerritories()
    {
        g_.territoryCount = 0;
        for (;;) {
            Flag flag;
            MapPoint p1, p2;
            if (!readFlag(flag) || !readPair(flag, p1, true)) return false;
            // The count is below 200 whenever a round starts, so t is at most 200 and the first
            // pair has a record to go to.
            const int t = g_.territoryCount + 1;
            // A second territory after the last table entry has nowhere to go.
            if (flag.pair() && (t >= kLastTerritoryRecord || !readPair(flag, p2, false))) return false;
            place(g_.territories[t], p1);
            if (flag.pair()) place(g_.territories[t + 1], p2);
            g_.territoryCount += flag.pair() ? 2 : 1;
            // A full table ends the part even when the flag announces another record; the next
            // byte is then taken as the first neighbour list.
            if (!flag.more() || g_.territoryCount >= kLastTerritoryRecord) return true;
        }
    }

    // After 10 non-zero entries a list ends without a terminator.
    bool readNeighbours()
    {
        // Lists carry no territory number and follow in territory order, so readTerritories must
        // have set the count first.
        for (int t = 1; t <= g_.territoryCount; ++t) {
            auto& list = g_.territories[t].neighbours;
            // Clearing first leaves zeros behind a short list, whatever an earlier map had stored
            // there.
            list.fill(0);
            for (int i = 0; i < 10; ++i) {
                const auto n = file_.uint8();
                if (!n) return false;
                list[i] = *n;
                if (*n == 0) break;
            }
        }
        return true;
    }

    // Member count before bonus, unlike type 6.
    bool readContinents()
    {
        g_.continentCount = 0;
        for (;;) {
            Flag flag;
            // The flag byte serves both continents of a record: the first one's four bytes come
            // right after it, then the second's. The count moves on only when both have been read.
            if (!readFlag(flag) || !readContinent(flag, g_.continents[g_.continentCount + 1], true))
                return false;
            if (flag.pair() && !readContinent(flag, g_.continents[g_.continentCount + 2], false))
                return false;
            g_.continentCount += flag.pair() ? 2 : 1;
            if (!flag.more() || g_.continentCount >= kLastContinentRecord) return true;
        }
    }

private:
    bool readFlag(Flag& flag)
    {
        const auto bits = file_.uint8();
        if (!bits) return false;
        flag.bits = *bits;
        return flag.valid();
    }

    bool readPair(const Flag& flag, MapPoint& p, bool first)
    {
        const auto x = file_.uint8();
        const auto y = x ? file_.uint8() : std::nullopt;
        if (!y) return false;
        // The flag must belong to the record being read, and first must match the pair's place in
        // it, or the wrong high bits are added.
        p = first ? flag.first(*x, *y) : flag.second(*x, *y);
        return true;
    }

    bool readContinent(const Flag& flag, Continent& c, bool first)
    {
        MapPoint p;
        if (!readPair(flag, p, first)) return false;
        const auto members = file_.uint8();
        const auto bonus = members ? file_.uint8() : std::nullopt;
        if (!bonus) return false;
        c.labelX = p.x;
        c.labelY = p.y;
        c.memberCount = *members;
        c.bonus = *bonus;
        return true;
    }

    static void place(Territory& t, MapPoint p)
    {
        t.labelX = p.x;
        t.labelY = p.y;
    }

    bool readHexagon()
    {
        Flag flag;
        MapPoint p;
        if (!readFlag(flag) || !readPair(flag, p, true)) return false;
        // The point is the upper left corner, and repeating it closes the outline. For (100, 50)
        // the shape spans x 100 to 132, with its top at (116, 42) and its bottom at (116, 68).
        std::vector<MapPoint> outline{
            {p.x, p.y},           {p.x + 16, p.y - 8}, {p.x + 32, p.y}, {p.x + 32, p.y + 10},
            {p.x + 16, p.y + 18}, {p.x, p.y + 10},     {p.x, p.y}};
        drawMapPolyline(image_, outline, LineKind::Border, thick_);
        return true;
    }

    // Long polylines are drawn in pieces that share their end points.
    bool readPolyline(LineKind kind)
    {
        points_.clear();
        for (;;) {
            Flag flag;
            MapPoint p;
            if (!readFlag(flag) || !readPair(flag, p, true)) return false;
            points_.push_back(p);
            if (flag.pair()) {
                if (!readPair(flag, p, false)) return false;
                points_.push_back(p);
            }
            if (points_.size() >= kPolylineFlushAt) {
                drawMapPolyline(image_, points_, kind, thick_);
                const MapPoint last = points_.back();
                // The last point also starts the next piece, so the line has no gap. If the flush
                // came with the final record, the call after the loop gets just this one point.
                points_.assign(1, last);
            }
            if (!flag.more()) break;
        }
        drawMapPolyline(image_, points_, kind, thick_);
        return true;
    }

    MapFileSource& file_;
    Game& g_;
    MapImage& image_;
    bool thick_;
    std::vector<MapPoint> points_;
};

}  // namespace

bool readType3Map(MapFileSource& file, Game& g, MapImage& image, MessagePort& messages)
{
    // The image must exist before reading starts, since readDrawing draws into it straight away.
    if (!createMapImage(image, kWidth, kHeight, g.palette, messages)) {
        reportNoBitmap(messages);
        return false;
    }
    Type3Reader reader(file, g, image);
    if (!reader.readDrawing() || !reader.readTerritories() || !reader.readNeighbours() ||
        !reader.readContinents())
        return false;
    setText(g.map.mapDescription, kDescription);
    file.close();
    return finishMapImage(image, g);
}

}  // namespace orv
