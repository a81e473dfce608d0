/*
 * Picks a language from the process environment and applies it to the program's texts, the default
 * locale and Qt's own texts. UseUserLanguage makes the choice and hands it to UseLanguage, which
 * applies whatever language the resource manager reports after loading.
 */
#include "UserLanguage.h"

#include "LanguageChoice.h"
#include "ResourceManager.h"

#include "platform/DebugOutput.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace mirab::ui {

namespace {

// Qt's own texts (file dialog buttons, context menus); none for English.
void InstallQtTranslation(const QString& code) {
    static QTranslator* installed = nullptr;
    // The previous translator goes first, so switching to English or to a language without a Qt
    // translation leaves no old texts behind.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    if (code == kEnglish || !QCoreApplication::instance()) {
        return;
    }
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + code, folder)) {
        std::fprintf(stderr, "mirab: no Qt translation for %s in %s (qt6-translations-l10n)\n",
                     qPrintable(code), qPrintable(folder));
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    // Remembered only after a successful load; on failure the pointer stays null and the next call
    // has nothing to remove.
    installed = translator;
}

} // namespace

QString UseLanguage(const QString& code) {
    CResourceManager& resources = CResourceManager::Instance();
    if (!resources.LoadLanguageTexts(code)) {
        std::fprintf(stderr, "mirab: language %s cannot be read; English is used\n",
                     qPrintable(code));
    }
    // Read back rather than taken from the argument, so that locale and Qt texts follow the
    // language in use even when loading failed.
    const QString inUse = resources.LanguageCode();
    platform::DebugOutput("language %s (%s)\r\n", qPrintable(inUse),
                          qPrintable(resources.LanguageName()));
    QLocale::setDefault(QLocale(inUse));
    InstallQtTranslation(inUse);
    return inUse;
}

QString UseUserLanguage() {
    const LanguageEnvironment environment = ProcessLanguageEnvironment();
    const QStringList available = CResourceManager::Instance().AvailableLanguages();
    // Tries the forced language alone: English as the result, though the forced value does not
    // start with the English code, means nothing matched. This only prints a warning; the choice
    // below weighs the whole environment.
    if (!environment.forced.isEmpty() &&
        ChooseLanguage(WantedLanguages({environment.forced, {}, {}, {}, {}}), available) ==
            kEnglish &&
        !environment.forced.startsWith(kEnglish)) {
        std::fprintf(stderr, "mirab: MIRAB_LANGUAGE=%s: no such language (there are %s)\n",
                     qPrintable(environment.forced), qPrintable(available.join(' ')));
    }
    return UseLanguage(ChooseLanguage(WantedLanguages(environment), available));
}

} // namespace mirab::ui
