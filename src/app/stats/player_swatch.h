#pragma once

#include <QWidget>

namespace orv {

struct Game;

// A player shown as the statistics views show players: a box in the
// player's colour with a black frame and the name centred. Empty for no
// player. It takes no focus; screen readers read the player's name.
class PlayerSwatch : public QWidget {
    Q_OBJECT

public:
    explicit PlayerSwatch(QWidget* parent = nullptr);

    // p in 1..8 with a statistics row, else the swatch stays empty. Screen
    // readers read `caption` (the label beside it) with the name as its
    // description; without a caption the name is the accessible name.
    void setPlayer(const Game& g, int p);
    void setCaption(const QString& caption);
    int player() const { return player_; }
    QString playerName() const { return name_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Game* game_ = nullptr;
    int player_ = 0;
    QString name_;
    QString caption_;
};

}  // namespace orv
