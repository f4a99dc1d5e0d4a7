#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class MapColorsDialog;
}

namespace orv {

struct Game;

// "Map Colors": six buttons drawn in the configured colours of the ocean,
// borders, connectors, continent values, army numbers and hidden
// territories. A colour button, Reset and OK each close it; the caller
// does the rest and tells which one closed it.
class MapColorsDialog : public QDialog {
    Q_OBJECT

public:
    enum class Closed { Ok, Reset, Colour };

    explicit MapColorsDialog(const Game& g, QWidget* parent = nullptr);
    ~MapColorsDialog() override;

    Closed closedBy() const { return closedBy_; }
    int paletteEntry() const { return entry_; }  // of Colour

private:
    void close(Closed how, int entry);

    std::unique_ptr<Ui::MapColorsDialog> ui_;
    Closed closedBy_ = Closed::Ok;
    int entry_ = 0;
};

}  // namespace orv
