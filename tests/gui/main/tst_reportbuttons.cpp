#include "Find.h"
#include "ProgramFixture.h"

#include "gui/main/MainWindow.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "core/report/WordBridge.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>

namespace {

// Stands for an office that is not installed: the report ends quietly at
// its first step. Counts how often a report was begun.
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

} // namespace

class TestReportButtons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exit_data();
    void exit();
    void printButtonStopsWorkClockAndShowsNotices();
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
    QVERIFY(fx.log->errors.isEmpty());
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

    // A left click makes the report; with no office it ends quietly.
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(starts, 1);
    QVERIFY(!fx.program->workClockTimer().isActive());
    QVERIFY(!wait->isVisible());
    QVERIFY(fx.log->errors.isEmpty());
}

QTEST_MAIN(TestReportButtons)
#include "tst_reportbuttons.moc"
