#pragma once

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

namespace orv::testing {

// Answers the modal windows that open, in order, one act each, also when
// one opens from inside another's act (a message box from a click). A
// window that opens when no act is left, or that an act leaves open when
// the next one is due, is rejected and counted as unexpected, so a broken
// test fails instead of hanging.
class DialogScript : public QObject {
public:
    using Act = std::function<void(QWidget*)>;

    explicit DialogScript(std::deque<Act> acts = {});
    void then(Act act) { acts_.push_back(std::move(act)); }

    QStringList titles;      // of every window answered, in order
    QStringList unexpected;  // titles of windows no act was left for
    QStringList missing;     // names of controls an act did not find
    bool finished() const { return acts_.empty(); }

private:
    void poll();

    std::deque<Act> acts_;
    QPointer<QWidget> last_;
    QTimer timer_;
};

// The control under root whose accessible name is `name`, or nullptr.
QWidget* controlNamed(const QWidget* root, const QString& name);

template <class T>
T* control(const QWidget* root, const QString& name, QStringList* missing = nullptr)
{
    T* found = qobject_cast<T*>(controlNamed(root, name));
    if (!found && missing) *missing << name;
    return found;
}

}  // namespace orv::testing
