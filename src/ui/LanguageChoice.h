#pragma once

#include <QString>
#include <QStringList>

namespace mirab::ui {

// The code of the English texts (res/lan.xml); every other language has res/lan/CODE.xml.
inline const QString kEnglish = QStringLiteral("en");

// What the user's environment says about the language, as the variables hold it.
struct LanguageEnvironment {
    QString forced;     // MIRAB_LANGUAGE
    QString language;   // LANGUAGE, a colon-separated list
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG
};

LanguageEnvironment ProcessLanguageEnvironment();

// The languages asked for, most wanted first, as language or language_REGION: the forced
// one, then LANGUAGE's list, then the locale that names the messages (LC_ALL, else
// LC_MESSAGES, else LANG; "C" and "POSIX" are English).
QStringList WantedLanguages(const LanguageEnvironment& environment);

// The first wanted language that one of the available codes serves (language with region
// first, then the language alone), English when none does.
QString ChooseLanguage(const QStringList& wanted, const QStringList& available);

} // namespace mirab::ui
