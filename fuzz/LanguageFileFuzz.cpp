// lan.xml as anyone may leave it: reading it never fails hard, and a file that is
// refused leaves the texts that were loaded before.
#include "FuzzSupport.h"

#include "ui/ResourceManager.h"

#include <string_view>

using namespace mirab;
using mirab::ui::CResourceManager;

namespace {

constexpr std::string_view kKnownFile = "<language><text id=\"probe_text\">Probe</text></language>";

void LoadKnownTexts(CResourceManager& texts) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(kKnownFile.data());
    fuzz::WriteFile(fuzz::Scratch() / "known.xml", fuzz::Bytes(bytes, kKnownFile.size()));
    fuzz::Require(texts.LoadLanguage(QStringLiteral("known.xml")), "the known file loads");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CResourceManager& texts = CResourceManager::Instance();
    texts.SetResourcePath(QString::fromStdString(fuzz::Scratch().string()));
    LoadKnownTexts(texts);

    fuzz::WriteFile(fuzz::Scratch() / "lan.xml", fuzz::Bytes(data, size));
    if (!texts.LoadLanguage()) {
        fuzz::Require(texts.GetText(QStringLiteral("probe_text")) == QStringLiteral("Probe"),
                      "a refused language file leaves the texts as they were");
    }
    return 0;
}
