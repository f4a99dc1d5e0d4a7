/*
 * Holds one shared table of territory and continent names and refills it for the map a game uses.
 * Two map sources have a built-in text, and a map file is looked up by its own path. Each load
 * replaces or empties the table, so names never carry over from the previous map.
 */
#include "map/map_names.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "model/game.h"
#include "model/text_field.h"
#include "settings/game_text.h"

namespace orv {
namespace {

QString nameIn(const QStringList& names, int i)
{
    // Numbers count from 1, so number 1 is at index 0; one out of range gives an empty string,
    // which callers turn into a numbered name.
    return i >= 1 && i <= names.size() ? names[i - 1] : QString();
}

void put(QStringList& names, int i, const QString& name)
{
    // The limit stops a stray large number from padding the list with countless blanks. Digits too
    // big for an int arrive as 0 and are dropped here too.
    if (i < 1 || i > 1000) return;
    while (names.size() < i) names << QString();
    // If a number occurs twice, the later line wins.
    names[i - 1] = name;
}

}  // namespace

QString MapNames::territory(int t) const
{
    const QString name = nameIn(territories_, t);
    return name.isEmpty() ? QStringLiteral("Territory %1").arg(t) : name;
}

QString MapNames::continent(int c) const
{
    const QString name = nameIn(continents_, c);
    return name.isEmpty() ? QStringLiteral("Continent %1").arg(c) : name;
}

void MapNames::clear()
{
    territories_.clear();
    continents_.clear();
}

void MapNames::read(const QString& text)
{
    clear();
    // The name is matched lazily so that trailing blanks, a carriage return included, stay out of
    // it: "territory 12 Red Hill  " gives 12 and "Red Hill".
    static const QRegularExpression line(
        QStringLiteral("^\\s*(territory|continent)\\s+(\\d+)\\s+(.+?)\\s*$"));
    for (const QString& row : text.split(QLatin1Char('\n'))) {
        const auto m = line.match(row);
        if (!m.hasMatch()) continue;
        put(m.captured(1) == QStringLiteral("territory") ? territories_ : continents_, m.captured(2).toInt(),
            m.captured(3));
    }
}

void loadMapNames(const Game& g)
{
    QString path;
    const MapSource source = g.state.mapSource;
    if (source == MapSource::Orvantis)
        path = QStringLiteral(":/maps/orvantis.names");
    else if (source == MapSource::Australia)
        path = QStringLiteral(":/maps/australia.names");
    else if (source == MapSource::MapFile) {
        const QFileInfo map(fromPathBytes(textOf(g.state.mapPath)));
        // Only the last suffix is replaced: "old.world.map" leads to "old.world.names".
        path = map.path() + QLatin1Char('/') + map.completeBaseName() + QStringLiteral(".names");
    }
    QFile file(path);
    // A names file is small; anything larger is not one.
    if (path.isEmpty() || file.size() > 1 << 20 || !file.open(QIODevice::ReadOnly)) {
        mapNames().clear();
        return;
    }
    mapNames().read(QString::fromUtf8(file.readAll()));
}

MapNames& mapNames()
{
    static MapNames names;
    return names;
}

}  // namespace orv
