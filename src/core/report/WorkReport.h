#pragma once

#include "core/state/SolvedMap.h"

#include "core/content/ContentRoot.h"
#include "core/content/Failure.h"

#include <QString>
#include <QStringList>

class WordBridge;
struct TestRun;

// Everything the work report tells, gathered by the windows when the student
// asks for it.
struct WorkReportValues {
    int SectionNumber = 0;                  // 1–5 thematic, 9 control test
    QString TaskCount;                      // as the task list writes it
    QStringList RevisionTopics;             // what to revise, task 1 first
    QString Surname, GivenName, Patronymic; // exactly as typed
    int SolvedCount = 0;
    int Points = 0;
    // In and out: the report stores its section's maximum here (as the
    // answer sheet shows it from then on); other sections keep the value.
    int MaxPoints = 0;
    int FirstFinishCorrections = 0;
    QString LastTestTime;  // hours:minutes:seconds
    QString WorkClockText; // hours:minutes:seconds
    // The solved record to describe: character i is '1' when task i was
    // answered correctly. Normally the snapshot taken on the last return to
    // the main window; before the first return the caller passes the record
    // of the answer sheet's last check instead. Missing characters count as
    // '0'.
    SolvedMap SolvedRecord;
    QString Today;         // the date as the date labels show it
    QString ProgramFolder; // holds sourcer\zvit.doc
    // Holds report\ : the program's folder when it is portable and can be
    // written; empty when reports go to FallbackFolder directly.
    QString ReportRoot;
    // Where the report goes when report\ cannot take it (the student's
    // documents); empty for no such place.
    QString FallbackFolder;
    // Out: the report's file when it was saved in the fallback folder.
    QString SavedElsewhere;
    // Where sourcer\N\s_1.txt is read, like every other content file.
    ContentRoot Content = ContentRoot::currentFolder();

    // SectionNumber, TaskCount and the revision topics of a run.
    void takeFromRun(const TestRun &run);
};

// The name the report is saved under: the name as typed, the section and the
// date, made safe to be one file name inside report\ .
QString reportFileName(const WorkReportValues &values);

// Fills a copy of the program's report template through `word`, saves it
// under report\ (made when missing; the fallback folder when report\ cannot
// take it), reopens it and lets the student print it, then ends the word
// processor. A template that cannot be opened is not filled, but a report of
// the same name saved earlier is still offered for printing. Each placeholder
// and each added piece is tried at most three times; then, as when the
// section's closing text cannot be read, the report stops, the word processor
// is ended and the failure says what was left undone. Every way the report
// falls short ends in one failure that says so (no office, no template, not
// saved, not printed). Nothing is shown here: the caller shows the failure.
Status writeWorkReport(WordBridge &word, WorkReportValues &values);
