#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace mirab::ui {

// Where skins, images and the language file live, and the language texts themselves.
// One per process, used from the UI thread only.
class CResourceManager : public QObject {
    Q_OBJECT

public:
    static CResourceManager& Instance();

    // Defaults to ResourceFolder() (res/ beside the executable in a build tree).
    void SetResourcePath(const QString& folder);
    QString GetResourcePath() const;
    // The full path of a file under the resource folder.
    QString ResourceFile(const QString& name) const;

    // Reads a language file ("<language><text id='...'>text</text>...</language>") from
    // the resource folder; on failure the texts stay as they were and false is returned.
    bool LoadLanguage(const QString& file = QStringLiteral("lan.xml"));
    // The language text of id, or id itself when the language has none.
    QString GetText(const QString& id) const;
    bool HasText(const QString& id) const { return texts_.contains(id); }

    // Applies style.qss from the resource folder to the application.
    bool LoadStyleSheet(const QString& file = QStringLiteral("style.qss"));

signals:
    void languageChanged();

private:
    CResourceManager() = default;

    QString folder_;
    QHash<QString, QString> texts_;
};

} // namespace mirab::ui
