#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class MapSelectionDialog;
}

namespace orv {

struct Game;

// "Map Selection": the two built-in maps or a map file. Opens with the choice
// in g.state.mapSource checked. However it closes (OK, Cancel, Esc, the close
// box) the checked choice is stored back, so the next New Game proposes it;
// exec() returns Accepted only for OK.
class MapSelectionDialog : public QDialog {
    Q_OBJECT

public:
    explicit MapSelectionDialog(Game& g, QWidget* parent = nullptr);
    ~MapSelectionDialog() override;

    void done(int result) override;

private:
    std::unique_ptr<Ui::MapSelectionDialog> ui_;
    Game& game_;
};

}  // namespace orv
