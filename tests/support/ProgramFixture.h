#pragma once

#include "FixturePack.h"
#include "RecordingMessages.h"

#include "core/sections/Sections.h"
#include "gui/Program.h"
#include "gui/main/MainWindow.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// The real nine windows on a fresh copy of the test pack, with message boxes
// recorded instead of shown. Tests reach the windows and the shared state
// through `program`, and the controls by their names.
class ProgramFixture {
public:
    explicit ProgramFixture(std::function<std::unique_ptr<WordBridge>()> makeWordBridge = {},
                            std::chrono::milliseconds reportBound = Program::Options{}.reportBound,
                            std::shared_ptr<ResultsStore> results = {})
        : log(std::make_shared<RecordingMessages::Log>()),
          m_makeWordBridge(std::move(makeWordBridge)),
          m_reportBound(reportBound),
          m_folder(pack.path()),
          m_results(std::move(results))
    {
        makeProgram();
    }

    // The program started again, as after a crash or a power cut: the one
    // before is gone without its exit. `folder`: another copy of the pack.
    void restart(const QString &folder = {})
    {
        program.reset();
        if (!folder.isEmpty())
            m_folder = folder;
        makeProgram();
    }

    // Shows the main window and lets its activation run.
    void start()
    {
        program->start();
        settle();
    }

    // Lets queued activations run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Registers a student (all section entries become available).
    void registerStudent(const QString &surname = QStringLiteral("Петренко"),
                         const QString &name = QStringLiteral("Олена"),
                         const QString &patronymic = QStringLiteral("Іванівна"));

    ProgramState &state() { return program->state(); }

    // Launches the entry at `entry` in the main window's list, as its click
    // does: a refused launch ends in a message.
    void launchEntry(int entry)
    {
        const int section = Sections::all().at(std::size_t(entry)).number;
        program->mainWindow().guarded([&] { program->launchSection(section); });
    }

    FixturePack pack;
    std::shared_ptr<RecordingMessages::Log> log;
    std::unique_ptr<Program> program;

private:
    void makeProgram()
    {
        Program::Options options;
        options.makeWordBridge = m_makeWordBridge;
        options.reportBound = m_reportBound;
        // The student's documents, in the pack's copy so nothing lands in the real ones.
        options.reportFallbackFolder = m_folder + QStringLiteral("/documents");
        options.content = ContentRoot(m_folder);
        options.programFolder = m_folder + u'/';
        options.messages = std::make_unique<RecordingMessages>(log);
        options.results = m_results;
        program = std::make_unique<Program>(std::move(options));
    }

    std::function<std::unique_ptr<WordBridge>()> m_makeWordBridge;
    std::chrono::milliseconds m_reportBound;
    QString m_folder;
    std::shared_ptr<ResultsStore> m_results;
};
