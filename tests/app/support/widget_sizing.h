#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QSize>
#include <QTest>

#include "map/map_widget.h"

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

// Shows the map widget, waits until it is on screen, gives it this client
// size and recomputes its scroll ranges for it.
inline bool showMapWidget(MapWidget& widget, QSize client)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget) || !setClientSize(widget, client)) return false;
    widget.updateScrollRanges();
    return true;
}

}  // namespace orv::testing
