/*
 * Tries the installed folder before the source tree's; the first that exists is returned with its
 * ".." and symbolic links resolved.
 */
#include "shell/campaign_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace orv {

QString shippedCampaignFolder()
{
    const QStringList candidates{
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/orvantis/campaigns"),
        QStringLiteral(ORVANTIS_BUILT_CAMPAIGNS),
    };
    for (const QString& folder : candidates)
        if (QDir(folder).exists()) return QDir(folder).canonicalPath();
    return {};
}

}  // namespace orv
