#include "core/results/ResultsSummary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The results as the window shows them and the export writes them: the
// rows, the file a spreadsheet opens, the weakest topics and the progress.
class TestResultsSummary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows_data();
    void rows();
    void csvFile();
    void csvToAnUnwritablePlace();
    void weakestTopics_data();
    void weakestTopics();
    void progressAndSummary();
};

namespace {

using Topics = QList<TopicCount>;

QDateTime at(int day, int hour = 10)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 5));
}

Attempt attempt(int section, QDateTime checkedAt, int points, int maxPoints, bool rerun = false)
{
    Attempt a;
    a.id = QStringLiteral("%1-%2").arg(section).arg(checkedAt.toString(Qt::ISODate));
    a.checkedAt = checkedAt;
    a.surname = QStringLiteral("Петренко ");
    a.name = QStringLiteral("Олена");
    a.patronymic = QStringLiteral("Іванівна");
    a.section = section;
    a.rerun = rerun;
    a.points = points;
    a.maxPoints = maxPoints;
    a.solved = points;
    a.taskCount = 30;
    a.corrections = 2;
    a.testTime = QStringLiteral("00:25:10");
    a.workTime = QStringLiteral("00:31:00");
    return a;
}

// Outcomes written as "topic+" (solved) or "topic-" (wrong).
Attempt withOutcomes(const QStringList &outcomes)
{
    Attempt a = attempt(1, at(1), 0, 30);
    int task = 0;
    for (const QString &outcome : outcomes)
        a.tasks.append({++task, outcome.endsWith(u'+'), QString(), QString(), outcome.chopped(1)});
    return a;
}

} // namespace

void TestResultsSummary::rows_data()
{
    QTest::addColumn<Attempt>("attempt");
    QTest::addColumn<int>("audience");
    QTest::addColumn<QStringList>("row");

    const QStringList firstCheck{QStringLiteral("03.12.2026 10:05"),
                                 QStringLiteral("3. Морфологія."),
                                 QStringLiteral("перша"),
                                 QStringLiteral("47"),
                                 QStringLiteral("71"),
                                 QStringLiteral("66,2"),
                                 QStringLiteral("47"),
                                 QStringLiteral("30"),
                                 QStringLiteral("00:25:10"),
                                 QStringLiteral("00:31:00"),
                                 QStringLiteral("2")};
    QTest::newRow("student") << attempt(3, at(3), 47, 71) << int(ResultsAudience::Student) << firstCheck;
    QTest::newRow("teacher: the name in front, trimmed")
        << attempt(3, at(3), 47, 71) << int(ResultsAudience::Teacher)
        << QStringList{QStringLiteral("Петренко Олена Іванівна")} + firstCheck;
    QTest::newRow("control test, rerun") << attempt(9, at(4, 9), 63, 63, true) << int(ResultsAudience::Student)
                                         << QStringList{QStringLiteral("04.12.2026 09:05"),
                                                        QStringLiteral("Контрольний тест"),
                                                        QStringLiteral("повторна"),
                                                        QStringLiteral("63"),
                                                        QStringLiteral("63"),
                                                        QStringLiteral("100,0"),
                                                        QStringLiteral("63"),
                                                        QStringLiteral("30"),
                                                        QStringLiteral("00:25:10"),
                                                        QStringLiteral("00:31:00"),
                                                        QStringLiteral("2")};
    QTest::newRow("no maximum") << attempt(1, at(5), 0, 0) << int(ResultsAudience::Student)
                                << QStringList{QStringLiteral("05.12.2026 10:05"),
                                               QStringLiteral("1. Фонетика. Графіка. Орфоепія. Орфографія."),
                                               QStringLiteral("перша"),
                                               QStringLiteral("0"),
                                               QStringLiteral("0"),
                                               QStringLiteral("0,0"),
                                               QStringLiteral("0"),
                                               QStringLiteral("30"),
                                               QStringLiteral("00:25:10"),
                                               QStringLiteral("00:31:00"),
                                               QStringLiteral("2")};
}

void TestResultsSummary::rows()
{
    QFETCH(Attempt, attempt);
    QFETCH(int, audience);
    QFETCH(QStringList, row);

    const auto who = ResultsAudience(audience);
    QCOMPARE(resultRows({attempt}, who), QList<QStringList>{row});
    QCOMPARE(resultHeader(who).size(), row.size());
    QCOMPARE(resultHeader(who).first() == QStringLiteral("Учень"), who == ResultsAudience::Teacher);
}

// What a spreadsheet must read as one field each: a name holding the
// separator or a quote, and one that would otherwise run as a formula.
void TestResultsSummary::csvFile()
{
    Attempt a = attempt(2, at(7), 11, 33);
    a.surname = QStringLiteral("=Коваль");
    a.name = QStringLiteral("Марія;Ганна");
    a.patronymic = QStringLiteral("\"Петрівна\"");
    const QByteArray csv = resultsCsv({a, attempt(2, at(6), 5, 33, true)}, ResultsAudience::Teacher);

    const QByteArray expected =
        QByteArray("\xEF\xBB\xBF")
        + QStringLiteral("Учень;Дата;Розділ;Перевірка;Бали;Максимум;Відсоток;Розв'язано;Завдань;"
                         "Час тесту;Час роботи;Виправлення\r\n"
                         "\"'=Коваль Марія;Ганна \"\"Петрівна\"\"\";07.12.2026 10:05;"
                         "2. Лексикологія. Фразеологія.;перша;11;33;33,3;11;30;00:25:10;00:31:00;2\r\n"
                         "Петренко Олена Іванівна;06.12.2026 10:05;2. Лексикологія. Фразеологія.;"
                         "повторна;5;33;15,2;5;30;00:25:10;00:31:00;2\r\n")
              .toUtf8();
    QCOMPARE(csv, expected);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("результати.csv"));
    QVERIFY(writeResultsCsv(path, csv).ok());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expected);
}

void TestResultsSummary::csvToAnUnwritablePlace()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("немає/такої/папки.csv"));
    const Status written = writeResultsCsv(path, resultsCsv({}, ResultsAudience::Student));
    QVERIFY(!written.ok());
    QVERIFY(written.failure().text().contains(QStringLiteral("не вдалося записати")));
    QVERIFY(!QFile::exists(path));
}

void TestResultsSummary::weakestTopics_data()
{
    QTest::addColumn<QList<QStringList>>("attempts");
    QTest::addColumn<int>("limit");
    QTest::addColumn<Topics>("topics");

    QTest::newRow("wrong counted across attempts, solved not")
        << QList<QStringList>{{"Наголос-", "Апостроф-", "Наголос+"}, {"Наголос-", "Апостроф+", "Кома-"}} << 10
        << Topics{{"Наголос", 2}, {"Апостроф", 1}, {"Кома", 1}};
    QTest::newRow("alike counts alphabetically, limit kept")
        << QList<QStringList>{{"Тире-", "Кома-", "Апостроф-", "Тире-"}} << 2 << Topics{{"Тире", 2}, {"Апостроф", 1}};
    QTest::newRow("alike counts by the task number leading the title")
        << QList<QStringList>{{"10. Кома-", "2. Наголос-", "Апостроф-", "1. Тире-"}} << 10
        << Topics{{"1. Тире", 1}, {"2. Наголос", 1}, {"10. Кома", 1}, {"Апостроф", 1}};
    QTest::newRow("tasks without a topic left out")
        << QList<QStringList>{{"-", "-", "Кома-"}} << 10 << Topics{{"Кома", 1}};
    QTest::newRow("all solved") << QList<QStringList>{{"Кома+", "Тире+"}} << 10 << Topics{};
}

void TestResultsSummary::weakestTopics()
{
    QFETCH(QList<QStringList>, attempts);
    QFETCH(int, limit);
    QFETCH(Topics, topics);

    QList<Attempt> made;
    for (const QStringList &outcomes : attempts)
        made.append(withOutcomes(outcomes));
    QCOMPARE(::weakestTopics(made, limit), topics);
}

// Newest first as a store gives them; the progress is each section's first
// checks oldest first, a rerun left out.
void TestResultsSummary::progressAndSummary()
{
    const QList<Attempt> attempts{attempt(3, at(9), 71, 71, true), attempt(3, at(8), 35, 71),
                                  attempt(1, at(7), 27, 30),       attempt(3, at(6), 50, 71),
                                  attempt(1, at(5), 15, 30),       attempt(3, at(4), 20, 71)};
    const QList<SectionProgress> progress = progressBySection(attempts);
    QCOMPARE(progress.size(), 2);
    QCOMPARE(progress[0].section, 1);
    QCOMPARE(progress[0].points.size(), 2);
    QCOMPARE(progress[0].points[0].checkedAt, at(5));
    QCOMPARE(progress[0].points[0].percent, 50.0);
    QCOMPARE(progress[0].points[1].percent, 90.0);
    QCOMPARE(progress[1].section, 3);
    QList<QDateTime> times;
    for (const ProgressPoint &point : progress[1].points)
        times.append(point.checkedAt);
    QCOMPARE(times, (QList<QDateTime>{at(4), at(6), at(8)}));

    const QList<SectionSummary> summaries = summarise(attempts);
    QCOMPARE(summaries.size(), 2);
    QCOMPARE(
        summaryLine(summaries[0]),
        QStringLiteral("1. Фонетика. Графіка. Орфоепія. Орфографія. — тестів 2, найкраще 90,0 %, у середньому 70,0 %, "
                       "останнє 90,0 %"));
    QCOMPARE(summaryLine(summaries[1]),
             QStringLiteral("3. Морфологія. — тестів 3, найкраще 70,4 %, у середньому 49,3 %, останнє 49,3 %"));
}

QTEST_GUILESS_MAIN(TestResultsSummary)
#include "tst_resultssummary.moc"
