#include "shell/sound_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace orv {
namespace {

// Heard nowhere: what plays when the sound module cannot be loaded.
class SilentOutput : public SoundOutput {
public:
    bool available() override { return false; }
    void play(const QUrl&) override {}
    void playAndWait(const QUrl&, int) override {}
};

}  // namespace

QStringList soundModuleCandidates()
{
    return {
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(ORVANTIS_SOUND_MODULE_BESIDE_PROGRAM)),
        QStringLiteral(ORVANTIS_BUILT_SOUND_MODULE),
    };
}

std::unique_ptr<SoundOutput> loadSoundOutput(const QStringList& candidates)
{
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path)) continue;  // QLibrary would try a dozen other names first
        QLibrary module(path);
        if (!module.load()) continue;
        // The module stays loaded for the rest of the run: its output's code lives there.
        if (auto make = reinterpret_cast<MakeSoundOutput>(module.resolve(kMakeSoundOutputSymbol)))
            if (SoundOutput* output = make()) return std::unique_ptr<SoundOutput>(output);
        module.unload();
    }
    return std::make_unique<SilentOutput>();
}

}  // namespace orv
