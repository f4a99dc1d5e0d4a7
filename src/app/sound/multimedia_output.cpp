// The sound module: the program's recordings played through Qt Multimedia.
// It is a library of its own, loaded by the program when sound is first
// needed (shell/sound_module.h), so the program starts without the audio
// libraries.

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <memory>

#include "shell/sound_output.h"

namespace orv {
namespace {

class MultimediaOutput : public SoundOutput {
public:
    bool available() override { return !QMediaDevices::audioOutputs().isEmpty(); }

    void play(const QUrl& recording) override
    {
        if (background_) background_->stop();
        background_ = std::make_unique<QSoundEffect>();
        background_->setSource(recording);
        background_->play();
    }

    void playAndWait(const QUrl& recording, int lengthMs) override
    {
        if (background_) background_->stop();
        QSoundEffect effect;
        QEventLoop loop;
        QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
            if (!effect.isPlaying()) loop.quit();
        });
        QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
            if (effect.status() == QSoundEffect::Error) loop.quit();
        });
        QTimer::singleShot(lengthMs + 100, &loop, &QEventLoop::quit);
        effect.setSource(recording);
        effect.play();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

private:
    std::unique_ptr<QSoundEffect> background_;
};

}  // namespace
}  // namespace orv

extern "C" Q_DECL_EXPORT orv::SoundOutput* orvantis_make_sound_output()
{
    return new orv::MultimediaOutput;
}
