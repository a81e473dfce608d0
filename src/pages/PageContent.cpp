/*
 * Builds a page's content from a skin file, adds it to the page and registers the notifier with
 * the page's manager.
 */
#include "PageContent.h"

#include "ui/ContainerUI.h"
#include "ui/DialogBuilder.h"
#include "ui/PaintManager.h"

namespace mirab::pages {

ui::CControlUI* BuildPageContent(ui::CContainerUI& page, ui::INotifyUI& notifier,
                                 const QString& skinFile) {
    ui::CDialogBuilder builder;
    ui::CControlUI* content = builder.Create(skinFile, page.GetManager());
    if (!content) {
        page.RemoveAll();
        return nullptr;
    }
    page.Add(content);
    // A page without a manager still gets its content, only no notifier.
    if (ui::CPaintManagerUI* manager = page.GetManager()) {
        manager->AddNotifier(&notifier);
    }
    return content;
}

} // namespace mirab::pages
