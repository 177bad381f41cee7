#pragma once

#include <initializer_list>
#include <string>

namespace vekora::cli {

// A string-table text in the current language as UTF-8, its "%s"/"%d" filled in order
// by values that are UTF-8 already (paths and words from the command line).
std::string CliMessage(int id, std::initializer_list<std::string> values = {});

// Writes "vekora: " and the UTF-8 text as one line to standard error.
void Complain(const std::string& utf8);

} // namespace vekora::cli
