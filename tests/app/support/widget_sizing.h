#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QSize>

namespace orv::testing {

// Resizes the scroll area until its viewport (the client area) has exactly
// this size, whichever scroll bars the new size shows.
inline bool setClientSize(QAbstractScrollArea& area, QSize client)
{
    area.resize(client);
    QApplication::processEvents();
    for (int i = 0; i < 4 && area.viewport()->size() != client; ++i) {
        area.resize(area.size() + client - area.viewport()->size());
        QApplication::processEvents();
    }
    return area.viewport()->size() == client;
}

}  // namespace orv::testing
