#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vekora::gui {

// The engine's texts are code page 1252; Qt's are Unicode.
QString fromCp1252(std::string_view text);
std::string toCp1252(const QString& text);

} // namespace vekora::gui
