#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class MapDescriptionDialog;
}

namespace orv {

struct Game;

// "Map Description": the loaded map's own text, read-only.
class MapDescriptionDialog : public QDialog {
    Q_OBJECT

public:
    explicit MapDescriptionDialog(const Game& g, QWidget* parent = nullptr);
    ~MapDescriptionDialog() override;

    QString description() const;

private:
    std::unique_ptr<Ui::MapDescriptionDialog> ui_;
};

}  // namespace orv
