// Writes the seed corpora under the folder given (fuzz/corpus in the tree): a few
// well-formed files of each kind, built from the records themselves, and a few that
// are broken in the ways files break.
#include "FuzzSupport.h"

#include "model/AtomicFile.h"
#include "model/Utf16.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

using namespace mirab;

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Of(fuzz::Bytes bytes) {
    return {bytes.begin(), bytes.end()};
}

Bytes Of(std::string_view text) {
    return {text.begin(), text.end()};
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

MacroRecord Macro(std::u16string_view name, int actions) {
    MacroRecord record{};
    SetFieldText(record.name, name);
    record.actionCount = actions;
    for (int k = 0; k < actions && k < kMaxMacroActions; ++k) {
        const auto key = static_cast<std::uint8_t>(k % 2 == 0 ? 4 + k : kMacroMouseLeft);
        record.actions[k] = {key, static_cast<std::uint8_t>(k % 2 + 1),
                             static_cast<std::uint16_t>(k * 150)};
    }
    return record;
}

// Profile 0 carries macros on three buttons, one of them with every action slot used.
std::unique_ptr<SettingsBlock> BlockWithMacros() {
    auto block = fuzz::BlockOver({});
    const MacroRecord macros[] = {Macro(u"Macro1", 4), Macro(u"macro1", kMaxMacroActions),
                                  Macro(u"\u00c9t\u00e9 \U0001F600", 2)};
    for (int k = 0; k < 3; ++k) {
        ButtonEntry& entry = block->profiles[0].buttons[3 + k];
        const MacroRecord& macro = macros[k];
        entry.functionCode = kFunctionMacro;
        entry.macroRepeatCount = k;
        entry.macroActionCount = static_cast<std::uint16_t>(macro.actionCount);
        std::memcpy(entry.macroName, macro.name, sizeof entry.macroName);
        std::memcpy(entry.macroActions, macro.actions, sizeof entry.macroActions);
    }
    block->currentProfile = 2;
    return block;
}

Bytes Request(std::int32_t code, std::int32_t argument) {
    Bytes bytes(8);
    std::memcpy(bytes.data(), &code, 4);
    std::memcpy(bytes.data() + 4, &argument, 4);
    return bytes;
}

Bytes Utf16Bytes(std::u16string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return Bytes(bytes, bytes + text.size() * 2);
}

void Write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder);
    fuzz::WriteFile(folder / name, bytes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirab_fuzz_seeds CORPUS_FOLDER\n");
        return 2;
    }
    const fs::path root(argv[1]);
    const auto factory = fuzz::BlockOver({});
    const auto withMacros = BlockWithMacros();
    const Bytes block = Of(BytesOf(*factory));
    const Bytes macroBlock = Of(BytesOf(*withMacros));
    const Bytes profile = Of(BytesOf(withMacros->profiles[0]));
    MacroRecord unterminated = Macro(u"", 0);
    std::fill(std::begin(unterminated.name), std::end(unterminated.name), u'x');
    unterminated.actionCount = 99;
    const Bytes library = Of(BytesOf(Macro(u"Macro1", 4))) + Of(BytesOf(Macro(u"macro2", 46)));

    Write(root / "fuzz_settings_load", "factory", block);
    Write(root / "fuzz_settings_load", "macros", macroBlock);
    Write(root / "fuzz_settings_load", "one-profile-and-a-bit",
          Bytes(block.begin(), block.begin() + 4 + 32872 + 100));

    Write(root / "fuzz_macro_library", "two", library);
    Write(root / "fuzz_macro_library", "two-rename-second", library + Utf16Bytes(u"\u0001MACRO1"));
    Write(root / "fuzz_macro_library", "unterminated-and-piece",
          Of(BytesOf(unterminated)) + Bytes(17, 0xff));

    Write(root / "fuzz_macro_file", "macro", Of(BytesOf(Macro(u"Combo", 3))));
    Write(root / "fuzz_macro_file", "unterminated", Of(BytesOf(unterminated)));

    Write(root / "fuzz_profile_import", "macros", profile);
    Write(root / "fuzz_profile_import", "short", Bytes(profile.begin(), profile.begin() + 4000));

    Write(root / "fuzz_report_builders", "factory", Bytes{0} + block);
    Write(root / "fuzz_report_builders", "macros-cp932", Bytes{1} + macroBlock);

    Write(root / "fuzz_mirabctl_show", "settings", macroBlock);
    Write(root / "fuzz_mirabctl_show", "profile", profile);
    Write(root / "fuzz_mirabctl_show", "macro", Of(BytesOf(Macro(u"\U0001F600\xd800", 3))));
    Write(root / "fuzz_mirabctl_show", "library", library);

    Write(root / "fuzz_mirabctl_reports", "reset", Request(0, 1) + block);
    Write(root / "fuzz_mirabctl_reports", "buttons", Request(1, 0) + macroBlock);
    Write(root / "fuzz_mirabctl_reports", "dpi-3", Request(2, 3) + macroBlock);

    Write(root / "fuzz_sim_lines", "watch",
          Of("plugged\nstatus 10000003\nunplugged\nstatus 4000870a\n"));
    Write(root / "fuzz_sim_lines", "open", Of("ok 7f000001\nok\nfail\nerror bad report\n"));
    Write(root / "fuzz_sim_lines", "feature",
          Of("feature 0c040305\nfeature " + std::string(258, 'a') + "\n"));

    Write(root / "fuzz_language_file", "small",
          Of("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language>\n"
             "  <text id=\"key_A\">A</text>\n  <text id=\"warning_title_text\">Warnung &amp; "
             "\u00e9</text>\n"
             "  <text>no id</text>\n</language>\n"));
    Write(root / "fuzz_language_file", "lan.xml", fuzz::ReadFile(MIRAB_LANGUAGE_FILE));
    Write(root / "fuzz_language_file", "broken", Of("<language><text id=\"a\">x</language>"));
    return 0;
}
