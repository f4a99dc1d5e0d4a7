/*
 * Finds the territory under a window point and puts what is known about a territory into words.
 * The tooltip and the summary share the same list of facts and differ only in how they join it,
 * while the longer description adds the neighbours that can be reached. The public functions that
 * take a territory check its number first and return an empty text for a bad one, so the shared
 * helper can index the game's tables directly.
 */
#include "map/territory_description.h"

#include <QStringList>

#include "map/map_names.h"
#include "map/palette.h"
#include "model/model_ops.h"
#include "model/text_field.h"
#include "rules/keyboard_targets.h"
#include "settings/game_text.h"

namespace orv {

int territoryAt(const Game& g, const MapImage& image, const MapView& view, int windowX, int windowY)
{
    if (image.empty() || view.zoomPercent <= 0) return 0;
    const int x = view.toMapX(windowX);
    const int y = view.toMapY(windowY);
    // Points left of or above the picture are rejected in window pixels, so the answer does not
    // depend on how a small negative value rounds when scaled.
    if (windowX + view.scrollX < 0 || windowY + view.scrollY < 0) return 0;
    if (x < 0 || y < 0 || x >= image.mapWidth || y >= image.mapHeight) return 0;
    // The picture stores a colour slot for each pixel, and a territory's slot less
    // territorySlot(0) is its number. Slots of other things give numbers that isTerritory turns
    // down.
    const int t = image.pixel(x, y) - territorySlot(0);
    return isTerritory(g, t) ? t : 0;
}

QString ownerName(const Game& g, int player)
{
    // This also keeps a number that is no player slot from indexing the player records.
    if (!isPlayerSlot(player)) return QStringLiteral("nobody");
    return fromGameText(textOf(g.playerRecords[player].name));
}

namespace {

QStringList summaryLines(const Game& g, int t)
{
    const Territory& terr = g.territories[t];
    QStringList lines{mapNames().territory(t)};
    // A territory outside the known continents simply has one line fewer.
    if (isContinent(g, terr.continent))
        lines << QStringLiteral("%1, bonus %2")
                     .arg(mapNames().continent(terr.continent))
                     .arg(g.continents[terr.continent].bonus);
    lines << QStringLiteral("Owner: %1").arg(ownerName(g, terr.owner));
    lines << QStringLiteral("Armies: %1").arg(terr.armies);
    return lines;
}

}  // namespace

QString territorySummary(const Game& g, int t)
{
    if (!isTerritory(g, t)) return {};
    return summaryLines(g, t).join(QStringLiteral("; "));
}

QString territoryDescription(const Game& g, int t)
{
    if (!isTerritory(g, t)) return {};
    QStringList reach;
    for (const int u : reachableNeighbours(g, t))
        reach << QStringLiteral("%1 (%2, %3)")
                     .arg(mapNames().territory(u), ownerName(g, g.territories[u].owner))
                     .arg(g.territories[u].armies);
    QString text = territorySummary(g, t);
    text += reach.isEmpty() ? QStringLiteral("; reaches no neighbour")
                            : QStringLiteral("; reaches ") + reach.join(QStringLiteral(", "));
    return text;
}

QString territoryToolTip(const Game& g, int t)
{
    if (!isTerritory(g, t)) return {};
    return summaryLines(g, t).join(QLatin1Char('\n'));
}

}  // namespace orv
