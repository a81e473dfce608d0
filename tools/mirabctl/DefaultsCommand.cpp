/*
 * Fills a settings block with the factory defaults and writes its bytes atomically to the file
 * given as the only argument, reporting a failed write.
 */
#include "Commands.h"

#include "model/AtomicFile.h"
#include "model/FactoryDefaults.h"

#include <memory>
#include <string>

namespace mirab::cli {

int RunDefaults(std::span<const std::string_view> args) {
    if (args.size() != 1) {
        return Fail("usage: mirabctl defaults FILE");
    }
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    const std::string file(args[0]);
    if (!WriteFileAtomically(file, BytesOf(*block))) {
        return Fail("cannot write " + file);
    }
    return 0;
}

} // namespace mirab::cli
