#pragma once

#include "ControlTarget.h"

#include <QDBusVirtualObject>
#include <QString>
#include <QVariantList>

namespace mirab::app {

// The program on the session bus: name com.mirab.WirelessMouse, object
// /com/mirab/WirelessMouse, interface com.mirab.WirelessMouse1. Its properties show the
// target's state (PropertiesChanged follows each change Refresh finds); its methods
// check their arguments and hand the change to the target. Only callers of the program's
// own user are served, whatever the bus lets through.
class ControlService : public QDBusVirtualObject {
public:
    static const QString kServiceName;
    static const QString kObjectPath;
    static const QString kInterface;

    explicit ControlService(ControlTarget& target);
    ~ControlService() override;
    ControlService(const ControlService&) = delete;
    ControlService& operator=(const ControlService&) = delete;

    // Offers the object and takes the name; false (said on stderr) without a session bus
    // or when another program holds the name.
    bool Start();
    // Tells the bus of every property that differs from what it last told.
    void Refresh();

    // Whether the caller runs as the program's own user.
    static bool FromOwnUser(const QDBusMessage& message, const QDBusConnection& connection);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    // Empty when done, else why not (the caller's InvalidArgs error).
    using Handler = QString (ControlService::*)(const QVariantList& args);
    struct Method {
        const char* name;
        const char* signature;
        Handler handler;
    };
    static const Method kMethods[];

    void Answer(const QDBusMessage& message, const QDBusConnection& connection);
    void AnswerProperties(const QDBusMessage& message, const QDBusConnection& connection);

    int ProfileIndex(int number) const;
    QString SetProfile(const QVariantList& args);
    QString SetDpiLevel(const QVariantList& args);
    QString SetDpi(const QVariantList& args);
    QString SetPollingRate(const QVariantList& args);
    QString SetLighting(const QVariantList& args);
    QString SetButton(const QVariantList& args);
    QString ImportProfile(const QVariantList& args);
    QString ExportProfile(const QVariantList& args);
    QString ResetProfiles(const QVariantList& args);
    QString Show(const QVariantList& args);

    ControlTarget& target_;
    ControlState told_; // what the bus last heard
    bool started_ = false;
};

} // namespace mirab::app
