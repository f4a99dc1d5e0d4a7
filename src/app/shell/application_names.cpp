/*
 * Sets Qt's application name; call it before settings or paths are opened.
 */
#include "shell/application_names.h"

#include <QCoreApplication>

namespace orv {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("orvantis"));
}

}  // namespace orv
