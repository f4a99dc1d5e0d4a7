#pragma once

#include <QColor>

#include <array>
#include <optional>

#include "model/colour.h"

class QWidget;

namespace orv {

struct Game;

using CustomColours = std::array<Rgb, 16>;

// The custom colours offered when choosing player p's colour: the eight
// players' colours, then eight fixed ones.
CustomColours playerCustomColours(const Game& g);

// The custom colours offered when choosing palette entry e: e's colour, then
// fifteen shades of sea blue for the ocean (entry 10) or of grey otherwise.
CustomColours mapCustomColours(const Game& g, int entry);

// Qt's own colour dialog (the same on every desktop, all sixteen custom
// colours shown), owned by and centred over `owner`, starting at `start`.
// The chosen colour, or nothing when cancelled.
std::optional<Rgb> chooseColour(QWidget* owner, Rgb start, const CustomColours& custom);

}  // namespace orv
