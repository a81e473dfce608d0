/*
 * Finds resource files and loads language texts and style sheets from them. Each load reads and
 * checks its input into local variables first and only then replaces the shared state, so a failed
 * read leaves no half-loaded result. Both language loaders go through ReadLanguageFile and end
 * with languageChanged, after which GetText answers from the new table. Style sheets are joined
 * into one string and applied to the whole application.
 */
#include "ResourceManager.h"

#include "LanguageChoice.h"
#include "ResourceFile.h"

#include "model/DataPaths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QXmlStreamReader>

#include <cstdio>
#include <optional>

namespace mirab::ui {

namespace {

const QString kEnglishFile = QStringLiteral("lan.xml");
const QString kLanguageFolder = QStringLiteral("lan");

} // namespace

CResourceManager& CResourceManager::Instance() {
    static CResourceManager manager;
    return manager;
}

void CResourceManager::SetResourcePath(const QString& folder) {
    folder_ = folder;
}

QString CResourceManager::GetResourcePath() const {
    // An empty folder_ means no override, so setting an empty path brings the default back.
    if (!folder_.isEmpty()) {
        return folder_;
    }
    return QString::fromStdString(ResourceFolder().string());
}

QString CResourceManager::ResourceFile(const QString& name) const {
    return QDir(GetResourcePath()).filePath(name);
}

namespace {

struct LanguageFile {
    QString name;
    QHash<QString, QString> texts;
};

// "<language name='...'><text id='...'>text</text>...</language>"; nothing on any error.
std::optional<LanguageFile> ReadLanguageFile(const QString& path) {
    const auto bytes = ReadResourceFile(path);
    if (!bytes) {
        std::fprintf(stderr, "mirab: cannot open language file %s\n", qPrintable(path));
        return std::nullopt;
    }
    LanguageFile file;
    QXmlStreamReader xml(*bytes);
    if (xml.readNextStartElement() && xml.name() == QStringLiteral("language")) {
        file.name = xml.attributes().value(QStringLiteral("name")).toString();
        while (xml.readNextStartElement()) {
            // Read before readElementText, which moves the reader on to the element's end tag and
            // so loses the attributes. The element's own tag name isn't checked.
            const QString id = xml.attributes().value(QStringLiteral("id")).toString();
            // By default a child element inside the text is an error, so nested markup rejects the
            // whole file.
            const QString text = xml.readElementText();
            if (!id.isEmpty()) {
                // A repeated id keeps its last text.
                file.texts.insert(id, text);
            }
        }
    } else {
        // Makes a wrong or missing root element take the same error path as malformed XML.
        xml.raiseError(QStringLiteral("not a language file"));
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "mirab: language file %s: %s at line %lld\n", qPrintable(path),
                     qPrintable(xml.errorString()), xml.lineNumber());
        return std::nullopt;
    }
    return file;
}

} // namespace

bool CResourceManager::LoadLanguage(const QString& file) {
    std::optional<LanguageFile> read = ReadLanguageFile(ResourceFile(file));
    if (!read) {
        return false;
    }
    texts_ = std::move(read->texts);
    // The code becomes kEnglish whichever file was named; LoadLanguageTexts is the one that
    // records another code.
    languageCode_ = kEnglish;
    languageName_ = read->name;
    // Emitted after the texts, code and name are all set, so a connected slot reads matching
    // values.
    emit languageChanged();
    return true;
}

QStringList CResourceManager::AvailableLanguages() const {
    QStringList codes{kEnglish};
    for (const QFileInfo& file :
         QDir(ResourceFile(kLanguageFolder))
             .entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        // Only the last suffix is dropped: "pt.BR.xml" gives the code "pt.BR".
        codes.append(file.completeBaseName());
    }
    return codes;
}

// Works with either file alone. If only the English one can be read, its texts are used and the
// signal is still sent, but the result is false for another code. If only the chosen one can be
// read, its texts stand without a fallback and the result is true.
bool CResourceManager::LoadLanguageTexts(const QString& code) {
    std::optional<LanguageFile> english = ReadLanguageFile(ResourceFile(kEnglishFile));
    std::optional<LanguageFile> chosen;
    // Only a file that is there: a code never walks out of the folder.
    if (code != kEnglish && AvailableLanguages().contains(code)) {
        chosen = ReadLanguageFile(
            ResourceFile(kLanguageFolder + QLatin1Char('/') + code + QStringLiteral(".xml")));
    }
    if (!english && !chosen) {
        return false;
    }
    LanguageFile merged = english.value_or(LanguageFile{});
    languageCode_ = kEnglish;
    if (chosen) {
        // English fills whatever the language leaves out, so no bare id ever shows.
        for (auto it = chosen->texts.cbegin(); it != chosen->texts.cend(); ++it) {
            // insert replaces the English entry. With English a = "Open", b = "Close" and a chosen
            // file holding only a = "Ouvrir", the result is "Ouvrir" and "Close". An id present
            // with empty text also replaces the English one.
            merged.texts.insert(it.key(), it.value());
        }
        merged.name = chosen->name;
        languageCode_ = code;
    }
    texts_ = std::move(merged.texts);
    languageName_ = merged.name;
    emit languageChanged();
    return code == kEnglish || chosen.has_value();
}

QString CResourceManager::GetText(const QString& id) const {
    // Returning the id makes a missing text visible on screen; HasText tells the two cases apart.
    return texts_.value(id, id);
}

bool CResourceManager::LoadStyleSheet(const QStringList& files, const QPalette& palette) {
    // Without an application object there is nothing to style, so call this after QApplication has
    // been made.
    if (!qApp) {
        return false;
    }
    QString sheet;
    for (const QString& file : files) {
        const auto bytes = ReadResourceFile(ResourceFile(file));
        if (!bytes) {
            std::fprintf(stderr, "mirab: cannot open style sheet %s\n",
                         qPrintable(ResourceFile(file)));
            // Returning inside the loop, before the palette or sheet is touched, keeps the current
            // look when a later file fails.
            return false;
        }
        // The newline keeps the end of one file from running into the first rule of the next.
        sheet += QString::fromUtf8(*bytes) + '\n';
    }
    // Image urls in the sheet are relative to the resource folder.
    sheet.replace(QStringLiteral("url(skins/"),
                  QStringLiteral("url(%1/skins/").arg(GetResourcePath()));
    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
    return true;
}

} // namespace mirab::ui
