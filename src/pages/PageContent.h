#pragma once

#include <QString>

namespace mirab::ui {
class CContainerUI;
class CControlUI;
class INotifyUI;
} // namespace mirab::ui

namespace mirab::pages {

// Builds a page's own skin into it and makes the page a notifier of its window. The built
// content, or none when the skin cannot be built: the page then stays empty.
ui::CControlUI* BuildPageContent(ui::CContainerUI& page, ui::INotifyUI& notifier,
                                 const QString& skinFile);

} // namespace mirab::pages
