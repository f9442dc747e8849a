#pragma once

#include "core/content/ContentRoot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The credits of the about window, read from the content pack so that a
// pack's own authors are named without rebuilding the program.
//
// The file is a list of "key: value" lines: `group:` starts a group with its
// heading, `name:` starts an entry of that group, `about:` is the entry's
// description (several about lines are joined by a blank). Lines starting
// with '#' and empty lines are skipped.
namespace Credits {

inline const QString FilePath = QStringLiteral("sourcer\\credits.txt");

struct Entry {
    QString name;
    QString about;
    bool operator==(const Entry &) const = default;
};

struct Group {
    QString heading;
    QList<Entry> entries;
    bool operator==(const Group &) const = default;
};

struct Parsed {
    QList<Group> groups;
    QStringList problems; // one line each, with the line number
};

Parsed parse(const QStringList &lines);

// The window has four groups at fixed places; the second one of them holds
// two entries, the others one.
constexpr int GroupCount = 4;
constexpr std::array<int, GroupCount> EntriesPerGroup{1, 1, 2, 1};
const QStringList &defaultHeadings();
inline const QString NotFoundLine = QStringLiteral("Відомості про авторів не знайдено.");

struct Slot {
    bool shown = false;
    QString heading;
    QList<Entry> entries; // at most EntriesPerGroup of its place
    bool operator==(const Slot &) const = default;
};

struct Arranged {
    std::array<Slot, GroupCount> slots;
    QStringList problems; // what did not fit
};

// Puts the groups into the window's places in file order. With no group at
// all (no file, an empty one) the places keep their usual headings and the
// first one says that nothing was found: nobody is credited who is not in
// the file.
Arranged arrange(const Parsed &parsed);

// Reads the pack's file and arranges it; a file that is missing or cannot be
// read arranges as one with no groups.
Arranged load(const ContentRoot &root);

} // namespace Credits
