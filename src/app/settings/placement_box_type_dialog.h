#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class PlacementBoxTypeDialog;
}

namespace orv {

struct Game;

// "Dialog box for Placing Armies": which army-count box the game shows.
// Opens with g.display.placementBoxType checked. OK stores the checked type
// and closes. Test stores it too and calls `showTestBox` with it, on top of
// this dialog, which stays open. Esc and the close box leave without storing.
class PlacementBoxTypeDialog : public QDialog {
    Q_OBJECT

public:
    using TestBox = std::function<void(int boxType)>;

    PlacementBoxTypeDialog(Game& g, TestBox showTestBox, QWidget* parent = nullptr);
    ~PlacementBoxTypeDialog() override;

    // The type checked now, or -1 when none is (the stored type was unknown).
    int checkedType() const;

    static QString helpText();

private:
    void storeChecked();
    void test();
    void explain();

    std::unique_ptr<Ui::PlacementBoxTypeDialog> ui_;
    Game& game_;
    TestBox showTestBox_;
};

}  // namespace orv
