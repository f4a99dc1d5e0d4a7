#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class SoundDialog;
}

namespace orv {

struct SoundSettings;

// "Sound Settings": the master switch and one switch per sound event. Only
// OK closes it; OK stores every switch.
class SoundDialog : public QDialog {
    Q_OBJECT

public:
    explicit SoundDialog(SoundSettings& sounds, QWidget* parent = nullptr);
    ~SoundDialog() override;

private:
    void showSwitches();
    void storeSwitches();

    std::unique_ptr<Ui::SoundDialog> ui_;
    SoundSettings& sounds_;
};

}  // namespace orv
