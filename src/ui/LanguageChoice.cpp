/*
 * Picks the language of the texts from the environment. ProcessLanguageEnvironment reads the
 * variables, WantedLanguages turns them into an ordered list of codes, and ChooseLanguage matches
 * that list against the available ones. Only the first step touches the process environment.
 */
#include "LanguageChoice.h"

#include <QHash>

namespace mirab::ui {

namespace {

// An unset variable gives an empty string, the same as one set to nothing.
QString Variable(const char* name) {
    return qEnvironmentVariable(name);
}

// "de_DE.UTF-8@euro" -> "de_DE"; "C.UTF-8" -> "en".
QString LocaleLanguage(const QString& locale) {
    QString name = locale.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name == QStringLiteral("C") || name == QStringLiteral("POSIX")) {
        return kEnglish;
    }
    return name;
}

// Regions whose people read another region's file of the same language.
QString RegionAlias(const QString& wanted) {
    static const QHash<QString, QString> aliases = {
        {QStringLiteral("zh_HK"), QStringLiteral("zh_TW")},
        {QStringLiteral("zh_MO"), QStringLiteral("zh_TW")},
        {QStringLiteral("zh_SG"), QStringLiteral("zh_CN")},
    };
    // Empty for a region without an alias; Find matches nothing to an empty code.
    return aliases.value(wanted);
}

QString LanguagePart(const QString& code) {
    return code.section(QLatin1Char('_'), 0, 0).toLower();
}

// Returns the list's own spelling, not the one asked for: "zh_tw" finds "zh_TW".
QString Find(const QStringList& available, const QString& code) {
    for (const QString& candidate : available) {
        if (!code.isEmpty() && candidate.compare(code, Qt::CaseInsensitive) == 0) {
            return candidate;
        }
    }
    return QString();
}

// For "zh_HK" with zh_CN and zh_TW available, the exact code fails and the alias gives zh_TW.
// Without the alias the last loop would take zh_CN, the first file of the same language.
QString Serving(const QString& wanted, const QStringList& available) {
    // The language alone last: its own file, else the first region's of it.
    const QString language = LanguagePart(wanted);
    for (const QString& code : {wanted, RegionAlias(wanted), language}) {
        if (const QString found = Find(available, code); !found.isEmpty()) {
            return found;
        }
    }
    for (const QString& code : available) {
        if (!language.isEmpty() && LanguagePart(code) == language) {
            return code;
        }
    }
    return QString();
}

} // namespace

LanguageEnvironment ProcessLanguageEnvironment() {
    return {Variable("MIRAB_LANGUAGE"), Variable("LANGUAGE"), Variable("LC_ALL"),
            Variable("LC_MESSAGES"), Variable("LANG")};
}

// LANGUAGE "de::fr" with LANG "en_US.UTF-8" and the rest unset gives de, fr, en_US; the empty
// entry is dropped.
QStringList WantedLanguages(const LanguageEnvironment& environment) {
    QStringList wanted;
    const auto add = [&wanted](const QString& locale) {
        const QString language = LocaleLanguage(locale.trimmed());
        if (!language.isEmpty()) {
            wanted.append(language);
        }
    };
    add(environment.forced);
    for (const QString& entry : environment.language.split(QLatin1Char(':'))) {
        add(entry);
    }
    // Only the first variable that is set counts, even if no available language serves it.
    for (const QString* locale : {&environment.lcAll, &environment.lcMessages, &environment.lang}) {
        if (!locale->isEmpty()) {
            add(*locale);
            break;
        }
    }
    return wanted;
}

QString ChooseLanguage(const QStringList& wanted, const QStringList& available) {
    for (const QString& language : wanted) {
        // English of any region ends the search at its place in the list, without a look at the
        // available codes: "en_GB" before "de" gives English.
        if (LanguagePart(language) == kEnglish) {
            return kEnglish;
        }
        const QString code = Serving(language, available);
        if (!code.isEmpty()) {
            return code;
        }
    }
    return kEnglish;
}

} // namespace mirab::ui
