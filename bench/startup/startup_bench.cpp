// How long the program takes to show something, beside the least any Qt
// Widgets program takes on the same machine:
//   - an empty program: a QApplication and one shown QWidget, from the
//     process start to the end of its first paint;
//   - Orvantis: from the process start to the end of the first paint of its
//     title screen (the program reports it when ORVANTIS_REPORT_FIRST_PAINT
//     is set, then quits).
// Each child is started afresh, the runs interleaved, and the median
// printed as JSON: {"empty_ms": ..., "title_ms": ..., "runs": n}.
//
//   orvantis-startup-bench PATH/TO/orvantis [runs]

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class EmptyWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), palette().window());
        if (reported_) return;
        reported_ = true;
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    bool reported_ = false;
};

int runEmpty(int argc, char** argv)
{
    QApplication app(argc, argv);
    EmptyWidget w;
    w.resize(640, 480);
    w.show();
    return QApplication::exec();
}

// Milliseconds from starting program to its "painted" line, or -1.
double timeToFirstPaint(const QString& program, const QStringList& args)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVANTIS_REPORT_FIRST_PAINT", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, args);
    double ms = -1;
    while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
        if (child.canReadLine() || child.waitForReadyRead(10000)) {
            if (child.readLine().startsWith("painted")) {
                ms = clock.nsecsElapsed() / 1e6;
                break;
            }
        } else {
            break;
        }
    }
    if (!child.waitForFinished(10000)) child.kill();
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--empty") return runEmpty(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: orvantis-startup-bench PATH/TO/orvantis [runs]\n", stderr);
        return 2;
    }
    const QString orvantis = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 9;
    std::vector<double> empty, title;
    for (int i = 0; i < runs; ++i) {
        empty.push_back(timeToFirstPaint(QCoreApplication::applicationFilePath(), {"--empty"}));
        title.push_back(timeToFirstPaint(orvantis, {}));
    }
    std::printf("{\"empty_ms\": %.2f, \"title_ms\": %.2f, \"runs\": %d}\n", median(empty), median(title),
                runs);
    return 0;
}
