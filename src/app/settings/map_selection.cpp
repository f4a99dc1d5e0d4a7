/*
 * Builds the map and placement-box dialogs in code and runs them modally, writing the answers
 * straight into the game. Each dialog lives on the stack and owns its child widgets, so they go
 * when the function returns, and results are read before that. Button group ids double as indexes
 * or stored values, which ties the order of the labels to the numbers kept in the game.
 */
#include "settings/map_selection.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/text_field.h"
#include "shell/army_count_box.h"
#include "shell/shell_state.h"

namespace orv {

void centreOver(QWidget& dialog, QWidget* mainWindow)
{
    // The size must be settled first, because the position below is worked out from it.
    dialog.adjustSize();
    if (!mainWindow) return;
    // With a client area of 800 x 600 at (100, 50) the centre is (499, 349), so a 300 x 200 dialog
    // goes to (349, 249). A result left of or above the screen origin is raised to 0.
    const QRect client(mainWindow->mapToGlobal(QPoint(0, 0)), mainWindow->size());
    const QPoint at = client.center() - QPoint(dialog.width() / 2, dialog.height() / 2);
    dialog.move(std::max(0, at.x()), std::max(0, at.y()));
}

bool runMapSelection(Game& g, QWidget* parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Map Selection"));
    auto* layout = new QVBoxLayout(&dialog);
    QButtonGroup group;
    const QString labels[] = {QStringLiteral("Orvantis  (internal)"), QStringLiteral("Australia  (internal)"),
                              QStringLiteral("Load map from file...")};
    // Runs parallel to labels: the radio button with id i stands for sources[i], and -1 means a
    // map file. Adding or moving an entry means changing both arrays and the loop bound.
    const int sources[] = {0, 1, -1};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(labels[i], &dialog);
        group.addButton(radio, i);
        layout->addWidget(radio);
        if (sources[i] == g.state.mapSource) radio->setChecked(true);
    }
    // A mapSource found in none of the sources leaves nothing checked, so the first entry is
    // taken.
    if (!group.checkedButton()) group.button(0)->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    centreOver(dialog, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // This runs after Cancel as well. checkedId gives -1 when nothing is checked, and the max
    // keeps that from indexing before the array.
    g.state.mapSource = sources[std::max(0, group.checkedId())];
    return accepted;
}

bool chooseMapFile(Game& g, QWidget* parent)
{
    // Cleared before the dialog opens, so a cancelled choice or an overlong path leaves both
    // fields empty instead of naming the previous map.
    g.state.mapPath.fill(0);
    g.map.mapTitle.fill(0);
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt takes the pattern from the last parentheses, so the second filter also matches files
    // without an extension.
    dialog.setNameFilters({QStringLiteral("Maps (*.MAP)"), QStringLiteral("All Files (*.*) (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString path = dialog.selectedFiles().first();
    const QByteArray full = QFile::encodeName(path);
    // The limit applies to encoded bytes, not characters: in UTF-8, a path of 200 two-byte
    // characters takes 400 bytes and is refused.
    if (full.size() > 255) {
        QMessageBox::critical(parent, QStringLiteral("File Open error"), QStringLiteral("Unable to open file '%1'").arg(path));
        return false;
    }
    setText(g.state.mapPath, full.toStdString());
    setText(g.map.mapTitle, QFile::encodeName(QFileInfo(path).fileName()).left(126).toStdString());
    return true;
}

MapAnswer askUseThisMap(const Game& g, const MapImage& image, QWidget* mainWindow)
{
    QDialog dialog(mainWindow);
    dialog.setWindowTitle(QStringLiteral("Use This Map?"));
    auto* form = new QFormLayout(&dialog);
    // The fields are fixed-size arrays. qstrnlen stops at the first zero byte or at the end of the
    // field, so a completely filled field is not read past its end.
    auto text = [](const auto& field) { return QString::fromLatin1(field.data(), static_cast<int>(qstrnlen(field.data(), field.size()))); };
    auto* name = new QLabel(text(g.map.mapTitle));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    form->addRow(name);
    form->addRow(QStringLiteral("Territories:"), new QLabel(QString::number(g.territoryCount)));
    form->addRow(QStringLiteral("Continents:"), new QLabel(QString::number(g.continentCount)));
    form->addRow(QStringLiteral("Size:"), new QLabel(QStringLiteral("%1 x %2 pixels").arg(image.mapWidth).arg(image.mapHeight)));
    auto* description = new QPlainTextEdit(text(g.map.mapDescription));
    description->setReadOnly(true);
    description->setFixedHeight(90);
    form->addRow(description);
    auto* buttons = new QDialogButtonBox;
    QPushButton* yes = buttons->addButton(QStringLiteral("YES"), QDialogButtonBox::YesRole);
    QPushButton* no = buttons->addButton(QStringLiteral("No"), QDialogButtonBox::NoRole);
    yes->setDefault(true);
    form->addRow(buttons);
    // Stays Cancel unless a button is clicked, which is how Esc and the close box are told from
    // No. Both buttons call accept, so the result of exec says nothing about the answer.
    MapAnswer answer = MapAnswer::Cancel;
    QObject::connect(yes, &QPushButton::clicked, &dialog, [&] { answer = MapAnswer::Yes; dialog.accept(); });
    QObject::connect(no, &QPushButton::clicked, &dialog, [&] { answer = MapAnswer::No; dialog.accept(); });
    dialog.adjustSize();
    if (mainWindow) {
        const QRect outer = mainWindow->frameGeometry();
        // Before the dialog is shown its frame geometry may not include the window frame yet;
        // expandedTo makes sure the size used is at least that of the dialog itself.
        const QSize frame = dialog.frameGeometry().size().expandedTo(dialog.size());
        // QRect::right is left + width - 1, hence the + 1. A main window 1000 wide at x = 100 ends
        // at 1100, so a dialog 300 wide starts at 800.
        dialog.move(std::max(0, outer.right() + 1 - frame.width()), std::max(0, outer.bottom() + 1 - frame.height()));
    }
    dialog.exec();
    return answer;
}

void runPlacementBoxDialog(Game& g, ShellState& shell, QWidget* mainWindow)
{
    QDialog dialog(mainWindow);
    dialog.setWindowTitle(QStringLiteral("Dialog box for Placing Armies"));
    auto* layout = new QVBoxLayout(&dialog);
    QButtonGroup group;
    const QString labels[] = {QStringLiteral("Simple scroll bar"), QStringLiteral("Scroll bar with minimum and maximum buttons"),
                              QStringLiteral("No scroll bar")};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(labels[i], &dialog);
        group.addButton(radio, i);
        layout->addWidget(radio);
    }
    // An out-of-range stored type is clamped to the nearest end, so one button is checked from the
    // start and checkedId yields 0 to 2 below.
    group.button(std::clamp(g.display.placementBoxType, 0, 2))->setChecked(true);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* test = buttons->addButton(QStringLiteral("Test"), QDialogButtonBox::ActionRole);
    QPushButton* what = buttons->addButton(QStringLiteral("What is this?"), QDialogButtonBox::HelpRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        g.display.placementBoxType = group.checkedId();
        dialog.accept();
    });
    QObject::connect(test, &QPushButton::clicked, &dialog, [&] {
        // Test stores the type before showing the box, so a tested type stays in the game even if
        // this dialog is then closed without OK.
        g.display.placementBoxType = group.checkedId();
        runArmyCountBox(g, shell, mainWindow, ArmyCountBox::Mode::Test, g.display.placementBoxType);
    });
    QObject::connect(what, &QPushButton::clicked, &dialog, [&] {
        QMessageBox::information(&dialog, QStringLiteral("Placement Box Type"),
                                 QStringLiteral("This option lets you select the type of\ndialog box that will appear when you need\n"
                                                "to move or add armies.  To see each box,\npress the Test button after you have\n"
                                                "selected a box."));
    });
    centreOver(dialog, mainWindow);
    dialog.exec();
}

}  // namespace orv
