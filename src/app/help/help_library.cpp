/*
 * Loads a set of linked HTML pages into memory once and answers word searches over them. The
 * constructor reads the contents page, follows the links found there one level deep, and keeps a
 * title and a plain-text copy of each page it could read. Searches run on those copies and hand
 * back pointers into the page list, so a result is good only while the library that gave it lives.
 */
#include "help/help_library.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

namespace orv {

namespace {

// Gives an empty string when the file can't be opened, which the constructor takes as a page to
// leave out.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The captured title goes through a QTextDocument so that entities such as &amp; become plain
// characters; simplified() then joins a title broken over lines.
QString titleOf(const QString& html, const QString& fallback)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto match = title.match(html);
    if (!match.hasMatch()) return fallback;
    QTextDocument plain;
    plain.setHtml(match.captured(1));
    return plain.toPlainText().simplified();
}

}  // namespace

HelpLibrary::HelpLibrary(const QString& root) : root_(root)
{
    const QString contents = readAll(root_ + QStringLiteral("/index.html"));
    QStringList files{QStringLiteral("index.html")};
    // Local links of the contents page, in order, each page once.
    static const QRegularExpression link(QStringLiteral("href=\"([a-z0-9-]+\\.html)(#[^\"]*)?\""));
    // The pattern takes bare lower-case file names only, so links with a scheme or a folder don't
    // match. The fragment stays out of the capture: "a.html" and "a.html#top" count as one page.
    for (auto it = link.globalMatch(contents); it.hasNext();) {
        const QString file = it.next().captured(1);
        if (!files.contains(file)) files << file;
    }
    for (const QString& file : files) {
        const QString html = readAll(root_ + QLatin1Char('/') + file);
        if (html.isEmpty()) continue;
        QTextDocument document;
        document.setHtml(html);
        pages_.push_back({file, titleOf(html, file), document.toPlainText()});
    }
}

QUrl HelpLibrary::contentsUrl() const
{
    // The root starts with a colon, so ":/manual" becomes "qrc:/manual/index.html", the URL form
    // of a resource path.
    return QUrl(QStringLiteral("qrc") + root_ + QStringLiteral("/index.html"));
}

QUrl HelpLibrary::urlOf(const HelpPage& page) const
{
    return QUrl(QStringLiteral("qrc") + root_ + QLatin1Char('/') + page.file);
}

std::vector<const HelpPage*> HelpLibrary::search(const QString& query) const
{
    const QStringList words = query.split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts);
    std::vector<std::pair<qsizetype, const HelpPage*>> found;
    if (words.isEmpty()) return {};
    for (const HelpPage& page : pages_) {
        qsizetype hits = 0;
        bool all = true;
        for (const QString& word : words) {
            // Bound at the start of the word only: "arm" hits "army" and "armies" but not "alarm".
            const QRegularExpression whole(QStringLiteral("\\b%1").arg(QRegularExpression::escape(word)),
                                           QRegularExpression::CaseInsensitiveOption);
            qsizetype n = 0;
            // The space keeps the last word of the text and the first of the title from running
            // together.
            for (auto it = whole.globalMatch(page.text + QLatin1Char(' ') + page.title); it.hasNext();
                 it.next())
                ++n;
            if (n == 0) all = false;
            hits += n;
        }
        if (all) found.emplace_back(hits, &page);
    }
    // Must be stable: pages with equal hits keep the contents order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const HelpPage*> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

}  // namespace orv
