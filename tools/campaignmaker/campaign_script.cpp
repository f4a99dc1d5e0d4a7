/*
 * Reads a campaign script from JSON into plain structs and checks the parts that have a fixed set
 * of values. readCampaignScript() loads and parses the file, then hands each scenario to
 * readScenario(), which hands each player to readPlayer(). The first problem ends the whole read:
 * the function that finds it writes the reason into error, and its callers pass the failure up
 * without changing the text. Optional values that are missing fall back to defaults on the way.
 */
#include "campaign_script.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "model/player.h"
#include "model/regular_file.h"

namespace orv::campaignmaker {

namespace {

// The match is exact, including case. A missing kind arrives here as an empty string and is
// refused like an unknown one, so each player must state its kind.
std::optional<int32_t> kindNamed(const QString& name)
{
    static const std::map<QString, int32_t> kinds{
        {"human", Human}, {"aggressive", Aggressive}, {"defensive", Defensive}, {"balanced", Balanced}};
    const auto found = kinds.find(name);
    if (found == kinds.end()) return std::nullopt;
    return found->second;
}

std::optional<int32_t> strategyNamed(const QString& name)
{
    static const std::map<QString, int32_t> strategies{
        {"standard", StrategyStandard}, {"blitzkrieg", StrategyBlitzkrieg}, {"maginot", StrategyMaginotLine}};
    const auto found = strategies.find(name);
    if (found == strategies.end()) return std::nullopt;
    return found->second;
}

std::optional<int32_t> preferenceNamed(const QString& name)
{
    static const std::map<QString, int32_t> preferences{{"none", NoPreference},
                                                        {"humans", PrefersHumanPlayers},
                                                        {"computers", PrefersComputerPlayers},
                                                        {"strong", PrefersStrongPlayers},
                                                        {"weak", PrefersWeakPlayers},
                                                        {"vengeance", PrefersVengeance}};
    const auto found = preferences.find(name);
    if (found == preferences.end()) return std::nullopt;
    return found->second;
}

// On failure p may be partly filled; the caller drops it.
bool readPlayer(const QJsonObject& o, ScriptedPlayer& p, std::string& error)
{
    p.name = o.value("name").toString().toStdString();
    const auto kind = kindNamed(o.value("kind").toString());
    // The default applies when the key is missing or is not a string. A misspelt word is still a
    // string, so it is refused below instead of turning into the default.
    const auto strategy = strategyNamed(o.value("strategy").toString("standard"));
    const auto preference = preferenceNamed(o.value("prefers").toString("none"));
    // The length is that of the UTF-8 form, in which an accented letter takes two bytes or more.
    if (p.name.empty() || p.name.size() > 15 || !kind || !strategy || !preference) {
        error = "player \"" + p.name +
                "\": needs a name of 1 to 15 characters and a known kind, strategy and "
                "preference";
        return false;
    }
    p.kind = *kind;
    p.strategy = *strategy;
    p.favorsAttacking = *preference;
    // A missing value, or one that is not a whole number, becomes 5. A whole number outside 1 to
    // 10 is kept and then refused below.
    p.intelligence = o.value("intelligence").toInt(5);
    p.dislikesHumans = o.value("dislikesHumans").toBool(false) ? 1 : 0;
    p.cheats = o.value("cheats").toInt(0);
    p.team = o.value("team").toInt(0);
    if (p.intelligence < 1 || p.intelligence > 10) {
        error = "player \"" + p.name + "\": intelligence must be 1 to 10";
        return false;
    }
    return true;
}

bool readScenario(const QJsonObject& o, ScriptedScenario& s, std::string& error)
{
    s.title = o.value("title").toString().toStdString();
    s.description = o.value("description").toString().toStdString();
    const QString map = o.value("map").toString();
    // There is no default map: a missing one reads as an empty string and is refused.
    if (map != "orvantis" && map != "australia") {
        error = "scenario \"" + s.title + "\": map must be \"orvantis\" or \"australia\"";
        return false;
    }
    s.mapSource = map == "orvantis" ? MapSource::Orvantis : MapSource::Australia;
    // Read as 64 bits and then narrowed, so seeds above the int range, such as 3000000000, keep
    // their value. Anything past 32 bits wraps: 4294967296 becomes 0.
    s.seed = static_cast<uint32_t>(o.value("seed").toInteger(1));
    // The order in the script is kept, because a player's place in the list decides its slot.
    for (const QJsonValue& v : o.value("players").toArray()) {
        ScriptedPlayer p;
        if (!readPlayer(v.toObject(), p, error)) return false;
        s.players.push_back(p);
    }
    const QJsonObject settings = o.value("settings").toObject();
    // Names are copied without a check here. A value that is not a whole number, such as true or
    // 2.5, becomes 0.
    for (auto it = settings.begin(); it != settings.end(); ++it)
        s.settings[it.key().toStdString()] = it.value().toInt();
    s.humanArmies = o.value("humanArmies").toInt(0);
    s.computerArmies = o.value("computerArmies").toInt(0);
    return true;
}

}  // namespace

std::optional<CampaignScript> readCampaignScript(const std::string& path, std::string& error)
{
    // Only a regular file, and no more than any script needs.
    constexpr size_t kMaxScriptBytes = size_t{16} * 1024 * 1024;
    // Asks for one byte more than allowed, so that a file that is too long can be told from one
    // that just fits: 16777216 bytes pass and 16777217 are refused.
    const auto bytes = readRegularFileStart(path, kMaxScriptBytes + 1);
    if (!bytes || bytes->size() > kMaxScriptBytes) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(
        QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())),
        &parse);
    // The top level must be an object; a valid JSON array is refused too.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        error = path + ": " + parse.errorString().toStdString();
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    CampaignScript script;
    // The campaign's own texts are optional, and a missing one stays empty.
    script.title = o.value("title").toString().toStdString();
    script.creator = o.value("creator").toString().toStdString();
    script.description = o.value("description").toString().toStdString();
    script.winnerMessage = o.value("winnerMessage").toString().toStdString();
    for (const QJsonValue& v : o.value("scenarios").toArray()) {
        ScriptedScenario s;
        // error already names the scenario or player at fault.
        if (!readScenario(v.toObject(), s, error)) return std::nullopt;
        script.scenarios.push_back(s);
    }
    return script;
}

}  // namespace orv::campaignmaker
