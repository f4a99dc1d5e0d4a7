/*
 * Builds sets of sixteen custom colours and runs the colour dialog with one of them. The two
 * builders only read the game; chooseColour returns the choice and leaves storing it to the
 * caller.
 */
#include "settings/colour_choosers.h"

#include <QColorDialog>

#include <cstdlib>

#include "model/game.h"
#include "shell/dialog_placement.h"

namespace orv {

CustomColours playerCustomColours(const Game& g)
{
    CustomColours c{};
    // Player records count from 1 and the array from 0, so player 8 lands in c[7] and the fixed
    // colours start at c[8].
    for (int p = 1; p <= kPlayerSlots; ++p) c[p - 1] = g.playerRecords[p].colour;
    const Rgb fixed[8] = {{120, 120, 120}, {100, 100, 200}, {200, 200, 100}, {200, 100, 200},
                          {160, 160, 160}, {0, 200, 200},   {200, 200, 0},   {200, 0, 200}};
    for (int i = 0; i < 8; ++i) c[8 + i] = fixed[i];
    return c;
}

CustomColours mapCustomColours(const Game& g, int entry)
{
    CustomColours c{};
    c[0] = g.palette[entry];
    for (int i = 1; i < 16; ++i) {
        // The ocean's run goes from (28, 31, 224) at i = 1 through (0, 136, 112) at 8 to (28, 241,
        // 0) at 15; the greys go from 16 to 240. Each value stays within a byte.
        if (entry == 10)
            c[i] = Rgb{static_cast<uint8_t>(std::abs(8 - i) * 4), static_cast<uint8_t>(15 * i + 16),
                       static_cast<uint8_t>(240 - 16 * i)};
        else
            c[i] =
                Rgb{static_cast<uint8_t>(16 * i), static_cast<uint8_t>(16 * i), static_cast<uint8_t>(16 * i)};
    }
    return c;
}

// Overwrites all sixteen shared entries on each call, so no colours from an earlier choice remain
// on offer.
std::optional<Rgb> chooseColour(QWidget* owner, Rgb start, const CustomColours& custom)
{
    // Qt keeps one set of custom colours for every colour dialog.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, QColor(custom[i].red, custom[i].green, custom[i].blue));
    QColorDialog dialog(QColor(start.red, start.green, start.blue), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    keepPlaced(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    return Rgb{static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
               static_cast<uint8_t>(chosen.blue())};
}

}  // namespace orv
