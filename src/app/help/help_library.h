#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace orv {

// One page of the manual.
struct HelpPage {
    QString file;   // "first-game.html", relative to the manual's folder
    QString title;  // its <title>
    QString text;   // its words as plain text, for the search
};

// The manual's pages, in the order the contents page links them. They are
// HTML files built into the program under :/manual (the same files as
// docs/manual in the source tree).
class HelpLibrary {
public:
    // Reads the contents page at root/index.html and every page it links.
    explicit HelpLibrary(const QString& root = QStringLiteral(":/manual"));

    const std::vector<HelpPage>& pages() const { return pages_; }
    QUrl contentsUrl() const;
    QUrl urlOf(const HelpPage& page) const;

    // The pages holding every word of the query (any case), the page with
    // the most hits first, then in contents order. Empty for an empty query.
    std::vector<const HelpPage*> search(const QString& query) const;

private:
    QString root_;
    std::vector<HelpPage> pages_;
};

}  // namespace orv
