// orvantis-mapmaker: makes a map from a territory picture and its JSON
// description, or checks a map the program can load.
//
// Exit status: 0 done (for --info: no problems found), 1 the map could not
// be made or the check found problems, 2 the loader refused the map or the
// command line was wrong.

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <iostream>

#include "map/map_files.h"
#include "map/map_writer.h"
#include "map_derivation.h"
#include "map_preview.h"
#include "map_report.h"
#include "map_source.h"
#include "model/regular_file.h"
#include "model/text_field.h"
#include "persistence/map_file_writer.h"

namespace orv::mapmaker {
namespace {

// Stores the loader's messages in the order they arrive instead of showing them. runInfo prints
// them after the load and can tell from an empty list that the loader failed without giving a
// reason.
class RecordedMessages : public MessagePort {
public:
    void showMessage(std::string_view text, std::string_view caption, MessageIcon) override
    {
        messages.push_back(std::string(text) + " (" + std::string(caption) + ")");
    }
    std::vector<std::string> messages;
};

// The map colours a fresh configuration starts with; a new map image copies
// them into its colour table.
Palette startingPalette()
{
    // Slots not set below, the border's among them, keep what value-initialisation gives them.
    Palette p{};
    p[Ocean] = {0, 0, 255};
    p[Highlight] = p[Connector] = p[Flash] = {255, 255, 255};
    p[ContinentValue] = {191, 191, 191};
    p[Hidden] = {127, 127, 127};
    for (int t = 1; t <= kMaxTerritories; ++t) p[territorySlot(t)] = {127, 127, 127};
    return p;
}

// Through the one atomic writer, as every other file: a failed write leaves
// no half picture behind, and a link or a read-only file is treated as the
// maps are.
bool savePng(const QImage& picture, const std::string& path)
{
    // The PNG is encoded in memory first, so a failure to encode returns before the target file is
    // touched, and the writer gets the complete bytes in one call.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    std::string error;
    if (!picture.save(&buffer, "PNG")) {
        std::cerr << "Cannot write the picture '" << path << "'.\n";
        return false;
    }
    if (!writeFileOrSayWhy(
            path, {reinterpret_cast<const uint8_t*>(png.constData()), static_cast<size_t>(png.size())},
            &error)) {
        std::cerr << "Cannot write the picture '" << path << "': " << error << ".\n";
        return false;
    }
    return true;
}

// Loads one map, prints a report on it and returns the exit status: 2 when the map cannot be read
// or is refused, 1 when validateMap finds problems or a picture cannot be written, otherwise 0. An
// empty picture path means that the picture is not wanted.
int runInfo(const std::string& path, bool blob, const QString& pngPath, const QString& previewPath)
{
    auto g = std::make_unique<Game>();
    MapImage image;
    RecordedMessages messages;
    g->palette = startingPalette();
    bool loaded = false;
    if (blob) {
        // No more than the layout can hold, and only from a regular file.
        const auto bytes = readRegularFileStart(path, kMaxMapFileBytes);
        if (!bytes) {
            std::cerr << "Unable to open file '" << path << "'\n";
            return 2;
        }
        loaded = readInternalMapBlob(*bytes, *g, image, messages);
    } else {
        // The longest path accepted has kPathSize - 1 characters. Only this branch needs the
        // limit, since a blob is read straight from path and never goes through the game's path
        // field.
        if (path.size() >= kPathSize) {
            std::cerr << "The path '" << path << "' is longer than the " << kPathSize - 1
                      << " characters a map path may have.\n";
            return 2;
        }
        // readMapUnchecked is not given the path; it has only the game to go by, so source and
        // path must be set there before the call.
        g->state.mapSource = orv::MapSource::MapFile;
        setText(g->state.mapPath, path);
        loaded = readMapUnchecked(*g, image, messages);
    }
    // Printed whether or not the load worked, so that remarks on a map that did load are shown
    // too.
    for (const auto& m : messages.messages) std::cerr << m << "\n";
    if (!loaded) {
        if (messages.messages.empty()) std::cerr << "The map in '" << path << "' could not be read.\n";
        return 2;
    }
    // What the program refuses after reading, the check refuses too.
    if (const std::string why = whyGraphIsUnusable(*g); !why.empty()) {
        std::cerr << why << " The program refuses the map in '" << path << "'.\n";
        return 2;
    }
    // Reached only by a map whose graph was accepted above. The report, the checks and the preview
    // all come after this call.
    deriveMapTables(*g, image);
    const std::string kind =
        blob ? "internal-map blob" : "map file of type " + std::to_string(g->state.mapType);
    std::cout << describeMap(*g, image, kind);
    const auto problems = validateMap(*g, image);
    if (problems.empty())
        std::cout << "No problems found.\n";
    else {
        std::cout << problems.size() << " problem(s) found:\n";
        for (const auto& p : problems) std::cout << "  " << p << "\n";
    }
    // The pictures come after the report and are written even when problems were found. If the
    // first one fails the function returns at once and the preview is not attempted.
    if (!pngPath.isEmpty() && !savePng(indexedPicture(image), pngPath.toStdString())) return 1;
    if (!previewPath.isEmpty() && !savePng(continentPreview(*g, image), previewPath.toStdString())) return 1;
    return problems.empty() ? 0 : 1;
}

// The names the map formats have no place for, one "continent N name" or
// "territory N name" a line, for the program to read beside the map.
std::string namesText(const MapSource& source)
{
    // Entries without a name are skipped but still counted, so the numbers stay those of the map:
    // given names of "" and "Alba" yield the single line "territory 2 Alba". With no names at all
    // the text is empty.
    std::string text;
    for (size_t c = 0; c < source.continents.size(); ++c)
        if (!source.continents[c].name.empty())
            text += "continent " + std::to_string(c + 1) + " " + source.continents[c].name + "\n";
    for (size_t t = 0; t < source.givenNames.size(); ++t)
        if (!source.givenNames[t].empty())
            text += "territory " + std::to_string(t + 1) + " " + source.givenNames[t] + "\n";
    return text;
}

// Makes a map from args, which must hold picture, description and output path in that order; main
// checks that there are three. The files are written one after another and the first failure
// returns 1, leaving those already written in place.
int runBuild(const QStringList& args, bool blob, const QString& textPath, const QString& previewPath,
             const QString& namesPath)
{
    std::string error;
    auto source = readMapSource(args[0].toStdString(), args[1].toStdString(), error);
    auto g = std::make_unique<Game>();
    // Must be set before deriveMap, which copies the game's palette into the image's colour table.
    g->palette = startingPalette();
    MapImage image;
    std::vector<std::string> notes;
    // deriveMap runs only when the source could be read. Both calls report through the same error
    // string, so one message serves for either failure.
    if (!source || !deriveMap(*source, *g, image, notes, error)) {
        std::cerr << "orvantis-mapmaker: " << error << "\nNo map was written.\n";
        return 1;
    }
    for (const auto& n : notes) std::cout << "Note: " << n << "\n";
    // Written before the map, so a preview that cannot be saved ends the run with no map file
    // made.
    if (!previewPath.isEmpty() && !savePng(continentPreview(*g, image), previewPath.toStdString())) return 1;
    // The writers receive the game and the image but not the source, so the description has to be
    // put into the game before they run.
    setText(g->map.mapDescription, source->description);
    const std::string out = args[2].toStdString();
    const bool written =
        blob ? writeInternalMapFile(out, *g, image, &error) : writeType6MapFile(out, *g, image, &error);
    if (!written) {
        std::cerr << "orvantis-mapmaker: " << error << "\nNo map was written.\n";
        return 1;
    }
    // Takes the text from the source and not from the game's field, so the file holds the
    // description exactly as it was read. The map is already written by now, which is why a
    // failure here does not say that no map was written.
    if (!textPath.isEmpty()) {
        const std::string& text = source->description;
        if (!writeFileOrSayWhy(textPath.toStdString(),
                               {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &error)) {
            std::cerr << "orvantis-mapmaker: " << error << "\n";
            return 1;
        }
    }
    // The file is written even if the description gives no names; it is then empty.
    if (!namesPath.isEmpty()) {
        const std::string names = namesText(*source);
        if (!writeFileOrSayWhy(namesPath.toStdString(),
                               {reinterpret_cast<const uint8_t*>(names.data()), names.size()}, &error)) {
            std::cerr << "orvantis-mapmaker: " << error << "\n";
            return 1;
        }
    }
    std::cout << "Wrote " << out << ": " << g->territoryCount << " territories in " << g->continentCount
              << " continents, " << source->seaLinks.size() << " sea link(s).\n";
    return 0;
}

}  // namespace
}  // namespace orv::mapmaker

// Reads the command line and hands over to runInfo or runBuild, whose results become the exit
// status. Help and version are answered before the file arguments are counted, so they work
// without any.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("orvantis-mapmaker");
    QCoreApplication::setApplicationVersion(ORVANTIS_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Makes an Orvantis map from a territory picture (PNG, one flat colour per territory) and a JSON "
        "description:\n  orvantis-mapmaker [--blob [--text DESCRIPTION.txt]] [--names NAMES] PICTURE.png "
        "MAP.json OUTPUT\n"
        "or checks a map:\n  orvantis-mapmaker --info [--blob] FILE [--png OUT.png] [--preview OUT.png]");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption info("info", "Check FILE as the program loads it and report on it.");
    const QCommandLineOption blob("blob", "Write, or read, the internal-map layout instead of a .MAP file.");
    const QCommandLineOption text("text", "With --blob: write the description text to this file.", "file");
    const QCommandLineOption png("png", "With --info: write the picture as an 8-bit palette PNG.", "file");
    const QCommandLineOption preview("preview", "Write a preview coloured by continent.", "file");
    const QCommandLineOption names(
        "names", "Write the continent and territory names the description gives to this file.", "file");
    parser.addOptions({info, blob, text, png, preview, names});
    parser.addPositionalArgument("files", "PICTURE.png MAP.json OUTPUT, or with --info the map FILE.");
    const std::string examples =
        "\nExit status: 0 done (--info: no problems), 1 the map was refused or problems were found,\n"
        "2 a map the game would refuse or a bad command line.\n"
        "\nExamples:\n"
        "  orvantis-mapmaker world.png world.json MyWorld.MAP\n"
        "  orvantis-mapmaker --info MyWorld.MAP --preview continents.png\n";
    // parse() is used and not process(), because process() would end the program itself on a bad
    // option or a help request. This way a bad command line gives status 2 and the help text can
    // be followed by the examples.
    if (!parser.parse(app.arguments())) {
        std::cerr << "orvantis-mapmaker: " << parser.errorText().toStdString() << "\n\n"
                  << parser.helpText().toStdString();
        return 2;
    }
    if (parser.isSet(help)) {
        std::cout << parser.helpText().toStdString() << examples;
        return 0;
    }
    if (parser.isSet(version)) {
        std::cout << "orvantis-mapmaker " << ORVANTIS_VERSION << "\n";
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (parser.isSet(info)) {
        if (args.size() != 1 || parser.isSet(text)) {
            std::cerr
                << "Usage: orvantis-mapmaker --info [--blob] FILE [--png OUT.png] [--preview OUT.png]\n";
            return 2;
        }
        // value() gives an empty string for an option that was not set, which runInfo takes as no
        // picture wanted.
        return orv::mapmaker::runInfo(args[0].toStdString(), parser.isSet(blob), parser.value(png),
                                      parser.value(preview));
    }
    // A build refuses --png, which belongs to --info, and accepts --text only together with
    // --blob.
    if (args.size() != 3 || parser.isSet(png) || (parser.isSet(text) && !parser.isSet(blob))) {
        std::cerr << "Usage: orvantis-mapmaker [--blob [--text DESCRIPTION.txt]] [--names NAMES] "
                     "[--preview OUT.png] PICTURE.png MAP.json OUTPUT\n";
        return 2;
    }
    return orv::mapmaker::runBuild(args, parser.isSet(blob), parser.value(text), parser.value(preview),
                                   parser.value(names));
}
