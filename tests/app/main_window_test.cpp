#include <QtTest>

#include "shell/main_window.h"

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensTitledOrvantis();
};

void MainWindowTest::opensTitledOrvantis()
{
    orv::MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvantis"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
