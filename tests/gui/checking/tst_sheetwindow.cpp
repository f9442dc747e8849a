#include "Find.h"
#include "ProgramFixture.h"

#include "core/sections/Sections.h"
#include "core/text/Dates.h"
#include "gui/main/MainWindow.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "core/checking/Verdict.h"
#include "gui/mistakes/MistakesWindow.h"
#include "gui/sidewindows/AboutWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/widgets/PictureImage.h"

#include "ExpectedSheet.h"
#include "Find.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

namespace {

using namespace ExpectedSheet;

// Where the shown panels stand once every task of the section has run.
const QMap<int, QString> Tops{
    {1, QStringLiteral("1-6:161 7-12:221 13-18:252 19-24:283 25-30:314")},
    {2, QStringLiteral("1-6:161 7-12:221 13-14:252 37-40:314")},
    {3, QStringLiteral("1-6:161 7-12:221 13-16:252 37-41,51:314 52-56:474")},
    {4, QStringLiteral("1-6:161 7-12:221 13-18:252 19:283 37-41,51:345 52-53:505")},
    {5, QStringLiteral("1-5:161 37-39:252 7-12:443 13-15:474")},
    {9, QStringLiteral("1-6:161 7-12:221 13-18:252 19-24:283 25-26:314 37-41,51:376 31-36:598 47-48:629")},
};

// The letter strip: where it stands when a section shows it.
const QMap<int, int> StripTop{{5, 412}, {9, 567}};

const QList<int> ColumnLeft{45, 195, 345, 495, 645, 795};
const QList<int> GridRowA{37, 38, 39, 40, 41, 51};
const QList<int> GridRowB{52, 53, 54, 55, 56, 57};
const QString Letters = QStringLiteral("АБВГД");

QMap<int, int> topsOf(int section)
{
    QMap<int, int> tops;
    for (const QString &group : Tops.value(section).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList parts = group.split(u':');
        for (int panel : numbers(parts[0]))
            tops.insert(panel, parts[1].toInt());
    }
    return tops;
}

// The letter each answered choice cell and grid row takes: different from
// cell to cell and row to row, so that a picture in the wrong place shows.
int chosenLetter(const Cell &cell, int row)
{
    return (cell.task + row) % std::min(cell.letters, cell.rows == 1 ? 5 : 4);
}

QString gridAnswer(const Cell &cell)
{
    QString answer(13, u' ');
    for (int row = 1; row <= 5; ++row)
        answer[2 * row - 2] = Letters.at(chosenLetter(cell, row));
    return answer;
}

int columnOf(int panel)
{
    if (panel >= 1 && panel <= 36)
        return (panel - 1) % 6;
    if (panel >= 47 && panel <= 50)
        return panel - 47;
    if (GridRowA.contains(panel))
        return int(GridRowA.indexOf(panel));
    return int(GridRowB.indexOf(panel));
}

QString zeros()
{
    return QString(100, u'0');
}

// Odd tasks are answered right, even ones wrong; an unanswered run has
// every task wrong.
QString expectedRecord(int count, bool answered)
{
    QString map = zeros();
    for (int task = 1; task <= count; task += 2)
        map[task - 1] = answered ? u'1' : u'0';
    return map;
}

// Sets the run on the test window as a finished run of the section, the
// shapes as the sheet needs them. Nothing goes through the test window.
void prepareRun(TestRun &run, int section, bool answered)
{
    run.resetSlots();
    run.SectionNumber = section;
    run.TaskCount = QString::number(FullCount.value(section));
    for (const Cell &cell : cellsOf(section)) {
        TaskSlot &slot = run.slot(cell.task);
        slot.Kind = cell.rows == 1 ? QStringLiteral("t") : QStringLiteral("s");
        slot.Layout = cell.rows == 1 ? cell.letters : cell.rows * 10 + cell.letters;
        const QString right = cell.rows == 1 ? QString(Letters.at(chosenLetter(cell, 0))) : gridAnswer(cell);
        if (answered)
            slot.GivenAnswer = right;
        slot.AnswerKey = cell.task % 2 == 1 ? right : QStringLiteral("Ж");
    }
}

QByteArray fileOf(const ProgramFixture &fx, const char *name)
{
    return fx.pack.bytes(QString::fromLatin1(name));
}

void setRunMode(ProgramFixture &fx, int mode)
{
    fx.pack.write(QStringLiteral("otbor/flag.txt"), QByteArray::number(mode));
}

// The way a finished run reaches the sheet: the test window goes, the sheet comes.
void finishInto(ProgramFixture &fx)
{
    fx.program->examWindow().hide();
    fx.program->answerSheetWindow().show();
    ProgramFixture::settle();
}

QStringList itemsOf(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// A panel of the sheet and its parts by the names the window gives them:
// Panel37, Panel37Number, Panel37Letter1 (А) …, Panel37Picture1 ….
QFrame *panel(const QWidget &sheet, int p)
{
    return Find::control<QFrame>(sheet, qPrintable(QStringLiteral("Panel%1").arg(p)));
}

QLabel *number(const QWidget &sheet, int p)
{
    return Find::label(*panel(sheet, p), qPrintable(QStringLiteral("Panel%1Number").arg(p)));
}

// k counts the letters from 1 (А).
QLabel *letter(const QWidget &sheet, int p, int k)
{
    return Find::label(*panel(sheet, p), qPrintable(QStringLiteral("Panel%1Letter%2").arg(p).arg(k)));
}

// slot counts the pictures from 1 (the first grid row).
PictureImage *picture(const QWidget &sheet, int p, int slot)
{
    return Find::picture(*panel(sheet, p), qPrintable(QStringLiteral("Panel%1Picture%2").arg(p).arg(slot)));
}

// How many labels of a panel are named by the pattern ("Panel37Row%1": Panel37Row1, Panel37Row2 …).
int labelsNamed(const QWidget &panel, const QString &pattern)
{
    const QRegularExpression names(QRegularExpression::anchoredPattern(pattern.arg(QStringLiteral("\\d+"))));
    return int(panel.findChildren<QLabel *>(names).size());
}

// The picture a plain label with the same text, font, colours and place
// paints, over the same background.
QImage plainLabelPicture(const QLabel &shown)
{
    QLabel plain(shown.text(), shown.parentWidget());
    plain.setFont(shown.font());
    plain.setPalette(shown.palette());
    plain.setAlignment(shown.alignment());
    plain.setGeometry(shown.geometry());
    return plain.grab().toImage();
}

QImage plainBarPicture(const QScrollBar &shown)
{
    QScrollBar plain(shown.orientation(), shown.parentWidget());
    plain.setRange(shown.minimum(), shown.maximum());
    plain.setPageStep(shown.pageStep());
    plain.setSingleStep(shown.singleStep());
    plain.setValue(shown.value());
    plain.setPalette(shown.palette());
    plain.setGeometry(shown.geometry());
    return plain.grab().toImage();
}

} // namespace

class TestSheetWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsAtTheirPlaces();
    void sectionLayout_data();
    void sectionLayout();
    void section5ThenSection1MovesRowsBack();
    void pictureLeftAsItWas();
    void paintsAsPlainControlsAfterChanges();
    void controlTestTotalsAndVerdict();
    void secondActivationComparesOnlyWrongTasks();
    void buttonsByRunMode_data();
    void buttonsByRunMode();
    void backToMainWindow();
    void workOnMistakesButton();
    void closeBoxResetsRecord();
    void shortRecordIsPadded();
    void missingPictureStopsAtItsCell();
    void unreadableRunModeStopsBeforeTheCheck();
};

void TestSheetWindow::controlsAtTheirPlaces()
{
    ProgramFixture fx;
    fx.start();
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    QCOMPARE(sheet.size(), QSize(1018, 743));
    QCOMPARE(sheet.windowTitle(), QStringLiteral("Бланк відповідей"));
    QCOMPARE(Find::picture(sheet, "Image18")->geometry(), QRect(0, 0, 1018, 743));
    QCOMPARE(Find::label(sheet, "Label96")->pos(), QPoint(296, 17));
    QCOMPARE(Find::label(sheet, "Label96")->text(), QStringLiteral("Бланк відповідей"));
    QCOMPARE(Find::label(sheet, "Label95")->pos(), QPoint(88, 22));
    QCOMPARE(Find::label(sheet, "Label95")->text(), todayText());
    QCOMPARE(Find::control<QScrollArea>(sheet, "ScrollBox1")->geometry(), QRect(10, 66, 1000, 550));
    QCOMPARE(Find::label(sheet, "Label73")->pos(), QPoint(8, 622));
    QCOMPARE(Find::label(sheet, "Label74")->pos(), QPoint(8, 642));
    QCOMPARE(Find::label(sheet, "Label75")->pos(), QPoint(8, 661));
    QCOMPARE(Find::picture(sheet, "Image69")->geometry(), QRect(377, 699, 237, 35));
    QCOMPARE(Find::picture(sheet, "Image70")->geometry(), QRect(8, 699, 237, 35));
    QCOMPARE(Find::picture(sheet, "Image69")->toolTip(), QStringLiteral("Робота над помилками"));
    QCOMPARE(Find::picture(sheet, "Image70")->toolTip(), QStringLiteral("До головного вікна"));
    QCOMPARE(Find::picture(sheet, "Image69")->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(Find::picture(sheet, "Image69")->isHidden());
    QCOMPARE(Find::list(sheet, "ListBox1")->pos(), QPoint(234, 647));
    QCOMPARE(Find::list(sheet, "ListBox2")->pos(), QPoint(377, 647));
    QCOMPARE(Find::list(sheet, "ListBox3")->pos(), QPoint(521, 646));
    for (const char *hidden : {"ListBox1", "ListBox2", "ListBox3", "Label1", "Label2", "Label3"})
        QVERIFY(Find::widget(sheet, hidden)->isHidden());
    QCOMPARE(Find::label(sheet, "Label1")->pos(), QPoint(280, 628));
    QCOMPARE(Find::label(sheet, "Label2")->text(), QStringLiteral("Правильные"));

    QCOMPARE(Find::label(sheet, "Label5")->pos(), QPoint(888, 0));
    QCOMPARE(Find::label(sheet, "Label5")->text(), QStringLiteral("А"));
    QCOMPARE(Find::label(sheet, "Label6")->pos(), QPoint(480, 10));
    QCOMPARE(Find::label(sheet, "Label7")->pos(), QPoint(255, 32));
    QCOMPARE(Find::label(sheet, "Label8")->pos(), QPoint(404, 66));
    QCOMPARE(Find::label(sheet, "Label8")->text(), QStringLiteral("Українська мова"));
    QCOMPARE(Find::label(sheet, "Label25")->pos(), QPoint(289, 120));
    QCOMPARE(Find::picture(sheet, "Image19")->geometry(), QRect(672, 117, 25, 25));
    // The sheet's own texts take the scroll area's font: Tahoma 16 px bold.
    for (const QLabel *text : {Find::label(sheet, "Label25"), number(sheet, 1), letter(sheet, 37, 1)}) {
        QCOMPARE(text->font().pixelSize(), 16);
        QVERIFY(text->font().bold());
    }
    QCOMPARE(Find::label(sheet, "Label8")->font().pixelSize(), 21);
    QCOMPARE(Find::label(sheet, "Label5")->font().pixelSize(), 48);
    // The background is painted at each exposure, no window-sized picture held.
    QVERIFY(Find::picture(sheet, "Image18")->pixmap().isNull());
    // The white texts stand on the dark band: sample the background under them.
    const QImage background = Find::picture(sheet, "Image18")->grab().toImage();
    for (const QLabel *white : {Find::label(sheet, "Label95"), Find::label(sheet, "Label96")}) {
        const QRect r = white->geometry();
        for (const QPoint at : {r.topLeft(), r.bottomRight(), r.center()})
            QVERIFY2(qGray(background.pixel(at)) < 100, qPrintable(white->objectName()));
    }

    // Before any run every cell is hidden at its home, silver, with the
    // window's own picture of five empty squares.
    for (int p = 1; p <= 66; ++p) {
        const QFrame *cell = panel(sheet, p);
        QVERIFY(cell->isHidden());
        QCOMPARE(cell->objectName(), QStringLiteral("Panel%1").arg(p));
        QCOMPARE(cell->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(cell->frameShape(), QFrame::NoFrame);
        for (const PictureImage *image : cell->findChildren<PictureImage *>())
            QCOMPARE(image->size(), QSize(125, 25));
    }
    for (int p = 42; p <= 46; ++p) {
        const QLineEdit *edit = Find::edit(*panel(sheet, p), qPrintable(QStringLiteral("Edit%1").arg(p - 41)));
        QVERIFY(edit && !edit->isEnabled());
    }
    QCOMPARE(panel(sheet, 66)->geometry(), QRect(45, 122, 900, 31));
    QCOMPARE(labelsNamed(*panel(sheet, 66), QStringLiteral("Panel66Letter%1")), 24);
}

void TestSheetWindow::sectionLayout_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("answered");
    for (int section : FullCount.keys()) {
        QTest::addRow("section %d, every task answered", section) << section << true;
        QTest::addRow("section %d, nothing answered", section) << section << false;
    }
}

void TestSheetWindow::sectionLayout()
{
    QFETCH(int, section);
    QFETCH(bool, answered);
    ProgramFixture fx;
    fx.start();
    fx.registerStudent();
    setRunMode(fx, 0);
    prepareRun(fx.program->state().run, section, answered);
    finishInto(fx);
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    QCOMPARE(fx.program->activation().active(), &sheet);
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));

    const int count = FullCount.value(section);
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), expectedRecord(count, answered).toLatin1());
    QCOMPARE(fx.program->state().solved.text(), expectedRecord(count, answered));
    QCOMPARE(fx.state().sheet.checkedSolved.text(), expectedRecord(count, answered));

    const QMap<int, int> tops = topsOf(section);
    QSet<int> shown;
    for (const Cell &cell : cellsOf(section)) {
        const QFrame *cellPanel = panel(sheet, cell.panel);
        const QLabel *cellNumber = number(sheet, cell.panel);
        const QString where = QStringLiteral("task %1 in Panel%2").arg(cell.task).arg(cell.panel);
        shown.insert(cell.panel);
        QVERIFY2(cellPanel->isVisible(), qPrintable(where));
        QCOMPARE(cellNumber->text(), QString::number(cell.task));

        // Place: its column, the row's top, 900 wide for the first of a row.
        const int column = columnOf(cell.panel);
        const bool topRow = cell.rows == 1 && cell.panel <= 6;
        QCOMPARE(cellPanel->geometry(), QRect(ColumnLeft.at(column), tops.value(cell.panel), column == 0 ? 900 : 150,
                                              cell.rows > 1 ? 160
                                              : topRow      ? 60
                                                            : 31));
        int labelLeft = cell.rows > 1 ? 3 : cell.panel <= 9 ? 8 : 0;
        if (section == 5 && (cell.panel == 8 || cell.panel == 9))
            labelLeft = 0; // they carry two-digit numbers there
        QCOMPARE(cellNumber->x(), labelLeft);

        // Pictures: the crossed letter, or the blank row of squares.
        for (int row = 1; row <= cell.rows; ++row) {
            const PictureImage *image = picture(sheet, cell.panel, row);
            const QString expected = pattern(cell.letters,
                                             answered ? chosenLetter(cell, cell.rows == 1 ? 0 : row) : -1);
            QVERIFY2(image->source() == expected,
                     qPrintable(where + QStringLiteral(" row %1: %2").arg(row).arg(image->source())));
            QCOMPARE(image->size(), QSize(25 * cell.letters, 25));
            QCOMPARE(image->pos(), QPoint(21, cell.rows > 1 ? 32 + 24 * (row - 1) : topRow ? 32 : 3));
        }
        if (cell.rows == 4) {
            QCOMPARE(picture(sheet, cell.panel, 5)->source(), QStringLiteral("pict\\t_000.gif"));
            QCOMPARE(picture(sheet, cell.panel, 5)->size(), QSize(100, 25));
        }

        // Letters: Д of the top row hidden in the thematic sections, the
        // columns a grid does not have hidden in its cell.
        if (topRow)
            QCOMPARE(letter(sheet, cell.panel, 5)->isVisible(), section == 9);
        if (cell.rows > 1) {
            QCOMPARE(letter(sheet, cell.panel, 3)->isVisible(), cell.letters >= 3);
            QCOMPARE(letter(sheet, cell.panel, 4)->isVisible(), cell.letters == 4);
            QVERIFY(letter(sheet, cell.panel, 1)->isVisible() && letter(sheet, cell.panel, 2)->isVisible());
            QCOMPARE(labelsNamed(*cellPanel, QStringLiteral("Panel%1Row%2").arg(cell.panel)), column == 0 ? 5 : 0);
        }
    }
    for (int p = 1; p <= 65; ++p)
        QVERIFY2(panel(sheet, p)->isVisible() == shown.contains(p), qPrintable(QStringLiteral("Panel%1").arg(p)));
    const QFrame *strip = panel(sheet, 66);
    QCOMPARE(strip->isVisible(), StripTop.contains(section));
    if (StripTop.contains(section))
        QCOMPARE(strip->y(), StripTop.value(section));
}

void TestSheetWindow::section5ThenSection1MovesRowsBack()
{
    ProgramFixture fx;
    fx.start();
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    prepareRun(fx.program->state().run, 5, true);
    finishInto(fx);
    QCOMPARE(panel(sheet, 7)->y(), 443);
    QCOMPARE(panel(sheet, 13)->y(), 474);
    QCOMPARE(panel(sheet, 37)->y(), 252);

    QTest::mouseClick(Find::picture(sheet, "Image70"), Qt::LeftButton);
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
    prepareRun(fx.program->state().run, 1, true);
    finishInto(fx);
    QVERIFY(fx.log->errors.isEmpty());
    for (int p = 7; p <= 12; ++p)
        QCOMPARE(panel(sheet, p)->y(), 221);
    for (int p = 13; p <= 18; ++p)
        QCOMPARE(panel(sheet, p)->y(), 252);
    // The strip and the grids of section 5 are gone; the grid cells keep
    // where section 5 put them until a layout moves them again.
    QVERIFY(!panel(sheet, 66)->isVisible());
    QVERIFY(!panel(sheet, 37)->isVisible());
    // The two labels moved to the left edge stay there.
    QCOMPARE(number(sheet, 8)->x(), 0);
    QCOMPARE(number(sheet, 8)->text(), QStringLiteral("8"));
    QCOMPARE(number(sheet, 7)->x(), 8);
    for (int p = 1; p <= 6; ++p)
        QVERIFY(!letter(sheet, p, 5)->isVisible());
}

// The sheet's labels and scroll bar keep pictures of what they show; after a
// change of text, section or scroll position they paint what plain ones do.
void TestSheetWindow::paintsAsPlainControlsAfterChanges()
{
    ProgramFixture fx;
    fx.start();
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    const auto check = [&sheet](const char *when) {
        // Grabbing a second time paints from the kept pictures.
        for (int pass = 0; pass < 2; ++pass) {
            for (QLabel *shown : {number(sheet, 7), number(sheet, 8), letter(sheet, 1, 1), letter(sheet, 37, 4),
                                  Find::label(sheet, "Label5")}) {
                QVERIFY2(shown->grab().toImage() == plainLabelPicture(*shown),
                         qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(when), shown->objectName())));
            }
            QScrollBar *bar = Find::control<QScrollArea>(sheet, "ScrollBox1")->verticalScrollBar();
            QVERIFY2(bar->grab().toImage() == plainBarPicture(*bar), when);
        }
    };

    prepareRun(fx.program->state().run, 9, true);
    finishInto(fx);
    QCOMPARE(number(sheet, 7)->text(), QStringLiteral("7"));
    check("control test");
    QScrollBar *bar = Find::control<QScrollArea>(sheet, "ScrollBox1")->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    check("scrolled to the end");

    QTest::mouseClick(Find::picture(sheet, "Image70"), Qt::LeftButton);
    ProgramFixture::settle();
    prepareRun(fx.program->state().run, 5, true);
    finishInto(fx);
    QCOMPARE(number(sheet, 7)->text(), QStringLiteral("9"));
    QCOMPARE(bar->value(), 0);
    check("section 5");
}

void TestSheetWindow::pictureLeftAsItWas()
{
    ProgramFixture fx;
    fx.start();
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    TestRun &run = fx.program->state().run;
    prepareRun(run, 9, true);
    run.slot(1).GivenAnswer = QStringLiteral("Б");
    finishInto(fx);
    QCOMPARE(picture(sheet, 1, 1)->source(), QStringLiteral("pict\\0100.gif"));
    QTest::mouseClick(Find::picture(sheet, "Image70"), Qt::LeftButton);
    ProgramFixture::settle();

    // Д has no square in a four-letter cell; a five-box task in a cell of
    // four is not drawn; a grid row answered Д keeps its picture.
    prepareRun(run, 9, true);
    run.slot(1).GivenAnswer = QStringLiteral("Д");
    run.slot(2).Layout = 5;
    run.slot(2).GivenAnswer = QStringLiteral("А");
    run.slot(28).GivenAnswer[0] = u'Д';
    const QString row1Before = picture(sheet, 38, 1)->source();
    const QString cell2Before = picture(sheet, 2, 1)->source();
    finishInto(fx);
    QVERIFY(fx.log->errors.isEmpty());
    QCOMPARE(picture(sheet, 1, 1)->source(), QStringLiteral("pict\\0100.gif"));
    QCOMPARE(picture(sheet, 2, 1)->source(), cell2Before);
    QCOMPARE(picture(sheet, 38, 1)->source(), row1Before);
    QCOMPARE(picture(sheet, 38, 2)->source(), pattern(4, (28 + 2) % 4));
}

void TestSheetWindow::controlTestTotalsAndVerdict()
{
    ProgramFixture fx;
    fx.start();
    fx.registerStudent();
    TestRun &run = fx.program->state().run;
    run.SectionNumber = 9;
    QVERIFY(fx.program->content().loadTaskList(9, run));
    setRunMode(fx, 1);
    // The pack's control test and the answers given to it:
    run.slot(1).GivenAnswer = QStringLiteral("Б");             // t, key Б: right, 1
    run.slot(2).GivenAnswer = QStringLiteral("А   В        "); // f, key "А   В": solved, no points
    run.slot(3).GivenAnswer = QStringLiteral("Б А Г В Б    "); // s, key "Б А Г В А": rows 1–4, 4
    run.slot(4).GivenAnswer = QStringLiteral(" весна ");       // v, key весна: right, 4
    run.slot(5).GivenAnswer = QStringLiteral("Д");             // t, key Д: right, 1
    run.slot(6).GivenAnswer = QStringLiteral("Б");             // t, key А: wrong
    run.slot(7).GivenAnswer = QStringLiteral("Г");             // t, key Г: right, 1
    // task 8 (key В) left unanswered
    run.slot(9).GivenAnswer = QStringLiteral("Г В Б А      "); // s 4 × 4, key "Г В Б А": solved, 4
    finishInto(fx);
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));

    QCOMPARE(sheet.windowTitle(),
             QStringLiteral("Контрольний тест") + QString(23, u' ') + QStringLiteral("Петренко Олена Іванівна"));
    const QString record = QStringLiteral("110110101") + QString(91, u'0');
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), record.toLatin1());
    QCOMPARE(fx.state().sheet.checkedSolved.text(), record);
    QCOMPARE(fx.state().sheet.points, 15);
    QCOMPARE(fx.state().sheet.solvedCount, 6);
    QCOMPARE(fx.state().sheet.maxPoints, 63);
    QCOMPARE(fx.state().sheet.runMode, 1);
    QCOMPARE(Find::label(sheet, "Label73")->text(),
             QStringLiteral("На тестуванні було подано завдань: 9   Максимальна кількість балів: 63"));
    QCOMPARE(Find::label(sheet, "Label74")->text(),
             QStringLiteral("Виконано правильно завдань: 6                Набрано балів: 15"));
    QCOMPARE(Find::label(sheet, "Label75")->text(),
             QStringLiteral("Поганий результат! Ви виконали тест на низькому рівні. Вам потрібно більш уважно "
                            "опрацювати матеріал поданих розділів. Зверніться до довідника."));
    QCOMPARE(Find::label(sheet, "Label75")->size(), QSize(850, 29));
    QVERIFY(Find::label(sheet, "Label75")->wordWrap());
    QVERIFY(!Find::picture(sheet, "Image69")->isVisible());
    QVERIFY(Find::picture(sheet, "Image70")->isVisible());

    QCOMPARE(itemsOf(Find::list(sheet, "ListBox1")),
             (QStringList{QStringLiteral("Б"), QStringLiteral("А   В"), QStringLiteral("Б А Г В Б"),
                          QStringLiteral("весна"), QStringLiteral("Д"), QStringLiteral("Б"), QStringLiteral("Г"),
                          QString(), QStringLiteral("Г В Б А")}));
    QCOMPARE(itemsOf(Find::list(sheet, "ListBox2")).at(2), QStringLiteral("Б А Г В А"));
    const QString right = QStringLiteral("Верно!");
    const QString wrong = QStringLiteral("Не верно!");
    QCOMPARE(itemsOf(Find::list(sheet, "ListBox3")),
             (QStringList{right, right, wrong, right, right, wrong, right, wrong, right}));

    // The cells of the one-letter tasks show their crossed letters.
    QCOMPARE(picture(sheet, 1, 1)->source(), QStringLiteral("pict\\0100.gif"));
    QCOMPARE(picture(sheet, 7, 1)->source(), QStringLiteral("pict\\0001.gif"));
    QCOMPARE(picture(sheet, 8, 1)->source(), QStringLiteral("pict\\0000.gif"));
}

void TestSheetWindow::secondActivationComparesOnlyWrongTasks()
{
    ProgramFixture fx;
    fx.start();
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    prepareRun(fx.program->state().run, 1, true);
    finishInto(fx);
    const QString record = expectedRecord(30, true);
    QCOMPARE(Find::list(sheet, "ListBox3")->count(), 30);
    QCOMPARE(fx.state().sheet.points, 15);

    // The sheet becomes active again with nothing changed in between.
    fx.program->aboutWindow().show();
    ProgramFixture::settle();
    fx.program->aboutWindow().hide();
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &sheet);
    QCOMPARE(Find::list(sheet, "ListBox3")->count(), 15);
    QCOMPARE(itemsOf(Find::list(sheet, "ListBox3")), QStringList(15, QStringLiteral("Не верно!")));
    QCOMPARE(fx.state().sheet.points, 15);
    QCOMPARE(fx.state().sheet.solvedCount, 15);
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), record.toLatin1());
    QCOMPARE(Find::label(sheet, "Label74")->text(),
             QStringLiteral("Виконано правильно завдань: 15                Набрано балів: 15"));
}

void TestSheetWindow::buttonsByRunMode_data()
{
    QTest::addColumn<int>("runMode");
    QTest::addColumn<bool>("allRight");
    QTest::addColumn<bool>("workOnMistakes");
    QTest::addColumn<int>("band");   // −1: no verdict text
    QTest::addColumn<int>("column"); // whose texts: 0 one section, 1 the control test
    QTest::newRow("one section, 15 of 30") << 0 << false << true << 3 << 0;
    QTest::newRow("one section, full points") << 0 << true << false << 0 << 0;
    QTest::newRow("control test, full points") << 1 << true << false << 0 << 1;
    QTest::newRow("control test, 15 of 30") << 1 << false << false << 3 << 1;
    // The fifth entry is judged as one section, full points included.
    QTest::newRow("fifth entry, full points") << 2 << true << false << 0 << 0;
    QTest::newRow("fifth entry, 15 of 30") << 2 << false << true << 3 << 0;
    QTest::newRow("unknown mode: no verdict") << 7 << false << true << -1 << 0;
}

void TestSheetWindow::buttonsByRunMode()
{
    QFETCH(int, runMode);
    QFETCH(bool, allRight);
    QFETCH(bool, workOnMistakes);
    QFETCH(int, band);
    QFETCH(int, column);
    ProgramFixture fx;
    fx.start();
    setRunMode(fx, runMode);
    TestRun &run = fx.program->state().run;
    prepareRun(run, 1, true);
    if (allRight) {
        for (int task = 1; task <= 30; ++task)
            run.slot(task).AnswerKey = run.slot(task).GivenAnswer;
    }
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    Find::label(sheet, "Label75")->setText(QStringLiteral("earlier"));
    finishInto(fx);
    QVERIFY(fx.log->errors.isEmpty());
    QCOMPARE(fx.state().sheet.points, allRight ? 30 : 15);
    QCOMPARE(Find::picture(sheet, "Image69")->isVisible(), workOnMistakes);
    QVERIFY(Find::picture(sheet, "Image70")->isVisible());
    QCOMPARE(Find::label(sheet, "Label75")->text(), band < 0 ? QStringLiteral("earlier") : verdictText(band, column));
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"),
             (allRight ? QString(30, u'1') + QString(70, u'0') : expectedRecord(30, true)).toLatin1());
}

void TestSheetWindow::backToMainWindow()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    TestRun &run = fx.program->state().run;
    prepareRun(run, 1, true);
    for (int task = 1; task <= 30; ++task) {
        run.slot(task).ChoiceChanges = 2;
        run.slot(task).RowChanges.fill(1);
    }
    finishInto(fx);
    QVERIFY(!Find::picture(main, "Image6")->isEnabled());
    QTest::mouseClick(Find::picture(fx.program->answerSheetWindow(), "Image70"), Qt::LeftButton);
    // The click itself, before the main window's own activation follows.
    QCOMPARE(fx.state().snapshot.text(), expectedRecord(30, true));
    QCOMPARE(fx.state().solved.text(), zeros());
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), zeros().toLatin1());
    QVERIFY(Find::picture(main, "Image6")->isEnabled());
    QVERIFY(Find::picture(main, "Image6")->isHidden()); // its visibility is not this button's business
    for (int task = 1; task <= 30; ++task) {
        QCOMPARE(run.slot(task).ChoiceChanges, -1);
        QCOMPARE(run.slot(task).RowChanges, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    }
    QCOMPARE(run.correctionsUsed(), 0);
    QVERIFY(!fx.program->answerSheetWindow().isVisible());
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &main);
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), zeros().toLatin1());
    // What the report will print survives the main window's activation.
    QCOMPARE(fx.state().snapshot.text(), expectedRecord(30, true));
}

void TestSheetWindow::workOnMistakesButton()
{
    ProgramFixture fx;
    fx.start();
    TestRun &run = fx.program->state().run;
    run.SectionNumber = 1;
    QVERIFY(fx.program->content().loadTaskList(1, run));
    for (int task = 1; task <= 10; ++task)
        run.slot(task).GivenAnswer = task == 4 ? QStringLiteral("А") : run.slot(task).AnswerKey;
    finishInto(fx);
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    const QString record = QStringLiteral("1110111111") + QString(90, u'0');
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), record.toLatin1());
    QVERIFY(Find::picture(sheet, "Image69")->isVisible());
    QTest::mouseClick(Find::picture(sheet, "Image69"), Qt::LeftButton);
    ProgramFixture::settle();
    QVERIFY(!sheet.isVisible());
    QVERIFY(fx.program->mistakesWindow().isVisible());
    QCOMPARE(fx.program->activation().active(), &fx.program->mistakesWindow());
    // The main window never came in between to clear the record.
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), record.toLatin1());
    QCOMPARE(fx.program->state().solved.text(), record);
    QCOMPARE(Find::list(fx.program->mistakesWindow(), "ListBox1")->count(), 1);
    QVERIFY2(fx.log->errors.isEmpty(), qPrintable(fx.log->errors.join(u'\n')));
}

void TestSheetWindow::closeBoxResetsRecord()
{
    ProgramFixture fx;
    fx.start();
    prepareRun(fx.program->state().run, 1, true);
    finishInto(fx);
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), expectedRecord(30, true).toLatin1());
    fx.program->answerSheetWindow().useCloseBox();
    QCOMPARE(fx.program->state().solved.text(), zeros());
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), zeros().toLatin1());
    // Only the button keeps a copy for the report.
    QVERIFY(fx.program->state().snapshot.text().isEmpty());
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->mainWindow());
}

void TestSheetWindow::shortRecordIsPadded()
{
    ProgramFixture fx;
    fx.start();
    prepareRun(fx.program->state().run, 1, true);
    // A damaged record: tasks 1 and 2 marked, the rest missing.
    fx.program->examWindow().hide();
    fx.program->answerSheetWindow().show();
    fx.pack.write(QStringLiteral("otbor/vybor.txt"), QByteArray("11"));
    ProgramFixture::settle();
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    QVERIFY(fx.log->errors.isEmpty());
    QCOMPARE(Find::list(sheet, "ListBox3")->count(), 28);
    QString record = expectedRecord(30, true);
    record[1] = u'1';
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), record.toLatin1());
    QCOMPARE(fx.state().sheet.solvedCount, 16);
}

void TestSheetWindow::missingPictureStopsAtItsCell()
{
    ProgramFixture fx;
    fx.start();
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    Find::label(sheet, "Label73")->setText(QStringLiteral("earlier line 1"));
    Find::label(sheet, "Label74")->setText(QStringLiteral("earlier line 2"));
    TestRun &run = fx.program->state().run;
    prepareRun(run, 1, true);
    // Task 3 takes Г; no task before it does.
    QCOMPARE(run.slot(3).GivenAnswer, QStringLiteral("Г"));
    fx.pack.remove(QStringLiteral("pict/0001.gif"));
    finishInto(fx);
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("pict\\0001.gif")),
             qPrintable(fx.log->errors.constFirst()));
    // The check and its record are done; the cells up to task 3 are shown,
    // the rest and the totals are not.
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), expectedRecord(30, true).toLatin1());
    QVERIFY(panel(sheet, 3)->isVisible());
    QCOMPARE(picture(sheet, 2, 1)->source(), QStringLiteral("pict\\0010.gif"));
    QVERIFY(picture(sheet, 3, 1)->source().isEmpty());
    QVERIFY(!panel(sheet, 4)->isVisible());
    QCOMPARE(Find::label(sheet, "Label73")->text(), QStringLiteral("earlier line 1"));
    QCOMPARE(Find::label(sheet, "Label74")->text(), QStringLiteral("earlier line 2"));
    QVERIFY(Find::picture(sheet, "Image69")->isHidden());
}

void TestSheetWindow::unreadableRunModeStopsBeforeTheCheck()
{
    ProgramFixture fx;
    fx.start();
    fx.registerStudent();
    prepareRun(fx.program->state().run, 3, true);
    fx.pack.write(QStringLiteral("otbor/flag.txt"), QByteArray("x"));
    finishInto(fx);
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY(fx.log->errors.constFirst().contains(QStringLiteral("otbor\\flag.txt")));
    // The caption is set, nothing is compared, the record stays as it was.
    QVERIFY(sheet.windowTitle().startsWith(QStringLiteral("Розділ: Морфологія.")));
    QCOMPARE(Find::list(sheet, "ListBox1")->count(), 0);
    QCOMPARE(fileOf(fx, "otbor/vybor.txt"), zeros().toLatin1());
    QVERIFY(!panel(sheet, 1)->isVisible());
}

QTEST_MAIN(TestSheetWindow)
#include "tst_sheetwindow.moc"
