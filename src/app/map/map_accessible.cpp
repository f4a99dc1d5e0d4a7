/*
 * Presents the map widget to assistive technology as a graphic whose name and description are
 * worked out from the focused territory at each query. Qt reaches it through a factory that picks
 * the widget out by class name.
 */
#include "map/map_accessible.h"

#include <QAccessibleWidget>

#include "map/map_names.h"
#include "map/map_widget.h"
#include "map/territory_description.h"

namespace orv {
namespace {

class MapAccessible : public QAccessibleWidget {
public:
    explicit MapAccessible(MapWidget* map) : QAccessibleWidget(map, QAccessible::Graphic), map_(map) {}

    QString text(QAccessible::Text kind) const override
    {
        // Territory 0 stands for no focus: the name is then plain "Map" and the description empty.
        const int t = map_->focusTerritory();
        switch (kind) {
            case QAccessible::Name:
                return t ? QStringLiteral("Map: %1").arg(mapNames().territory(t)) : QStringLiteral("Map");
            case QAccessible::Description:
                return t ? territoryDescription(map_->game(), t) : QString();
            default:
                return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }

private:
    MapWidget* map_;
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    // The name check is what makes the static_cast below valid.
    if (className == QLatin1String("orv::MapWidget") && object && object->isWidgetType())
        return new MapAccessible(static_cast<MapWidget*>(object));
    // Null tells Qt that this factory does not handle the object.
    return nullptr;
}

}  // namespace

void installMapAccessibility()
{
    // The initialiser runs on the first call only, so later calls register nothing.
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace orv
