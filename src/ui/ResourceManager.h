#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QPalette;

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
    // The English texts of lan.xml with those of lan/CODE.xml over them; false when CODE's
    // file cannot be read (English then, or nothing changed when lan.xml cannot be read
    // either).
    bool LoadLanguageTexts(const QString& code);
    // "en" and the code of every file in lan/.
    QStringList AvailableLanguages() const;
    // The language the texts are in: its code and the name its file gives itself.
    QString LanguageCode() const { return languageCode_; }
    QString LanguageName() const { return languageName_; }
    // The language text of id, or id itself when the language has none.
    QString GetText(const QString& id) const;
    bool HasText(const QString& id) const { return texts_.contains(id); }

    // Applies the style sheets from the resource folder to the application, a later one
    // over the earlier ones, and palette wherever the sheets do not reach (Qt's own
    // dialogs, item views). False, with nothing changed, when one cannot be read.
    bool LoadStyleSheet(const QStringList& files, const QPalette& palette);

signals:
    void languageChanged();

private:
    CResourceManager() = default;

    QString folder_;
    QHash<QString, QString> texts_;
    QString languageCode_;
    QString languageName_;
};

} // namespace mirab::ui
