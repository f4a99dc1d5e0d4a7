#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class UseThisMapDialog;
}

namespace orv {

struct Game;

// "Use This Map?": the loaded map's name, counts, size and description,
// with YES and No. It sits at the owner window's bottom-right corner so the
// previewed map stays in view. exec() returns Accepted for YES, No for No,
// and Rejected for Esc or the close box.
class UseThisMapDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int No = 7;
    enum class Answer { Yes, No, Cancelled };

    // Shows g.map.mapTitle, g.territoryCount, g.continentCount and
    // g.map.mapDescription; the image size is the loaded map picture's.
    UseThisMapDialog(const Game& g, int imageWidth, int imageHeight, QWidget* parent = nullptr);
    ~UseThisMapDialog() override;

    Answer answer() const;

private:
    std::unique_ptr<Ui::UseThisMapDialog> ui_;
};

}  // namespace orv
