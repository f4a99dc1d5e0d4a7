/*
 * Reads a JSON description and a picture into one MapSource. The description comes first: it
 * numbers the territories from 0 in the order listed and records which colour stands for which
 * number. That colour table then resolves the sea links and, last, every pixel of the picture, so
 * the steps cannot change places. The first problem found ends the reading, with a sentence for
 * the author in error and no map returned.
 */
#include "map_source.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <map>
#include <optional>

#include "map/map_image.h"
#include "model/limits.h"
#include "model/regular_file.h"

namespace orv::mapmaker {
namespace {

// The format stores picture sides and label points in 16 bits.
constexpr int kMaxSide = 65535;
// Counted in bytes of Latin-1 text; a longer description is refused, not cut.
constexpr int kMaxDescription = 255;
// A description of 200 territories with long names is a few tens of KiB.
constexpr size_t kMaxDescriptionFile = size_t{16} * 1024 * 1024;
// The largest picture the program loads, decoded at up to 8 bytes a pixel
// (16-bit colour with alpha), in MiB: Qt's reader refuses more by default.
constexpr int kPictureAllocationLimitMiB = static_cast<int>(kMaxMapPixels * 8 / (1024 * 1024));

// Gives "#rrggbb" and leaves out alpha, so colours read from the picture and from the description
// are named alike in messages.
std::string colourName(QRgb rgb)
{
    return QColor(rgb).name().toStdString();
}

// A value that is not a string becomes an empty one and fails the first test; the length test
// turns away short forms such as "#fff". The result has full alpha, "#d8a25e" becoming 0xffd8a25e,
// and the colour table relies on this for its keys. On failure, out may already have been
// overwritten, so callers must look at the return value first.
bool parseColour(const QJsonValue& value, QRgb& out)
{
    const QString text = value.toString();
    if (!text.startsWith('#') || text.size() != 7) return false;
    bool ok = false;
    const uint v = text.mid(1).toUInt(&ok, 16);
    out = qRgb(qRed(v), qGreen(v), qBlue(v));
    return ok;
}

// The value as the author wrote it, for messages.
std::string jsonText(const QJsonValue& value)
{
    // QJsonDocument takes only an array or an object at its top, so the value is wrapped in an
    // array and the brackets are cut off again: 300 becomes [300], then 300.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2).toStdString();
}

// A whole number from 0 to most: not a fraction, not beyond what the format
// stores.
std::optional<int> parseWholeNumber(const QJsonValue& value, int most)
{
    // A number written as a string, such as "3", is refused here.
    if (!value.isDouble()) return std::nullopt;
    const double v = value.toDouble();
    // Written as a negated range test so that a NaN would fail as well. The range must hold before
    // the cast below, since converting a double that does not fit an int is undefined. 3.0 passes;
    // 3.5 does not.
    if (!(v >= 0 && v <= most) || v != std::floor(v)) return std::nullopt;
    return static_cast<int>(v);
}

// A label point: [x, y], each a whole number the format can store.
bool parsePoint(const QJsonValue& value, MapPoint& out)
{
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != 2) return false;
    const auto x = parseWholeNumber(a[0], kMaxSide), y = parseWholeNumber(a[1], kMaxSide);
    // Both coordinates are checked before out is set, so a bad point leaves it unchanged.
    if (!x || !y) return false;
    out = {*x, *y};
    return true;
}

// Begins with a colon because callers put the name of the continent or territory in front, as in
// "Continent 2: its label must be ...".
std::string labelRule(const QJsonValue& value)
{
    return ": its label must be [x, y], two whole numbers from 0 to " + std::to_string(kMaxSide) + ", not " +
           jsonText(value) + ".";
}

// The reading steps share the caller's error string through this reference. Each returns false
// after setting it through fail, and leaves it alone on success. The struct must not outlive that
// string.
struct Reader {
    std::string& error;

    bool fail(const std::string& message)
    {
        error = message;
        return false;
    }

    bool readDescription(const std::string& path, QJsonObject& root)
    {
        // One byte beyond the most a description may hold tells a larger file.
        const auto bytes = readRegularFileStart(path, kMaxDescriptionFile + 1);
        if (!bytes) return fail("Cannot open the map description '" + path + "'.");
        if (bytes->size() > kMaxDescriptionFile)
            return fail("The map description '" + path + "' is larger than " +
                        std::to_string(kMaxDescriptionFile / (1024 * 1024)) +
                        " MiB; no map needs that much.");
        QJsonParseError parseError;
        // fromRawData does not copy, so bytes must stay alive until the parsing is done.
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->data()),
                                                            static_cast<qsizetype>(bytes->size())),
                                    &parseError);
        // A null document means that the text could not be parsed. Valid JSON with an array at the
        // top gets past this and is turned away by the next test.
        if (doc.isNull())
            return fail("The map description '" + path +
                        "' is not valid JSON: " + parseError.errorString().toStdString() + " at offset " +
                        std::to_string(parseError.offset) + ".");
        if (!doc.isObject()) return fail("The map description must be a JSON object.");
        root = doc.object();
        return true;
    }

    // Fills the continents and the territory lists, and enters each colour in byColour. Numbers
    // run on from one continent to the next: with 3 and 2 members, the first holds 0 to 2 and the
    // second 3 and 4. A continent therefore needs only its member count to be located.
    bool readTerritories(const QJsonObject& root, MapSource& map, std::map<QRgb, int>& byColour)
    {
        const QJsonArray continents = root.value("continents").toArray();
        if (continents.isEmpty()) return fail("The map description lists no continents.");
        if (continents.size() > kMaxContinents)
            return fail("The map has " + std::to_string(continents.size()) + " continents; at most " +
                        std::to_string(kMaxContinents) + " are allowed.");
        for (qsizetype c = 0; c < continents.size(); ++c) {
            // An entry that is not an object becomes an empty one here and then fails for want of
            // a bonus.
            const QJsonObject obj = continents[c].toObject();
            ContinentSource continent;
            continent.name = obj.value("name").toString().toStdString();
            const std::string what = "Continent " + std::to_string(c + 1) +
                                     (continent.name.empty() ? "" : " (" + continent.name + ")");
            const QJsonValue bonus = obj.value("bonus");
            const auto bonusValue = parseWholeNumber(bonus, 255);
            if (!bonusValue)
                return fail(what + " needs a bonus that is a whole number from 0 to 255, not " +
                            jsonText(bonus) + ".");
            continent.bonus = *bonusValue;
            // The label is optional, but one that is present must be valid: even "label": null is
            // an error rather than no label.
            if (obj.contains("label")) {
                MapPoint p;
                if (!parsePoint(obj.value("label"), p)) return fail(what + labelRule(obj.value("label")));
                continent.label = p;
            }
            const QJsonArray members = obj.value("territories").toArray();
            if (members.isEmpty()) return fail(what + " has no territories.");
            if (members.size() > 255) return fail(what + " has more than 255 territories.");
            continent.memberCount = static_cast<int>(members.size());
            for (const QJsonValue& member : members) {
                const QJsonObject entry = member.toObject();
                // A territory is either a bare colour string or an object with "colour" and, if
                // wanted, "name" and "label". For a bare string, entry is empty, so the name stays
                // empty and no label is found.
                const QJsonValue colourValue = member.isObject() ? entry.value("colour") : member;
                QRgb colour = 0;
                if (!parseColour(colourValue, colour))
                    return fail(what + " lists a territory whose colour is not written as #rrggbb.");
                const std::string name = entry.value("name").toString().toStdString();
                const std::string label =
                    name.empty() ? colourName(colour) : name + " (" + colourName(colour) + ")";
                // The colour is all that identifies a territory in the picture, so two territories
                // cannot share one.
                if (byColour.count(colour)) return fail("Territory " + label + " is listed twice.");
                // Taken before the entries are added, so that the number is also the index of the
                // new entries.
                const int t = map.territoryCount();
                byColour[colour] = t;
                // The three lists grow together, and one index serves them all. This one holds
                // text for messages, always with the colour; givenNames keeps the bare name, which
                // may be empty.
                map.territoryNames.push_back(label);
                map.givenNames.push_back(name);
                map.labels.emplace_back();
                if (entry.contains("label")) {
                    MapPoint p;
                    if (!parsePoint(entry.value("label"), p))
                        return fail("Territory " + label + labelRule(entry.value("label")));
                    map.labels.back() = p;
                }
                // Tested after the territory has been added, so exactly kMaxTerritories pass and
                // the next one fails.
                if (map.territoryCount() > kMaxTerritories)
                    return fail("The map has more than " + std::to_string(kMaxTerritories) + " territories.");
            }
            map.continents.push_back(continent);
        }
        return true;
    }

    bool readSeaLinks(const QJsonObject& root, MapSource& map, const std::map<QRgb, int>& byColour)
    {
        // Without "seaLinks" the array is empty and the map simply has no links. An element that
        // is not an array also turns into an empty one, and the size test below refuses it.
        // Repeated links are kept as written, including the same pair the other way round.
        for (const QJsonValue& link : root.value("seaLinks").toArray()) {
            const QJsonArray pair = link.toArray();
            QRgb a = 0, b = 0;
            if (pair.size() != 2 || !parseColour(pair[0], a) || !parseColour(pair[1], b))
                return fail("Each sea link must be a pair of territory colours [\"#rrggbb\", \"#rrggbb\"].");
            // Works only once readTerritories has entered all colours, which is why links are read
            // after every continent.
            const auto ia = byColour.find(a), ib = byColour.find(b);
            if (ia == byColour.end() || ib == byColour.end())
                return fail("The sea link " + colourName(a) + " - " + colourName(b) +
                            " names a colour that is no territory.");
            if (ia->second == ib->second)
                return fail("The sea link " + colourName(a) + " - " + colourName(b) +
                            " joins a territory to itself.");
            map.seaLinks.emplace_back(ia->second, ib->second);
        }
        return true;
    }

    // Gives each pixel its territory number, or kSea. Colours must match exactly: a softened edge,
    // whose blended pixels are in no continent, makes the picture fail at the first such pixel,
    // searching row by row from the top.
    bool readPicture(const std::string& path, QRgb sea, MapSource& map, const std::map<QRgb, int>& byColour)
    {
        // Opened as every file the program reads (only a regular file, never
        // waiting on a pipe); the decoder then reads no more than the picture.
        RegularFile opened;
        QFile file;
        // If opening fails, release is not reached. Otherwise the handle passes to the QFile, and
        // AutoCloseHandle makes that object the one that closes it.
        if (!opened.open(path) ||
            !file.open(opened.release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return fail("Cannot read the picture '" + path + "': it is not a file that can be opened.");
        QImageReader reader(&file);
        reader.setAllocationLimit(kPictureAllocationLimitMiB);
        // Asks for the size before the pixels are decoded, so an oversized picture is turned away
        // without the cost of reading it. Not every format can tell its size in advance, hence the
        // isValid tests.
        const QSize size = reader.size();
        if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
            return fail("The picture is " + std::to_string(size.width()) + " x " +
                        std::to_string(size.height()) + " pixels; a map can be at most " +
                        std::to_string(kMaxSide) + " pixels on a side.");
        // The format's own limit was tested above, so this message is about what the program can
        // load. The cast comes before the multiplication because 65535 x 65535 is about 4.29
        // billion, more than a 32-bit int holds.
        if (size.isValid() && (size.width() > kMaxMapSide || size.height() > kMaxMapSide ||
                               static_cast<size_t>(size.width()) * size.height() > kMaxMapPixels))
            return fail("The picture is " + std::to_string(size.width()) + " x " +
                        std::to_string(size.height()) +
                        " pixels, larger than the program can load: at most " + std::to_string(kMaxMapSide) +
                        " pixels on a side and " + std::to_string(kMaxMapPixels) + " in all.");
        QImage image = reader.read();
        if (image.isNull())
            return fail("Cannot read the picture '" + path + "': " + reader.errorString().toStdString() +
                        ".");
        // Brings palette, grey and deeper pictures to one QRgb per pixel, which the cast of the
        // scan lines below depends on.
        image = image.convertToFormat(QImage::Format_RGB32);
        map.width = image.width();
        map.height = image.height();
        // Everything starts as sea, so the loop writes only the land pixels.
        map.region.assign(static_cast<size_t>(map.width) * map.height, kSea);
        std::vector<bool> seen(map.territoryCount(), false);
        for (int y = 0; y < map.height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < map.width; ++x) {
                // Alpha is masked off on both sides of the sea comparison. For the lookup, qRgb
                // puts full alpha back, since the keys were stored that way: 0xd8a25e must become
                // 0xffd8a25e to be found.
                const QRgb rgb = line[x] & 0xFFFFFF;
                if (rgb == (sea & 0xFFFFFF)) continue;
                const auto it = byColour.find(qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)));
                if (it == byColour.end())
                    return fail("The picture has a territory of colour " + colourName(rgb) + " (first at " +
                                std::to_string(x) + ", " + std::to_string(y) + ") that is in no continent.");
                map.region[static_cast<size_t>(y) * map.width + x] = it->second;
                seen[it->second] = true;
            }
        }
        // A territory without a pixel would have no place on the map. The first missing one, in
        // the order listed, is reported.
        for (int t = 0; t < map.territoryCount(); ++t)
            if (!seen[t])
                return fail("Territory " + map.territoryNames[t] + " does not appear in the picture.");
        return true;
    }
};

}  // namespace

// Runs the steps in the order they depend on each other. The map is handed over only when all of
// them have succeeded, so a caller does not get a half-filled one.
std::optional<MapSource> readMapSource(const std::string& picturePath, const std::string& descriptionPath,
                                       std::string& error)
{
    Reader reader{error};
    QJsonObject root;
    MapSource map;
    std::map<QRgb, int> byColour;
    if (!reader.readDescription(descriptionPath, root)) return std::nullopt;
    QRgb sea = 0;
    if (!parseColour(root.value("sea"), sea)) {
        error = "The map description needs the sea colour as \"sea\": \"#rrggbb\".";
        return std::nullopt;
    }
    // Latin-1 takes one byte per character, so the size test below counts an accented letter as 1,
    // where UTF-8 would count 2.
    map.description = root.value("description").toString().toLatin1().toStdString();
    // A missing "frame", or one that is not true or false, counts as false.
    map.frame = root.value("frame").toBool(false);
    if (map.description.size() > static_cast<size_t>(kMaxDescription)) {
        error = "The description text has " + std::to_string(map.description.size()) +
                " characters; at most " + std::to_string(kMaxDescription) + " fit.";
        return std::nullopt;
    }
    if (!reader.readTerritories(root, map, byColour) || !reader.readSeaLinks(root, map, byColour))
        return std::nullopt;
    // Must come before the picture is read. There, sea pixels are skipped before the lookup, so a
    // territory of the same colour would be reported as not appearing in the picture, which would
    // mislead the author.
    if (byColour.count(qRgb(qRed(sea), qGreen(sea), qBlue(sea)))) {
        error = "The sea colour " + colourName(sea) + " is also listed as a territory.";
        return std::nullopt;
    }
    if (!reader.readPicture(picturePath, sea, map, byColour)) return std::nullopt;
    return map;
}

}  // namespace orv::mapmaker
