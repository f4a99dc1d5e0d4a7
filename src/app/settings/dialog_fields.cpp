/*
 * Holds helpers shared by the settings dialogs: lenient reading of number fields, accessible names
 * taken from captions, and a filter that blocks Esc and the close box. clampedNumberIn builds on
 * unsignedNumberIn, so each unreadable text becomes 0 before the limits apply.
 */
#include "settings/dialog_fields.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace orv {

std::optional<uint32_t> unsignedNumberIn(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    uint64_t value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // Capping at every digit keeps value * 10 + 9 far inside 64 bits however long the text is;
        // "99999999999" ends as 4294967295.
        value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c.unicode() - '0'),
                                   std::numeric_limits<uint32_t>::max());
    }
    return static_cast<uint32_t>(value);
}

int32_t clampedNumberIn(const QString& text, int32_t low, int32_t high)
{
    // Held in 64 bits because the largest unsigned value would turn negative in an int32_t and
    // land on low instead of high. An empty field with limits 20..1000 gives 20.
    const int64_t value = unsignedNumberIn(text).value_or(0);
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

namespace {

// Turns "Save && E&xit" into "Save & Exit". Doubled ampersands are parked as \x01 so that removing
// the single ones does not take them too.
QString caption(QString text)
{
    // "&&" is a literal ampersand; a single one marks the mnemonic.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

class OnlyOkCloses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Swallowing the event is not enough: a close event starts out accepted, and Qt would
        // still hide the window unless it is ignored.
        if (event->type() == QEvent::Close) {
            // Accepting or rejecting in code hides the dialog first; only the
            // close box arrives here while it is still shown.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
        return false;
    }
};

}  // namespace

void nameControlsByCaption(QWidget* dialog)
{
    // Labels go first, so a button that is some label's buddy is named by that label and the
    // second loop leaves it alone.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy(); buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(caption(label->text()));
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->accessibleName().isEmpty() && !button->text().isEmpty())
            button->setAccessibleName(caption(button->text()));
}

void ignoreEscapeAndClose(QWidget* dialog)
{
    // The dialog is the filter's parent and deletes it.
    dialog->installEventFilter(new OnlyOkCloses(dialog));
}

}  // namespace orv
