#pragma once

#include <optional>

class QObject;
class QString;

namespace mirab::ui {

enum class Theme { Dark, HighContrast };

// MIRAB_THEME ("dark" or "high-contrast"); nullopt when unset or unknown.
std::optional<Theme> ThemeFromEnvironment();
// The theme's style sheets from the resource folder, with the palette for what they do
// not reach; the high-contrast sheet goes over the dark one.
bool ApplyTheme(Theme theme);
// Without MIRAB_THEME, follows the desktop's contrast preference from the settings
// portal, now and when it changes. The portal is asked without waiting; where there is
// none (or no session bus) the dark theme stays.
void FollowDesktopContrast(QObject* owner);

} // namespace mirab::ui
