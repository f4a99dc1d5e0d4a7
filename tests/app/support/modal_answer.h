#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace orv::testing {

// Calls `act` on the next modal window that opens (any but the one active
// now), from inside the event loop that runs it. If `act` leaves it open it
// is rejected, so a broken test fails instead of hanging. Gives up quietly
// after timeoutMs; the test then finds nothing recorded.
void answerNextModal(std::function<void(QWidget*)> act, int timeoutMs = 10000);

// The first button under root whose text is exactly `text`.
QAbstractButton* buttonWithText(const QWidget* root, const QString& text);

}  // namespace orv::testing
