/*
 * Stores the owner marks switch in an INI file in the configuration file's folder; a missing key
 * reads as off, and a change is synced at once instead of waiting for Qt's delayed write.
 */
#include "shell/program_settings.h"

#include <QFileInfo>

#include "settings/game_text.h"

namespace orv {

ProgramSettings::ProgramSettings(const std::string& configurationFile)
{
    const QString folder = QFileInfo(fromPathBytes(configurationFile)).absolutePath();
    file_ = std::make_unique<QSettings>(folder + QStringLiteral("/orvantis.ini"), QSettings::IniFormat);
}

bool ProgramSettings::ownerMarks() const
{
    return file_->value(QStringLiteral("map/ownerMarks"), false).toBool();
}

void ProgramSettings::setOwnerMarks(bool on)
{
    file_->setValue(QStringLiteral("map/ownerMarks"), on);
    file_->sync();
}

}  // namespace orv
