#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <string>

namespace orv {

// Settings the configuration file has no place for, in a small file of the
// program's own beside it (orvantis.ini in the configuration's folder).
class ProgramSettings {
public:
    explicit ProgramSettings(const std::string& configurationFile);

    bool ownerMarks() const;
    void setOwnerMarks(bool on);

private:
    std::unique_ptr<QSettings> file_;
};

}  // namespace orv
