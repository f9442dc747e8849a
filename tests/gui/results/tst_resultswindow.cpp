#include "Find.h"
#include "MemoryResultsStore.h"
#include "ProgramFixture.h"

#include "gui/checking/AnswerSheetWindow.h"
#include "gui/results/ResultsWindow.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLineSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// "Мої результати" over a store of the test's own, and the program keeping
// each check in it.
class TestResultsWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filter_data();
    void filter();
    void exportWritesWhatTheTableShows_data();
    void exportWritesWhatTheTableShows();
    void unreadableStoreIsSaid();
    void checksKept_data();
    void checksKept();
    void failingStoreSaysSoOncePerLaunch();
    void buttonOpensTheWindow_data();
    void buttonOpensTheWindow();
};

namespace {

QDateTime at(int day)
{
    return QDateTime(QDate(2026, 12, day), QTime(11, 0));
}

Attempt attempt(int section, int day, int points, int maxPoints, const QStringList &wrongTopics, bool rerun = false)
{
    Attempt a;
    a.id = QStringLiteral("a%1").arg(day);
    a.checkedAt = at(day);
    a.surname = QStringLiteral("Учень%1").arg(day);
    a.name = QStringLiteral("Ім'я");
    a.patronymic = QStringLiteral("Батькович");
    a.section = section;
    a.rerun = rerun;
    a.points = points;
    a.maxPoints = maxPoints;
    a.taskCount = 10;
    a.solved = points;
    a.testTime = QStringLiteral("00:10:00");
    a.workTime = QStringLiteral("00:12:00");
    int task = 0;
    for (const QString &topic : wrongTopics)
        a.tasks.append({++task, false, QStringLiteral("А"), QStringLiteral("Б"), topic});
    a.tasks.append({++task, true, QStringLiteral("В"), QStringLiteral("В"), QStringLiteral("Апостроф")});
    return a;
}

// Added out of order: the window shows what the store gives, newest first.
std::shared_ptr<MemoryResultsStore> filledStore()
{
    auto store = std::make_shared<MemoryResultsStore>();
    store->kept = {attempt(3, 2, 30, 71, {"Відмінювання числівників", "Суфікси дієприкметників"}),
                   attempt(1, 5, 18, 30, {"Наголос"}), attempt(3, 9, 50, 71, {"Відмінювання числівників"}),
                   attempt(3, 10, 60, 71, {}, true), attempt(1, 1, 12, 30, {"Наголос", "Чергування у/в"})};
    return store;
}

QStringList column(const QTableWidget *table, int c)
{
    QStringList cells;
    for (int r = 0; r < table->rowCount(); ++r)
        cells.append(table->item(r, c)->text());
    return cells;
}

void chooseSection(ResultsWindow &window, int section)
{
    auto *filter = Find::control<QComboBox>(window, "sectionFilter");
    filter->setCurrentIndex(filter->findData(section));
}

// Work on mistakes of the first section's run, then its rerun with task 2 mended.
void rerunWithTaskTwoMended(ProgramFixture &fx)
{
    fx.program->openWorkOnMistakes();
    ProgramFixture::settle();
    fx.program->rerun();
    ProgramFixture::settle();
    TaskSlot &second = fx.state().run.slot(2);
    second.GivenAnswer = second.AnswerKey;
    fx.program->finishTest();
    ProgramFixture::settle();
}

void launchWithTaskOneRight(ProgramFixture &fx, int entry)
{
    fx.launchEntry(entry);
    ProgramFixture::settle();
    TaskSlot &first = fx.state().run.slot(1);
    first.GivenAnswer = first.AnswerKey;
}

} // namespace

void TestResultsWindow::filter_data()
{
    QTest::addColumn<int>("section"); // 0: every section
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("percents");
    QTest::addColumn<QList<int>>("chartPoints"); // per series, reruns left out
    QTest::addColumn<QStringList>("topics");     // "topic: count"

    QTest::newRow("every section") << 0
                                   << QStringList{"10.12.2026 11:00", "09.12.2026 11:00", "05.12.2026 11:00",
                                                  "02.12.2026 11:00", "01.12.2026 11:00"}
                                   << QStringList{"84,5", "70,4", "60,0", "42,3", "40,0"} << QList<int>{2, 2}
                                   << QStringList{"Відмінювання числівників: 2", "Наголос: 2",
                                                  "Суфікси дієприкметників: 1", "Чергування у/в: 1"};
    QTest::newRow("one section") << 3 << QStringList{"10.12.2026 11:00", "09.12.2026 11:00", "02.12.2026 11:00"}
                                 << QStringList{"84,5", "70,4", "42,3"} << QList<int>{2}
                                 << QStringList{"Відмінювання числівників: 2", "Суфікси дієприкметників: 1"};
    QTest::newRow("a section not taken") << 9 << QStringList{} << QStringList{} << QList<int>{} << QStringList{};
}

void TestResultsWindow::filter()
{
    QFETCH(int, section);
    QFETCH(QStringList, dates);
    QFETCH(QStringList, percents);
    QFETCH(QList<int>, chartPoints);
    QFETCH(QStringList, topics);

    auto store = filledStore();
    ResultsWindow window(*store, ResultsAudience::Student, nullptr);
    window.showResults();
    chooseSection(window, section);

    const auto *table = Find::control<QTableWidget>(window, "attemptsTable");
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Дата"));
    QCOMPARE(column(table, 0), dates);
    QCOMPARE(column(table, 5), percents);

    QList<int> shownPoints;
    for (QAbstractSeries *series : Find::control<QChartView>(window, "progressChart")->chart()->series())
        shownPoints.append(int(static_cast<QLineSeries *>(series)->count()));
    QCOMPARE(shownPoints, chartPoints);

    const auto *weak = Find::control<QTableWidget>(window, "weakTopics");
    QStringList shownTopics;
    for (int r = 0; r < weak->rowCount(); ++r)
        shownTopics.append(weak->item(r, 0)->text() + QStringLiteral(": ") + weak->item(r, 1)->text());
    QCOMPARE(shownTopics, topics);
}

void TestResultsWindow::exportWritesWhatTheTableShows_data()
{
    QTest::addColumn<int>("audience");
    QTest::addColumn<QString>("firstColumn");
    QTest::newRow("student") << int(ResultsAudience::Student) << "Дата";
    QTest::newRow("teacher") << int(ResultsAudience::Teacher) << "Учень";
}

void TestResultsWindow::exportWritesWhatTheTableShows()
{
    QFETCH(int, audience);
    QFETCH(QString, firstColumn);

    auto store = filledStore();
    const auto who = ResultsAudience(audience);
    ResultsWindow window(*store, who, nullptr);
    window.showResults();
    chooseSection(window, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("мої результати.csv"));
    window.setSavePathChooser([&] { return path; });
    QTest::mouseClick(Find::picture(window, "exportButton"), Qt::LeftButton);

    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), resultsCsv(store->attempts(1).value(), who));
    const auto *table = Find::control<QTableWidget>(window, "attemptsTable");
    QCOMPARE(table->horizontalHeaderItem(0)->text(), firstColumn);
    if (who == ResultsAudience::Teacher)
        QCOMPARE(column(table, 0), (QStringList{"Учень5 Ім'я Батькович", "Учень1 Ім'я Батькович"}));
    QVERIFY(Find::label(window, "exportNote")->text().contains(QStringLiteral("збережено")));

    // A cancelled dialog writes nothing.
    QVERIFY(QFile::remove(path));
    window.setSavePathChooser([] { return QString(); });
    QTest::mouseClick(Find::picture(window, "exportButton"), Qt::LeftButton);
    QVERIFY(!QFile::exists(path));
}

void TestResultsWindow::unreadableStoreIsSaid()
{
    auto store = filledStore();
    store->failing = true;
    ResultsWindow window(*store, ResultsAudience::Student, nullptr);
    window.showResults();
    const QLabel *problem = Find::label(window, "storeProblem");
    QVERIFY(problem->isVisible());
    QVERIFY(problem->text().contains(QStringLiteral("сервер результатів не відповідає")));
    QCOMPARE(Find::control<QTableWidget>(window, "attemptsTable")->rowCount(), 0);

    store->failing = false;
    window.reload();
    QVERIFY(!problem->isVisible());
    QCOMPARE(Find::control<QTableWidget>(window, "attemptsTable")->rowCount(), 5);
}

void TestResultsWindow::checksKept_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QList<bool>>("reruns"); // per kept attempt, oldest first
    QTest::addColumn<QList<int>>("solved");

    QTest::newRow("finish") << "finish" << QList<bool>{false} << QList<int>{1};
    QTest::newRow("the sheet checking again keeps nothing more")
        << "finish, sheet again" << QList<bool>{false} << QList<int>{1};
    QTest::newRow("time up") << "time up" << QList<bool>{false} << QList<int>{1};
    QTest::newRow("rerun") << "finish, rerun" << QList<bool>{false, true} << QList<int>{1, 2};
    QTest::newRow("a new launch starts first again")
        << "finish, rerun, launch" << QList<bool>{false, true, false} << QList<int>{1, 2, 1};
}

void TestResultsWindow::checksKept()
{
    QFETCH(QString, road);
    QFETCH(QList<bool>, reruns);
    QFETCH(QList<int>, solved);

    auto store = std::make_shared<MemoryResultsStore>();
    ProgramFixture fx({}, Program::Options{}.reportBound, store);
    fx.start();
    fx.registerStudent();
    launchWithTaskOneRight(fx, 0);
    if (road.startsWith(QStringLiteral("time up"))) {
        // One second before the list's limit.
        fx.state().testClock.minutes = fx.state().run.TimeLimitText.toInt() - 1;
        fx.state().testClock.seconds = 59;
        fx.program->testClockTick();
    } else {
        fx.program->finishTest();
    }
    ProgramFixture::settle();
    if (road.contains(QStringLiteral("sheet again")))
        fx.program->answerSheetWindow().runActivate();
    if (road.contains(QStringLiteral("rerun")))
        rerunWithTaskTwoMended(fx);
    if (road.contains(QStringLiteral("launch"))) {
        fx.program->backToMainFromMistakes();
        ProgramFixture::settle();
        launchWithTaskOneRight(fx, 0);
        fx.program->finishTest();
        ProgramFixture::settle();
    }

    QCOMPARE(store->kept.size(), reruns.size());
    QSet<QString> ids;
    for (int i = 0; i < store->kept.size(); ++i) {
        const Attempt &kept = store->kept.at(i);
        QCOMPARE(kept.rerun, reruns.at(i));
        QCOMPARE(kept.solved, solved.at(i));
        QCOMPARE(kept.section, 1);
        QCOMPARE(kept.surname, QStringLiteral("Петренко"));
        QCOMPARE(kept.taskCount, fx.state().run.usableTaskCount());
        QCOMPARE(kept.tasks.size(), kept.taskCount);
        QVERIFY(kept.tasks.at(0).solved);
        QCOMPARE(kept.tasks.at(1).solved, kept.rerun);
        QVERIFY(qAbs(kept.checkedAt.secsTo(QDateTime::currentDateTime())) < 60);
        ids.insert(kept.id);
    }
    QCOMPARE(ids.size(), store->kept.size());
    QVERIFY(fx.log->errors.isEmpty());
}

void TestResultsWindow::failingStoreSaysSoOncePerLaunch()
{
    auto store = std::make_shared<MemoryResultsStore>();
    store->failing = true;
    ProgramFixture fx({}, Program::Options{}.reportBound, store);
    fx.start();
    fx.registerStudent();
    launchWithTaskOneRight(fx, 0);
    fx.program->finishTest();
    ProgramFixture::settle();
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY(fx.log->errors.first().contains(QStringLiteral("не збережено")));
    QVERIFY(fx.log->errors.first().contains(QStringLiteral("сервер результатів не відповідає")));
    // The test goes on: the sheet stands and work on mistakes leads to a rerun.
    QVERIFY(fx.program->answerSheetWindow().isVisible());
    rerunWithTaskTwoMended(fx);
    QVERIFY(fx.program->answerSheetWindow().isVisible());
    QCOMPARE(fx.log->errors.size(), 1);

    fx.program->backToMainFromSheet();
    ProgramFixture::settle();
    launchWithTaskOneRight(fx, 0);
    fx.program->finishTest();
    ProgramFixture::settle();
    QCOMPARE(fx.log->errors.size(), 2);
    QVERIFY(store->kept.isEmpty());
}

void TestResultsWindow::buttonOpensTheWindow_data()
{
    QTest::addColumn<bool>("withStore");
    QTest::newRow("results kept") << true;
    QTest::newRow("nothing kept") << false;
}

void TestResultsWindow::buttonOpensTheWindow()
{
    QFETCH(bool, withStore);

    auto store = withStore ? filledStore() : nullptr;
    ProgramFixture fx({}, Program::Options{}.reportBound, store);
    fx.start();
    PictureImage *button = Find::picture(fx.program->mainWindow(), "resultsButton");
    QCOMPARE(button->isVisible(), withStore);
    if (!withStore)
        return;
    QVERIFY(!button->geometry().intersects(Find::picture(fx.program->mainWindow(), "Image9")->geometry()));
    QVERIFY(!button->geometry().intersects(Find::picture(fx.program->mainWindow(), "Image10")->geometry()));
    QTest::mouseClick(button, Qt::LeftButton);
    ProgramFixture::settle();
    ResultsWindow *window = fx.program->resultsWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Мої результати"));
    QCOMPARE(Find::control<QTableWidget>(*window, "attemptsTable")->rowCount(), 5);
    // Closed by Escape as the other side windows are, back to the main window.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(fx.program->mainWindow().isVisible());
}

QTEST_MAIN(TestResultsWindow)
#include "tst_resultswindow.moc"
