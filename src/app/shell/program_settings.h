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
    // The battle odds beside the status panel (shown unless switched off)
    // and the battle log (hidden unless switched on).
    bool oddsPanel() const;
    void setOddsPanel(bool on);
    bool battleLog() const;
    void setBattleLog(bool on);

private:
    std::unique_ptr<QSettings> file_;
};

}  // namespace orv
