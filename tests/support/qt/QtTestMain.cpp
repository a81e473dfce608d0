#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The offscreen platform warns about window operations it cannot do; that is expected.
void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (text.startsWith(QStringLiteral("This plugin does not support"))) {
        return;
    }
    std::fprintf(stderr, "%s%s\n",
                 type == QtWarningMsg ? "Qt warning: " : "Qt: ", qPrintable(text));
}

} // namespace

// Widget tests need one QApplication for the whole run.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qInstallMessageHandler(QuietHandler);
    // ctest sets this for the runs; test discovery starts the binary without it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt keeps preferences of its own there (the file dialog's history): a folder of the
    // run's, so that no test writes into the user's.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
