// The floor for start-up: a Qt window of the main window's size and widget count, built
// from the program's own skins (made plain Qt by scripts/bench) by QUiLoader, with nothing
// else to do. FOLDER holds main.ui and the pages, which go into its page stack.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QUiLoader>
#include <QWidget>

namespace {

QWidget* Load(QUiLoader& loader, const QString& file, QWidget* parent) {
    QFile skin(file);
    return skin.open(QIODevice::ReadOnly) ? loader.load(&skin, parent) : nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QUiLoader loader;
    QWidget* window = Load(loader, folder.filePath(QStringLiteral("main.ui")), nullptr);
    if (window == nullptr) {
        return 1;
    }
    auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("wireless_tab_switch"));
    for (const QString& page : folder.entryList({QStringLiteral("wireless*page.ui")})) {
        if (QWidget* content = Load(loader, folder.filePath(page), nullptr); content && pages) {
            pages->addWidget(content);
        }
    }
    window->setWindowTitle(QStringLiteral("MIRAB floor"));
    window->resize(800, 572);
    window->show();
    return app.exec();
}
