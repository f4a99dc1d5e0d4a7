#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ContinentGroupingDialog;
class OwnershipChangesDialog;
}  // namespace Ui

namespace orv {

struct Game;

// The small boxes shown beside the two statistic views of the map, at the
// corner of the main window where the status panel sits (1 top-left,
// 2 top-right, 3 bottom-left, 4 bottom-right), so the map stays in sight.

// "View Territories by Continent": the map's territory and continent counts.
class ContinentGroupingDialog : public QDialog {
    Q_OBJECT

public:
    ContinentGroupingDialog(const Game& g, int corner, QWidget* parent = nullptr);
    ~ContinentGroupingDialog() override;

private:
    std::unique_ptr<Ui::ContinentGroupingDialog> ui_;
};

// "Territory Ownership Changes": how often the territories changed hands.
class OwnershipChangesDialog : public QDialog {
    Q_OBJECT

public:
    OwnershipChangesDialog(const Game& g, int corner, QWidget* parent = nullptr);
    ~OwnershipChangesDialog() override;

private:
    std::unique_ptr<Ui::OwnershipChangesDialog> ui_;
};

}  // namespace orv
