#pragma once

#include "core/content/ContentRoot.h"
#include "core/content/Failure.h"
#include "core/exam/Clocks.h"
#include "core/exam/TestRun.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

class ProgramState;

// One task of the run as the journal keeps it: the student's answer, the
// counters behind the corrections limit and whether its mark is shown.
struct JournalTask {
    QString givenAnswer;
    QString choicePattern;
    int choiceChanges = -1;
    std::array<int, 5> rowChanges{-1, -1, -1, -1, -1};
    bool accepted = false;
    bool operator==(const JournalTask &) const = default;
};

// A content file as it was when the run started, so that a run is never
// continued over tasks that changed under it.
struct ContentDigest {
    QString file;      // as the content names it: otbor\vopr9.txt
    QByteArray sha256; // hex
    bool operator==(const ContentDigest &) const = default;
};

// A test run in progress, written after every step of the student so that a
// crash or a power cut costs at most that step. It holds what the windows
// share for the run and the little the test window shows beyond it.
struct RunJournal {
    int sectionNumber = 0;
    int runMode = 0;
    QString surname;
    QString name;
    QString patronymic;
    QString timeLimitText;
    QString taskCount;
    int currentTask = 0;
    int firstOpenTask = 0;
    int lastOpenTask = 0;
    QString solved;           // the record of the run: which tasks are open
    QList<JournalTask> tasks; // 1 … taskCount
    ClockCount testClock;
    bool testClockRunning = false;
    bool testClockShown = true;
    QString lastTestTime;
    ClockCount workClock;
    bool workClockRunning = false;
    int firstFinishFlag = 0;
    int firstFinishCorrections = 0;
    QString snapshot;
    int sheetPoints = 0;
    int sheetSolvedCount = 0;
    int sheetMaxPoints = 0;
    QString sheetCheckedSolved;
    int sheetRunMode = 0;
    bool reportOffered = false;
    bool reportEnabled = false;
    QString typedText; // what the typed-answer line shows
    int gridRow = 1;   // the grid row the letter keys answer
    QList<ContentDigest> content;

    bool operator==(const RunJournal &) const = default;

    // The shared part of the run, from the state and back into it.
    void takeFrom(const ProgramState &state);
    void applyTo(ProgramState &state) const;

    QByteArray toBytes() const;
    // Refuses anything that is not a whole journal of a run this program
    // could have written, with the reason.
    static Result<RunJournal> fromBytes(const QByteArray &bytes);
};

// The list files and task files a section's run reads, each with its digest.
Result<QList<ContentDigest>> digestContent(const ContentRoot &content, int sectionNumber);
// Whether the content is still as the journal saw it; the reason when not.
Status checkContent(const RunJournal &journal, const ContentRoot &content);

// The journal's file beside the state files. It is replaced in one step, so
// a crash leaves either the last journal or the one before it.
class RunJournalFile {
public:
    static inline const QString FileName = QStringLiteral("otbor\\run-journal.json");

    explicit RunJournalFile(ContentRoot stateRoot) : m_stateRoot(std::move(stateRoot)) {}

    bool exists() const;
    Status write(const RunJournal &journal) const;
    Result<RunJournal> read() const;
    void remove() const;
    // A journal that may not be continued is kept for whoever wants to see
    // what happened, under a name no start will read again; the new name.
    Result<QString> moveAside() const;
    // A write cut short leaves its temporary file; the next start removes it.
    void removeInterruptedWrites() const;

private:
    ContentRoot m_stateRoot;
};
