/*
 * Converts between the engine's code page 1252 texts and Qt strings, going through UTF-8 both
 * ways.
 */
#include "gui/QtText.h"

#include "app/TextEncoding.h"

namespace vekora::gui {

QString fromCp1252(std::string_view text) {
    return QString::fromStdString(app::Cp1252ToUtf8(text));
}

std::string toCp1252(const QString& text) {
    return app::Utf8ToCp1252(text.toStdString());
}

} // namespace vekora::gui
