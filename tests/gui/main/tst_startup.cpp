#include "Find.h"
#include "ProgramFixture.h"

#include "gui/main/MainWindow.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/mistakes/MistakesWindow.h"
#include "core/sections/Sections.h"
#include "core/text/Dates.h"
#include "gui/sidewindows/FilmWindow.h"
#include "gui/sidewindows/AboutWindow.h"
#include "gui/widgets/PictureImage.h"
#include "gui/exam/ExamWindow.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QTimer>

class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void createsNineWindowsAndShowsMain();
    void windowsMadeWhenFirstNeeded();
    void activationClearsSolvedRecord();
    void dialogsDoNotReactivate();
    void closeActions_data();
    void closeActions();
    void mainCloseBoxResetsFirstFinish();
    void failedWriteLeavesStateAsItWas();
    void registersOnAClick();
    void entriesAnswerClicksOnlyAfterRegistration();
};

static QByteArray hundred(char c)
{
    return QByteArray(100, c);
}

void TestStartup::createsNineWindowsAndShowsMain()
{
    ProgramFixture fx;
    const QList<WindowBase *> forms = fx.program->windows();
    QCOMPARE(forms.size(), 9);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(forms.at(i)->objectName(), QStringLiteral("TForm%1").arg(i + 1));
    fx.start();
    QVERIFY(fx.program->mainWindow().isVisible());
    for (int i = 1; i < 9; ++i)
        QVERIFY(!forms.at(i)->isVisible());
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
    QCOMPARE(fx.program->mainWindow().size(), QSize(1018, 743));
    QCOMPARE(fx.program->examWindow().size(), QSize(1018, 743));
    QCOMPARE(fx.program->mistakesWindow().size(), QSize(1018, 736));
    // The five labels that carry the date, each in its window.
    const QList<QPair<QWidget *, const char *>> dates{{&fx.program->mainWindow(), "Label13"},
                                                      {&fx.program->filmWindow(), "Label1"},
                                                      {&fx.program->examWindow(), "Label67"},
                                                      {&fx.program->answerSheetWindow(), "Label95"},
                                                      {&fx.program->mistakesWindow(), "Label6"}};
    for (const auto &[window, name] : dates) {
        const QLabel *date = window->findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(date, name);
        QCOMPARE(date->text(), todayText());
    }
}

// The start makes the main window alone; a launch makes the test window,
// which then shows the date and answers like one made at start.
void TestStartup::windowsMadeWhenFirstNeeded()
{
    ProgramFixture fx;
    fx.start();
    QCOMPARE(fx.program->madeWindows(), QList<WindowBase *>{&fx.program->mainWindow()});
    fx.registerStudent();
    fx.program->launchSection(Sections::all().at(std::size_t(0)).number);
    ProgramFixture::settle();
    const QList<WindowBase *> made = fx.program->madeWindows();
    QCOMPARE(made.size(), 2);
    QCOMPARE(made.at(1), &fx.program->examWindow());
    QVERIFY(fx.program->examWindow().isVisible());
    QCOMPARE(fx.program->activation().active(), &fx.program->examWindow());
    const QLabel *date = fx.program->examWindow().findChild<QLabel *>(QStringLiteral("Label67"));
    QVERIFY(date);
    QCOMPARE(date->text(), todayText());
}

void TestStartup::activationClearsSolvedRecord()
{
    ProgramFixture fx;
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    fx.start();
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), hundred('0'));
    QCOMPARE(fx.program->state().solved.text(), QString(100, u'0'));
    QCOMPARE(fx.program->state().runMode, 0);

    // Back from another window: the main window becomes active again.
    fx.program->state().runMode = 1;
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    fx.program->aboutWindow().show();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->aboutWindow());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), hundred('1'));
    fx.program->aboutWindow().hide();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), hundred('0'));
    QCOMPARE(fx.program->state().runMode, 0);

    // Hiding one window and showing another in one handler never passes
    // through the main window.
    fx.program->examWindow().show();
    ProgramFixture::settle();
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    fx.program->examWindow().hide();
    fx.program->answerSheetWindow().show();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->answerSheetWindow());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")).left(1), QByteArray("1"));
}

void TestStartup::dialogsDoNotReactivate()
{
    ProgramFixture fx;
    fx.start();
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    QDialog dialog(&fx.program->mainWindow());
    QTimer::singleShot(50, &dialog, &QDialog::accept);
    dialog.exec();
    ProgramFixture::settle();
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), hundred('1'));
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
}

void TestStartup::closeActions_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("resetsSolvedMap");
    QTest::addColumn<int>("activeAfter");
    QTest::newRow("test window") << 4 << true << 1;
    QTest::newRow("answer sheet") << 5 << true << 1;
    QTest::newRow("work on mistakes shows the test window") << 6 << false << 4;
}

void TestStartup::closeActions()
{
    QFETCH(int, window);
    QFETCH(bool, resetsSolvedMap);
    QFETCH(int, activeAfter);
    ProgramFixture fx;
    fx.start();
    fx.registerStudent();
    fx.program->launchSection(Sections::all().at(std::size_t(5)).number);
    ProgramFixture::settle();
    WindowBase *form = fx.program->windows().at(window - 1);
    if (window != 4)
        fx.program->examWindow().hide(); // as finishing the run does
    form->show();
    ProgramFixture::settle();
    fx.program->state().solved = QString(100, u'1');
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    fx.program->testClockTimer().start();
    form->useCloseBox();
    QVERIFY(!form->isVisible());
    QCOMPARE(fx.program->state().solved.text(), resetsSolvedMap ? QString(100, u'0') : QString(100, u'1'));
    // The test clock goes on after the test window's close box.
    QVERIFY(fx.program->testClockTimer().isActive());
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), fx.program->windows().at(activeAfter - 1));
    if (activeAfter != 1)
        QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), resetsSolvedMap ? hundred('0') : hundred('1'));
}

void TestStartup::mainCloseBoxResetsFirstFinish()
{
    ProgramFixture fx;
    fx.start();
    fx.pack.write(QStringLiteral("otbor/flagp.txt"), QByteArray("1\r\n4\r\n"));
    fx.program->mainWindow().useCloseBox();
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), QByteArray("0\r\n0\r\n"));
    for (WindowBase *form : fx.program->windows())
        QVERIFY(!form->isVisible());
}

void TestStartup::failedWriteLeavesStateAsItWas()
{
    ProgramFixture fx;
    QDir(fx.pack.file(QStringLiteral("otbor"))).removeRecursively();
    fx.program->state().runMode = 2;
    fx.start();
    QCOMPARE(fx.program->state().runMode, 2);
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("otbor\\vybor.txt")),
             qPrintable(fx.log->errors.constFirst()));
}

void TestStartup::registersOnAClick()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    // The name labels that later replace the edits do not take their clicks.
    for (QLineEdit *edit : {Find::edit(main, "Edit1"), Find::edit(main, "Edit2"), Find::edit(main, "Edit3")})
        QCOMPARE(main.childAt(edit->geometry().center()), edit);
    Find::edit(main, "Edit1")->setText(QStringLiteral("Шевченко"));
    Find::edit(main, "Edit2")->setText(QStringLiteral("Тарас"));
    Find::edit(main, "Edit3")->setText(QStringLiteral("Григорович"));
    QTest::mouseClick(Find::picture(main, "Image5"), Qt::LeftButton, {}, QPoint(100, 15));
    QCOMPARE(Find::label(main, "Label1")->text(), QStringLiteral("Шевченко"));
    QVERIFY(Find::edit(main, "Edit1")->isHidden());
}

void TestStartup::entriesAnswerClicksOnlyAfterRegistration()
{
    ProgramFixture fx;
    fx.start();
    QLabel *controlTest = Find::label(fx.program->mainWindow(), "Label19");
    QTest::mouseClick(controlTest, Qt::LeftButton);
    ProgramFixture::settle();
    QVERIFY(!fx.program->examWindow().isVisible());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("0"));
    // A disabled entry stays greyed, whatever its caption colour was set to.
    QVERIFY(controlTest->palette().color(QPalette::Disabled, QPalette::WindowText)
            != controlTest->palette().color(QPalette::Active, QPalette::WindowText));

    fx.registerStudent();
    QTest::mouseClick(controlTest, Qt::LeftButton);
    ProgramFixture::settle();
    QVERIFY(fx.program->examWindow().isVisible());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("1"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
