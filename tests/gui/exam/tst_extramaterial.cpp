#include "Find.h"
#include "TestWindowDriver.h"

#include "gui/sidewindows/PictureWindow.h"
#include "gui/sidewindows/ReadingTextWindow.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>

// The reading text and the picture that some tasks refer to.
class TestExtraMaterial : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonShownForItsTasks_data();
    void buttonShownForItsTasks();
    void readingTextOfTheControlTest();
    void readingTextReadAtEveryShowOnly();
    void missingReadingText();
    void pictureWindow();
};

namespace {
const QString ControlText = QStringLiteral("Текст для читання контрольного тесту.\nДругий абзац.");
const QString SectionText = QStringLiteral("Текст для читання розділу 5.\nДругий абзац.");
constexpr int SectionFiveEntry = 4;

// The control test lengthened to 40 tasks, so that its reading-text tasks exist.
void longControlTest(ProgramFixture &fx)
{
    fx.pack.write(QStringLiteral("otbor/vopr9.txt"), Drive::taskList(QStringLiteral("30"), Drive::controlTasks(40)));
    Drive::launch(fx);
}
} // namespace

void TestExtraMaterial::buttonShownForItsTasks_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QList<int>>("shownOn");
    QTest::newRow("control test") << Drive::ControlTestEntry << QList<int>{6, 7, 8, 33, 34, 35, 36, 37, 38, 39, 40};
    QTest::newRow("section 5") << SectionFiveEntry << QList<int>{9, 10};
    QTest::newRow("section 1") << 0 << QList<int>{};
}

void TestExtraMaterial::buttonShownForItsTasks()
{
    QFETCH(int, entry);
    QFETCH(QList<int>, shownOn);
    ProgramFixture fx;
    fx.pack.write(QStringLiteral("otbor/vopr9.txt"), Drive::taskList(QStringLiteral("30"), Drive::controlTasks(40)));
    Drive::launch(fx, entry);
    ExamWindow &w = fx.program->examWindow();
    for (int task = 1; task <= fx.state().run.usableTaskCount(); ++task) {
        w.selectTask(task);
        QCOMPARE(Find::picture(w, "Image73")->isVisible(), shownOn.contains(task));
    }
    QVERIFY(fx.log->errors.isEmpty());
}

void TestExtraMaterial::readingTextOfTheControlTest()
{
    ProgramFixture fx;
    longControlTest(fx);
    ExamWindow &w = fx.program->examWindow();
    ReadingTextWindow &text = fx.program->readingTextWindow();
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->toPlainText(), QStringLiteral("Memo1"));
    w.selectTask(35);
    Drive::click(Find::picture(w, "Image73"));
    QVERIFY(text.isVisible());
    QVERIFY(w.isVisible());
    QCOMPARE(text.windowTitle(), QStringLiteral("Текст для читання й аналізу"));
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->toPlainText(), ControlText);
    QVERIFY(Find::control<QPlainTextEdit>(text, "Memo1")->isReadOnly());
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->font().pixelSize(), 16);
    QCOMPARE(text.size(), QSize(929, 625));
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->geometry(), QRect(40, 0, 889, 625));
    QCOMPARE(Find::widget(text, "Panel1")->geometry(), QRect(1, 0, 41, 625));
    QCOMPARE(Find::widget(text, "Panel2")->geometry(), QRect(0, 0, 42, 2));
    // A key typed into it changes nothing.
    Drive::type(Find::control<QPlainTextEdit>(text, "Memo1"), QStringLiteral("х"));
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->toPlainText(), ControlText);

    // Section 5 reads its own text.
    text.useCloseBox();
    fx.launchEntry(SectionFiveEntry);
    ProgramFixture::settle();
    w.selectTask(9);
    Drive::click(Find::picture(w, "Image73"));
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->toPlainText(), SectionText);
    QVERIFY(fx.log->errors.isEmpty());
}

void TestExtraMaterial::readingTextReadAtEveryShowOnly()
{
    ProgramFixture fx;
    longControlTest(fx);
    ExamWindow &w = fx.program->examWindow();
    ReadingTextWindow &text = fx.program->readingTextWindow();
    w.selectTask(33);
    Drive::click(Find::picture(w, "Image73"));
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->toPlainText(), ControlText);

    fx.pack.write(QStringLiteral("sourcer/9/text.txt"), cp1251(QStringLiteral("Новий текст.\r\n")));
    w.selectTask(34);
    Drive::click(Find::picture(w, "Image73"));
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->toPlainText(), ControlText);

    text.useCloseBox();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &w);
    Drive::click(Find::picture(w, "Image73"));
    QCOMPARE(Find::control<QPlainTextEdit>(text, "Memo1")->toPlainText(), QStringLiteral("Новий текст."));
}

void TestExtraMaterial::missingReadingText()
{
    ProgramFixture fx;
    longControlTest(fx);
    ExamWindow &w = fx.program->examWindow();
    fx.pack.remove(QStringLiteral("sourcer/9/text.txt"));
    w.selectTask(40);
    Drive::click(Find::picture(w, "Image73"));
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("sourcer\\9\\text.txt")),
             qPrintable(fx.log->errors.constFirst()));
    // Shown all the same, with what it held.
    QVERIFY(fx.program->readingTextWindow().isVisible());
    QCOMPARE(Find::control<QPlainTextEdit>(fx.program->readingTextWindow(), "Memo1")->toPlainText(),
             QStringLiteral("Memo1"));
    QVERIFY(w.isVisible());
}

void TestExtraMaterial::pictureWindow()
{
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    PictureWindow &picture = fx.program->pictureWindow();
    // Sized from the start, decoded only once it is first shown.
    QCOMPARE(picture.size(), QSize(700, 323));
    if (QFile::exists(PictureWindow::PictureResource))
        QVERIFY(Find::picture(picture, "Image1")->pixmap().isNull());
    w.selectTask(7);
    Drive::click(Find::picture(w, "Image73"));
    QVERIFY(picture.isVisible());
    QVERIFY(!fx.program->readingTextWindow().isVisible());
    QCOMPARE(picture.size(), QSize(700, 323));
    QCOMPARE(Find::picture(picture, "Image1")->geometry(), QRect(0, 0, 700, 323));
    // No caption text (a blank keeps the program name from showing there).
    QVERIFY(picture.windowTitle().trimmed().isEmpty());
    if (QFile::exists(PictureWindow::PictureResource)) {
        QCOMPARE(Find::picture(picture, "Image1")->pixmap().size(), QSize(700, 323));
        QCOMPARE(Find::picture(picture, "Image1")->source(), PictureWindow::PictureResource);
    } else {
        QVERIFY(Find::picture(picture, "Image1")->pixmap().isNull());
        QVERIFY(Find::picture(picture, "Image1")->text().contains(QStringLiteral("6–8")));
    }
    // Again while it is open: brought to the front, nothing else.
    Drive::click(Find::picture(w, "Image73"));
    QVERIFY(picture.isVisible());
    QVERIFY(fx.log->errors.isEmpty());
}

QTEST_MAIN(TestExtraMaterial)
#include "tst_extramaterial.moc"
