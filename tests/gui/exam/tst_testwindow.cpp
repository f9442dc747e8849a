#include "Find.h"
#include "TestWindowDriver.h"

#include "gui/checking/AnswerSheetWindow.h"
#include "core/exam/AnswerBoxes.h"

#include <QApplication>
#include <QDir>
#include <QFrame>

#include <algorithm>

// A click in a scripted run: a box of task `task` — single or multiple
// choice when `row` is 0, else grid row `row` — at box or column `box`.
struct BoxClick {
    int task;
    int row;
    int box;
};
Q_DECLARE_METATYPE(QList<BoxClick>)

class TestTestWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsAtTheirPlaces();
    void displayByKindAndLayout_data();
    void displayByKindAndLayout();
    void displayKeepsWhatTheLayoutDoesNotSet_data();
    void displayKeepsWhatTheLayoutDoesNotSet();
    void correctionsThroughClicks_data();
    void correctionsThroughClicks();
    void gridRowKeepsOneBoxMarked();
    void typedAnswerKeystrokeByKeystroke();
    void keyboard_data();
    void keyboard();
    void heldKeyCountsOnce();
    void navigation_data();
    void navigation();
    void finishRecordsFirstFinish_data();
    void finishRecordsFirstFinish();
    void finishWithoutWritableRecordStillShowsTheSheet();
    void firstFinishOfEachLaunch();
    void firstTaskNotLoadedAnswersNothing();
    void missingPictureLeavesNoOtherPicture();
};

static QByteArray record(int flag, int corrections)
{
    return QStringLiteral("%1\r\n%2\r\n").arg(flag).arg(corrections).toLatin1();
}

// Clicks the boxes as the student would, moving to each task first.
static void clickBoxes(ProgramFixture &fx, const QList<BoxClick> &clicks)
{
    ExamWindow &w = fx.program->examWindow();
    for (const BoxClick &c : clicks) {
        if (fx.state().run.CurrentTask != c.task)
            w.selectTask(c.task);
        const char *box = c.row > 0                                  ? AnswerBoxes::GridBoxNames[c.row - 1][c.box - 1]
                          : fx.state().run.slot(c.task).Kind == u"f" ? AnswerBoxes::MultipleBoxNames[c.box - 1]
                                                                     : AnswerBoxes::SingleBoxNames[c.box - 1];
        Drive::click(Find::picture(w, box));
    }
}

void TestTestWindow::controlsAtTheirPlaces()
{
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    QCOMPARE(w.size(), QSize(1018, 743));
    QCOMPARE(w.windowTitle(),
             QStringLiteral("Контрольний тест") + QString(23, u' ') + QStringLiteral("Петренко Олена Іванівна"));
    // Places in the window, whichever panel or strip holds the control.
    const QList<std::pair<const char *, QRect>> places{
        {"Image1", {8, 134, 700, 377}},   {"Label68", {8, 100, 700, 28}},   {"Label66", {880, 62, 130, 38}},
        {"Panel1", {765, 268, 200, 78}},  {"Panel2", {250, 571, 493, 48}},  {"Panel3", {773, 174, 184, 247}},
        {"Panel4", {71, 571, 258, 48}},   {"Image70", {265, 699, 237, 35}}, {"Image71", {515, 699, 237, 35}},
        {"Image72", {773, 699, 237, 35}}, {"Image73", {470, 517, 237, 35}}, {"Label70", {838, 601, 144, 26}}};
    for (const auto &[name, place] : places)
        QCOMPARE(Drive::placeIn(w, Find::widget(w, name)), place);
    QCOMPARE(Find::edit(w, "Edit1")->geometry(), QRect(4, 2, 250, 43));
    const QList<std::pair<const char *, QPoint>> corners{
        {"Label56", {307, 62}},  {"Label55", {408, 62}},  {"Label67", {88, 22}},
        {"Label6", {887, 100}},  {"Label75", {860, 136}}, {"Label69", {891, 554}},
        {"Label63", {984, 614}}, {"Label59", {22, 660}},  {"Label60", {39, 675}}};
    for (const auto &[name, corner] : corners)
        QCOMPARE(Drive::placeIn(w, Find::label(w, name)).topLeft(), corner);
    // Labels on the same line never run into each other.
    QVERIFY(Find::label(w, "Label56")->geometry().right() < Find::label(w, "Label55")->x());
    QVERIFY(Drive::placeIn(w, Find::label(w, "Label59")).right() < 142);
    QVERIFY(Drive::placeIn(w, Find::label(w, "Label60")).right() < 142 - 3);
    for (int i = 1; i <= MaxTasks; ++i) {
        const PictureImage *mark = Find::picture(w, AnswerBoxes::AcceptedMarkNames[i - 1]);
        const QLabel *number = Find::label(w, AnswerBoxes::TaskNumberNames[i - 1]);
        QCOMPARE(Drive::placeIn(w, mark), QRect(142 + 22 * (i - 1), 660, 15, 15));
        QCOMPARE(mark->objectName(), QString::fromLatin1(AnswerBoxes::AcceptedMarkNames[i - 1]));
        QCOMPARE(Drive::placeIn(w, number).y(), 675);
        QCOMPARE(Drive::placeIn(w, number).center().x(), Drive::placeIn(w, mark).center().x());
        QCOMPARE(number->isHidden(), i > 9);
    }
    QCOMPARE(Find::label(w, "Label6")->font().pixelSize(), 21);
    QCOMPARE(Find::label(w, "Label70")->text(),
             QStringLiteral("Допускається 5 виправлень                    Залишилось виправлень:"));
    QCOMPARE(Find::picture(w, "Image70")->toolTip(), QStringLiteral("< Попереднє питання"));
    QCOMPARE(Find::picture(w, "Image71")->toolTip(), QStringLiteral("Наступне питання >"));
    QCOMPARE(Find::picture(w, "Image72")->toolTip(), QStringLiteral("Закінчити тестування (Ctrl+Enter)"));
    QCOMPARE(Find::picture(w, "Image73")->toolTip(), QStringLiteral("Множники та приставки (F2)"));
    // Every box is one of the form's, under its own name: the first
    // single-choice box in its panel, and the box at row 5, column Г of the grid.
    QCOMPARE(w.findChildren<PictureImage *>(QStringLiteral("Image80")).size(), 1);
    QCOMPARE(w.findChildren<PictureImage *>(QStringLiteral("Image2")).constFirst(),
             Find::widget(w, "Panel1")->findChild<PictureImage *>(QStringLiteral("Image2")));
    const QPoint row5ColumnG(18 + 33 * 3 + 16, 34 + 43 * 4 + 16);
    QCOMPARE(Find::widget(w, "Panel3")->childAt(row5ColumnG)->objectName(), QStringLiteral("Image80"));
}

void TestTestWindow::displayByKindAndLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");

    const QString blank(13, u' ');
    QTest::newRow("t4 Б") << "t" << 4 << "0100000"
                          << "Б"
                          << "АБВГ oxoo-";
    QTest::newRow("t5 Д") << "t" << 5 << "0000100"
                          << "Д"
                          << "АБВГД oooox";
    QTest::newRow("t5 sixth position") << "t" << 5 << "0000010" << blank << "АБВГД ooooo";
    QTest::newRow("t5 seventh position") << "t" << 5 << "0000001" << blank << "АБВГД ooooo";
    QTest::newRow("f4 А Г") << "f" << 4 << "1001000"
                            << "А     Г"
                            << "АБВГ xoox-";
    QTest::newRow("f5 Б В Д") << "f" << 5 << "0110100"
                              << " Б В   Д"
                              << "АБВГД oxxox";
    QTest::newRow("f6 none") << "f" << 6 << "0000000" << blank << "АБВГД ooooo";
    QTest::newRow("f7 А") << "f" << 7 << "1000000"
                          << "А"
                          << "АБВГД xoooo";
    QTest::newRow("s54 rows 1, 3") << "s" << 54 << "1010000"
                                   << "В   А        "
                                   << "АБВГ ooxo-|oooo-|xooo-|oooo-|oooo 5";
    QTest::newRow("s53") << "s" << 53 << "1111100"
                         << "Б А В Б А    "
                         << "АБВ oxo--|xoo--|oox--|oxo--|xoo- 5";
    QTest::newRow("s52") << "s" << 52 << "0100100"
                         << "  Б     А    "
                         << "АБ oo---|ox---|oo---|oo---|xo-- 5";
    QTest::newRow("s44") << "s" << 44 << "0001000"
                         << "      Г      "
                         << "АБВГ oooo-|oooo-|oooo-|ooox-|----";
    QTest::newRow("older s4") << "s" << 4 << "1000000"
                              << "Г            "
                              << "АБВГ ooox-|oooo-|oooo-|oooo-|----";
    QTest::newRow("older s5 Д") << "s" << 5 << "1000000"
                                << "Д            "
                                << "АБВГД oooox|ooooo|ooooo|ooooo|----";
    QTest::newRow("older s6") << "s" << 6 << "0001000"
                              << "      Д      "
                              << "АБВГД ooooo|ooooo|ooooo|oooox|----";
    QTest::newRow("v") << "v" << 0 << "0000000"
                       << "весна"
                       << "edit";
}

void TestTestWindow::displayByKindAndLayout()
{
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(QString, pattern);
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    TaskSlot &slot = fx.state().run.slot(2);
    slot.Kind = kind;
    slot.Layout = layout;
    slot.ChoicePattern = pattern;
    slot.GivenAnswer = answer;
    slot.Heading = QStringLiteral("Заголовок завдання");
    QLineEdit *edit = Find::edit(w, "Edit1");
    edit->setText(QStringLiteral("старе"));
    w.selectTask(2);
    QCOMPARE(Drive::answerControls(w), shown);
    QCOMPARE(Find::label(w, "Label55")->text(), QStringLiteral("2"));
    QCOMPARE(Find::label(w, "Label68")->text(), QStringLiteral("Заголовок завдання"));
    QCOMPARE(Find::picture(w, "Image1")->source(), QStringLiteral("sourcer\\9\\a_2.jpg"));
    QVERIFY(Find::control<QFrame>(w, "gridRowFrame")->isVisibleTo(&w) == (kind == u"s"));
    if (kind == u"v") {
        QVERIFY(edit->text().isEmpty());
        QCOMPARE(w.focusWidget(), edit);
    }
    // Displaying records nothing.
    QCOMPARE(slot.GivenAnswer, answer);
    QCOMPARE(slot.ChoicePattern, pattern);
    QVERIFY(Find::picture(w, "Image41")->isHidden());
    QVERIFY(fx.log->errors.isEmpty());
}

void TestTestWindow::displayKeepsWhatTheLayoutDoesNotSet_data()
{
    QTest::addColumn<QString>("firstKind");
    QTest::addColumn<int>("firstLayout");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("shown");

    QTest::newRow("t7 after t4") << "t" << 4 << "t" << 7 << "АБВГ oooo-";
    QTest::newRow("f0 after f4") << "f" << 4 << "f" << 0 << "АБВГ oooo-";
    QTest::newRow("s33 after s53") << "s" << 53 << "s" << 33 << "АБВ ooo--|ooo--|ooo--|ooo--|ooo- 5";
    QTest::newRow("unknown kind after f5") << "f" << 5 << "x" << 5 << "АБВГД ooooo";
}

void TestTestWindow::displayKeepsWhatTheLayoutDoesNotSet()
{
    QFETCH(QString, firstKind);
    QFETCH(int, firstLayout);
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(QString, shown);
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    fx.state().run.slot(2).Kind = firstKind;
    fx.state().run.slot(2).Layout = firstLayout;
    fx.state().run.slot(3).Kind = kind;
    fx.state().run.slot(3).Layout = layout;
    fx.state().run.slot(3).GivenAnswer = QString(13, u' ');
    fx.state().run.slot(3).ChoicePattern = QStringLiteral("0000000");
    w.selectTask(2);
    w.selectTask(3);
    QCOMPARE(Drive::answerControls(w), shown);
}

void TestTestWindow::correctionsThroughClicks_data()
{
    QTest::addColumn<bool>("rerun");
    QTest::addColumn<QList<BoxClick>>("clicks");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QStringList>("answers"); // task 1, 2, 3, 5 trimmed
    QTest::addColumn<QString>("lastShown");   // the panel of the last click's task

    // Control test: 1 t4, 2 f5, 3 s54, 5 t5.
    const QList<BoxClick> fiveUsed{{1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {1, 0, 4}, {1, 0, 1}, {1, 0, 2}};
    QTest::newRow("first answer is no correction")
        << false << QList<BoxClick>{{1, 0, 2}} << "5" << QStringList{"Б", "", "", ""} << "АБВГ oxoo-";
    QTest::newRow("the marked box again counts")
        << false << QList<BoxClick>{{1, 0, 2}, {1, 0, 2}} << "4" << QStringList{"Б", "", "", ""} << "АБВГ oxoo-";
    QTest::newRow("five used") << false << fiveUsed << "0" << QStringList{"Б", "", "", ""} << "АБВГ oxoo-";
    QTest::newRow("sixth change refused")
        << false << fiveUsed + QList<BoxClick>{{1, 0, 3}} << "0" << QStringList{"Б", "", "", ""} << "АБВГ oxoo-";
    QTest::newRow("first answer accepted with none left") << false << fiveUsed + QList<BoxClick>{{5, 0, 5}, {5, 0, 4}}
                                                          << "0" << QStringList{"Б", "", "", "Д"} << "АБВГД oooox";
    QTest::newRow("grid: unanswered row taken, answered refused")
        << false << fiveUsed + QList<BoxClick>{{3, 1, 1}, {3, 1, 2}, {3, 2, 4}} << "0"
        << QStringList{"Б", "", "А Г", ""} << "АБВГ xooo-|ooox-|oooo-|oooo-|oooo 5";
    QTest::newRow("multiple choice is never limited")
        << false << fiveUsed + QList<BoxClick>{{2, 0, 1}, {2, 0, 3}, {2, 0, 1}, {2, 0, 5}} << "0"
        << QStringList{"Б", "В   Д", "", ""} << "АБВГД ooxox";
    QTest::newRow("grid rows answered once count nothing")
        << false << QList<BoxClick>{{3, 1, 2}, {3, 2, 1}, {3, 3, 4}, {3, 4, 3}, {3, 5, 1}} << "5"
        << QStringList{"", "", "Б А Г В А", ""} << "АБВГ oxoo-|xooo-|ooox-|ooxo-|xooo 5";
    QTest::newRow("grid row changed three times")
        << false << QList<BoxClick>{{3, 2, 1}, {3, 2, 2}, {3, 2, 3}, {3, 2, 4}} << "2" << QStringList{"", "", "Г", ""}
        << "АБВГ oooo-|ooox-|oooo-|oooo-|oooo 5";
    QList<BoxClick> tenChanges;
    for (int i = 0; i < 10; ++i)
        tenChanges.append({1, 0, 1 + i % 4});
    QTest::newRow("rerun: single choice changes freely")
        << true << tenChanges << "5" << QStringList{"Б", "", "", ""} << "АБВГ oxoo-";
    QTest::newRow("rerun: grid rows still limited")
        << true << QList<BoxClick>{{3, 1, 1}, {3, 1, 2}, {3, 1, 3}, {3, 1, 4}, {3, 1, 1}, {3, 1, 2}, {3, 1, 3}} << "0"
        << QStringList{"", "", "Б", ""} << "АБВГ oxoo-|oooo-|oooo-|oooo-|oooo 5";
}

void TestTestWindow::correctionsThroughClicks()
{
    QFETCH(bool, rerun);
    QFETCH(QList<BoxClick>, clicks);
    QFETCH(QString, left);
    QFETCH(QStringList, answers);
    QFETCH(QString, lastShown);
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    if (rerun) {
        // As "Виправити помилки" does: counters again, then the window.
        w.hide();
        fx.state().run.resetCounters(fx.state().run.usableTaskCount(), -1000);
        w.show();
        ProgramFixture::settle();
    }
    clickBoxes(fx, clicks);
    QCOMPARE(Find::label(w, "Label63")->text(), left);
    QCOMPARE(fx.state().run.correctionsLeft(), left.toInt());
    const QList<int> tasks{1, 2, 3, 5};
    for (int i = 0; i < tasks.size(); ++i) {
        QCOMPARE(fx.state().run.slot(tasks[i]).GivenAnswer.trimmed(), answers.at(i));
        // A task has its mark from its first accepted click on.
        QCOMPARE(Find::picture(w, AnswerBoxes::AcceptedMarkNames[tasks[i] - 1])->isHidden(),
                 std::none_of(clicks.begin(), clicks.end(), [&](const BoxClick &c) { return c.task == tasks[i]; }));
    }
    QCOMPARE(Drive::answerControls(w), lastShown);
    QVERIFY(fx.log->errors.isEmpty());
}

void TestTestWindow::gridRowKeepsOneBoxMarked()
{
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    clickBoxes(fx, {{3, 1, 2}, {3, 1, 4}});
    QCOMPARE(Drive::boxes(Drive::named(w, AnswerBoxes::GridBoxNames[0])), QStringLiteral("ooox-"));
    QCOMPARE(fx.state().run.slot(3).GivenAnswer, QStringLiteral("Г            "));
    QCOMPARE(fx.state().run.slot(3).ChoicePattern, QStringLiteral("1000000"));
    QCOMPARE(fx.state().run.correctionsUsed(), 1);
    // Shown again after moving away and back.
    w.selectTask(1);
    w.selectTask(3);
    QCOMPARE(Drive::boxes(Drive::named(w, AnswerBoxes::GridBoxNames[0])), QStringLiteral("ooox-"));
    QCOMPARE(Drive::selectedGridRow(w), 1);
}

void TestTestWindow::typedAnswerKeystrokeByKeystroke()
{
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    TaskSlot &typed = fx.state().run.slot(4);
    w.selectTask(4);
    QCOMPARE(typed.GivenAnswer, QString(13, u' '));
    QVERIFY(Find::picture(w, "Image43")->isHidden());

    Drive::type(Find::edit(w, "Edit1"), QStringLiteral("в"));
    QCOMPARE(typed.GivenAnswer, QStringLiteral("в"));
    QVERIFY(!Find::picture(w, "Image43")->isHidden());
    Drive::type(Find::edit(w, "Edit1"), QStringLiteral("е"));
    QCOMPARE(typed.GivenAnswer, QStringLiteral("ве"));
    Drive::press(w, QStringLiteral("Back"));
    Drive::press(w, QStringLiteral("Back"));
    QCOMPARE(typed.GivenAnswer, QString());
    QVERIFY(!Find::picture(w, "Image43")->isHidden());

    Drive::type(Find::edit(w, "Edit1"), QStringLiteral(" весна "));
    QCOMPARE(typed.GivenAnswer, QStringLiteral(" весна "));
    QCOMPARE(fx.state().run.correctionsUsed(), 0);

    // Away and back: an empty box, the answer kept until the next keystroke.
    Drive::click(Find::picture(w, "Image71"));
    Drive::click(Find::picture(w, "Image70"));
    QCOMPARE(fx.state().run.CurrentTask, 4);
    QVERIFY(Find::edit(w, "Edit1")->text().isEmpty());
    QCOMPARE(typed.GivenAnswer, QStringLiteral(" весна "));
    Drive::type(Find::edit(w, "Edit1"), QStringLiteral("л"));
    QCOMPARE(typed.GivenAnswer, QStringLiteral("л"));

    // From one typed task to another: the emptying records nothing for either.
    fx.state().run.slot(5).Kind = QStringLiteral("v");
    Drive::click(Find::picture(w, "Image71"));
    QCOMPARE(fx.state().run.CurrentTask, 5);
    QVERIFY(Find::edit(w, "Edit1")->text().isEmpty());
    QCOMPARE(typed.GivenAnswer, QStringLiteral("л"));
    QCOMPARE(fx.state().run.slot(5).GivenAnswer, QString(13, u' '));
    QVERIFY(Find::picture(w, "Image44")->isHidden());
}

void TestTestWindow::keyboard_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("endTask");
    QTest::addColumn<QString>("answer"); // of `task`, untrimmed
    QTest::addColumn<QString>("left");

    const QString blank(13, u' ');
    // Control test: 1 t4, 2 f5, 3 s54, 4 v, 5 t5, 9 s44.
    QTest::newRow("single choice by letter") << 1 << QStringList{"Б"} << 1 << "Б"
                                             << "5";
    QTest::newRow("small letter") << 1 << QStringList{"г"} << 1 << "Г"
                                  << "5";
    QTest::newRow("digit") << 1 << QStringList{"3"} << 1 << "В"
                           << "5";
    QTest::newRow("Latin layout key") << 1 << QStringList{"d"} << 1 << "В"
                                      << "5";
    QTest::newRow("hidden Д takes nothing") << 1 << QStringList{"Д", "5"} << 1 << blank << "5";
    QTest::newRow("Д where it is shown") << 5 << QStringList{"Д"} << 5 << "Д"
                                         << "5";
    QTest::newRow("change counts as with the mouse") << 1 << QStringList{"А", "Б"} << 1 << "Б"
                                                     << "4";
    QTest::newRow("limit as with the mouse") << 1 << QStringList{"А", "Б", "В", "Г", "А", "Б", "В"} << 1 << "Б"
                                             << "0";
    QTest::newRow("multiple choice toggles") << 2 << QStringList{"А", "В", "А"} << 2 << "    В        "
                                             << "5";
    QTest::newRow("grid: row by Up and Down")
        << 3 << QStringList{"Б", "Down", "А", "Down", "Down", "Г", "Up", "В"} << 3 << "Б А В Г      "
        << "5";
    QTest::newRow("grid: fifth row has no Д")
        << 3 << QStringList{"Down", "Down", "Down", "Down", "Down", "Д", "Г"} << 3 << "        Г    "
        << "5";
    QTest::newRow("grid: Up stops at row 1") << 3 << QStringList{"Up", "Up", "2"} << 3 << "Б            "
                                             << "5";
    QTest::newRow("grid 44: no fifth row")
        << 9 << QStringList{"Down", "Down", "Down", "Down", "Down", "А"} << 9 << "      А      "
        << "5";
    QTest::newRow("grid row change counted") << 3 << QStringList{"А", "Б"} << 3 << "Б            "
                                             << "4";
    QTest::newRow("Right and Left move") << 1 << QStringList{"Right", "Right", "Left"} << 2 << blank << "5";
    QTest::newRow("PageDown and PageUp move") << 1 << QStringList{"PgDn", "PgDn", "PgDn", "PgUp"} << 3 << blank << "5";
    QTest::newRow("no move before the first") << 1 << QStringList{"Left", "PgUp"} << 1 << blank << "5";
    QTest::newRow("no move after the last") << 9 << QStringList{"Right", "PgDn"} << 9 << blank << "5";
    QTest::newRow("typed answer takes the letters") << 4 << QStringList{"в", "1", "Б"} << 4 << "в1Б"
                                                    << "5";
    QTest::newRow("arrows stay in the typed answer") << 4 << QStringList{"а", "Left", "Right", "Right"} << 4 << "а"
                                                     << "5";
    QTest::newRow("PageDown leaves the typed answer") << 4 << QStringList{"а", "PgDn", "Б"} << 5 << "а"
                                                      << "5";
}

void TestTestWindow::keyboard()
{
    QFETCH(int, task);
    QFETCH(QStringList, keys);
    QFETCH(int, endTask);
    QFETCH(QString, answer);
    QFETCH(QString, left);
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    w.selectTask(task);
    for (const QString &key : keys)
        Drive::press(w, key);
    QCOMPARE(fx.state().run.CurrentTask, endTask);
    QCOMPARE(fx.state().run.slot(task).GivenAnswer, answer);
    QCOMPARE(Find::label(w, "Label63")->text(), left);
    QCOMPARE(Find::picture(w, AnswerBoxes::AcceptedMarkNames[task - 1])->isHidden(), answer == QString(13, u' '));
}

void TestTestWindow::heldKeyCountsOnce()
{
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    Drive::press(w, QStringLiteral("А"));
    for (int i = 0; i < 5; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Б"), true);
        QApplication::sendEvent(&w, &repeat);
    }
    QCOMPARE(fx.state().run.slot(1).GivenAnswer, QStringLiteral("А"));
    QCOMPARE(Find::label(w, "Label63")->text(), QStringLiteral("5"));
}

void TestTestWindow::navigation_data()
{
    QTest::addColumn<QList<int>>("open"); // empty: a first run
    QTest::addColumn<int>("count");       // tasks in the list
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("states"); // on showing, then after each step

    QTest::newRow("first run of 9") << QList<int>{} << 9 << QStringList{"next", "next", "prev", "prev"}
                                    << QStringList{"1:0:1", "2:1:1", "3:1:1", "2:1:1", "1:0:1"};
    QTest::newRow("first run, to the end")
        << QList<int>{} << 3 << QStringList{"next", "next", "next"} << QStringList{"1:0:1", "2:1:1", "3:1:0", "3:1:0"};
    QTest::newRow("rerun with 2, 5, 9 open")
        << QList<int>{2, 5, 9} << 9 << QStringList{"next", "next", "next", "prev", "prev", "prev"}
        << QStringList{"2:0:1", "5:1:1", "9:1:0", "9:1:0", "5:1:1", "2:0:1", "2:0:1"};
    QTest::newRow("rerun with one open task")
        << QList<int>{4} << 9 << QStringList{"prev", "next"} << QStringList{"4:1:0", "4:1:0", "4:1:0"};
    QTest::newRow("a list of one task") << QList<int>{} << 1 << QStringList{"prev"} << QStringList{"1:1:0", "1:1:0"};
}

void TestTestWindow::navigation()
{
    QFETCH(QList<int>, open);
    QFETCH(int, count);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, states);
    ProgramFixture fx;
    fx.pack.write(QStringLiteral("otbor/vopr9.txt"), Drive::taskList(QStringLiteral("30"), Drive::controlTasks(count)));
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    if (!open.isEmpty()) {
        // A rerun of the wrong answers: the solved record first, then the window.
        w.hide();
        QString map(100, u'0');
        for (int i = 1; i <= count; ++i)
            map[i - 1] = open.contains(i) ? u'0' : u'1';
        fx.program->state().solved = map;
        fx.state().run.resetCounters(count, -1000);
        w.show();
        ProgramFixture::settle();
    }
    QCOMPARE(Drive::navigation(fx), states.at(0));
    for (int i = 1; i <= MaxTasks; ++i) {
        const QLabel *number = Find::label(w, AnswerBoxes::TaskNumberNames[i - 1]);
        QCOMPARE(number->isHidden(), i > count);
        if (i <= count) {
            QVERIFY(number->isEnabled());
            QCOMPARE(number->font().bold(), !open.isEmpty() && !open.contains(i));
        }
    }
    for (int i = 0; i < steps.size(); ++i) {
        Drive::click(steps.at(i) == u"next" ? Find::picture(w, "Image71") : Find::picture(w, "Image70"));
        QCOMPARE(Drive::navigation(fx), states.at(i + 1));
        QCOMPARE(Find::label(w, "Label55")->text(), QString::number(fx.state().run.CurrentTask));
    }
    QVERIFY(fx.log->errors.isEmpty());
}

void TestTestWindow::finishRecordsFirstFinish_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("before"); // written after the launch
    QTest::addColumn<int>("corrections");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("no correction") << true << record(0, 0) << 0 << record(1, 0);
    QTest::newRow("two corrections") << true << record(0, 0) << 2 << record(1, 2);
    QTest::newRow("missing record is a first finish") << false << QByteArray() << 2 << record(1, 2);
    QTest::newRow("line 1 not a number") << true << QByteArray("x\r\n0\r\n") << 1 << record(1, 1);
    QTest::newRow("empty record") << true << QByteArray() << 0 << record(1, 0);
    QTest::newRow("already finished keeps its figure") << true << record(1, 4) << 2 << record(1, 4);
}

void TestTestWindow::finishRecordsFirstFinish()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, before);
    QFETCH(int, corrections);
    QFETCH(QByteArray, after);
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    MainWindow &main = fx.program->mainWindow();
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), record(0, 0));
    if (present)
        fx.pack.write(QStringLiteral("otbor/flagp.txt"), before);
    else
        fx.pack.remove(QStringLiteral("otbor/flagp.txt"));
    QList<BoxClick> clicks{{1, 0, 1}};
    for (int i = 0; i < corrections; ++i)
        clicks.append({1, 0, 2 + i % 3});
    clickBoxes(fx, clicks);
    QCOMPARE(Find::label(w, "Label63")->text(), QString::number(5 - corrections));

    Drive::click(Find::picture(w, "Image72"));
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), after);
    QCOMPARE(fx.state().firstFinish.flag, 1);
    QCOMPARE(fx.state().firstFinish.corrections, after == record(1, 4) ? 0 : corrections);
    QVERIFY(!fx.program->testClockTimer().isActive());
    QVERIFY(Find::picture(main, "Image6")->isVisible());
    QCOMPARE(Find::label(w, "Label63")->text(), QStringLiteral("5"));
    QVERIFY(!w.isVisible());
    QVERIFY(fx.program->answerSheetWindow().isVisible());
    // The answers stay for the sheet.
    QCOMPARE(fx.state().run.slot(1).GivenAnswer.size(), 1);
    QVERIFY(fx.log->errors.isEmpty());
    ProgramFixture::settle();
    QCOMPARE(fx.program->activation().active(), &fx.program->answerSheetWindow());
}

void TestTestWindow::finishWithoutWritableRecordStillShowsTheSheet()
{
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    // Put a folder where the record should be: it can be neither read nor replaced.
    fx.pack.remove(QStringLiteral("otbor/flagp.txt"));
    QDir().mkpath(fx.pack.file(QStringLiteral("otbor/flagp.txt")));
    Drive::click(Find::picture(w, "Image72"));
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("otbor\\flagp.txt")),
             qPrintable(fx.log->errors.constFirst()));
    QVERIFY(!w.isVisible());
    QVERIFY(fx.program->answerSheetWindow().isVisible());
    QVERIFY(!fx.program->testClockTimer().isActive());
}

void TestTestWindow::firstFinishOfEachLaunch()
{
    ProgramFixture fx;
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    clickBoxes(fx, {{1, 0, 1}, {1, 0, 2}});
    Drive::click(Find::picture(w, "Image72"));
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), record(1, 1));

    // A rerun finished again with more corrections records nothing.
    fx.program->answerSheetWindow().hide();
    fx.state().run.resetCounters(fx.state().run.usableTaskCount(), -1000);
    w.show();
    ProgramFixture::settle();
    clickBoxes(fx, {{3, 1, 1}, {3, 1, 2}, {3, 1, 3}});
    QCOMPARE(Find::label(w, "Label63")->text(), QStringLiteral("3"));
    Drive::click(Find::picture(w, "Image72"));
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), record(1, 1));
    QCOMPARE(fx.program->state().firstFinish.corrections, 1);

    // A new launch starts its own record.
    fx.program->answerSheetWindow().hide();
    ProgramFixture::settle();
    fx.launchEntry(Drive::ControlTestEntry);
    ProgramFixture::settle();
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), record(0, 0));
    clickBoxes(fx, {{5, 0, 1}, {5, 0, 2}, {5, 0, 3}});
    Drive::click(Find::picture(w, "Image72"));
    QCOMPARE(fx.pack.bytes(QStringLiteral("otbor/flagp.txt")), record(1, 2));
    QVERIFY(fx.log->errors.isEmpty());
}

void TestTestWindow::missingPictureLeavesNoOtherPicture()
{
    ProgramFixture fx;
    fx.pack.write(
        QStringLiteral("sourcer/9/2.txt"),
        cp1251(QStringLiteral("t\r\n4\r\n9\\gone.jpg\r\nБ\r\n9\\a_1.jpg\r\nПомилка 2\r\nТема 2\r\nЗавдання 2\r\n")));
    Drive::launch(fx);
    ExamWindow &w = fx.program->examWindow();
    const PictureImage *picture = Find::picture(w, "Image1");
    QCOMPARE(picture->source(), QStringLiteral("sourcer\\9\\a_1.jpg"));
    QVERIFY(!picture->pixmap().isNull());
    QVERIFY(fx.log->errors.isEmpty());

    Drive::click(Find::picture(w, "Image71"));
    QCOMPARE(Find::label(w, "Label55")->text(), QStringLiteral("2"));
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("gone.jpg")), qPrintable(fx.log->errors.constFirst()));
    QVERIFY(picture->pixmap().isNull());
    QVERIFY(picture->source().isEmpty());

    // Back on the first task its picture is there again.
    Drive::click(Find::picture(w, "Image70"));
    QCOMPARE(Find::label(w, "Label55")->text(), QStringLiteral("1"));
    QCOMPARE(picture->source(), QStringLiteral("sourcer\\9\\a_1.jpg"));
    QVERIFY(!picture->pixmap().isNull());
}

QTEST_MAIN(TestTestWindow)
void TestTestWindow::firstTaskNotLoadedAnswersNothing()
{
    ProgramFixture fx;
    fx.pack.write(QStringLiteral("otbor/vopr9.txt"),
                  Drive::taskList(QStringLiteral("30"),
                                  {QStringLiteral("9\\missing.txt"), QStringLiteral("9\\2.txt")}));
    Drive::launch(fx);
    QCOMPARE(fx.log->errors.size(), 1);
    QVERIFY2(fx.log->errors.constFirst().contains(QStringLiteral("missing.txt")),
             qPrintable(fx.log->errors.constFirst()));

    // Whatever the student clicks or presses now, no task's answer changes.
    ExamWindow &w = fx.program->examWindow();
    const QString corrections = Find::label(w, "Label63")->text();
    Drive::click(Find::picture(w, AnswerBoxes::SingleBoxNames[0]));
    Drive::click(Find::picture(w, AnswerBoxes::MultipleBoxNames[0]));
    Drive::click(Find::picture(w, AnswerBoxes::GridBoxNames[0][0]));
    Drive::press(w, QStringLiteral("1"));
    Drive::click(Find::picture(w, "Image71"));
    Drive::click(Find::picture(w, "Image70"));
    QCOMPARE(fx.log->errors.size(), 1);
    QCOMPARE(Find::label(w, "Label63")->text(), corrections);
}

#include "tst_testwindow.moc"
