/*
 * Decides which folder a file dialog starts in, judging by the request's filters. Campaigns and
 * saved games go to the user's writable folder, maps to the installed data. Asking for campaigns
 * also copies the shipped ones over first, so they are there when the dialog lists the folder.
 */
#include "shell/file_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace orv {

namespace {

// Compares the whole pattern without regard to case: "*.cmp" matches "*.CMP", a pattern listing
// several types does not.
bool asks(const FileDialogRequest& request, const char* pattern)
{
    for (const FileDialogFilter& f : request.filters)
        if (QString::fromStdString(f.pattern).compare(QLatin1String(pattern), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

QString userFilesFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    const QString folder = QDir(base).filePath(QStringLiteral("orvantis"));
    QDir().mkpath(folder);
    return folder;
}

QString installedDataFolder()
{
    // bin/orvantis -> share/orvantis, wherever the prefix is.
    const QDir data(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvantis"));
    return data.exists() ? data.canonicalPath() : QString();
}

void copyShippedCampaigns()
{
    const QString installed = installedDataFolder();
    const QString mine = userFilesFolder();
    if (installed.isEmpty() || mine.isEmpty()) return;
    const QDir shipped(QDir(installed).filePath(QStringLiteral("campaigns")));
    for (const QFileInfo& file : shipped.entryInfoList({QStringLiteral("*.CMP")}, QDir::Files)) {
        const QString target = QDir(mine).filePath(file.fileName());
        // An existing file may hold the player's progress, so it is left alone even if the shipped
        // one differs.
        if (QFileInfo::exists(target)) continue;
        // QFile::copy takes over the source's permissions, and an installed file may be read-only;
        // the owner needs write access to record progress.
        if (QFile::copy(file.filePath(), target))
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
}

QString startFolderFor(const FileDialogRequest& request)
{
    if (asks(request, "*.CMP")) copyShippedCampaigns();
    if (asks(request, "*.SAV") || asks(request, "*.CMP")) return userFilesFolder();
    if (asks(request, "*.MAP")) {
        const QString installed = installedDataFolder();
        if (!installed.isEmpty() && QDir(installed).exists(QStringLiteral("maps")))
            return QDir(installed).filePath(QStringLiteral("maps"));
    }
    return {};
}

}  // namespace orv
