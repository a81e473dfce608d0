#include "AppFixture.h"

#include "device/DeviceMessages.h"
#include "ui/ButtonsUI.h"
#include "ui/ResourceManager.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace mirab::app::test {

ui::CControlUI* TestMainWnd::CreateControl(const QString& name) {
    if (realPages) {
        return CMainWnd::CreateControl(name);
    }
    if (name.compare(QStringLiteral("WirelessButton"), Qt::CaseInsensitive) == 0) {
        buttonPage = new FakeButtonPage;
        return buttonPage;
    }
    if (name.compare(QStringLiteral("WirelessMacro"), Qt::CaseInsensitive) == 0) {
        macroPage = new FakeMacroPage;
        return macroPage;
    }
    return CMainWnd::CreateControl(name);
}

AppTest::AppTest() = default;

AppTest::~AppTest() {
    main.reset();
    QCoreApplication::processEvents();
    // A window that ended the program asked the event loop to quit, though none ran; the
    // request stays and would end the next test's dialogs at once. An application loop
    // that ends at once clears it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void AppTest::Start(std::int32_t receiverOpen, std::int32_t cableOpen) {
    drivers.Setup(1, log, receiverOpen);
    drivers.Setup(2, log, cableOpen);
    WirelessPageOptions options;
    options.link.driverFolder = mirab::test::FakeDriverFolder();
    options.link.arrivalDelay = std::chrono::milliseconds(0);
    options.pause = std::chrono::milliseconds(0);
    ui::ApplyTheme(ui::Theme::Dark);
    main = std::make_unique<TestMainWnd>(options);
    main->realPages = realPages;
    main->Create(nullptr, QString(), CMainWnd::kStyle, 0, 0, 0, CMainWnd::kWidth,
                 CMainWnd::kHeight);
    // The links open in the background; tests start from what they found, and with the
    // pages built that the start leaves for later.
    ASSERT_TRUE(WaitUntil([&] { return main->Page().LinkSettled() && main->Page().PagesBuilt(); }));
}

void AppTest::WakeMouse(int level) {
    drivers.PostStatus(1, 0x40000001u | static_cast<std::uint32_t>(level) << 8);
    const QString shown = QStringLiteral("%1%").arg(level * 10);
    ASSERT_TRUE(WaitUntil([&] { return Control("label_power")->GetText() == shown; }));
}

std::vector<std::vector<std::uint8_t>> AppTest::ProfileReports() const {
    std::vector<std::vector<std::uint8_t>> reports;
    for (const auto& call : log.Sent()) {
        if (!call.bytes.empty() && call.bytes[0] == 12) {
            reports.push_back(call.bytes);
        }
    }
    return reports;
}

ui::CControlUI* AppTest::Control(const char* name) const {
    return main->GetPaintManager().FindControl(QString::fromLatin1(name));
}

// As the user would: through the Qt button, so the layer raises what a real click does.
void AppTest::Click(const char* name) const {
    auto* button = qobject_cast<QAbstractButton*>(Control(name)->GetWidget());
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

QWidget* TopLevel(const QString& className) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == className && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

int CountTopLevels(const QString& className) {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += widget->objectName() == className && widget->isVisible() ? 1 : 0;
    }
    return count;
}

QString LabelText(QWidget* window, const char* name) {
    auto* label = window ? window->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QString();
}

} // namespace mirab::app::test
