#pragma once

#include <QString>

#include <vector>

// What the work report tells about a section's run.
enum class ReportKind { Thematic, Control };

// A run of tasks, first … last; empty when first > last.
struct TaskRange {
    int first = 1;
    int last = 0;
    bool contains(int task) const { return task >= first && task <= last; }
};

// One line of the control test's summary in the report, and the tasks it counts.
struct SummaryArea {
    QString line;
    std::vector<int> tasks;
};

// Everything the program knows about one section: the main window's entries,
// the launch, the checking, work on mistakes and the report all read it here.
struct SectionFacts {
    int number = 0;
    QString title;          // as its entry on the main window reads
    QString launchListFile; // the list whose two header lines a launch reads
    QString loadListFile;   // the list the test window loads
    int runMode = -1;       // what its launch sets; −1 keeps what the main window's activation set
    int maxPoints = 0;
    bool controlTest = false;
    bool hasTheory = false; // work on mistakes shows a theory picture
    TaskRange readingText;  // tasks that refer to the reading text
    TaskRange extraPicture; // tasks that refer to a short text in a picture
    ReportKind report = ReportKind::Thematic;
    std::vector<SummaryArea> summaryAreas; // the control test's report; every task in exactly one
};

namespace Sections {

// The sections with an entry on the main window, in the entries' order.
const std::vector<SectionFacts> &all();
// Nothing for a number that has no entry.
const SectionFacts *find(int number);
// The reading text of a section ("sourcer\5\text.txt").
QString readingTextFile(int number);

} // namespace Sections

// The title of a section as its entry on the main window reads; empty for a
// number that has no entry.
QString sectionTitle(int sectionNumber);

// "Розділ: " + title + 23 blanks + the name, or for the control test the
// title alone before the blanks: the caption of the test window, the answer
// sheet and work on mistakes.
QString sectionCaption(int sectionNumber, const QString &surname, const QString &name, const QString &patronymic,
                       bool prefixForControlTest = false);
