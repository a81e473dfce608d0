#include "Commands.h"

#include <iostream>

namespace mirab::cli {

int Fail(std::string_view message) {
    std::cerr << "mirabctl: " << message << '\n';
    return 2;
}

} // namespace mirab::cli
