#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

// The game keeps its texts (names, titles, descriptions) as 8-bit bytes.
// Files written by this program hold UTF-8; older files may hold Latin-1,
// so bytes that are not valid UTF-8 are read as Latin-1. Line breaks of the
// files (CR LF) become plain line breaks on screen.
QString fromGameText(std::string_view bytes);

// UTF-8 of text, cut at a character boundary so that at most maxBytes bytes
// remain. With crlf, line breaks are stored as CR LF, as multi-line edit
// fields of the files hold them (they count as two bytes).
std::string toGameText(const QString& text, size_t maxBytes, bool crlf = false);

// Paths go to and from the file system's own encoding unchanged.
QString fromPathBytes(const std::string& path);
std::string toPathBytes(const QString& path);

}  // namespace orv
