#pragma once

#include <QColor>
#include <QWidget>

namespace orv {

// One cell of the attack matrix: the defender's colour in a black frame
// with the number of attacks centred. A blank cell draws nothing.
class AttackCell : public QWidget {
    Q_OBJECT

public:
    explicit AttackCell(QWidget* parent = nullptr);

    void setBlank();
    void setCount(int count, const QColor& fill, const QColor& ink);
    bool isBlank() const { return blank_; }
    QString text() const { return blank_ ? QString() : QString::number(count_); }
    QColor fillColour() const { return fill_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool blank_ = true;
    int count_ = 0;
    QColor fill_;
    QColor ink_;
};

}  // namespace orv
