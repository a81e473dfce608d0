/*
 * Splits an argument string at any run of whitespace, so repeated or outer spaces yield no empty
 * words.
 */
#include "TestSystem.h"

#include <sstream>
#include <vector>

namespace mirab::test {

std::vector<std::string> SplitArguments(const std::string& arguments) {
    std::vector<std::string> words;
    std::istringstream in(arguments);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

} // namespace mirab::test
