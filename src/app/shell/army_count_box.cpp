/*
 * Builds one of three forms around a single number and keeps value_, the text field and the scroll
 * bar in step. The forms share one setup, build, which finds the controls by object name. Buttons
 * and bar change the number through setValue, which clamps it; typed digits stay in the text field
 * until a stepping key or accept reads them. runArmyCountBox shows the box modally and returns the
 * number that accept settled.
 */
#include "shell/army_count_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <algorithm>

#include "settings/player_button.h"
#include "shell/dialog_units.h"
#include "ui_army_box_buttons.h"
#include "ui_army_box_minmax.h"
#include "ui_army_box_simple.h"

namespace orv {
namespace {

// Returns null when the form has no such button; build relies on this to skip the steps a layout
// does not offer.
QPushButton* findButton(QWidget* owner, const char* name)
{
    return owner->findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

// A minimum above the maximum is pulled down to it, so 5 and 3 give the range 3..3. std::clamp
// needs this order everywhere below. value_ is computed from min_ and max_, so it has to stay
// declared after them.
ArmyCountBox::ArmyCountBox(Game& game, ShellState& shell, QWidget* mainWindow, int layout, Mode mode,
                           int minimum, int maximum)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint),
      game_(game),
      shell_(shell),
      mainWindow_(mainWindow),
      mode_(mode),
      min_(std::min(minimum, maximum)),
      max_(maximum),
      value_(mode == Mode::Placement ? max_ : min_)
{
    setModal(true);
    switch (layout) {
        case 1:
            build<Ui::ArmyBoxMinMax>();
            break;
        case 2:
            build<Ui::ArmyBoxButtons>();
            break;
        default:
            build<Ui::ArmyBoxSimple>();
            break;
    }
}

template <class Form>
void ArmyCountBox::build()
{
    // A local is enough: the widgets belong to the dialog and outlive the form object, and the
    // pointers are looked up by name. Label, number field, player button and okButton are used
    // without a null check, so every form must have them.
    Form form;
    form.setupUi(this);
    prompt_ = findChild<QLabel*>(QStringLiteral("promptLabel"));
    edit_ = findChild<QLineEdit*>(QStringLiteral("numberEdit"));
    bar_ = findChild<QScrollBar*>(QStringLiteral("scrollBar"));
    player_ = findChild<PlayerButton*>(QStringLiteral("playerButton"));

    prompt_->setText(mode_ == Mode::Placement ? QStringLiteral("Number of armies: %1").arg(max_)
                                              : QStringLiteral("Range for test: %1-%2").arg(min_).arg(max_));
    // Limits the characters, not the range, so the field may be empty or too large while typing;
    // the range is applied when the text is read.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
    edit_->setMinimumWidth(dialogUnits(*this, 24, 12).width());
    edit_->setText(QString::number(value_));
    edit_->installEventFilter(this);
    if (bar_) {
        bar_->setRange(min_, max_);
        bar_->setSingleStep(1);
        bar_->setPageStep(5);
        bar_->setTracking(false);  // a dragged thumb counts when it is released
        bar_->setValue(value_);
        bar_->setMinimumWidth(dialogUnits(*this, 43, 10).width());
        // Connected after range and value are set, so the setup does not call back into setValue.
        connect(bar_, &QScrollBar::valueChanged, this, &ArmyCountBox::setValue);
    }
    player_->setFocusPolicy(Qt::NoFocus);  // Enter and typing go to the number
    player_->setPlayer(game_, game_.state.currentPlayer);
    player_->setMinimumWidth(dialogUnits(*this, 52, 12).width());
    connect(player_, &QAbstractButton::clicked, this, [this] {
        // Steps through the corners 1, 2, 3, 4 and back: 4 % 4 + 1 is 1. The signal follows the
        // change, so listeners read the new corner.
        shell_.panelCorner = shell_.panelCorner % 4 + 1;
        emit cornerChanged();
        placeInCorner();
    });
    const std::pair<const char*, int> steps[] = {
        {"minus5Button", -5}, {"minus1Button", -1}, {"plus1Button", 1}, {"plus5Button", 5}};
    for (auto [name, step] : steps)
        if (QPushButton* b = findButton(this, name))
            connect(b, &QPushButton::clicked, this, [this, step] { setValue(value_ + step); });
    if (QPushButton* b = findButton(this, "minButton"))
        connect(b, &QPushButton::clicked, this, [this] { setValue(min_); });
    if (QPushButton* b = findButton(this, "maxButton"))
        connect(b, &QPushButton::clicked, this, [this] { setValue(max_); });
    connect(findButton(this, "okButton"), &QPushButton::clicked, this, &ArmyCountBox::accept);
    adjustSize();
    setFixedSize(sizeHint());
}

void ArmyCountBox::setValue(int v)
{
    const int clamped = std::clamp(v, min_, max_);
    if (clamped == value_) {
        // The bar can lag behind value_ when a number was typed. In a range of 1..10 with the bar
        // at 3, typing 10 and pressing Up gives 11, clamped to 10; value_ is already 10, and only
        // this line moves the bar.
        if (bar_ && bar_->value() != value_) bar_->setValue(value_);
        return;
    }
    // Assigned before the bar moves: the bar's signal calls setValue again, which then finds the
    // number unchanged and returns instead of looping.
    value_ = clamped;
    if (bar_) bar_->setValue(value_);
    edit_->setText(QString::number(value_));
}

bool ArmyCountBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    // The keys of a spin box: a step of one or five, or the ends of the range.
    // A typed number counts from the typed text.
    const auto* key = static_cast<QKeyEvent*>(event);
    bool ok = false;
    const long long typed = edit_->text().toLongLong(&ok);
    // Empty text, or more digits than a long long holds, steps from value_ instead. In a range of
    // 1..10 a typed 50 counts as 10, so Down gives 9.
    const int from = ok ? static_cast<int>(std::clamp<long long>(typed, min_, max_)) : value_;
    int to;
    switch (key->key()) {
        case Qt::Key_Up:
            to = from + 1;
            break;
        case Qt::Key_Down:
            to = from - 1;
            break;
        case Qt::Key_PageUp:
            to = from + 5;
            break;
        case Qt::Key_PageDown:
            to = from - 5;
            break;
        case Qt::Key_Home:
            to = min_;
            break;
        case Qt::Key_End:
            to = max_;
            break;
        default:
            // Digits, Enter and other keys go on to the field and the dialog, with value_
            // untouched.
            return QDialog::eventFilter(watched, event);
    }
    value_ = from;
    setValue(to);
    // setValue does not write the text when the number is unchanged: with 50 typed in a range of
    // 1..10, End would otherwise leave 50 standing.
    edit_->setText(QString::number(value_));
    edit_->selectAll();
    return true;
}

// Text that cannot be read counts as 0 and is then clamped, so in a range of 3..8 an empty field
// gives 3 and 99 gives 8.
void ArmyCountBox::accept()
{
    bool ok = false;
    const long long typed = edit_->text().toLongLong(&ok);
    value_ = static_cast<int>(std::clamp<long long>(ok ? typed : 0, min_, max_));
    QDialog::accept();
}

// Corners 1 and 2 are top left and top right, 3 and 4 bottom left and bottom right. QRect::right()
// is the last pixel inside, hence the + 1: a window at 100, 800 wide, has right() 899, and a box
// 200 wide goes to 700. Without a main window the box lands at 0, 0.
void ArmyCountBox::placeInCorner()
{
    const QRect outer = mainWindow_ ? mainWindow_->frameGeometry() : QRect();
    const QSize box = frameGeometry().size();
    const int c = shell_.panelCorner;
    const int x = (c == 2 || c == 4) ? outer.right() + 1 - box.width() : outer.left();
    const int y = (c == 3 || c == 4) ? outer.bottom() + 1 - box.height() : outer.top();
    move(std::max(0, x), std::max(0, y));
}

void ArmyCountBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeInCorner();
    edit_->setFocus();
    // With the number selected, the first digit typed replaces it.
    edit_->selectAll();
}

// The window is frameless, so it draws its own edge. The rectangle is one pixel smaller because
// drawRect's outline reaches one pixel past the given size.
void ArmyCountBox::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(1, 1, width() - 2, 1);
    p.drawLine(1, 1, 1, height() - 2);
}

int runArmyCountBox(Game& game, ShellState& shell, QWidget* mainWindow, int layout, ArmyCountBox::Mode mode,
                    int minimum, int maximum)
{
    ArmyCountBox box(game, shell, mainWindow, layout, mode, minimum, maximum);
    box.exec();
    return box.value();
}

}  // namespace orv
