/*
 * Chooses between the dark and high-contrast looks and applies the matching palette and style
 * sheets. The environment variable has priority; without it, FollowDesktopContrast subscribes to
 * the desktop portal's change signal and also asks for the current value. Both answers arrive
 * later through the event loop, are decoded by ThemeOfContrast and end in ApplyTheme. An answer
 * that can't be decoded leaves the current theme alone.
 */
#include "Theme.h"

#include "ResourceManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPalette>

#include <utility>

namespace mirab::ui {

namespace {

// The colour sets below fill these members by position. All are QColor, so swapping two members
// here would compile and silently swap the colours.
struct ThemeColours {
    QColor window, base, text, button, placeholder, accent, onAccent, disabled;
};

QPalette PaletteOf(const ThemeColours& c) {
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, c.window},    {QPalette::WindowText, c.text},
        {QPalette::Base, c.base},        {QPalette::AlternateBase, c.window},
        {QPalette::Text, c.text},        {QPalette::Button, c.button},
        {QPalette::ButtonText, c.text},  {QPalette::ToolTipBase, c.window},
        {QPalette::ToolTipText, c.text}, {QPalette::PlaceholderText, c.placeholder},
        {QPalette::Highlight, c.accent}, {QPalette::HighlightedText, c.onAccent},
        {QPalette::Link, c.accent},
    };
    QPalette palette;
    for (const auto& [role, colour] : roles) {
        // Setting a role without a group covers the active, inactive and disabled groups at once,
        // so the disabled colours have to be set after this loop.
        palette.setColor(role, colour);
    }
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, c.disabled);
    }
    return palette;
}

QPalette PaletteOf(Theme theme) {
    if (theme == Theme::HighContrast) {
        return PaletteOf({Qt::black, Qt::black, Qt::white, Qt::black, QColor(0xd0, 0xd0, 0xd0),
                          QColor(0xff, 0xd4, 0x00), Qt::black, QColor(0xb8, 0xb8, 0xb8)});
    }
    return PaletteOf({QColor(0x1d, 0x1f, 0x24), QColor(0x15, 0x17, 0x1b), QColor(0xe6, 0xe7, 0xea),
                      QColor(0x2c, 0x30, 0x38), QColor(0x9a, 0xa0, 0xaa), QColor(0xf0, 0x83, 0x00),
                      QColor(0x16, 0x18, 0x1c), QColor(0x9a, 0xa0, 0xaa)});
}

// The settings portal's answer: 1 asks for high contrast, 0 for none.
constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kPortalSettings = "org.freedesktop.portal.Settings";
constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kContrast = "contrast";

// Read answers a variant inside a variant; ReadOne (newer portals) a plain one.
std::optional<Theme> ThemeOfContrast(QVariant value) {
    // Unwraps as many layers as there are, so both reply shapes end at the plain number.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint contrast = value.toUInt(&ok);
    // An empty or non-numeric value gives no theme, which callers treat as no change, not as a
    // request for the dark one.
    if (!ok) {
        return std::nullopt;
    }
    // Any number other than 1 selects Dark, so 0 and 2 are treated alike.
    return contrast == 1 ? Theme::HighContrast : Theme::Dark;
}

void AskPortal(QObject* owner) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
        QString::fromLatin1(kPortalSettings), QStringLiteral("Read"));
    call << QString::fromLatin1(kAppearance) << QString::fromLatin1(kContrast);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), owner);
    QObject::connect(
        watcher, &QDBusPendingCallWatcher::finished, owner, [](QDBusPendingCallWatcher* w) {
            // The watcher is still emitting its signal, so it can't be deleted directly here;
            // deleteLater waits until control is back in the event loop.
            w->deleteLater();
            const QDBusPendingReply<QVariant> reply = *w;
            if (reply.isError()) {
                // An error, such as no portal on the bus, keeps the theme that is already applied.
                return;
            }
            if (const std::optional<Theme> theme = ThemeOfContrast(reply.value()); theme) {
                ApplyTheme(*theme);
            }
        });
}

// Receives the portal's SettingChanged signal.
class ContrastListener : public QObject {
    Q_OBJECT

public:
    explicit ContrastListener(QObject* parent) : QObject(parent) {}

public slots:
    // FollowDesktopContrast connects this slot by its text signature, so renaming it or changing a
    // parameter type still compiles but breaks the connection at run time.
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
        // The portal sends this signal for its other settings too, so both group and key have to
        // match.
        if (group != QLatin1String(kAppearance) || key != QLatin1String(kContrast)) {
            return;
        }
        if (const std::optional<Theme> theme = ThemeOfContrast(value.variant()); theme) {
            ApplyTheme(*theme);
        }
    }
};

} // namespace

std::optional<Theme> ThemeFromEnvironment() {
    const QByteArray name = qgetenv("MIRAB_THEME");
    // The comparison is exact and case-sensitive: "Dark" counts as unknown and leaves the choice
    // to the desktop.
    if (name == "high-contrast") {
        return Theme::HighContrast;
    }
    if (name == "dark") {
        return Theme::Dark;
    }
    return std::nullopt;
}

bool ApplyTheme(Theme theme) {
    QStringList files{QStringLiteral("style.qss")};
    if (theme == Theme::HighContrast) {
        // Must come after style.qss: the sheets are joined in list order, and between equally
        // specific rules the later one wins.
        files << QStringLiteral("style-high-contrast.qss");
    }
    return CResourceManager::Instance().LoadStyleSheet(files, PaletteOf(theme));
}

void FollowDesktopContrast(QObject* owner) {
    // An explicit choice also stops later desktop changes from overriding it, since no listener is
    // made.
    if (ThemeFromEnvironment()) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // Subscribing before asking means a change made between the two steps still arrives as a
    // signal.
    bus.connect(QString::fromLatin1(kPortalService), QString::fromLatin1(kPortalPath),
                QString::fromLatin1(kPortalSettings), QStringLiteral("SettingChanged"),
                new ContrastListener(owner), SLOT(SettingChanged(QString, QString, QDBusVariant)));
    AskPortal(owner);
}

} // namespace mirab::ui

#include "Theme.moc"
