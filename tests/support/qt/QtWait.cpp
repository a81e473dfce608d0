/*
 * Alternates between asking done and processing events; done is asked once more at the end, so
 * success in the last round still counts.
 */
#include "QtWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace mirab::test {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

} // namespace mirab::test
