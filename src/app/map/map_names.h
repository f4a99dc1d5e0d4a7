#pragma once

#include <QString>
#include <QStringList>

namespace orv {

// Names of the territories and continents of the map being played. The map
// files have no place for them: the built-in maps ship them as a text file
// beside the map (one "territory N name" or "continent N name" a line), and
// a map without one says "Territory 12" and "Continent 3".
class MapNames {
public:
    QString territory(int t) const;
    QString continent(int c) const;

    // Reads the names file's text; lines it cannot read are skipped.
    void read(const QString& text);
    void clear();

private:
    QStringList territories_;  // index t - 1
    QStringList continents_;
};

// The names of the map now loaded.
MapNames& mapNames();

struct Game;
// Reads the names of g's map into mapNames(): a built-in map's from the
// program, a map file's from NAME.names beside it (none: numbers only).
void loadMapNames(const Game& g);

}  // namespace orv
