#include "ResourceManager.h"

#include "model/DataPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QXmlStreamReader>

#include <cstdio>

namespace mirab::ui {

CResourceManager& CResourceManager::Instance() {
    static CResourceManager manager;
    return manager;
}

void CResourceManager::SetResourcePath(const QString& folder) {
    folder_ = folder;
}

QString CResourceManager::GetResourcePath() const {
    if (!folder_.isEmpty()) {
        return folder_;
    }
    return QString::fromStdString(ResourceFolder().string());
}

QString CResourceManager::ResourceFile(const QString& name) const {
    return QDir(GetResourcePath()).filePath(name);
}

bool CResourceManager::LoadLanguage(const QString& file) {
    QFile in(ResourceFile(file));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mirab: cannot open language file %s\n", qPrintable(in.fileName()));
        return false;
    }
    QHash<QString, QString> texts;
    QXmlStreamReader xml(&in);
    if (xml.readNextStartElement() && xml.name() == QStringLiteral("language")) {
        while (xml.readNextStartElement()) {
            const QString id = xml.attributes().value(QStringLiteral("id")).toString();
            const QString text = xml.readElementText();
            if (!id.isEmpty()) {
                texts.insert(id, text);
            }
        }
    } else {
        xml.raiseError(QStringLiteral("not a language file"));
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "mirab: language file %s: %s at line %lld\n",
                     qPrintable(in.fileName()), qPrintable(xml.errorString()), xml.lineNumber());
        return false;
    }
    texts_ = std::move(texts);
    emit languageChanged();
    return true;
}

QString CResourceManager::GetText(const QString& id) const {
    return texts_.value(id, id);
}

bool CResourceManager::LoadStyleSheet(const QStringList& files, const QPalette& palette) {
    if (!qApp) {
        return false;
    }
    QString sheet;
    for (const QString& file : files) {
        QFile in(ResourceFile(file));
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "mirab: cannot open style sheet %s\n", qPrintable(in.fileName()));
            return false;
        }
        sheet += QString::fromUtf8(in.readAll()) + '\n';
    }
    // Image urls in the sheet are relative to the resource folder.
    sheet.replace(QStringLiteral("url(skins/"),
                  QStringLiteral("url(%1/skins/").arg(GetResourcePath()));
    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
    return true;
}

} // namespace mirab::ui
