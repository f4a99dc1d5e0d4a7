#pragma once

#include <QString>
#include <string>

namespace orv {

// The program's own settings that the configuration file has no place for
// (which panels are shown, and the like): a small INI file beside the
// configuration file, never a byte of the configuration file itself.
class ExtraSettings {
public:
    // configurationFile: the path of the configuration file; the settings
    // live in "orvantis-extras.ini" in its folder.
    explicit ExtraSettings(const std::string& configurationFile);

    bool flag(const QString& key, bool fallback) const;
    void setFlag(const QString& key, bool on);

    const QString& path() const { return path_; }

private:
    QString path_;
};

}  // namespace orv
