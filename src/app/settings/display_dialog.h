#pragma once

#include <QDialog>

#include <memory>

class QRadioButton;

namespace Ui {
class DisplayDialog;
}

namespace orv {

struct Game;

// "Display Settings": the zoom, the game speed and six display switches.
// Only OK closes it; OK stores everything. The caller applies a new zoom
// and speed to the window and the timer.
class DisplayDialog : public QDialog {
    Q_OBJECT

public:
    explicit DisplayDialog(Game& g, QWidget* parent = nullptr);
    ~DisplayDialog() override;

    // Slider position 1 ("Slow") .. 10 ("Fast") for an interval and back.
    static int speedPosition(int stepIntervalMs);
    static int stepInterval(int position);

private:
    void showSettings();
    void storeSettings();
    QRadioButton* zoomButton(int percent) const;

    std::unique_ptr<Ui::DisplayDialog> ui_;
    Game& game_;
};

}  // namespace orv
