#include "PositionalAnswer.h"

#include "core/checking/AnswerFeedback.h"
#include "core/exam/TestRun.h"
#include "core/state/SolvedMap.h"

#include <QTest>

namespace {

// "✓А" for a right row whose key is square А; "✗-" for a wrong row whose key
// names no square; rows joined by spaces.
QString rowsText(const QList<RowFeedback> &rows)
{
    QStringList parts;
    for (const RowFeedback &row : rows) {
        QString part = row.Right ? QStringLiteral("✓") : QStringLiteral("✗");
        if (row.KeySquares.isEmpty())
            part += u'-';
        for (int square : row.KeySquares)
            part += AnswerLetters.at(square);
        parts.append(part);
    }
    return parts.join(u' ');
}

} // namespace

class TestAnswerFeedback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answerTexts_data();
    void answerTexts();
    void mistakeLines();
    void cellMarks_data();
    void cellMarks();
    void onlyShownCellsOfTheRun();
};

void TestAnswerFeedback::answerTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("text");

    QTest::newRow("single letter") << "t"
                                   << "В" << 4 << "В";
    QTest::newRow("single with blanks around") << "t"
                                               << " Г  " << 4 << "Г";
    QTest::newRow("single never answered") << "t" << Unanswered << 4 << "немає";
    QTest::newRow("several boxes") << "f" << positional("А__Г") << 5 << "А, Г";
    QTest::newRow("several, none marked") << "f" << Unanswered << 5 << "немає";
    QTest::newRow("matching, four rows") << "s" << positional("БАГВ") << 44 << "1 – Б, 2 – А, 3 – Г, 4 – В";
    QTest::newRow("matching, five rows") << "s" << positional("АБВГБ") << 54 << "1 – А, 2 – Б, 3 – В, 4 – Г, 5 – Б";
    QTest::newRow("matching, a row left blank") << "s" << positional("А_В") << 54 << "1 – А, 3 – В";
    // A four-row task has no fifth row, whatever stands there.
    QTest::newRow("matching, beyond the shape") << "s" << positional("АБВГД") << 44 << "1 – А, 2 – Б, 3 – В, 4 – Г";
    QTest::newRow("matching, shape unknown") << "s" << positional("АБВГД") << 0 << "1 – А, 2 – Б, 3 – В, 4 – Г, 5 – Д";
    QTest::newRow("matching, nothing") << "s" << Unanswered << 54 << "немає";
    QTest::newRow("typed, ends trimmed") << "v"
                                         << "  сонце \t" << 0 << "сонце";
    QTest::newRow("typed, inner blanks kept") << "v"
                                              << "дві  хати" << 0 << "дві  хати";
    QTest::newRow("typed, empty") << "v"
                                  << "" << 0 << "немає";
    QTest::newRow("kind unknown") << ""
                                  << " АБ " << 0 << "АБ";
}

void TestAnswerFeedback::answerTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(int, layout);
    QFETCH(QString, text);
    QCOMPARE(answerText(kind, answer, layout), text);
}

void TestAnswerFeedback::mistakeLines()
{
    TaskSlot slot;
    slot.Kind = QStringLiteral("s");
    slot.Layout = 44;
    slot.AnswerKey = positional("ГВБА");
    slot.GivenAnswer = positional("Г_АБ");
    QCOMPARE(givenAnswerLine(slot), QStringLiteral("Ваша відповідь: 1 – Г, 3 – А, 4 – Б"));
    QCOMPARE(rightAnswerLine(slot), QStringLiteral("Правильна відповідь: 1 – Г, 2 – В, 3 – Б, 4 – А"));
    slot.Kind = QStringLiteral("t");
    slot.Layout = 4;
    slot.AnswerKey = QStringLiteral("Б");
    slot.GivenAnswer = Unanswered;
    QCOMPARE(givenAnswerLine(slot), QStringLiteral("Ваша відповідь: немає"));
    QCOMPARE(rightAnswerLine(slot), QStringLiteral("Правильна відповідь: Б"));
}

void TestAnswerFeedback::cellMarks_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("solved");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("rows");

    QTest::newRow("choice right") << 1 << 3 << "t" << 4 << "В"
                                  << "В" << true << 3 << "✓В";
    QTest::newRow("choice wrong") << 1 << 7 << "t" << 4 << "В"
                                  << "А" << false << 7 << "✗В";
    QTest::newRow("choice unanswered") << 1 << 7 << "t" << 4 << "Г" << Unanswered << false << 7 << "✗Г";
    // Right or wrong is the record's word, not a fresh comparison.
    QTest::newRow("record decides") << 1 << 7 << "t" << 4 << "В"
                                    << "В" << false << 7 << "✗В";
    QTest::newRow("five squares, Д") << 9 << 12 << "t" << 5 << "Д"
                                     << "А" << false << 12 << "✗Д";
    QTest::newRow("Д on four squares") << 1 << 8 << "t" << 4 << "Д"
                                       << "А" << false << 8 << "✗-";
    QTest::newRow("task of other boxes") << 9 << 12 << "t" << 4 << "Б"
                                         << "Б" << true << 12 << "✓-";
    QTest::newRow("several boxes") << 1 << 8 << "f" << 4 << positional("А_В") << positional("А") << false << 8 << "✗АВ";
    QTest::newRow("typed in a choice cell") << 1 << 8 << "v" << 4 << "сонце"
                                            << "сонце" << true << 8 << "✓-";
    QTest::newRow("grid rows one by one")
        << 2 << 15 << "s" << 54 << positional("АБВГБ") << positional("АВВ_Б") << false << 37 << "✓А ✗Б ✓В ✗Г ✓Б";
    QTest::newRow("four-row grid") << 2 << 17 << "s" << 44 << positional("ГВБА") << positional("ГВБА") << true << 39
                                   << "✓Г ✓В ✓Б ✓А";
    QTest::newRow("row 5 blank on both sides")
        << 2 << 16 << "s" << 54 << positional("АБВГ") << positional("АБВГ") << false << 38 << "✓А ✓Б ✓В ✓Г ✗-";
    QTest::newRow("three columns, no Г") << 3 << 20 << "s" << 53 << positional("ВГАББ") << positional("ВААББ") << false
                                         << 40 << "✓В ✗- ✓А ✓Б ✓Б";
    QTest::newRow("control test grid") << 9 << 27 << "s" << 44 << positional("АБВГ") << positional("ББВГ") << false
                                       << 37 << "✗А ✓Б ✓В ✓Г";
}

void TestAnswerFeedback::cellMarks()
{
    QFETCH(int, section);
    QFETCH(int, task);
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(QString, key);
    QFETCH(QString, given);
    QFETCH(bool, solved);
    QFETCH(int, panel);
    QFETCH(QString, rows);

    TestRun run;
    run.SectionNumber = section;
    run.TaskCount = QString::number(task);
    TaskSlot &slot = run.slot(task);
    slot.Kind = kind;
    slot.Layout = layout;
    slot.AnswerKey = key;
    slot.GivenAnswer = given;
    SolvedMap map;
    if (solved)
        map.markSolved(task);

    const QList<CellFeedback> cells = sheetFeedback(run, map);
    QCOMPARE(cells.size(), task);
    const CellFeedback &cell = cells.constLast();
    QCOMPARE(cell.Task, task);
    QCOMPARE(cell.Panel, panel);
    QCOMPARE(cell.Right, solved);
    QCOMPARE(rowsText(cell.Rows), rows);
    QCOMPARE(cell.Key, answerText(kind, key, layout));
    QCOMPARE(cell.Given, answerText(kind, given, layout));
}

void TestAnswerFeedback::onlyShownCellsOfTheRun()
{
    TestRun run;
    run.SectionNumber = 5;
    run.TaskCount = QStringLiteral("10");
    QList<int> panels;
    QList<int> tasks;
    for (const CellFeedback &cell : sheetFeedback(run, SolvedMap()))
        panels.append(cell.Panel), tasks.append(cell.Task);
    QCOMPARE(tasks, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    QCOMPARE(panels, (QList<int>{1, 2, 3, 4, 5, 37, 38, 39, 7, 8}));

    run.SectionNumber = 7;
    QVERIFY(sheetFeedback(run, SolvedMap()).isEmpty());
    run.SectionNumber = 5;
    run.TaskCount = QStringLiteral("десять");
    QVERIFY(sheetFeedback(run, SolvedMap()).isEmpty());
}

QTEST_GUILESS_MAIN(TestAnswerFeedback)
#include "tst_answerfeedback.moc"
