/*
 * Converts between the 8-bit bytes stored in games and Qt strings, and between paths and QString.
 * Reading tries UTF-8 first and falls back to Latin-1; writing gives UTF-8 cut to a byte limit.
 * The path pair uses Qt's file name encoding and leaves line breaks alone.
 */
#include "settings/game_text.h"

#include <QFile>
#include <QStringDecoder>

namespace orv {

QString fromGameText(std::string_view bytes)
{
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Stateless makes a sequence broken off at the end count as an error. One bad byte then has
    // the whole text read again as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(raw);
    if (utf8.hasError()) text = QString::fromLatin1(raw);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string toGameText(const QString& text, size_t maxBytes, bool crlf)
{
    QString normal = text;
    // Existing pairs are collapsed first, or the expansion below would turn CR LF into CR CR LF.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (crlf) normal.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QByteArray bytes = normal.toUtf8();
    if (static_cast<size_t>(bytes.size()) > maxBytes) {
        qsizetype end = static_cast<qsizetype>(maxBytes);
        // Back up over continuation bytes so no character is cut in two.
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
        // Never leave half of a CR LF pair behind.
        if (crlf && end > 0 && bytes[end - 1] == '\r') --end;
        bytes.truncate(end);
    }
    return bytes.toStdString();
}

QString fromPathBytes(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string toPathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace orv
