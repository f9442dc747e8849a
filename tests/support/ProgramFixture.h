#pragma once

#include "FixturePack.h"
#include "RecordingMessages.h"

#include "gui/Forms.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// The real nine windows on a fresh copy of the test pack, with message boxes
// recorded instead of shown. Tests reach the windows through `forms`.
class ProgramFixture {
public:
    explicit ProgramFixture(std::function<std::unique_ptr<WordBridge>()> makeWordBridge = {})
        : log(std::make_shared<RecordingMessages::Log>())
    {
        Forms::Options options;
        options.makeWordBridge = std::move(makeWordBridge);
        options.content = ContentRoot(pack.path());
        options.programFolder = pack.path() + u'/';
        options.messages = std::make_unique<RecordingMessages>(log);
        forms = std::make_unique<Forms>(std::move(options));
    }

    // Shows the main window and lets its activation run.
    void start()
    {
        forms->start();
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

    FixturePack pack;
    std::shared_ptr<RecordingMessages::Log> log;
    std::unique_ptr<Forms> forms;
};
