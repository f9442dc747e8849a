#pragma once

#include <QString>

// The title of a section as its entry on the main window reads; empty for a
// number that has no entry.
QString SectionTitle(int sectionNumber);

// "Розділ: " + title + 23 blanks + the name, or for the control test the
// title alone before the blanks: the caption of the test window, the answer
// sheet and work on mistakes.
QString SectionCaption(int sectionNumber, const QString &surname, const QString &name,
                       const QString &patronymic, bool prefixForControlTest = false);

// Today's date as the windows and the report show it.
QString TodayText();
