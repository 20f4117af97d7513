// The help pages of the program folder as the help viewer reads them:
//
//   contents.txt  the table of contents, one topic a line: "title | page",
//                 each level of depth indented by two more blanks;
//   contexts.txt  the help context numbers: "number page" (the rest of the
//                 line is a note; lines starting with "#" are notes);
//   *.html        the pages; each names its index keywords in
//                 <meta name="keywords" content="one, two, ...">.
//
// A page may carry an anchor ("options.html#ld"). Pages are named by plain
// file names inside the folder: nothing outside it is ever opened.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace kv::help {

struct HelpTarget {
    QString page;   // file name inside the help folder
    QString anchor; // empty: the top of the page
    bool operator==(const HelpTarget &) const = default;
};

struct ContentsEntry {
    QString title;
    HelpTarget target;
    int depth = 0;
};

struct IndexEntry {
    QString keyword;
    HelpTarget target;
    QString pageTitle;
};

class HelpCatalog {
public:
    // The catalog of a folder, or nothing when the folder or its table of
    // contents is missing (the help is not installed).
    static std::optional<HelpCatalog> load(const QString &folder);

    // "page.html" or "page.html#anchor" as a target, when it names a plain
    // file of the folder (no folders, no scheme) that exists.
    std::optional<HelpTarget> resolve(const QString &reference) const;

    const QString &folder() const { return folder_; }
    const QList<ContentsEntry> &contents() const { return contents_; }
    // The first topic of the contents.
    HelpTarget startPage() const { return contents_.first().target; }
    // The topic of a help context number, when the number is mapped to an
    // existing page.
    std::optional<HelpTarget> context(int number) const;
    QList<int> contextNumbers() const { return contexts_.keys(); }
    // Every keyword of every page, sorted without regard to case.
    const QList<IndexEntry> &index() const { return index_; }
    // The index entry for a keyword: the same keyword without regard to
    // case, else the first one that begins with it.
    std::optional<IndexEntry> keyword(const QString &keyword) const;
    // The full path of a target's page.
    QString pagePath(const HelpTarget &target) const;
    QString pageTitle(const QString &page) const { return titles_.value(page); }

    // The anchors a page defines (<a name=...> and id=...).
    static QStringList anchorsIn(const QString &html);

private:
    QString folder_;
    QList<ContentsEntry> contents_;
    QMap<int, HelpTarget> contexts_;
    QList<IndexEntry> index_;
    QMap<QString, QString> titles_;
};

} // namespace kv::help
