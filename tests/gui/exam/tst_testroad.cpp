#include "Find.h"
#include "TestWindowDriver.h"

#include "gui/checking/AnswerSheetWindow.h"
#include "gui/sidewindows/PictureWindow.h"

// The student's road from registration to the answer sheet, and what the
// main window hands to the test window on the way.
class TestTestRoad : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeRoad();
    void registration_data();
    void registration();
    void launchValues_data();
    void launchValues();
    void runModeOfEachEntry_data();
    void runModeOfEachEntry();
    void refusedLists_data();
    void refusedLists();
};

void TestTestRoad::wholeRoad()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    ExamWindow &w = fx.program->examWindow();
    Drive::type(Find::edit(main, "Edit1"), QStringLiteral("Коваленко"));
    Drive::type(Find::edit(main, "Edit2"), QStringLiteral("Марія"));
    Drive::type(Find::edit(main, "Edit3"), QStringLiteral("Петрівна"));
    Drive::click(Find::picture(main, "Image5"));
    QVERIFY(Find::label(main, "Label19")->isEnabled());
    Drive::click(Find::label(main, "Label19"));
    ProgramFixture::settle();

    QVERIFY(w.isVisible());
    QCOMPARE(fx.program->activation().active(), &w);
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Контрольний тест") + QString(23, u' ') + QStringLiteral("Коваленко Марія Петрівна"));
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("1"));
    QCOMPARE(Find::label(w, "Label66")->text(), QStringLiteral("Час на проходження тесту: 30 хв."));
    QVERIFY(fx.program->testClockTimer().isActive());
    QCOMPARE(Drive::navigation(fx), QStringLiteral("1:0:1"));

    // 1: single choice.
    Drive::click(Find::picture(w, "Image3"));
    Drive::click(Find::picture(w, "Image71"));
    // 2: multiple choice, by mouse and keyboard.
    QCOMPARE(fx.state().run.CurrentTask, 2);
    Drive::click(Find::picture(w, "Image9"));
    Drive::press(w, QStringLiteral("В"));
    Drive::press(w, QStringLiteral("Right"));
    // 3: the grid, row by row.
    QCOMPARE(fx.state().run.CurrentTask, 3);
    for (const auto &[row, column] : {std::pair{1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 1}})
        Drive::click(Find::picture(w, AnswerBoxes::GridBoxNames[row - 1][column - 1]));
    Drive::click(Find::picture(w, "Image71"));
    // 4: typed.
    QCOMPARE(w.focusWidget(), Find::edit(w, "Edit1"));
    Drive::type(Find::edit(w, "Edit1"), QStringLiteral("весна"));
    Drive::press(w, QStringLiteral("PgDn"));
    // 5 … 8: single choice; 6 has the text in a picture beside it.
    Drive::press(w, QStringLiteral("Д"));
    Drive::press(w, QStringLiteral("Right"));
    QCOMPARE(fx.state().run.CurrentTask, 6);
    QVERIFY(Find::picture(w, "Image73")->isVisible());
    Drive::click(Find::picture(w, "Image73"));
    QVERIFY(fx.program->pictureWindow().isVisible());
    Drive::press(w, QStringLiteral("А"));
    fx.program->pictureWindow().useCloseBox();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &w);
    Drive::click(Find::picture(w, "Image70"));
    QCOMPARE(fx.state().run.CurrentTask, 5);

    for (int task = 1; task <= 6; ++task) {
        const TaskSlot &slot = fx.state().run.slot(task);
        QCOMPARE(slot.GivenAnswer.trimmed(), slot.AnswerKey);
        QVERIFY(!Find::picture(w, AnswerBoxes::AcceptedMarkNames[task - 1])->isHidden());
    }
    for (int task = 7; task <= 9; ++task)
        QVERIFY(Find::picture(w, AnswerBoxes::AcceptedMarkNames[task - 1])->isHidden());
    QCOMPARE(fx.state().run.correctionsUsed(), 0);

    Drive::click(Find::picture(w, "Image72"));
    QVERIFY(!w.isVisible());
    QVERIFY(fx.program->answerSheetWindow().isVisible());
    QVERIFY(!fx.program->testClockTimer().isActive());
    QVERIFY(Find::picture(main, "Image6")->isVisible());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), QByteArray("1\r\n0\r\n"));
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->answerSheetWindow());
    QCOMPARE(fx.program->state().student.surname, QStringLiteral("Коваленко"));
}

void TestTestRoad::registration_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("patronymic");
    QTest::addColumn<int>("emptyField"); // 0: accepted; else the field that gets the focus

    QTest::newRow("all three") << "Петренко"
                               << "Олена"
                               << "Іванівна" << 0;
    QTest::newRow("spaces kept around the surname") << " Петренко "
                                                    << "Олена"
                                                    << "Іванівна" << 0;
    QTest::newRow("no surname") << ""
                                << "Олена"
                                << "Іванівна" << 1;
    QTest::newRow("spaces only for the name") << "Петренко"
                                              << "   "
                                              << "Іванівна" << 2;
    QTest::newRow("tab and space for the patronymic") << "Петренко"
                                                      << "Олена"
                                                      << "\t " << 3;
    QTest::newRow("all empty: the first") << ""
                                          << " "
                                          << "" << 1;
    QTest::newRow("name and patronymic empty: the name") << "Петренко"
                                                         << ""
                                                         << "" << 2;
}

void TestTestRoad::registration()
{
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QFETCH(QString, patronymic);
    QFETCH(int, emptyField);
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    const QList<QLineEdit *> edits{Find::edit(main, "Edit1"), Find::edit(main, "Edit2"), Find::edit(main, "Edit3")};
    const QList<QLabel *> entries{Find::label(main, "Label12"), Find::label(main, "Label14"),
                                  Find::label(main, "Label15"), Find::label(main, "Label16"),
                                  Find::label(main, "Label18"), Find::label(main, "Label19")};
    Find::edit(main, "Edit1")->setText(surname);
    Find::edit(main, "Edit2")->setText(name);
    Find::edit(main, "Edit3")->setText(patronymic);
    Find::edit(main, "Edit3")->setFocus();
    Drive::click(Find::picture(main, "Image5"));
    if (emptyField == 0) {
        QVERIFY(fx.log->informed.isEmpty());
        QCOMPARE(Find::label(main, "Label1")->text(), surname);
        QCOMPARE(fx.program->state().student.surname, surname);
        QCOMPARE(fx.program->state().student.name, name);
        QCOMPARE(fx.program->state().student.patronymic, patronymic);
        for (QLineEdit *edit : edits)
            QVERIFY(edit->isHidden());
        for (QLabel *entry : entries)
            QVERIFY(entry->isEnabled());
    } else {
        QCOMPARE(fx.log->informed, QStringList{QStringLiteral("|Ви не ввели необхідні дані...")});
        QCOMPARE(main.focusWidget(), edits.at(emptyField - 1));
        QVERIFY(Find::label(main, "Label1")->text().isEmpty());
        QVERIFY(fx.program->state().student.surname.isEmpty());
        for (QLineEdit *edit : edits)
            QVERIFY(!edit->isHidden());
        for (QLabel *entry : entries)
            QVERIFY(!entry->isEnabled());
    }
}

void TestTestRoad::launchValues_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("label66");
    QTest::addColumn<QString>("half");
    QTest::addColumn<QString>("five");

    QTest::newRow("7") << "7"
                       << "Час на проходження тесту: 7 хв."
                       << "03"
                       << "2";
    QTest::newRow("40") << "40"
                        << "Час на проходження тесту: 40 хв."
                        << "20"
                        << "35";
    QTest::newRow("3") << "3"
                       << "Час на проходження тесту: 3 хв."
                       << "01"
                       << "-2";
    QTest::newRow("07 as written") << "07"
                                   << "Час на проходження тесту: 07 хв."
                                   << "03"
                                   << "2";
    QTest::newRow("blank before 7") << " 7"
                                    << "Час на проходження тесту:  7 хв."
                                    << "03"
                                    << "2";
}

void TestTestRoad::launchValues()
{
    QFETCH(QString, limit);
    QFETCH(QString, label66);
    QFETCH(QString, half);
    QFETCH(QString, five);
    ProgramFixture fx;
    fx.pack.write(QStringLiteral("otbor/vopr9.txt"), Drive::taskList(limit, Drive::controlTasks(9)));
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    QCOMPARE(Find::label(w, "Label66")->text(), label66);
    QCOMPARE(fx.state().warningMinutes.HalfTimeMinute, half);
    QCOMPARE(fx.state().warningMinutes.FiveLeftMinute, five);
    QCOMPARE(fx.state().run.TimeLimitText, limit);
    QCOMPARE(fx.state().run.TaskCount, QStringLiteral("9"));
    QCOMPARE(fx.state().run.SectionNumber, 9);
    QCOMPARE(Find::label(w, "Label6")->text(), QStringLiteral("00:00:00"));
    QVERIFY(!Find::label(w, "Label6")->isHidden());
    QVERIFY(w.isVisible());
    QVERIFY(fx.log->errors.isEmpty());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("1"));
}

void TestTestRoad::runModeOfEachEntry_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<int>("section");
    QTest::newRow("Фонетика") << 0 << QByteArray("0") << 1;
    QTest::newRow("Морфологія") << 2 << QByteArray("0") << 3;
    QTest::newRow("Лінгвістика тексту") << 4 << QByteArray("2") << 5;
    QTest::newRow("Контрольний тест") << 5 << QByteArray("1") << 9;
}

void TestTestRoad::runModeOfEachEntry()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, flag);
    QFETCH(int, section);
    ProgramFixture fx;
    Drive::launch(fx, entry);
    // One character, no line end.
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), flag);
    QCOMPARE(fx.program->state().run.SectionNumber, section);
    QVERIFY(fx.program->examWindow().isVisible());
    QCOMPARE(fx.program->examWindow().windowTitle().startsWith(QStringLiteral("Розділ: ")), section != 9);
    QVERIFY(fx.log->errors.isEmpty());
}

void TestTestRoad::refusedLists_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<QString>("message"); // a part of the one error message

    QTest::newRow("41 tasks") << Drive::taskList(QStringLiteral("30"), Drive::controlTasks(41)) << false
                              << QStringLiteral("у списку 41 завдань");
    QTest::newRow("no tasks") << Drive::taskList(QStringLiteral("30"), {}, QStringLiteral("0")) << false
                              << QStringLiteral("у списку 0 завдань");
    QTest::newRow("a negative count") << Drive::taskList(QStringLiteral("30"), {QStringLiteral("9\\1.txt")},
                                                         QStringLiteral("-3"))
                                      << false << QStringLiteral("у списку -3 завдань");
    QTest::newRow("a task outside the content")
        << Drive::taskList(QStringLiteral("30"), {QStringLiteral("9\\1.txt"), QStringLiteral("..\\..\\x")}) << false
        << QStringLiteral("..\\..\\x");
    QTest::newRow("a task that is not there")
        << Drive::taskList(QStringLiteral("30"), {QStringLiteral("9\\1.txt"), QStringLiteral("9\\77.txt")}) << true
        << QStringLiteral("sourcer\\9\\77.txt");
}

void TestTestRoad::refusedLists()
{
    QFETCH(QByteArray, list);
    QFETCH(bool, windowShown);
    QFETCH(QString, message);
    ProgramFixture fx;
    fx.pack.write(QStringLiteral("otbor/vopr9.txt"), list);
    Drive::launch(fx);
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(message), qPrintable(fx.log->errors.constFirst()));
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("otbor\\vopr9.txt"))
                 || fx.log->errors.constFirst().contains(QStringLiteral("sourcer\\")),
             qPrintable(fx.log->errors.constFirst()));
    QCOMPARE(fx.program->examWindow().isVisible(), windowShown);
    if (!windowShown) {
        // Nothing launched: no clock, the state files as they were.
        QVERIFY(!fx.program->testClockTimer().isActive());
        QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("0"));
    }
}

QTEST_MAIN(TestTestRoad)
#include "tst_testroad.moc"
