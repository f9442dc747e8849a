#include "Find.h"
#include "ProgramFixture.h"
#include "Find.h"

#include "core/exam/AnswerBoxes.h"
#include "core/sections/Sections.h"
#include "core/text/Dates.h"
#include "gui/main/MainWindow.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/mistakes/MistakesWindow.h"
#include "gui/sidewindows/AboutWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The main window's entries by section number.
const QMap<int, int> EntryOf{{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {9, 5}};

QByteArray record(const QString &solved)
{
    return (solved + QString(100 - solved.size(), u'0')).toLatin1();
}

QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

void clickEntry(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The entry the student picked last, as the window shows it: the one whose
// title heads the task picture; −1 while the heading names the opening task.
int clickedEntry(const MistakesWindow &w)
{
    const QString heading = Find::label(w, "Label3")->text();
    const QListWidget *list = Find::list(w, "ListBox1");
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == heading)
            return row;
    }
    return -1;
}

// The task picture each entry shows once picked, in list order, named as
// the task files name it: inside the folder of the mistake pictures.
QStringList picturesOfEntries(MistakesWindow &w)
{
    const QString folder = QStringLiteral("sourcer\\");
    QListWidget *list = Find::list(w, "ListBox1");
    const PictureImage *task = Find::picture(w, "Image1");
    QStringList pictures;
    for (int row = 0; row < list->count(); ++row) {
        clickEntry(list, row);
        const QString source = task->source();
        pictures.append(source.startsWith(folder) ? source.mid(folder.size()) : source);
    }
    return pictures;
}

class MistakesFixture : public ProgramFixture {
public:
    ExamWindow &test() { return program->examWindow(); }
    AnswerSheetWindow &sheet() { return program->answerSheetWindow(); }
    MistakesWindow &mistakes() { return program->mistakesWindow(); }
    TestRun &run() { return program->state().run; }
    QByteArray solvedFile() const { return pack.bytes(QStringLiteral("otbor/vybor.txt")); }

    void launch(int section)
    {
        start();
        registerStudent();
        launchEntry(EntryOf.value(section));
        settle();
        QVERIFY(test().isVisible());
    }

    // Every task answered with its key but the listed ones, which get a
    // letter of their own; then finished into the sheet.
    void answerAndFinish(const QList<int> &wrong, const QString &wrongLetter = QStringLiteral("Б"))
    {
        for (int task = 1; task <= run().usableTaskCount(); ++task) {
            TaskSlot &slot = run().slot(task);
            slot.GivenAnswer = wrong.contains(task) ? wrongLetter : slot.AnswerKey;
        }
        program->finishTest();
        settle();
        QCOMPARE(program->activation().active(), &sheet());
    }

    void openWorkOnMistakes()
    {
        QVERIFY(Find::picture(sheet(), "Image69")->isVisible());
        QTest::mouseClick(Find::picture(sheet(), "Image69"), Qt::LeftButton);
        settle();
        QCOMPARE(program->activation().active(), &mistakes());
    }

    // Section 3, twenty tasks, 3 and 7 answered wrongly, as far as work on mistakes.
    void section3WithTwoMistakes()
    {
        launch(3);
        answerAndFinish({3, 7});
        openWorkOnMistakes();
    }
};

const QByteArray ThreeAndSevenWrong = record(QStringLiteral("11011101111111111111"));

} // namespace

class TestMistakesWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsAtTheirPlaces();
    void section3Example();
    void entriesNeverClip_data();
    void entriesNeverClip();
    void clickOnTheSelectedEntryShowsIt();
    void keyboardSelectionShowsEntry();
    void openingFollowsTheTaskFile();
    void captionAndTheoryHeading_data();
    void captionAndTheoryHeading();
    void nothingLeftToCorrect();
    void missingPictureOnOpening();
    void correctMistakesRerunsOpenTasks();
    void secondCheckAfterRerun();
    void gridRowsStayLimitedInRerun();
    void backToMainWindow();
    void closeBoxReturnsToTest();
};

void TestMistakesWindow::controlsAtTheirPlaces()
{
    ProgramFixture fx;
    fx.start();
    MistakesWindow &w = fx.program->mistakesWindow();
    QCOMPARE(w.size(), QSize(1018, 736));
    QCOMPARE(Find::picture(w, "Image5")->pos(), QPoint(0, 0));
    QCOMPARE(Find::picture(w, "Image5")->size(), QSize(1018, 743));
    QCOMPARE(Find::label(w, "Label6")->pos(), QPoint(88, 22));
    QCOMPARE(Find::label(w, "Label6")->text(), todayText());
    QCOMPARE(Find::label(w, "Label7")->pos(), QPoint(296, 17));
    QCOMPARE(Find::label(w, "Label7")->text(), QStringLiteral("Робота над помилками"));
    QCOMPARE(Find::label(w, "Label2")->pos(), QPoint(8, 73));
    QCOMPARE(Find::label(w, "Label2")->text(),
             QStringLiteral("Завдання тесту, на які дано неправильну відповідь, та додаткові "
                            "матеріали для роботи над помилками"));
    QCOMPARE(Find::list(w, "ListBox1")->geometry(), QRect(8, 106, 241, 575));
    QVERIFY(Find::list(w, "ListBox1")->font().bold());
    QCOMPARE(Find::list(w, "ListBox1")->font().pixelSize(), 15);
    QCOMPARE(Find::control<QScrollArea>(w, "ScrollBox1")->geometry(), QRect(250, 106, 753, 575));
    QCOMPARE(Find::label(w, "Label3")->pos(), QPoint(20, 0));
    QCOMPARE(Find::picture(w, "Image1")->pos(), QPoint(25, 21));
    QCOMPARE(Find::label(w, "Label5")->pos(), QPoint(20, 398));
    QCOMPARE(Find::picture(w, "Image2")->pos(), QPoint(25, 427));
    QCOMPARE(Find::label(w, "Label3")->font().pixelSize(), 19);
    QCOMPARE(Find::picture(w, "Image3")->geometry(), QRect(523, 697, 237, 35));
    QCOMPARE(Find::picture(w, "Image4")->geometry(), QRect(766, 697, 237, 35));
    QCOMPARE(Find::picture(w, "Image3")->toolTip(), QStringLiteral("Виправити помилки"));
    QCOMPARE(Find::picture(w, "Image4")->toolTip(), QStringLiteral("До головного вікна"));
    QCOMPARE(Find::picture(w, "Image3")->cursor().shape(), Qt::PointingHandCursor);
    // The white texts stand on the dark band: sample the background under them.
    const QImage background = Find::picture(w, "Image5")->grab().toImage();
    for (const QLabel *white : {Find::label(w, "Label6"), Find::label(w, "Label7"), Find::label(w, "Label2")}) {
        const QRect r = white->geometry();
        for (const QPoint at : {r.topLeft(), r.bottomRight(), r.center()})
            QVERIFY2(qGray(background.pixel(at)) < 100, qPrintable(white->objectName()));
    }
}

void TestMistakesWindow::section3Example()
{
    MistakesFixture fx;
    fx.section3WithTwoMistakes();
    MistakesWindow &w = fx.mistakes();
    QVERIFY(!fx.sheet().isVisible());
    QCOMPARE(fx.solvedFile(), ThreeAndSevenWrong);
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));

    QCOMPARE(itemsOf(Find::list(w, "ListBox1")),
             (QStringList{QStringLiteral("Помилка 3"), QStringLiteral("Помилка 7")}));
    QCOMPARE(Find::picture(w, "Image1")->source(), QStringLiteral("sourcer\\3\\a_3.jpg"));
    QCOMPARE(Find::picture(w, "Image2")->source(), QStringLiteral("sourcer\\3\\t_3.jpg"));
    QCOMPARE(Find::picture(w, "Image1")->size(), QSize(700, 377));
    QCOMPARE(Find::picture(w, "Image2")->size(), QSize(400, 200));
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("Завдання 3"));
    QCOMPARE(Find::label(w, "Label5")->text(), QStringLiteral("Теоретичні матеріали"));
    // The first entry is selected and has the focus, but was not clicked.
    QCOMPARE(Find::list(w, "ListBox1")->currentRow(), 0);
    QCOMPARE(w.focusWidget(), Find::list(w, "ListBox1"));
    QCOMPARE(clickedEntry(w), -1);

    Find::control<QScrollArea>(w, "ScrollBox1")->verticalScrollBar()->setValue(40);
    QCOMPARE(Find::control<QScrollArea>(w, "ScrollBox1")->verticalScrollBar()->value(), 40);
    clickEntry(Find::list(w, "ListBox1"), 1);
    QCOMPARE(clickedEntry(w), 1);
    QCOMPARE(Find::picture(w, "Image1")->source(), QStringLiteral("sourcer\\3\\a_7.jpg"));
    QCOMPARE(Find::picture(w, "Image2")->source(), QStringLiteral("sourcer\\3\\t_7.jpg"));
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("Помилка 7"));
    QCOMPARE(Find::control<QScrollArea>(w, "ScrollBox1")->verticalScrollBar()->value(), 0);
    QCOMPARE(fx.solvedFile(), ThreeAndSevenWrong);
    QVERIFY(fx.log->errors.isEmpty());
    // Picking each entry in turn shows the picture of each listed task.
    QCOMPARE(picturesOfEntries(w), (QStringList{QStringLiteral("3\\a_3.jpg"), QStringLiteral("3\\a_7.jpg")}));
}

void TestMistakesWindow::entriesNeverClip_data()
{
    QTest::addColumn<QList<int>>("wrong");
    QTest::addColumn<QString>("longTitle"); // given to every wrong task; empty: the pack's own
    const QString longTitle = QStringLiteral("Завдання 16. Частини мови та їхні граматичні ознаки");
    QTest::newRow("short titles") << QList<int>{3, 7} << QString();
    QTest::newRow("long titles") << QList<int>{3, 7} << longTitle;
    QList<int> all;
    for (int task = 1; task <= 20; ++task)
        all.append(task);
    QTest::newRow("long titles, more than the list shows") << all << longTitle;
}

void TestMistakesWindow::entriesNeverClip()
{
    QFETCH(QList<int>, wrong);
    QFETCH(QString, longTitle);
    MistakesFixture fx;
    QStringList titles;
    for (int task : wrong) {
        const QString title = longTitle.isEmpty() ? QStringLiteral("Помилка %1").arg(task) : longTitle;
        titles.append(title);
        fx.pack.write(
            QStringLiteral("sourcer/3/%1.txt").arg(task),
            cp1251(QStringLiteral("t\r\n4\r\n3\\a_%1.jpg\r\nА\r\n3\\a_%1.jpg\r\n%2\r\nТема %1\r\nЗавдання %1\r\n")
                       .arg(task)
                       .arg(title)));
    }
    fx.launch(3);
    fx.answerAndFinish(wrong);
    fx.openWorkOnMistakes();
    QListWidget *list = Find::list(fx.mistakes(), "ListBox1");
    QCOMPARE(itemsOf(list), titles);

    QVERIFY(!list->horizontalScrollBar()->isVisible());
    QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(list->verticalScrollBar()->isVisible(), wrong.size() * 18 > list->viewport()->height());
    const int room = list->viewport()->width();
    for (int row = 0; row < list->count(); ++row) {
        const QRect place = list->visualItemRect(list->item(row));
        QCOMPARE(place.height(), 18);
        QVERIFY2(place.left() >= 0 && place.right() < room, qPrintable(QStringLiteral("row %1").arg(row)));
        // What does not fit ends in an ellipsis; its hint holds the whole title.
        const bool fits = list->fontMetrics().horizontalAdvance(titles.at(row)) + 8 <= room;
        QCOMPARE(list->item(row)->toolTip(), fits ? QString() : titles.at(row));
    }
    QCOMPARE(!longTitle.isEmpty(), !list->item(0)->toolTip().isEmpty());
    // A picked entry heads its picture in full.
    clickEntry(list, list->count() - 1);
    QCOMPARE(Find::label(fx.mistakes(), "Label3")->text(), titles.constLast());
}

void TestMistakesWindow::clickOnTheSelectedEntryShowsIt()
{
    MistakesFixture fx;
    fx.section3WithTwoMistakes();
    MistakesWindow &w = fx.mistakes();
    clickEntry(Find::list(w, "ListBox1"), 0);
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("Помилка 3"));
    QCOMPARE(Find::picture(w, "Image1")->source(), QStringLiteral("sourcer\\3\\a_3.jpg"));
    QCOMPARE(clickedEntry(w), 0);
}

void TestMistakesWindow::keyboardSelectionShowsEntry()
{
    MistakesFixture fx;
    fx.section3WithTwoMistakes();
    MistakesWindow &w = fx.mistakes();
    QTest::keyClick(Find::list(w, "ListBox1"), Qt::Key_Down);
    QCOMPARE(Find::list(w, "ListBox1")->currentRow(), 1);
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("Помилка 7"));
    QCOMPARE(Find::picture(w, "Image2")->source(), QStringLiteral("sourcer\\3\\t_7.jpg"));
    QTest::keyClick(Find::list(w, "ListBox1"), Qt::Key_Up);
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("Помилка 3"));
    QCOMPARE(Find::picture(w, "Image1")->source(), QStringLiteral("sourcer\\3\\a_3.jpg"));

    // Coming back to the window rebuilds the list and selects the first
    // entry again without showing it as clicked.
    fx.program->aboutWindow().show();
    ProgramFixture::settle();
    fx.program->aboutWindow().hide();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &w);
    QCOMPARE(Find::list(w, "ListBox1")->count(), 2);
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("Завдання 3"));
    QCOMPARE(clickedEntry(w), -1);
}

void TestMistakesWindow::openingFollowsTheTaskFile()
{
    // Task 3's file names pictures that do not follow the usual naming: the
    // opening shows them, as a click on its entry does.
    MistakesFixture fx;
    fx.pack.write(QStringLiteral("sourcer/3/more/pic_a3.jpg"), fx.pack.bytes(QStringLiteral("sourcer/3/a_5.jpg")));
    fx.pack.write(QStringLiteral("sourcer/3/more/pic_t3.jpg"), fx.pack.bytes(QStringLiteral("sourcer/3/t_5.jpg")));
    fx.pack.remove(QStringLiteral("sourcer/3/a_3.jpg"));
    fx.pack.remove(QStringLiteral("sourcer/3/t_3.jpg"));
    fx.pack.write(QStringLiteral("sourcer/3/3.txt"),
                  cp1251(QStringLiteral("t\r\n4\r\n3\\a_5.jpg\r\nА\r\n3\\more\\pic_a3.jpg\r\nПомилка 3\r\nТема 3\r\n"
                                        "Завдання 3\r\n")));
    fx.section3WithTwoMistakes();
    MistakesWindow &w = fx.mistakes();
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));
    QCOMPARE(Find::picture(w, "Image1")->source(), QStringLiteral("sourcer\\3\\more\\pic_a3.jpg"));
    QCOMPARE(Find::picture(w, "Image2")->source(), QStringLiteral("sourcer\\3\\more\\pic_t3.jpg"));
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("Завдання 3"));
}

void TestMistakesWindow::captionAndTheoryHeading_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("theory");
    QTest::newRow("section 3") << 3 << QStringLiteral("Морфологія.") << true;
    QTest::newRow("section 5") << 5 << QStringLiteral("Лінгвістика тексту. Стилістика. Розвиток мовлення.") << true;
    QTest::newRow("section 1") << 1 << QStringLiteral("Фонетика. Графіка. Орфоепія. Орфографія.") << true;
    QTest::newRow("control test: no theory") << 9 << QStringLiteral("Контрольний тест") << false;
}

void TestMistakesWindow::captionAndTheoryHeading()
{
    QFETCH(int, section);
    QFETCH(QString, title);
    QFETCH(bool, theory);
    MistakesFixture fx;
    fx.launch(section);
    fx.answerAndFinish({2}, QStringLiteral("Ж"));
    // The control test offers no work on mistakes; the window is reached
    // the way the sheet's button reaches it.
    fx.program->openWorkOnMistakes();
    ProgramFixture::settle();
    MistakesWindow &w = fx.mistakes();
    QCOMPARE(fx.program->activation().active(), &w);
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Розділ: ") + title + QString(23, u' ') + QStringLiteral("Петренко Олена Іванівна"));
    QCOMPARE(Find::label(w, "Label5")->text(), theory ? QStringLiteral("Теоретичні матеріали") : QStringLiteral("  "));
    QCOMPARE(itemsOf(Find::list(w, "ListBox1")), QStringList{QStringLiteral("Помилка 2")});
    QCOMPARE(Find::picture(w, "Image1")->source(), QStringLiteral("sourcer\\%1\\a_2.jpg").arg(section));
    QCOMPARE(Find::picture(w, "Image2")->source(), QStringLiteral("sourcer\\%1\\t_2.jpg").arg(section));
}

void TestMistakesWindow::nothingLeftToCorrect()
{
    // Ten tasks of section 1 all right are 10 of 30 points: the sheet still
    // offers work on mistakes, which has nothing to list.
    MistakesFixture fx;
    fx.launch(1);
    fx.answerAndFinish({});
    fx.openWorkOnMistakes();
    MistakesWindow &w = fx.mistakes();
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));
    QCOMPARE(Find::list(w, "ListBox1")->count(), 0);
    QVERIFY(picturesOfEntries(w).isEmpty());
    QVERIFY(Find::picture(w, "Image1")->pixmap().isNull());
    QVERIFY(Find::picture(w, "Image2")->source().isEmpty());
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("  "));
}

void TestMistakesWindow::missingPictureOnOpening()
{
    MistakesFixture fx;
    fx.pack.remove(QStringLiteral("sourcer/3/t_3.jpg"));
    fx.section3WithTwoMistakes();
    MistakesWindow &w = fx.mistakes();
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("sourcer\\3\\t_3.jpg")),
             qPrintable(fx.log->errors.constFirst()));
    // Stopped at the picture: both headings blank, nothing listed yet.
    QCOMPARE(Find::label(w, "Label3")->text(), QStringLiteral("  "));
    QCOMPARE(Find::label(w, "Label5")->text(), QStringLiteral("  "));
    QCOMPARE(Find::list(w, "ListBox1")->count(), 0);
    QCOMPARE(fx.solvedFile(), ThreeAndSevenWrong);
}

void TestMistakesWindow::correctMistakesRerunsOpenTasks()
{
    MistakesFixture fx;
    fx.section3WithTwoMistakes();
    QTest::mouseClick(Find::picture(fx.mistakes(), "Image3"), Qt::LeftButton);
    // The click itself: counters reset, the clock display hidden.
    for (int task = 1; task <= 20; ++task) {
        QCOMPARE(fx.run().slot(task).ChoiceChanges, -1000);
        QCOMPARE(fx.run().slot(task).RowChanges, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    }
    QVERIFY(Find::label(fx.test(), "Label6")->isHidden());
    QVERIFY(!fx.mistakes().isVisible());
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.test());
    QVERIFY(fx.log->errors.isEmpty());
    // The record stays as the check left it; the test opens on the first
    // wrong task and moves only between the wrong ones.
    QCOMPARE(fx.solvedFile(), ThreeAndSevenWrong);
    QCOMPARE(fx.run().CurrentTask, 3);
    QCOMPARE(Find::label(fx.test(), "Label55")->text(), QStringLiteral("3"));
    QTest::mouseClick(Find::picture(fx.test(), "Image71"), Qt::LeftButton);
    QCOMPARE(fx.run().CurrentTask, 7);
    QTest::mouseClick(Find::picture(fx.test(), "Image70"), Qt::LeftButton);
    QCOMPARE(fx.run().CurrentTask, 3);

    // A wrong single-choice answer may be changed far more often than the
    // five corrections of a run allow.
    for (int click = 0; click < 12; ++click) {
        const int box = click % 2 == 0 ? 1 : 2;
        QTest::mouseClick(Find::picture(fx.test(), AnswerBoxes::SingleBoxNames[box - 1]), Qt::LeftButton);
        QCOMPARE(fx.run().slot(3).GivenAnswer, QString(QStringLiteral("АБ").at(box - 1)));
    }
    QCOMPARE(fx.run().correctionsUsed(), 0);
    QCOMPARE(Find::label(fx.test(), "Label63")->text(), QStringLiteral("5"));
}

void TestMistakesWindow::secondCheckAfterRerun()
{
    MistakesFixture fx;
    fx.section3WithTwoMistakes();
    QTest::mouseClick(Find::picture(fx.mistakes(), "Image3"), Qt::LeftButton);
    ProgramFixture::settle();
    // Corrected through the boxes: task 3 and task 7 take А, their key.
    QCOMPARE(fx.run().CurrentTask, 3);
    QTest::mouseClick(Find::picture(fx.test(), "Image2"), Qt::LeftButton);
    QTest::mouseClick(Find::picture(fx.test(), "Image71"), Qt::LeftButton);
    QCOMPARE(fx.run().CurrentTask, 7);
    QTest::mouseClick(Find::picture(fx.test(), "Image2"), Qt::LeftButton);
    fx.program->finishTest();
    ProgramFixture::settle();
    AnswerSheetWindow &sheet = fx.sheet();
    QCOMPARE(fx.program->activation().active(), &sheet);
    QVERIFY(fx.log->errors.isEmpty());
    // Only the two open tasks are compared; the eighteen solved before are
    // skipped and still scored.
    QCOMPARE(Find::list(sheet, "ListBox3")->count(), 2);
    QCOMPARE(Find::list(sheet, "ListBox1")->item(0)->text(), QStringLiteral("А"));
    QCOMPARE(Find::list(sheet, "ListBox3")->item(0)->text(), QStringLiteral("Верно!"));
    QCOMPARE(Find::list(sheet, "ListBox3")->item(1)->text(), QStringLiteral("Верно!"));
    QCOMPARE(fx.state().sheet.solvedCount, 20);
    QCOMPARE(fx.state().sheet.points, 20);
    QCOMPARE(Find::label(sheet, "Label74")->text(),
             QStringLiteral("Виконано правильно завдань: 20                Набрано балів: 20"));
    QCOMPARE(fx.solvedFile(), record(QString(20, u'1')));
}

void TestMistakesWindow::gridRowsStayLimitedInRerun()
{
    // Section 2: task 1 a single choice, task 2 a grid of 5 × 3 (key А Б В А Б).
    MistakesFixture fx;
    fx.launch(2);
    fx.answerAndFinish({2}, QStringLiteral("В Б В А Б    "));
    QCOMPARE(fx.solvedFile(), record(QStringLiteral("10")));
    fx.openWorkOnMistakes();
    QTest::mouseClick(Find::picture(fx.mistakes(), "Image3"), Qt::LeftButton);
    ProgramFixture::settle();
    QCOMPARE(fx.run().CurrentTask, 2);
    TestRun &run = fx.run();

    // The first answer of a row is free, each change after it a correction.
    QTest::mouseClick(Find::picture(fx.test(), "Image16"), Qt::LeftButton);
    QCOMPARE(run.correctionsUsed(), 0);
    for (int change = 1; change <= 5; ++change) {
        QTest::mouseClick(Find::picture(fx.test(), change % 2 == 1 ? "Image17" : "Image16"), Qt::LeftButton);
        QCOMPARE(run.correctionsUsed(), change);
    }
    QCOMPARE(Find::label(fx.test(), "Label63")->text(), QStringLiteral("0"));
    const QChar row1 = run.slot(2).GivenAnswer.at(0);
    QTest::mouseClick(Find::picture(fx.test(), row1 == u'А' ? "Image17" : "Image16"), Qt::LeftButton);
    QCOMPARE(run.slot(2).GivenAnswer.at(0), row1);
    QCOMPARE(run.correctionsUsed(), 5);
    // A row not answered in this rerun still takes its first answer.
    QTest::mouseClick(Find::picture(fx.test(), "Image24"), Qt::LeftButton);
    QCOMPARE(run.slot(2).GivenAnswer.at(2), QChar(u'В'));
    QCOMPARE(run.correctionsUsed(), 5);
}

void TestMistakesWindow::backToMainWindow()
{
    MistakesFixture fx;
    fx.section3WithTwoMistakes();
    MainWindow &main = fx.program->mainWindow();
    QVERIFY(!Find::picture(main, "Image6")->isEnabled());
    Find::picture(main, "Image6")->hide();
    QTest::mouseClick(Find::picture(fx.mistakes(), "Image4"), Qt::LeftButton);
    QCOMPARE(fx.state().snapshot.text().toLatin1(), ThreeAndSevenWrong);
    QCOMPARE(fx.state().solved.text(), QString(100, u'0'));
    QCOMPARE(fx.solvedFile(), QByteArray(100, '0'));
    QVERIFY(Find::picture(main, "Image6")->isEnabled());
    QVERIFY(!Find::picture(main, "Image6")->isHidden());
    QVERIFY(!fx.mistakes().isVisible());
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &main);
    QVERIFY(Find::picture(main, "Image6")->isVisible());
    QCOMPARE(fx.solvedFile(), QByteArray(100, '0'));
    QVERIFY(fx.log->errors.isEmpty());
}

void TestMistakesWindow::closeBoxReturnsToTest()
{
    MistakesFixture fx;
    fx.section3WithTwoMistakes();
    fx.run().slot(3).ChoiceChanges = 2;
    fx.run().slot(7).RowChanges[0] = 1;
    fx.mistakes().useCloseBox();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.test());
    QVERIFY(!fx.mistakes().isVisible());
    // The same rerun, but the counters and the clock display stay as they were.
    QCOMPARE(fx.run().slot(3).ChoiceChanges, 2);
    QCOMPARE(fx.run().slot(7).RowChanges[0], 1);
    QVERIFY(Find::label(fx.test(), "Label6")->isVisible());
    QCOMPARE(fx.run().CurrentTask, 3);
    QCOMPARE(fx.solvedFile(), ThreeAndSevenWrong);
}

QTEST_MAIN(TestMistakesWindow)
#include "tst_mistakeswindow.moc"
