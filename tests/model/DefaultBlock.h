#pragma once

#include "model/FactoryDefaults.h"

#include <memory>

namespace mirab::test {

// A settings block in its factory state, on the heap: it is 160 KiB.
inline std::unique_ptr<SettingsBlock> DefaultBlock() {
    auto block = std::make_unique<SettingsBlock>();
    ApplyFactoryDefaults(*block);
    return block;
}

} // namespace mirab::test
