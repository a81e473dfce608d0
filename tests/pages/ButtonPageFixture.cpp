/*
 * Hosts the button page in a real window and drives it through its Qt widgets. Creating the window
 * makes the page, which is then linked to the settings, macros, hook and flags. Whatever is posted
 * to mainWindow reaches the constructor's handler, which records it and passes captured keys back
 * to the page.
 */
#include "ButtonPageFixture.h"

#include "model/FactoryDefaults.h"
#include "model/Utf16.h"
#include "ui/ComboUI.h"
#include "ui/EditUI.h"
#include "ui/ResourceManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace mirab::pages::test {

QString HostWnd::GetSkinFile() {
    return QStringLiteral(MIRAB_PAGES_TEST_SKINS "/buttonhost.xml");
}

ui::CControlUI* HostWnd::CreateControl(const QString& name) {
    if (name == QStringLiteral("WirelessButton")) {
        page = new CWirelessButtonUI;
        return page;
    }
    return nullptr;
}

ButtonPageTest::ButtonPageTest() {
    qunsetenv("WAYLAND_DISPLAY"); // the hook sees the desktop, as on X
    ui::CResourceManager::Instance().LoadLanguage();
    ApplyFactoryDefaults(*settings.Lock());
    // The handler is set before page exists. That works because the key flag is tested first and
    // stays 0 until the page arms a capture.
    mainWindow.SetHandler([this](const platform::Message& m) {
        posted_.push_back(m);
        // Routed as the main window routes the hook's events.
        if (m.id == MIRAB_HOOK_EVENT_MESSAGE && flags[kButtonKeyFlag] == 1 &&
            page->iSelButton() >= 0) {
            page->OnButtonKeyCaptured(m.wParam);
        }
    });
    host = std::make_unique<HostWnd>();
    host->Create(nullptr, QString(), 0, 0);
    // CreateControl fills host->page while the skin is built, so it can be read only after Create.
    page = host->page;
    page->SetLinks({&settings, &macros, &mainWindow, &hook.api, &flags});
    page->RefreshMacroCombo();
    for (int i = 0; i < kButtonCount; ++i) {
        page->RefreshButton(i);
    }
    // Drops the hook calls made during set-up, so a test sees just its own.
    hook.TakeCalls();
}

ButtonPageTest::~ButtonPageTest() {
    host->DestroyWindow();
    // Pending events run here, while the fixture's members still exist.
    QCoreApplication::processEvents();
}

ButtonEntry ButtonPageTest::Stored(int index) {
    return settings.Lock()->Current().buttons[index];
}

void ButtonPageTest::Store(int index, std::uint8_t group, std::uint8_t code) {
    ButtonEntry& entry = settings.Lock()->Current().buttons[index];
    entry.functionGroup = group;
    entry.functionCode = code;
    page->RefreshButton(index);
}

MacroRecord& ButtonPageTest::AddMacro(const std::u16string& name, std::uint8_t firstKey,
                                      int actions) {
    MacroRecord record{};
    SetFieldText(record.name, name);
    record.actionCount = actions;
    // Keys and times count up: firstKey 4 with 3 actions gives keys 4, 5, 6 and last fields 0, 10,
    // 20.
    for (int i = 0; i < actions; ++i) {
        record.actions[i] = {static_cast<std::uint8_t>(firstKey + i), kMacroPress,
                             static_cast<std::uint16_t>(10 * i)};
    }
    return macros.Append(record);
}

ui::CControlUI* ButtonPageTest::Control(const QString& name) const {
    return page->FindSubControl(name);
}

ui::COptionUI* ButtonPageTest::Button(int index) const {
    // Indexes start at 0 but control names at 1: index 7 finds wireless_button8_btn.
    return dynamic_cast<ui::COptionUI*>(
        Control(QStringLiteral("wireless_button%1_btn").arg(index + 1)));
}

ui::CComboUI* ButtonPageTest::Combo(const char* name) const {
    return dynamic_cast<ui::CComboUI*>(Control(QString::fromLatin1(name)));
}

QString ButtonPageTest::EditText(const char* name) const {
    auto* edit = dynamic_cast<ui::CEditUI*>(Control(QString::fromLatin1(name)));
    // The marker keeps a missing edit from passing as an empty one.
    return edit ? edit->GetText() : QStringLiteral("<no edit>");
}

void ButtonPageTest::Select(int index) {
    qobject_cast<QAbstractButton*>(Button(index)->GetWidget())->click();
}

void ButtonPageTest::Pick(const char* combo, int item) {
    auto* box = qobject_cast<QComboBox*>(Combo(combo)->GetWidget());
    box->setCurrentIndex(item);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand,
    // even when the item was already current.
    emit box->activated(item);
}

void ButtonPageTest::Click(const char* name) {
    // Qt's click() does nothing on a disabled button, so tests can also use it to show that Apply
    // is blocked.
    qobject_cast<QAbstractButton*>(Control(QString::fromLatin1(name))->GetWidget())->click();
}

void ButtonPageTest::Notify(const char* control, const char* type) {
    host->GetPaintManager().SendNotify(Control(QString::fromLatin1(control)),
                                       QString::fromLatin1(type));
}

void ButtonPageTest::EnterRepeatCount(const QString& text) {
    auto* edit = dynamic_cast<ui::CEditUI*>(Control(QStringLiteral("wireless_loop_times_edit")));
    edit->SetText(text);
    Notify("wireless_loop_times_edit", "killfocus");
}

std::vector<std::pair<std::uintptr_t, std::intptr_t>> ButtonPageTest::Requests() {
    // Posted messages reach posted_ only once drained. The list is not cleared, so requests add up
    // over a test.
    mainWindow.DrainPending();
    std::vector<std::pair<std::uintptr_t, std::intptr_t>> requests;
    for (const platform::Message& m : posted_) {
        if (m.id == 1333) {
            requests.emplace_back(m.wParam, m.lParam);
        }
    }
    return requests;
}

QString ButtonPageTest::AnswerWarning(const std::function<void()>& f) {
    QString message;
    QTimer probe;
    // The timer must start before f, which blocks in the warning's own event loop until this
    // callback closes it. Two labels A and B give "A|B|". If f opens nothing, the text stays
    // empty.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != QStringLiteral("MsgWnd") || !window->isVisible()) {
                continue;
            }
            for (QLabel* label : window->findChildren<QLabel*>()) {
                message += label->text() + '|';
            }
            window->close();
        }
    });
    probe.start(10);
    f();
    return message;
}

} // namespace mirab::pages::test
