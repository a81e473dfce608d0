/*
 * Swaps the shared resource manager's path for as long as a guard object lives, and names the two
 * folders the UI tests load from.
 */
#include "UiFixture.h"

#include <QCoreApplication>

namespace mirab::ui::test {

ResourceFolder::ResourceFolder(const QString& folder)
    : previous_(CResourceManager::Instance().GetResourcePath()) {
    CResourceManager::Instance().SetResourcePath(folder);
}

ResourceFolder::~ResourceFolder() {
    CResourceManager::Instance().SetResourcePath(previous_);
}

QString TestSkinFolder() {
    return QStringLiteral(MIRAB_TEST_SKINS);
}

QString ProgramResFolder() {
    return QCoreApplication::applicationDirPath() + "/res";
}

} // namespace mirab::ui::test
