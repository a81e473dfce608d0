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

namespace {

// What the sheet does not reach (Qt's own dialogs, item views) takes the same dark look.
QPalette DarkPalette() {
    QPalette palette;
    const QColor window(0x1d, 0x1f, 0x24);
    const QColor base(0x15, 0x17, 0x1b);
    const QColor text(0xe6, 0xe7, 0xea);
    const QColor accent(0xf0, 0x83, 0x00);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x2c, 0x30, 0x38));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x90, 0x9a));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, QColor(0x16, 0x18, 0x1c));
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x6b, 0x70, 0x7a));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6b, 0x70, 0x7a));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6b, 0x70, 0x7a));
    return palette;
}

} // namespace

bool CResourceManager::LoadStyleSheet(const QString& file) {
    QFile in(ResourceFile(file));
    if (!qApp || !in.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Image urls in the sheet are relative to the resource folder.
    QString sheet = QString::fromUtf8(in.readAll());
    sheet.replace(QStringLiteral("url(skins/"),
                  QStringLiteral("url(%1/skins/").arg(GetResourcePath()));
    QApplication::setPalette(DarkPalette());
    qApp->setStyleSheet(sheet);
    return true;
}

} // namespace mirab::ui
