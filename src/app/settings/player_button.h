#pragma once

#include <QAbstractButton>
#include <QColor>

class QPainter;

namespace orv {

struct Game;

// The colour in which a player's name is written on `fill`: `preferred` (the
// army-numbers colour) when it reads well there, else black or white,
// whichever stands out more. "Reads well" is a contrast ratio of 4.5:1.
QColor readableTextColour(const QColor& fill, const QColor& preferred);

// Draws player p's button into `area`: p's colour with a black one-pixel
// outline and p's name centred on one line. Draws nothing for p outside 1..8.
void drawPlayerButton(QPainter& painter, const QRect& area, const Game& g, int p);

// A push button that looks like a player: name on the player's colour. It
// copies what it shows from the game when setPlayer is called.
class PlayerButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PlayerButton(QWidget* parent = nullptr);

    void setPlayer(const Game& g, int p);
    int player() const { return player_; }
    QColor fillColour() const { return fill_; }
    QColor textColour() const { return ink_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int player_ = 0;
    QColor fill_;
    QColor ink_;
};

}  // namespace orv
