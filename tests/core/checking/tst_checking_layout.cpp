#include "core/checking/Checking.h"
#include "core/checking/SheetLayout.h"
#include "core/exam/TestRun.h"

#include "ExpectedSheet.h"

#include <QMap>
#include <QTest>

namespace {

using namespace ExpectedSheet;
using ExpectedCell = ExpectedSheet::Cell;

// Panel tops once every task of the section has run: panels : top.
const QMap<int, QString> Tops{
    {1, QStringLiteral("1-6:161 7-12:221 13-18:252 19-24:283 25-30:314")},
    {2, QStringLiteral("1-6:161 7-12:221 13-14:252 37-41,51:314 52-57:474")},
    {3, QStringLiteral("1-6:161 7-12:221 13-16:252 37-41,51:314 52-57:474")},
    {4, QStringLiteral("1-6:161 7-12:221 13-18:252 19:283 37-41,51:345 52-57:505")},
    {5, QStringLiteral("1-5:161 37-39:252 7-12:443 13-18:474 40-41,51:426 52-57:586")},
    {9, QStringLiteral("1-6:161 7-12:221 13-18:252 19-24:283 25-26:314 37-41,51:376 31-36:598 47-48:629")},
};

const QString Letters = QStringLiteral("АБВГД");

int chosenInCell(const ExpectedCell &cell, int row)
{
    return (cell.task + row) % cell.letters;
}

// A run of the section whose every task has the kind and layout its cell
// needs; answered, each choice and grid row takes a letter of its own.
TestRun runFor(int section, int n, bool answered)
{
    TestRun run;
    run.SectionNumber = section;
    run.TaskCount = QString::number(n);
    for (const ExpectedCell &cell : cellsOf(section)) {
        if (cell.task > n)
            continue;
        TaskSlot &slot = run.slot(cell.task);
        slot.Kind = cell.rows == 1 ? QStringLiteral("t") : QStringLiteral("s");
        slot.Layout = cell.rows == 1 ? cell.letters : cell.rows * 10 + cell.letters;
        if (!answered)
            continue;
        if (cell.rows == 1) {
            slot.GivenAnswer = Letters.at(chosenInCell(cell, 0));
        } else {
            // Five letters even for a four-row grid: its row 5 ignores the answer.
            for (int row = 1; row <= 5; ++row)
                slot.GivenAnswer[2 * row - 2] = Letters.at(chosenInCell(cell, row) % cell.letters);
        }
    }
    return run;
}

SheetState sheetAfter(const TestRun &run, SheetState state = {})
{
    state.apply(planSheet(run));
    return state;
}

const QString Earlier = QStringLiteral("pict\\earlier.gif");

// A sheet whose every picture still shows what an earlier run left there.
SheetState earlierSheet()
{
    SheetState state;
    for (int p = 1; p <= SheetPanelCount; ++p)
        state.panel(p).Pictures.fill(Earlier);
    return state;
}

} // namespace

class TestCheckingLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void patternPictures_data();
    void patternPictures();
    void choiceCellPicture_data();
    void choiceCellPicture();
    void gridRowPicture_data();
    void gridRowPicture();
    void panelHomes_data();
    void panelHomes();
    void layoutSumsToSectionMaximum();
    void section_data();
    void section();
    void unchangedPicturesOnTheSheet();
    void sectionWithoutLayoutShowsNoCells_data();
    void sectionWithoutLayoutShowsNoCells();
    void section5ThenSection1MovesRowsBack();
    void lettersComeBackAtEveryActivation();
    void stoppedPlanLeavesLaterCellsAlone();
};

void TestCheckingLayout::patternPictures_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("file");
    QTest::newRow("5 А") << 5 << 0 << QStringLiteral("pict\\10000.gif");
    QTest::newRow("5 Д") << 5 << 4 << QStringLiteral("pict\\00001.gif");
    QTest::newRow("5 blank") << 5 << -1 << QStringLiteral("pict\\00000.gif");
    QTest::newRow("4 Б") << 4 << 1 << QStringLiteral("pict\\0100.gif");
    QTest::newRow("4 Г") << 4 << 3 << QStringLiteral("pict\\0001.gif");
    QTest::newRow("4 blank") << 4 << -1 << QStringLiteral("pict\\0000.gif");
    QTest::newRow("3 В") << 3 << 2 << QStringLiteral("pict\\001.gif");
    QTest::newRow("3 blank") << 3 << -1 << QStringLiteral("pict\\000.gif");
    QTest::newRow("2 Б") << 2 << 1 << QStringLiteral("pict\\01.gif");
    QTest::newRow("2 blank") << 2 << -1 << QStringLiteral("pict\\00.gif");
}

void TestCheckingLayout::patternPictures()
{
    QFETCH(int, letters);
    QFETCH(int, chosen);
    QFETCH(QString, file);
    QCOMPARE(patternPicture(letters, chosen), file);
}

void TestCheckingLayout::choiceCellPicture_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("letters");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("file"); // empty: unchanged
    QTest::newRow("А of 4") << 4 << 4 << QStringLiteral("А") << QStringLiteral("pict\\1000.gif");
    QTest::newRow("Г of 4") << 4 << 4 << QStringLiteral("Г") << QStringLiteral("pict\\0001.gif");
    QTest::newRow("Д of 4 unchanged") << 4 << 4 << QStringLiteral("Д") << QString();
    QTest::newRow("Д of 5") << 5 << 5 << QStringLiteral("Д") << QStringLiteral("pict\\00001.gif");
    QTest::newRow("layout 4 in a 5-letter cell") << 4 << 5 << QStringLiteral("А") << QString();
    QTest::newRow("layout 5 in a 4-letter cell, blank") << 5 << 4 << QString(13, u' ') << QString();
    QTest::newRow("unanswered") << 4 << 4 << QString(13, u' ') << QStringLiteral("pict\\0000.gif");
    QTest::newRow("empty answer") << 5 << 5 << QString() << QStringLiteral("pict\\00000.gif");
    QTest::newRow("control characters only") << 4 << 4 << QStringLiteral("\t\r\n") << QStringLiteral("pict\\0000.gif");
    QTest::newRow("letter with a blank is not a choice") << 4 << 4 << QStringLiteral(" А") << QString();
    QTest::newRow("small letter") << 4 << 4 << QStringLiteral("а") << QString();
    QTest::newRow("latin look-alike") << 4 << 4 << QStringLiteral("A") << QString();
    QTest::newRow("two letters") << 4 << 4 << QStringLiteral("АБ") << QString();
}

void TestCheckingLayout::choiceCellPicture()
{
    QFETCH(int, layout);
    QFETCH(int, letters);
    QFETCH(QString, given);
    QFETCH(QString, file);
    TaskSlot slot;
    slot.Layout = layout;
    slot.GivenAnswer = given;
    QCOMPARE(::choiceCellPicture(slot, letters).value_or(QString()), file);
}

void TestCheckingLayout::gridRowPicture_data()
{
    QTest::addColumn<QChar>("answer");
    QTest::addColumn<int>("letters");
    QTest::addColumn<QString>("file"); // empty: unchanged
    QTest::newRow("А of 4") << QChar(u'А') << 4 << QStringLiteral("pict\\1000.gif");
    QTest::newRow("Г of 4") << QChar(u'Г') << 4 << QStringLiteral("pict\\0001.gif");
    QTest::newRow("Г of 3 unchanged") << QChar(u'Г') << 3 << QString();
    QTest::newRow("В of 3") << QChar(u'В') << 3 << QStringLiteral("pict\\001.gif");
    QTest::newRow("В of 2 unchanged") << QChar(u'В') << 2 << QString();
    QTest::newRow("Б of 2") << QChar(u'Б') << 2 << QStringLiteral("pict\\01.gif");
    QTest::newRow("Д unchanged") << QChar(u'Д') << 4 << QString();
    QTest::newRow("blank") << QChar(u' ') << 3 << QStringLiteral("pict\\000.gif");
    QTest::newRow("control character is blank") << QChar(u'\x1f') << 4 << QStringLiteral("pict\\0000.gif");
    QTest::newRow("other letter unchanged") << QChar(u'Ж') << 4 << QString();
}

void TestCheckingLayout::gridRowPicture()
{
    QFETCH(QChar, answer);
    QFETCH(int, letters);
    QFETCH(QString, file);
    QCOMPARE(::gridRowPicture(answer, letters).value_or(QString()), file);
}

void TestCheckingLayout::panelHomes_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("place"); // left, top, width, height
    QTest::addColumn<int>("labelLeft");
    QTest::addColumn<bool>("hasLetters");
    const int choice = int(PanelKind::ChoiceCell);
    const int grid = int(PanelKind::GridCell);
    QTest::newRow("Panel1") << 1 << choice << QList<int>{45, 161, 900, 60} << 8 << true;
    QTest::newRow("Panel2") << 2 << choice << QList<int>{195, 161, 150, 60} << 8 << true;
    QTest::newRow("Panel9") << 9 << choice << QList<int>{345, 221, 150, 31} << 8 << false;
    QTest::newRow("Panel10") << 10 << choice << QList<int>{495, 221, 150, 31} << 0 << false;
    QTest::newRow("Panel36") << 36 << choice << QList<int>{795, 345, 150, 31} << 0 << false;
    QTest::newRow("Panel47") << 47 << choice << QList<int>{45, 376, 900, 31} << 0 << false;
    QTest::newRow("Panel50") << 50 << choice << QList<int>{495, 376, 150, 31} << 0 << false;
    QTest::newRow("Panel37") << 37 << grid << QList<int>{45, 426, 900, 160} << 3 << true;
    QTest::newRow("Panel51") << 51 << grid << QList<int>{795, 426, 150, 160} << 3 << true;
    QTest::newRow("Panel52") << 52 << grid << QList<int>{45, 586, 900, 160} << 3 << true;
    QTest::newRow("Panel57") << 57 << grid << QList<int>{795, 586, 150, 160} << 3 << true;
    QTest::newRow("Panel66") << 66 << int(PanelKind::LetterStrip) << QList<int>{45, 122, 900, 31} << 0 << true;
    QTest::newRow("Panel42") << 42 << int(PanelKind::Unused) << QList<int>{0, 0, 0, 0} << 0 << false;
    QTest::newRow("Panel58") << 58 << int(PanelKind::Unused) << QList<int>{0, 0, 0, 0} << 0 << false;
}

void TestCheckingLayout::panelHomes()
{
    QFETCH(int, panel);
    QFETCH(int, kind);
    QFETCH(QList<int>, place);
    QFETCH(int, labelLeft);
    QFETCH(bool, hasLetters);
    const PanelHome home = sheetPanelHome(panel);
    QCOMPARE(int(home.Kind), kind);
    QCOMPARE((QList<int>{home.Left, home.Top, home.Width, home.Height}), place);
    QCOMPARE(home.LabelLeft, labelLeft);
    QCOMPARE(home.HasLetters, hasLetters);
    QCOMPARE(home.HasRowNumbers, panel == 37 || panel == 52);
    QCOMPARE(sheetPanelName(panel), QStringLiteral("Panel%1").arg(panel));
}

void TestCheckingLayout::layoutSumsToSectionMaximum()
{
    QList<int> sections;
    for (const SectionLayout &layout : sheetLayoutTable()) {
        int sum = 0;
        for (const LayoutRow &row : layout.Rows) {
            QCOMPARE(int(row.Panels.size()), row.LastTask - row.FirstTask + 1);
            sum += (row.LastTask - row.FirstTask + 1) * row.Rows;
        }
        QCOMPARE(sum, sectionMaxPoints(layout.Section).value_or(-1));
        sections.append(layout.Section);
    }
    QCOMPARE(sections, (QList<int>{1, 2, 3, 4, 5, 9}));
}

void TestCheckingLayout::section_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("stripTop"); // -1: hidden
    for (int section : FullCount.keys()) {
        const int stripTop = section == 5 ? 412 : section == 9 ? 567 : -1;
        QTest::addRow("section %d, all answered", section) << section << FullCount[section] << true << stripTop;
        QTest::addRow("section %d, none answered", section) << section << FullCount[section] << false << stripTop;
    }
    QTest::newRow("section 1, ten tasks") << 1 << 10 << true << -1;
    QTest::newRow("section 1, three tasks") << 1 << 3 << false << -1;
    QTest::newRow("section 2, no tasks") << 2 << 0 << false << -1;
    QTest::newRow("section 5, before the grids") << 5 << 5 << true << -1;
    QTest::newRow("section 5, grids only") << 5 << 8 << true << 412;
    QTest::newRow("section 9, grid row only") << 9 << 30 << false << 412;
}

void TestCheckingLayout::section()
{
    QFETCH(int, section);
    QFETCH(int, n);
    QFETCH(bool, answered);
    QFETCH(int, stripTop);

    const SheetState sheet = sheetAfter(runFor(section, n, answered));

    QMap<int, ExpectedCell> shown;
    for (const ExpectedCell &cell : cellsOf(section)) {
        if (cell.task <= n)
            shown.insert(cell.panel, cell);
    }
    for (int p = 1; p < LetterStripPanel; ++p)
        QVERIFY2(sheet.panel(p).Shown == shown.contains(p), qPrintable(sheetPanelName(p)));

    for (const ExpectedCell &cell : shown) {
        const PanelState &state = sheet.panel(cell.panel);
        const QByteArray where = sheetPanelName(cell.panel).toUtf8();
        QVERIFY2(state.Number == QString::number(cell.task), where);
        if (cell.rows == 1) {
            const QString file = pattern(cell.letters, answered ? chosenInCell(cell, 0) : -1);
            QVERIFY2(state.Pictures[0] == file, where + ' ' + state.Pictures[0].toUtf8());
        } else {
            for (int row = 1; row <= 5; ++row) {
                const QString file = row > cell.rows ? QStringLiteral("pict\\t_000.gif")
                                                     : pattern(cell.letters,
                                                               answered ? chosenInCell(cell, row) % cell.letters : -1);
                QVERIFY2(state.Pictures[row - 1] == file, where + " row " + QByteArray::number(row));
            }
            // The cell's own letters show; those beyond them are hidden.
            for (int letter = 0; letter < 4; ++letter)
                QVERIFY2(state.LetterShown[letter] == (letter < cell.letters), where);
        }
    }

    // Row 1 shows its Д letters only in the control test, whatever the count.
    for (int p = 1; p <= 6; ++p) {
        const bool dShown = section == 9 || (section == 1 && p > n);
        QVERIFY2(sheet.panel(p).LetterShown[4] == dShown, qPrintable(sheetPanelName(p)));
    }

    const bool full = n == FullCount[section];
    for (const QString &group : Tops.value(section).split(u' ')) {
        const QStringList parts = group.split(u':');
        for (int p : numbers(parts[0])) {
            if (full || shown.contains(p))
                QVERIFY2(sheet.panel(p).Top == parts[1].toInt(), qPrintable(sheetPanelName(p)));
        }
    }

    QCOMPARE(sheet.panel(LetterStripPanel).Shown, stripTop >= 0);
    if (stripTop >= 0)
        QCOMPARE(sheet.panel(LetterStripPanel).Top, stripTop);
}

void TestCheckingLayout::unchangedPicturesOnTheSheet()
{
    // Section 1: Д on a four-letter cell.
    TestRun run = runFor(1, 3, true);
    run.slot(3).GivenAnswer = QStringLiteral("Д");
    SheetState sheet = sheetAfter(run, earlierSheet());
    QCOMPARE(sheet.panel(3).Pictures[0], Earlier);
    QCOMPARE(sheet.panel(2).Pictures[0], pattern(4, 2 % 4));

    // Section 9: a five-letter cell whose task has four boxes.
    run = runFor(9, 12, true);
    run.slot(12).Layout = 4;
    sheet = sheetAfter(run, earlierSheet());
    QCOMPARE(sheet.panel(12).Pictures[0], Earlier);
    QCOMPARE(sheet.panel(11).Pictures[0], pattern(5, 11 % 5));

    // Section 3, task 26: a grid of two letters, rows answered Б, В, Д, blank, Ж.
    run = runFor(3, 26, false);
    run.slot(26).GivenAnswer = QStringLiteral("Б В Д   Ж");
    sheet = sheetAfter(run, earlierSheet());
    const auto &pictures = sheet.panel(55).Pictures;
    QCOMPARE(pictures[0], QStringLiteral("pict\\01.gif"));
    QCOMPARE(pictures[1], Earlier);
    QCOMPARE(pictures[2], Earlier);
    QCOMPARE(pictures[3], QStringLiteral("pict\\00.gif"));
    QCOMPARE(pictures[4], Earlier);

    // A cell whose task does not run keeps its picture too.
    QCOMPARE(sheet.panel(56).Pictures[0], Earlier);

    // A short answer reads as blank rows past its end; row 5 of a four-row grid is fixed.
    run = runFor(2, 17, false);
    run.slot(17).GivenAnswer = QStringLiteral("Г");
    sheet = sheetAfter(run, earlierSheet());
    QCOMPARE(sheet.panel(39).Pictures,
             (std::array<QString, 5>{QStringLiteral("pict\\0001.gif"), QStringLiteral("pict\\0000.gif"),
                                     QStringLiteral("pict\\0000.gif"), QStringLiteral("pict\\0000.gif"),
                                     QStringLiteral("pict\\t_000.gif")}));
}

void TestCheckingLayout::sectionWithoutLayoutShowsNoCells_data()
{
    QTest::addColumn<int>("section");
    QTest::newRow("0") << 0;
    QTest::newRow("6") << 6;
    QTest::newRow("7") << 7;
    QTest::newRow("8") << 8;
}

void TestCheckingLayout::sectionWithoutLayoutShowsNoCells()
{
    QFETCH(int, section);
    // Cells shown by an earlier control test go away too.
    TestRun run = runFor(9, 40, true);
    SheetState sheet = sheetAfter(run);
    run.SectionNumber = section;
    sheet = sheetAfter(run, sheet);
    for (int p = 1; p <= SheetPanelCount; ++p)
        QVERIFY2(!sheet.panel(p).Shown, qPrintable(sheetPanelName(p)));
}

void TestCheckingLayout::section5ThenSection1MovesRowsBack()
{
    SheetState sheet = sheetAfter(runFor(5, 17, true));
    QCOMPARE(sheet.panel(7).Top, 443);
    QCOMPARE(sheet.panel(18).Top, 474);
    QCOMPARE(sheet.panel(8).LabelLeft, 0);
    QCOMPARE(sheet.panel(9).LabelLeft, 0);

    sheet = sheetAfter(runFor(1, 30, true), sheet);
    for (int p = 7; p <= 12; ++p)
        QCOMPARE(sheet.panel(p).Top, 221);
    for (int p = 13; p <= 18; ++p)
        QCOMPARE(sheet.panel(p).Top, 252);
    // The two labels moved for two-digit numbers stay at the edge.
    QCOMPARE(sheet.panel(7).LabelLeft, 8);
    QCOMPARE(sheet.panel(8).LabelLeft, 0);
    QCOMPARE(sheet.panel(9).LabelLeft, 0);
    QCOMPARE(sheet.panel(8).Number, QStringLiteral("8"));
    // Grid places the first layout set stay: nothing of section 1 moves them.
    QCOMPARE(sheet.panel(37).Top, 252);
    QVERIFY(!sheet.panel(LetterStripPanel).Shown);
}

void TestCheckingLayout::lettersComeBackAtEveryActivation()
{
    SheetState sheet = sheetAfter(runFor(3, 27, true));
    QVERIFY(!sheet.panel(1).LetterShown[4]);
    QVERIFY(!sheet.panel(40).LetterShown[3]);
    QVERIFY(!sheet.panel(55).LetterShown[2]);

    sheet = sheetAfter(runFor(9, 40, true), sheet);
    for (int p = 1; p <= 6; ++p)
        QVERIFY(sheet.panel(p).LetterShown[4]);
    for (int p : {40, 41, 51, 55})
        QVERIFY(sheet.panel(p).LetterShown[2] && sheet.panel(p).LetterShown[3]);
}

void TestCheckingLayout::stoppedPlanLeavesLaterCellsAlone()
{
    // The window stops at a picture it cannot load: here the first picture of
    // task 7 in section 5. Everything before it is done, nothing after it.
    const SheetPlan plan = planSheet(runFor(5, 17, true));
    const auto failing = std::find_if(plan.begin(), plan.end(), [](const SheetOp &op) {
        return op.type == SheetOp::Type::Picture && op.panel == 38;
    });
    QVERIFY(failing != plan.end());
    SheetState sheet;
    for (auto op = plan.begin(); op != failing; ++op)
        sheet.apply(*op);

    QVERIFY(sheet.panel(37).Shown);
    QCOMPARE(sheet.panel(37).Top, 252);
    QVERIFY(sheet.panel(LetterStripPanel).Shown);
    QVERIFY(sheet.panel(38).Shown);
    QCOMPARE(sheet.panel(38).Number, QStringLiteral("7"));
    QVERIFY(!sheet.panel(39).Shown);
    QVERIFY(!sheet.panel(7).Shown);
    QCOMPARE(sheet.panel(7).Top, 221);
    QCOMPARE(sheet.panel(8).LabelLeft, 8);
}

QTEST_GUILESS_MAIN(TestCheckingLayout)
#include "tst_checking_layout.moc"
