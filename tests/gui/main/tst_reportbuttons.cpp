#include "Find.h"
#include "ProgramFixture.h"

#include "gui/main/MainWindow.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "core/report/WordBridge.h"
#include "gui/widgets/PictureImage.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSet>
#include <QThread>
#include <QTimer>

namespace {

// Stands for an office that is not installed: the report ends at its first
// step. Counts how often a report was begun.
class AbsentOffice final : public WordBridge {
public:
    explicit AbsentOffice(int *starts) : m_starts(starts) {}
    bool StartWord() noexcept override
    {
        ++*m_starts;
        return false;
    }
    bool SetWordVisible(bool) noexcept override { return false; }
    bool OpenDocument(const QString &) noexcept override { return false; }
    bool MoveSelectionToStart() noexcept override { return false; }
    bool ReplaceFirst(const QString &, const QString &) noexcept override { return false; }
    bool AppendText(const QString &) noexcept override { return false; }
    bool SaveDocumentAs(const QString &) noexcept override { return false; }
    bool CloseDocument() noexcept override { return false; }
    bool QuitWord() noexcept override { return false; }
    bool ShowPrintDialog() noexcept override { return false; }

private:
    int *m_starts;
};

// Stands for a slow office: each call takes `delay`; the template opens but
// every placeholder is missing. Notes the threads its calls came from.
class SlowOffice final : public WordBridge {
public:
    explicit SlowOffice(std::chrono::milliseconds delay, QSet<QThread *> *threads) : m_delay(delay), m_threads(threads)
    {
    }
    bool StartWord() noexcept override { return slowly(true); }
    bool SetWordVisible(bool) noexcept override { return slowly(true); }
    bool OpenDocument(const QString &) noexcept override { return slowly(true); }
    bool MoveSelectionToStart() noexcept override { return slowly(true); }
    bool ReplaceFirst(const QString &, const QString &) noexcept override { return slowly(false); }
    bool AppendText(const QString &) noexcept override { return slowly(false); }
    bool SaveDocumentAs(const QString &) noexcept override { return slowly(false); }
    bool CloseDocument() noexcept override { return slowly(true); }
    bool QuitWord() noexcept override { return slowly(true); }
    bool ShowPrintDialog() noexcept override { return slowly(true); }

private:
    bool slowly(bool result)
    {
        m_threads->insert(QThread::currentThread());
        QThread::msleep(static_cast<unsigned long>(m_delay.count()));
        return result;
    }

    std::chrono::milliseconds m_delay;
    QSet<QThread *> *m_threads;
};

} // namespace

class TestReportButtons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exit_data();
    void exit();
    void printButtonStopsWorkClockAndShowsNotices();
    void reportRunsAwayFromTheWindows();
    void wholeReportHasABound();
    void withoutTheOfficeTheExitGoesOn();
};

void TestReportButtons::exit_data()
{
    QTest::addColumn<bool>("printVisible");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("reports");
    QTest::newRow("print button hidden: no question") << false << QList<bool>{} << 0 << 0;
    QTest::newRow("answered no") << true << QList<bool>{false} << 1 << 0;
    QTest::newRow("answered yes") << true << QList<bool>{true} << 1 << 1;
}

void TestReportButtons::exit()
{
    QFETCH(bool, printVisible);
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(int, reports);
    int starts = 0;
    ProgramFixture fx([&starts] { return std::make_unique<AbsentOffice>(&starts); });
    fx.start();
    fx.log->answers = answers;
    MainWindow &main = fx.program->mainWindow();
    Find::picture(main, "Image6")->setVisible(printVisible);
    fx.program->workClockTimer().start();
    fx.pack.write(QStringLiteral("otbor/flagp.txt"), QByteArray("1\r\n3\r\n"));
    fx.program->mainWindow().guarded([&] { fx.program->exit(); });
    QCOMPARE(fx.log->questions.size(), questions);
    if (questions)
        QCOMPARE(fx.log->questions.constFirst(), QStringLiteral("Увага!|Роздрукувати результати роботи?|130"));
    QCOMPARE(starts, reports);
    QCOMPARE(fx.program->workClockTimer().isActive(), reports == 0);
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), QByteArray("0\r\n0\r\n"));
    QVERIFY(!main.isVisible());
    QCOMPARE(fx.log->errors.size(), reports);
}

void TestReportButtons::printButtonStopsWorkClockAndShowsNotices()
{
    int starts = 0;
    ProgramFixture fx([&starts] { return std::make_unique<AbsentOffice>(&starts); });
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    PictureImage *print = Find::picture(main, "Image6");
    QLabel *wait = Find::label(main, "Label21");
    QLabel *preparing = Find::label(main, "Label22");
    print->show();
    print->setEnabled(true);
    fx.program->workClockTimer().start();

    // A right-button press shows the notices until it is released, and makes
    // no report.
    QTest::mousePress(print, Qt::RightButton);
    QVERIFY(wait->isVisible() && preparing->isVisible());
    QTest::mouseRelease(print, Qt::RightButton);
    QVERIFY(!wait->isVisible() && !preparing->isVisible());
    QCOMPARE(starts, 0);

    // A left click makes the report; with no office it says what to install.
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(starts, 1);
    QVERIFY(!fx.program->workClockTimer().isActive());
    QVERIFY(!wait->isVisible());
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("Установіть LibreOffice Writer")),
             qPrintable(fx.log->errors.constFirst()));
}

void TestReportButtons::reportRunsAwayFromTheWindows()
{
    QSet<QThread *> threads;
    ProgramFixture fx([&threads] { return std::make_unique<SlowOffice>(std::chrono::milliseconds(150), &threads); });
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    PictureImage *print = Find::picture(main, "Image6");
    print->show();
    print->setEnabled(true);

    // While the report is made: the event loop turns, the notices stay up,
    // and a click on "Вихід" or the close box changes nothing.
    int turns = 0;
    bool noticesUp = true;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, &during, [&] {
        ++turns;
        noticesUp = noticesUp && Find::label(main, "Label21")->isVisible() && Find::label(main, "Label22")->isVisible();
        if (turns == 3) {
            QTest::mouseClick(Find::picture(main, "Image10"), Qt::LeftButton);
            main.close();
        }
    });
    during.start(20);
    QTest::mouseClick(print, Qt::LeftButton);
    during.stop();

    QVERIFY2(turns >= 10, qPrintable(QString::number(turns)));
    QVERIFY(noticesUp);
    QVERIFY(!threads.isEmpty());
    QVERIFY(!threads.contains(QThread::currentThread()));
    QVERIFY(main.isVisible());
    QVERIFY(fx.log->questions.isEmpty());
    QVERIFY(!Find::label(main, "Label21")->isVisible());
    // Every placeholder missing: one message, naming the first.
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("«#data#»")), qPrintable(fx.log->errors.constFirst()));
}

void TestReportButtons::wholeReportHasABound()
{
    QSet<QThread *> threads;
    ProgramFixture fx([&threads] { return std::make_unique<SlowOffice>(std::chrono::milliseconds(300), &threads); },
                      std::chrono::milliseconds(1000));
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    PictureImage *print = Find::picture(main, "Image6");
    print->show();
    print->setEnabled(true);
    QElapsedTimer took;
    took.start();
    QTest::mouseClick(print, Qt::LeftButton);

    // Start, hide, open and the first placeholder fit in the bound; what
    // follows is refused at once, and the office is still told to quit.
    QVERIFY2(took.elapsed() < 2500, qPrintable(QString::number(took.elapsed())));
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("довше, ніж 1 с")),
             qPrintable(fx.log->errors.constFirst()));
}

void TestReportButtons::withoutTheOfficeTheExitGoesOn()
{
    ProgramFixture fx([] { return std::unique_ptr<WordBridge>(); });
    fx.start();
    fx.log->answers = {true};
    MainWindow &main = fx.program->mainWindow();
    Find::picture(main, "Image6")->show();
    fx.program->mainWindow().guarded([&] { fx.program->exit(); });
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("libreoffice-writer")),
             qPrintable(fx.log->errors.constFirst()));
    QVERIFY(!main.isVisible());
}

QTEST_MAIN(TestReportButtons)
#include "tst_reportbuttons.moc"
