#include "ExpectedSheet.h"
#include "Find.h"
#include "ProgramFixture.h"

#include "gui/checking/AnswerSheetWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QFrame>
#include <QLabel>

namespace {

using namespace ExpectedSheet;

const QString Letters = QStringLiteral("АБВГД");
const QString ShowCaption = QStringLiteral("Показати правильні відповіді");
const QString HideCaption = QStringLiteral("Сховати правильні відповіді");

// Rows of a cell that carry answer squares: a four-row grid's fifth is a dash.
int answerRows(const Cell &cell)
{
    return cell.rows == 1 ? 1 : cell.rows;
}

int squares(const Cell &cell)
{
    return cell.rows == 1 ? cell.letters : std::min(cell.letters, 4);
}

// The key of each row differs from cell to cell; odd tasks are answered
// right in every row, even ones wrong in their first row only.
int keyLetter(const Cell &cell, int row)
{
    return (cell.task + row) % squares(cell);
}

int givenLetter(const Cell &cell, int row)
{
    const bool wrong = cell.task % 2 == 0 && row == 1;
    return wrong ? (keyLetter(cell, row) + 1) % squares(cell) : keyLetter(cell, row);
}

bool rowRight(const Cell &cell, int row)
{
    return givenLetter(cell, row) == keyLetter(cell, row);
}

void prepareRun(TestRun &run, int section)
{
    run.resetSlots();
    run.SectionNumber = section;
    run.TaskCount = QString::number(FullCount.value(section));
    for (const Cell &cell : cellsOf(section)) {
        TaskSlot &slot = run.slot(cell.task);
        slot.Kind = cell.rows == 1 ? QStringLiteral("t") : QStringLiteral("s");
        slot.Layout = cell.rows == 1 ? cell.letters : cell.rows * 10 + cell.letters;
        if (cell.rows == 1) {
            slot.AnswerKey = Letters.at(keyLetter(cell, 1));
            slot.GivenAnswer = Letters.at(givenLetter(cell, 1));
            continue;
        }
        slot.AnswerKey = QString(13, u' ');
        for (int row = 1; row <= cell.rows; ++row) {
            slot.AnswerKey[2 * row - 2] = Letters.at(keyLetter(cell, row));
            slot.GivenAnswer[2 * row - 2] = Letters.at(givenLetter(cell, row));
        }
    }
}

void finishInto(ProgramFixture &fx)
{
    fx.program->examWindow().hide();
    fx.program->answerSheetWindow().show();
    ProgramFixture::settle();
}

PictureImage *feedbackButton(const QWidget &sheet)
{
    return Find::picture(sheet, "AnswerFeedbackButton");
}

void press(const QWidget &sheet)
{
    QTest::mouseClick(feedbackButton(sheet), Qt::LeftButton);
    ProgramFixture::settle();
}

QWidget *layer(const QWidget &sheet)
{
    return Find::widget(sheet, "AnswerFeedback");
}

QLabel *part(const QWidget &sheet, const char *kind, int panel, int row)
{
    return Find::label(*layer(sheet),
                       qPrintable(QStringLiteral("Panel%1%2%3").arg(panel).arg(QLatin1String(kind)).arg(row)));
}

// Where a widget of the layer lies on the sheet's page.
QRect onPage(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->parentWidget()->parentWidget(), QPoint()), widget->size());
}

QFrame *panelOf(const QWidget &sheet, int p)
{
    return Find::control<QFrame>(sheet, qPrintable(QStringLiteral("Panel%1").arg(p)));
}

} // namespace

class TestSheetFeedback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void buttonAfterCheck();
    void marksAndKeys_data();
    void marksAndKeys();
    void keyWithoutSquareIsWrittenOverThem_data();
    void keyWithoutSquareIsWrittenOverThem();
    void newCheckGivesPlainSheet();
};

void TestSheetFeedback::buttonAfterCheck()
{
    ProgramFixture fx;
    fx.start();
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    QVERIFY(feedbackButton(sheet)->isHidden());
    fx.pack.write(QStringLiteral("otbor/flag.txt"), "1");
    prepareRun(fx.state().run, 9);
    finishInto(fx);
    QVERIFY(fx.log->errors.isEmpty());
    const PictureImage *button = feedbackButton(sheet);
    QVERIFY(button->isVisible());
    QCOMPARE(button->toolTip(), ShowCaption);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(button->height(), 35);
    // In the row of buttons, on the window, clear of every control of the form.
    QVERIFY(sheet.rect().contains(button->geometry()));
    for (const char *other : {"Image69", "Image70", "Label73", "Label74", "Label75", "ScrollBox1"})
        QVERIFY2(!Find::widget(sheet, other)->geometry().intersects(button->geometry()), other);
    QVERIFY(layer(sheet)->isHidden());
}

void TestSheetFeedback::marksAndKeys_data()
{
    QTest::addColumn<int>("section");
    for (int section : FullCount.keys())
        QTest::addRow("section %d", section) << section;
}

void TestSheetFeedback::marksAndKeys()
{
    QFETCH(int, section);
    ProgramFixture fx;
    fx.start();
    fx.pack.write(QStringLiteral("otbor/flag.txt"), section == 9 ? "1" : "0");
    prepareRun(fx.state().run, section);
    finishInto(fx);
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    QVERIFY(fx.log->errors.isEmpty());

    press(sheet);
    QVERIFY(layer(sheet)->isVisible());
    QCOMPARE(feedbackButton(sheet)->toolTip(), HideCaption);
    const QImage page = layer(sheet)->parentWidget()->grab().toImage();
    for (const Cell &cell : cellsOf(section)) {
        const QRect cellRect = panelOf(sheet, cell.panel)
                                   ->geometry()
                                   .intersected(QRect(panelOf(sheet, cell.panel)->pos(), QSize(150, 160)));
        for (int row = 1; row <= answerRows(cell); ++row) {
            const QString where = QStringLiteral("task %1 row %2").arg(cell.task).arg(row);
            const QLabel *mark = part(sheet, "Mark", cell.panel, row);
            const QLabel *key = part(sheet, "Key", cell.panel, row);
            QVERIFY2(mark->isVisible(), qPrintable(where));
            QCOMPARE(mark->text(), rowRight(cell, row) ? QStringLiteral("✓") : QStringLiteral("✗"));
            QVERIFY2(cellRect.contains(onPage(mark)), qPrintable(where));
            const QString keyText = Letters.at(keyLetter(cell, row));
            QCOMPARE(key->text(), keyText);
            QCOMPARE(mark->toolTip(), QStringLiteral("Ваша відповідь: %1\nПравильна відповідь: %2")
                                          .arg(Letters.at(givenLetter(cell, row)), keyText));

            // The row's squares stay clear of the mark and the key, and the
            // key's square is ringed in green.
            const QFrame *frame = panelOf(sheet, cell.panel);
            const PictureImage *squaresPicture =
                Find::picture(*frame, qPrintable(QStringLiteral("Panel%1Picture%2").arg(cell.panel).arg(row)));
            const QRect picture(frame->pos() + squaresPicture->pos(), squaresPicture->size());
            const bool roomBeside = cellRect.right() - picture.right() >= 20;
            if (roomBeside) {
                QVERIFY2(key->isVisible(), qPrintable(where));
                QVERIFY2(cellRect.contains(onPage(key)), qPrintable(where));
                QVERIFY2(!onPage(mark).intersects(picture) && !onPage(key).intersects(picture), qPrintable(where));
            }
            const QColor ring = page.pixelColor(picture.left() + 25 * keyLetter(cell, row) + 1, picture.center().y());
            QVERIFY2(ring.green() > ring.red() + 40 && ring.green() > ring.blue() + 30,
                     qPrintable(where + QStringLiteral(": ") + ring.name()));
        }
    }

    press(sheet);
    QVERIFY(layer(sheet)->isHidden());
    QCOMPARE(feedbackButton(sheet)->toolTip(), ShowCaption);
    QVERIFY(layer(sheet)->findChildren<QLabel *>().isEmpty());
}

void TestSheetFeedback::keyWithoutSquareIsWrittenOverThem_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("given");

    QTest::newRow("typed answer in a cell of four") << 1 << 8 << "v" << 0 << "сонце"
                                                    << "сон";
    QTest::newRow("typed answer in a cell of five") << 9 << 12 << "v" << 0 << "сонце"
                                                    << "сон";
    QTest::newRow("Д in a cell of four") << 1 << 8 << "t" << 4 << "Д"
                                         << "А";
    QTest::newRow("long typed key") << 1 << 8 << "v" << 0 << "зовсім довга правильна відповідь"
                                    << "";
}

void TestSheetFeedback::keyWithoutSquareIsWrittenOverThem()
{
    QFETCH(int, section);
    QFETCH(int, task);
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(QString, key);
    QFETCH(QString, given);
    ProgramFixture fx;
    fx.start();
    prepareRun(fx.state().run, section);
    TaskSlot &slot = fx.state().run.slot(task);
    slot.Kind = kind;
    slot.Layout = layout;
    slot.AnswerKey = key;
    slot.GivenAnswer = given;
    finishInto(fx);
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    press(sheet);

    const QLabel *mark = part(sheet, "Mark", task, 1);
    const QLabel *keyLabel = part(sheet, "Key", task, 1);
    QCOMPARE(mark->text(), QStringLiteral("✗"));
    QVERIFY(mark->toolTip().endsWith(QStringLiteral("Правильна відповідь: ") + key));
    QVERIFY(keyLabel->isVisible());
    const QString shown = keyLabel->text();
    QVERIFY2(shown == key || (shown.endsWith(u'…') && key.startsWith(shown.chopped(1))), qPrintable(shown));
    const QRect cellRect(panelOf(sheet, task)->pos(), QSize(150, panelOf(sheet, task)->height()));
    QVERIFY(cellRect.contains(onPage(keyLabel)));
    QVERIFY(!onPage(keyLabel).intersects(onPage(mark)));
}

void TestSheetFeedback::newCheckGivesPlainSheet()
{
    ProgramFixture fx;
    fx.start();
    prepareRun(fx.state().run, 2);
    finishInto(fx);
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    press(sheet);
    QCOMPARE(part(sheet, "Mark", 2, 1)->text(), QStringLiteral("✗"));

    // Task 2 now answered right and checked again: the sheet comes back
    // plain, and a new look shows the new mark.
    TaskSlot &slot = fx.state().run.slot(2);
    slot.GivenAnswer = slot.AnswerKey;
    sheet.hide();
    ProgramFixture::settle();
    finishInto(fx);
    QVERIFY(fx.log->errors.isEmpty());
    QVERIFY(layer(sheet)->isHidden());
    QCOMPARE(feedbackButton(sheet)->toolTip(), ShowCaption);
    press(sheet);
    QCOMPARE(part(sheet, "Mark", 2, 1)->text(), QStringLiteral("✓"));
}

QTEST_MAIN(TestSheetFeedback)
#include "tst_sheetfeedback.moc"
