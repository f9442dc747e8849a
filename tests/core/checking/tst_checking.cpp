#include "core/checking/Checking.h"
#include "core/exam/TestRun.h"

#include <QTest>

namespace {

const QString Unanswered(13, u' ');

struct Task {
    QString kind;
    QString key;
    QString given;
};

TestRun runOf(int section, const QList<Task> &tasks)
{
    TestRun run;
    run.SectionNumber = section;
    run.TaskCount = QString::number(tasks.size());
    for (int i = 0; i < tasks.size(); ++i) {
        TaskSlot &slot = run.slot(i + 1);
        slot.Kind = tasks[i].kind;
        slot.AnswerKey = tasks[i].key;
        slot.GivenAnswer = tasks[i].given;
    }
    return run;
}

// A matching answer as the grid writes it: row r at position 2r − 1.
QString gridAnswer(const QString &rows)
{
    QString answer = Unanswered;
    for (int r = 0; r < rows.size(); ++r)
        answer[2 * r] = rows[r];
    return answer;
}

QString zeros()
{
    return QString(SolvedMap::Length, u'0');
}

} // namespace

class TestChecking : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void trimmed_data();
    void trimmed();
    void checkOneTask_data();
    void checkOneTask();
    void solvedTasksAreNotComparedAgain();
    void allSolvedStillEarnsPoints();
    void solvedMapIsNormalised_data();
    void solvedMapIsNormalised();
    void badTaskCountComparesNothing_data();
    void badTaskCountComparesNothing();
    void matchingRows_data();
    void matchingRows();
    void pointsByKind_data();
    void pointsByKind();
    void sectionMaxPoints_data();
    void sectionMaxPoints();
    void totalsLines();
    void totalsKeepMaximumOfUnknownSection();
};

void TestChecking::trimmed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spaces around") << QStringLiteral("  А   ") << QStringLiteral("А");
    QTest::newRow("control characters") << QStringLiteral("\t\r\nБ\x01\x1f") << QStringLiteral("Б");
    QTest::newRow("inner space stays") << QStringLiteral(" сон це ") << QStringLiteral("сон це");
    QTest::newRow("no-break space stays") << QStringLiteral("\u00a0В ") << QStringLiteral("\u00a0В");
    QTest::newRow("thirteen blanks") << Unanswered << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestChecking::trimmed()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(trimBlanks(text), expected);
}

void TestChecking::checkOneTask_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("trimmedGiven");
    QTest::addColumn<QString>("trimmedKey");
    QTest::addColumn<bool>("solved");
    QTest::newRow("ends trimmed") << "t" << QStringLiteral("А") << QStringLiteral("  А  ") << QStringLiteral("А")
                                  << QStringLiteral("А") << true;
    QTest::newRow("small letter") << "t" << QStringLiteral("А") << QStringLiteral("а") << QStringLiteral("а")
                                  << QStringLiteral("А") << false;
    QTest::newRow("latin look-alike") << "t" << QStringLiteral("А") << QStringLiteral("A") << QStringLiteral("A")
                                      << QStringLiteral("А") << false;
    QTest::newRow("empty key unanswered") << "t" << QString() << Unanswered << QString() << QString() << true;
    QTest::newRow("key trimmed too") << "t" << QStringLiteral(" Б\r") << QStringLiteral("Б") << QStringLiteral("Б")
                                     << QStringLiteral("Б") << true;
    QTest::newRow("several choices exact") << "f" << QStringLiteral("А   В") << gridAnswer(QStringLiteral("А В"))
                                           << QStringLiteral("А   В") << QStringLiteral("А   В") << true;
    QTest::newRow("matching compared whole") << "s" << QStringLiteral("А Б В Г Б") << gridAnswer(QStringLiteral("АБВГ"))
                                             << QStringLiteral("А Б В Г") << QStringLiteral("А Б В Г Б") << false;
    QTest::newRow("typed inner space") << "v" << QStringLiteral("сонце") << QStringLiteral("сон це")
                                       << QStringLiteral("сон це") << QStringLiteral("сонце") << false;
}

void TestChecking::checkOneTask()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, given);
    QFETCH(QString, trimmedGiven);
    QFETCH(QString, trimmedKey);
    QFETCH(bool, solved);

    const TestRun run = runOf(1, {{kind, key, given}});
    SolvedMap map = zeros();
    const QList<CheckOutcome> outcomes = checkAnswers(run, map);

    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes[0].Task, 1);
    QCOMPARE(outcomes[0].Given, trimmedGiven);
    QCOMPARE(outcomes[0].Key, trimmedKey);
    QCOMPARE(outcomes[0].Word, solved ? QStringLiteral("Верно!") : QStringLiteral("Не верно!"));
    QCOMPARE(map, (solved ? QStringLiteral("1") : QStringLiteral("0")) + QString(99, u'0'));
}

void TestChecking::solvedTasksAreNotComparedAgain()
{
    // Task 2 was solved by an earlier check; its answer has since changed.
    const TestRun run = runOf(1, {{"t", QStringLiteral("А"), QStringLiteral("Б")},
                                  {"t", QStringLiteral("В"), QStringLiteral("Г")},
                                  {"t", QStringLiteral("Г"), QStringLiteral("Г")}});
    SolvedMap map(QStringLiteral("01") + QString(98, u'0'));
    const QList<CheckOutcome> outcomes = checkAnswers(run, map);

    QCOMPARE(outcomes.size(), 2);
    QCOMPARE(outcomes[0].Task, 1);
    QCOMPARE(outcomes[0].Word, QStringLiteral("Не верно!"));
    QCOMPARE(outcomes[1].Task, 3);
    QCOMPARE(outcomes[1].Word, QStringLiteral("Верно!"));
    QCOMPARE(map.text(), QStringLiteral("011") + QString(97, u'0'));
    QCOMPARE(map.solvedAmong(3), 2);
    QCOMPARE(scorePoints(run, map), 2);
}

void TestChecking::allSolvedStillEarnsPoints()
{
    const TestRun run = runOf(9, {{"t", QStringLiteral("А"), QStringLiteral("Б")},
                                  {"v", QStringLiteral("слово"), Unanswered},
                                  {"f", QStringLiteral("А"), Unanswered},
                                  {"s", QStringLiteral("А Б В Г А"), gridAnswer(QStringLiteral("АБ"))}});
    SolvedMap map(QString(SolvedMap::Length, u'1'));
    QVERIFY(checkAnswers(run, map).isEmpty());
    QCOMPARE(map.text(), QString(SolvedMap::Length, u'1'));
    QCOMPARE(map.solvedAmong(4), 4);
    // "s" is scored from its rows whatever the map says: rows 1 and 2 only.
    QCOMPARE(scorePoints(run, map), 1 + 4 + 0 + 2);
}

void TestChecking::solvedMapIsNormalised_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QString>("expected");
    const QString ones10(10, u'1');
    QTest::newRow("short map padded") << QStringLiteral("1") << QStringLiteral("1") + QString(99, u'0');
    QTest::newRow("empty map") << QString() << zeros();
    QTest::newRow("long map cut") << QString(100, u'0') + QStringLiteral("1111") << zeros();
    QTest::newRow("stray characters read as open")
        << QStringLiteral("1x1 ") + QString(96, u'1') << QStringLiteral("1010") + QString(96, u'1');
    QTest::newRow("well-formed map kept") << ones10 + QString(90, u'0') << ones10 + QString(90, u'0');
}

void TestChecking::solvedMapIsNormalised()
{
    QFETCH(QString, map);
    QFETCH(QString, expected);
    QCOMPARE(SolvedMap(map).normalised().text(), expected);

    // The check leaves the map in that form even when it compares nothing.
    TestRun run;
    run.TaskCount = QStringLiteral("0");
    SolvedMap checked(map);
    QVERIFY(checkAnswers(run, checked).isEmpty());
    QCOMPARE(checked.text(), expected);
}

void TestChecking::badTaskCountComparesNothing_data()
{
    QTest::addColumn<QString>("taskCount");
    QTest::addColumn<bool>("usable");
    QTest::newRow("number") << QStringLiteral("2") << true;
    QTest::newRow("number with blanks") << QStringLiteral(" 2\r") << true;
    QTest::newRow("text") << QStringLiteral("два") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("more than the slots") << QStringLiteral("41") << false;
    QTest::newRow("negative") << QStringLiteral("-1") << false;
}

void TestChecking::badTaskCountComparesNothing()
{
    QFETCH(QString, taskCount);
    QFETCH(bool, usable);

    TestRun run =
        runOf(1, {{"t", QStringLiteral("А"), QStringLiteral("А")}, {"t", QStringLiteral("Б"), QStringLiteral("Б")}});
    run.TaskCount = taskCount;
    const Result<int> n = run.taskCount();
    QCOMPARE(n.ok(), usable);
    if (!usable)
        QVERIFY2(n.failure().text().contains(QStringLiteral("кількість завдань")), qPrintable(n.failure().text()));

    SolvedMap map = zeros();
    QCOMPARE(checkAnswers(run, map).size(), usable ? 2 : 0);
    QCOMPARE(scorePoints(run, map), usable ? 2 : 0);
}

void TestChecking::matchingRows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("solved");
    QTest::newRow("row 5 left blank") << QStringLiteral("А Б В Г Б") << gridAnswer(QStringLiteral("АБВГ")) << 4
                                      << false;
    QTest::newRow("all five right") << QStringLiteral("А Б В Г Б") << gridAnswer(QStringLiteral("АБВГБ")) << 5 << true;
    QTest::newRow("four-row key") << QStringLiteral("А Б В Г") << gridAnswer(QStringLiteral("АБВГ")) << 4 << true;
    QTest::newRow("four-row key, row 5 answered")
        << QStringLiteral("А Б В Г") << gridAnswer(QStringLiteral("АБВГА")) << 4 << false;
    QTest::newRow("row Д earns") << QStringLiteral("Д Б") << gridAnswer(QStringLiteral("Д")) << 3 << false;
    QTest::newRow("only row 5 answered right")
        << QStringLiteral("        А") << gridAnswer(QStringLiteral("    А")) << 5 << true;
    QTest::newRow("one row wrong") << QStringLiteral("А Б В Г Д") << gridAnswer(QStringLiteral("АББГД")) << 4 << false;
    QTest::newRow("case of a row") << QStringLiteral("А") << gridAnswer(QStringLiteral("а")) << 3 << false;
}

void TestChecking::matchingRows()
{
    QFETCH(QString, key);
    QFETCH(QString, given);
    QFETCH(int, points);
    QFETCH(bool, solved);

    QCOMPARE(matchingRowPoints(given, key), points);
    const TestRun run = runOf(2, {{"s", key, given}});
    SolvedMap map = zeros();
    const QList<CheckOutcome> outcomes = checkAnswers(run, map);
    QCOMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes[0].solved(), solved);
    QCOMPARE(map.solvedAmong(1), solved ? 1 : 0);
    QCOMPARE(scorePoints(run, map), points);
}

void TestChecking::pointsByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("solvedCount");
    QTest::addColumn<int>("points");
    QTest::newRow("t right") << "t" << QStringLiteral("В") << QStringLiteral("В") << 1 << 1;
    QTest::newRow("t wrong") << "t" << QStringLiteral("В") << QStringLiteral("Г") << 0 << 0;
    QTest::newRow("v right") << "v" << QStringLiteral("сонце") << QStringLiteral(" сонце ") << 1 << 4;
    QTest::newRow("v inner space") << "v" << QStringLiteral("сонце") << QStringLiteral("сон це") << 0 << 0;
    QTest::newRow("f right, no points") << "f" << QStringLiteral("Б   Г") << gridAnswer(QStringLiteral(" Б Г")) << 1
                                        << 0;
    QTest::newRow("empty kind") << "" << QStringLiteral("А") << QStringLiteral("А") << 1 << 0;
    QTest::newRow("kind in capitals") << "T" << QStringLiteral("А") << QStringLiteral("А") << 1 << 0;
}

void TestChecking::pointsByKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(QString, given);
    QFETCH(int, solvedCount);
    QFETCH(int, points);

    const TestRun run = runOf(1, {{kind, key, given}});
    SolvedMap map = zeros();
    (void)checkAnswers(run, map);
    QCOMPARE(map.solvedAmong(1), solvedCount);
    QCOMPARE(scorePoints(run, map), points);
}

void TestChecking::sectionMaxPoints_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("maximum"); // -1: none
    QTest::newRow("1") << 1 << 30;
    QTest::newRow("2") << 2 << 33;
    QTest::newRow("3") << 3 << 71;
    QTest::newRow("4") << 4 << 59;
    QTest::newRow("5") << 5 << 29;
    QTest::newRow("9") << 9 << 63;
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("6") << 6 << -1;
    QTest::newRow("7") << 7 << -1;
    QTest::newRow("8") << 8 << -1;
    QTest::newRow("10") << 10 << -1;
}

void TestChecking::sectionMaxPoints()
{
    QFETCH(int, section);
    QFETCH(int, maximum);
    QCOMPARE(::sectionMaxPoints(section).value_or(-1), maximum);
}

void TestChecking::totalsLines()
{
    QCOMPARE(totalsLine1(QStringLiteral("27"), 71), QStringLiteral("На тестуванні було подано завдань: 27")
                                                        + QString(3, u' ')
                                                        + QStringLiteral("Максимальна кількість балів: 71"));
    QCOMPARE(totalsLine2(0, 0),
             QStringLiteral("Виконано правильно завдань: 0") + QString(16, u' ') + QStringLiteral("Набрано балів: 0"));

    // Line 1 shows the count as the list writes it; line 2 the figures.
    TestRun run = runOf(3, {{"t", QStringLiteral("А"), QStringLiteral("А")},
                            {"v", QStringLiteral("так"), QStringLiteral("так")},
                            {"t", QStringLiteral("Б"), Unanswered}});
    run.TaskCount = QStringLiteral("03");
    SolvedMap map = zeros();
    (void)checkAnswers(run, map);
    const SheetTotals totals = makeTotals(run, map, 0);
    QCOMPARE(totals.MaxPoints, 71);
    QCOMPARE(totals.Line1.value_or(QString()),
             QStringLiteral("На тестуванні було подано завдань: 03   Максимальна кількість балів: 71"));
    QCOMPARE(totals.SolvedCount, 2);
    QCOMPARE(totals.Points, 5);
    QCOMPARE(totals.Line2, QStringLiteral("Виконано правильно завдань: 2                Набрано балів: 5"));
}

void TestChecking::totalsKeepMaximumOfUnknownSection()
{
    const TestRun run = runOf(7, {{"t", QStringLiteral("А"), QStringLiteral("А")}});
    SolvedMap map = zeros();
    (void)checkAnswers(run, map);
    const SheetTotals totals = makeTotals(run, map, 63);
    QCOMPARE(totals.MaxPoints, 63);
    QVERIFY(!totals.Line1.has_value());
    QCOMPARE(totals.Line2, totalsLine2(1, 1));
}

QTEST_GUILESS_MAIN(TestChecking)
#include "tst_checking.moc"
