#include "ProgramFixture.h"

#include "gui/main/MainWindow.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/mistakes/MistakesWindow.h"
#include "core/sections/Sections.h"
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
    void activationClearsSolvedRecord();
    void dialogsDoNotReactivate();
    void closeActions_data();
    void closeActions();
    void mainCloseBoxResetsFirstFinish();
    void failedWriteLeavesStateAsItWas();
    void registersOnAClick();
    void entriesAnswerClicksOnlyAfterRegistration();
};

static QByteArray hundred(char c) { return QByteArray(100, c); }

void TestStartup::createsNineWindowsAndShowsMain()
{
    ProgramFixture fx;
    const QList<WindowBase *> forms = fx.forms->all();
    QCOMPARE(forms.size(), 9);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(forms.at(i)->objectName(), QStringLiteral("TForm%1").arg(i + 1));
    fx.start();
    QVERIFY(fx.forms->form1->isVisible());
    for (int i = 1; i < 9; ++i)
        QVERIFY(!forms.at(i)->isVisible());
    QCOMPARE(fx.forms->activation().active(), fx.forms->form1.get());
    QCOMPARE(fx.forms->form1->size(), QSize(1018, 743));
    QCOMPARE(fx.forms->form4->size(), QSize(1018, 743));
    QCOMPARE(fx.forms->form6->size(), QSize(1018, 736));
    for (QLabel *date : fx.forms->dateLabels())
        QCOMPARE(date->text(), TodayText());
}

void TestStartup::activationClearsSolvedRecord()
{
    ProgramFixture fx;
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    fx.start();
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), hundred('0'));
    QCOMPARE(fx.forms->form1->SolvedMap, QString(100, u'0'));
    QCOMPARE(fx.forms->form1->RunMode, 0);

    // Back from another window: the main window becomes active again.
    fx.forms->form1->RunMode = 1;
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    fx.forms->form7->show();
    ProgramFixture::settle();
    QCOMPARE(fx.forms->activation().active(), fx.forms->form7.get());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), hundred('1'));
    fx.forms->form7->hide();
    ProgramFixture::settle();
    QCOMPARE(fx.forms->activation().active(), fx.forms->form1.get());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), hundred('0'));
    QCOMPARE(fx.forms->form1->RunMode, 0);

    // Hiding one window and showing another in one handler never passes
    // through the main window.
    fx.forms->form4->show();
    ProgramFixture::settle();
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    fx.forms->form4->hide();
    fx.forms->form5->show();
    ProgramFixture::settle();
    QCOMPARE(fx.forms->activation().active(), fx.forms->form5.get());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")).left(1), QByteArray("1"));
}

void TestStartup::dialogsDoNotReactivate()
{
    ProgramFixture fx;
    fx.start();
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    QDialog dialog(fx.forms->form1.get());
    QTimer::singleShot(50, &dialog, &QDialog::accept);
    dialog.exec();
    ProgramFixture::settle();
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), hundred('1'));
    QCOMPARE(fx.forms->activation().active(), fx.forms->form1.get());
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
    fx.forms->form1->LaunchSection(5);
    ProgramFixture::settle();
    WindowBase *form = fx.forms->all().at(window - 1);
    if (window != 4)
        fx.forms->form4->hide(); // as finishing the run does
    form->show();
    ProgramFixture::settle();
    fx.forms->form1->SolvedMap = QString(100, u'1');
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), hundred('1'));
    fx.forms->form1->Timer1.start();
    form->CloseBox();
    QVERIFY(!form->isVisible());
    QCOMPARE(fx.forms->form1->SolvedMap, resetsSolvedMap ? QString(100, u'0') : QString(100, u'1'));
    // The test clock goes on after the test window's close box.
    QVERIFY(fx.forms->form1->Timer1.isActive());
    ProgramFixture::settle();
    QCOMPARE(fx.forms->activation().active(), fx.forms->all().at(activeAfter - 1));
    if (activeAfter != 1)
        QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/vybor.txt")), resetsSolvedMap ? hundred('0') : hundred('1'));
}

void TestStartup::mainCloseBoxResetsFirstFinish()
{
    ProgramFixture fx;
    fx.start();
    fx.pack.write(QStringLiteral("otbor/flagp.txt"), QByteArray("1\r\n4\r\n"));
    fx.forms->form1->CloseBox();
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), QByteArray("0\r\n0\r\n"));
    for (WindowBase *form : fx.forms->all())
        QVERIFY(!form->isVisible());
}

void TestStartup::failedWriteLeavesStateAsItWas()
{
    ProgramFixture fx;
    QDir(fx.pack.file(QStringLiteral("otbor"))).removeRecursively();
    fx.forms->form1->RunMode = 2;
    fx.start();
    QCOMPARE(fx.forms->form1->RunMode, 2);
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("otbor\\vybor.txt")), qPrintable(fx.log->errors.constFirst()));
}

void TestStartup::registersOnAClick()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = *fx.forms->form1;
    // The name labels that later replace the edits do not take their clicks.
    for (QLineEdit *edit : {main.Edit1, main.Edit2, main.Edit3})
        QCOMPARE(main.childAt(edit->geometry().center()), edit);
    main.Edit1->setText(QStringLiteral("Шевченко"));
    main.Edit2->setText(QStringLiteral("Тарас"));
    main.Edit3->setText(QStringLiteral("Григорович"));
    QTest::mouseClick(main.Image5, Qt::LeftButton, {}, QPoint(100, 15));
    QCOMPARE(main.Label1->text(), QStringLiteral("Шевченко"));
    QVERIFY(main.Edit1->isHidden());
}

void TestStartup::entriesAnswerClicksOnlyAfterRegistration()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = *fx.forms->form1;
    QTest::mouseClick(main.Label19, Qt::LeftButton);
    ProgramFixture::settle();
    QVERIFY(!fx.forms->form4->isVisible());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("0"));
    // A disabled entry stays greyed, whatever its caption colour was set to.
    QVERIFY(main.Label19->palette().color(QPalette::Disabled, QPalette::WindowText)
            != main.Label19->palette().color(QPalette::Active, QPalette::WindowText));

    fx.registerStudent();
    QTest::mouseClick(main.Label19, Qt::LeftButton);
    ProgramFixture::settle();
    QVERIFY(fx.forms->form4->isVisible());
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flag.txt")), QByteArray("1"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
