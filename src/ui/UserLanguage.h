#pragma once

#include <QString>

namespace mirab::ui {

// Puts the program in the language the user's environment asks for (LanguageChoice.h):
// the texts, Qt's own dialogs (Debian's qtbase translations) and the default locale.
// Returns the code of the language now in use. Needs the application object.
QString UseUserLanguage();

// Puts the program in the language with this code (as UseUserLanguage does).
QString UseLanguage(const QString& code);

} // namespace mirab::ui
