/*
 * Keeps flags in an INI file, opening a new QSettings for each call: a changed flag is written out
 * when that object is destroyed, and the next read finds it.
 */
#include "shell/extra_settings.h"

#include <QFileInfo>
#include <QSettings>

namespace orv {

ExtraSettings::ExtraSettings(const std::string& configurationFile)
    : path_(QFileInfo(QString::fromStdString(configurationFile)).absolutePath() +
            QStringLiteral("/orvantis-extras.ini"))
{
}

bool ExtraSettings::flag(const QString& key, bool fallback) const
{
    const QSettings settings(path_, QSettings::IniFormat);
    return settings.value(key, fallback).toBool();
}

void ExtraSettings::setFlag(const QString& key, bool on)
{
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(key, on);
}

}  // namespace orv
