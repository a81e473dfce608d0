#include "UiFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace mirab::ui::test {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

ResourceFolder::ResourceFolder(const QString& folder)
    : previous_(CResourceManager::Instance().GetResourcePath()) {
    CResourceManager::Instance().SetResourcePath(folder);
}

ResourceFolder::~ResourceFolder() {
    CResourceManager::Instance().SetResourcePath(previous_);
}

QString TestSkinFolder() {
    return QStringLiteral(MIRAB_TEST_SKINS);
}

QString ProgramResFolder() {
    return QCoreApplication::applicationDirPath() + "/res";
}

} // namespace mirab::ui::test
