#include "Find.h"
#include "PositionalAnswer.h"
#include "ProgramFixture.h"

#include "gui/checking/AnswerSheetWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/mistakes/MistakesWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QLabel>
#include <QListWidget>

namespace {

struct Answered {
    QString kind;
    int layout = 4;
    QString key;
    QString given;
};

void clickEntry(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QLabel *givenLine(const QWidget &w)
{
    return Find::label(w, "GivenAnswerLabel");
}

QLabel *rightLine(const QWidget &w)
{
    return Find::label(w, "RightAnswerLabel");
}

} // namespace

Q_DECLARE_METATYPE(Answered)

class TestMistakeAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesOfTheTaskShown_data();
    void linesOfTheTaskShown();
    void longTypedAnswerIsCut();
};

void TestMistakeAnswers::linesOfTheTaskShown_data()
{
    QTest::addColumn<Answered>("task");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("right");

    QTest::newRow("single choice") << Answered{"t", 4, "А", "Б"} << "Ваша відповідь: Б"
                                   << "Правильна відповідь: А";
    QTest::newRow("not answered") << Answered{"t", 4, "Г", Unanswered} << "Ваша відповідь: немає"
                                  << "Правильна відповідь: Г";
    QTest::newRow("matching") << Answered{"s", 54, positional("АБВГД"), positional("АВ_ГБ")}
                              << "Ваша відповідь: 1 – А, 2 – В, 4 – Г, 5 – Б"
                              << "Правильна відповідь: 1 – А, 2 – Б, 3 – В, 4 – Г, 5 – Д";
    QTest::newRow("several boxes") << Answered{"f", 5, positional("А_В"), positional("А")} << "Ваша відповідь: А"
                                   << "Правильна відповідь: А, В";
    QTest::newRow("typed") << Answered{"v", 0, "сонце", "  сонці "} << "Ваша відповідь: сонці"
                           << "Правильна відповідь: сонце";
}

// Section 3 with tasks 3 and 7 wrong: the opening shows task 3's lines, a
// click on the second entry task 7's, a click back task 3's again.
void TestMistakeAnswers::linesOfTheTaskShown()
{
    QFETCH(Answered, task);
    QFETCH(QString, given);
    QFETCH(QString, right);

    ProgramFixture fx;
    fx.start();
    fx.registerStudent();
    fx.launchEntry(2);
    ProgramFixture::settle();
    TestRun &run = fx.state().run;
    for (int t = 1; t <= run.usableTaskCount(); ++t)
        run.slot(t).GivenAnswer = run.slot(t).AnswerKey;
    for (int t : {3, 7}) {
        TaskSlot &slot = run.slot(t);
        slot.Kind = task.kind;
        slot.Layout = task.layout;
        slot.AnswerKey = task.key;
        slot.GivenAnswer = task.given;
    }
    // Task 7 has a wrong single choice of its own, so that its lines differ.
    if (task.kind != u"t") {
        run.slot(7) = run.slot(1);
        run.slot(7).GivenAnswer = QStringLiteral("В");
    }
    const QString given7 = task.kind == u"t" ? given : QStringLiteral("Ваша відповідь: В");
    const QString right7 =
        task.kind == u"t" ? right : QStringLiteral("Правильна відповідь: ") + run.slot(7).AnswerKey.trimmed();
    fx.program->finishTest();
    ProgramFixture::settle();
    QTest::mouseClick(Find::picture(fx.program->answerSheetWindow(), "Image69"), Qt::LeftButton);
    ProgramFixture::settle();
    MistakesWindow &w = fx.program->mistakesWindow();
    QCOMPARE(fx.program->activation().active(), &w);
    QVERIFY(fx.log->errors.isEmpty());

    QVERIFY(givenLine(w)->isVisible() && rightLine(w)->isVisible());
    QCOMPARE(givenLine(w)->text(), given);
    QCOMPARE(rightLine(w)->text(), right);
    // Beside the buttons, under the list and the pictures, over nothing of the window's.
    for (const QLabel *line : {givenLine(w), rightLine(w)}) {
        QVERIFY(w.rect().contains(line->geometry()));
        for (const char *other : {"ListBox1", "ScrollBox1", "Image3", "Image4", "Label2"})
            QVERIFY2(!Find::widget(w, other)->geometry().intersects(line->geometry()), other);
    }
    QVERIFY(!givenLine(w)->geometry().intersects(rightLine(w)->geometry()));

    QListWidget *list = Find::list(w, "ListBox1");
    QCOMPARE(list->count(), 2);
    clickEntry(list, 1);
    QCOMPARE(givenLine(w)->text(), given7);
    QCOMPARE(rightLine(w)->text(), right7);
    clickEntry(list, 0);
    QCOMPARE(givenLine(w)->text(), given);
    QCOMPARE(rightLine(w)->text(), right);
}

void TestMistakeAnswers::longTypedAnswerIsCut()
{
    ProgramFixture fx;
    fx.start();
    fx.registerStudent();
    fx.launchEntry(2);
    ProgramFixture::settle();
    TestRun &run = fx.state().run;
    for (int t = 1; t <= run.usableTaskCount(); ++t)
        run.slot(t).GivenAnswer = run.slot(t).AnswerKey;
    TaskSlot &slot = run.slot(2);
    slot.Kind = QStringLiteral("v");
    slot.AnswerKey = QStringLiteral("коротко");
    slot.GivenAnswer = QStringLiteral("дуже довга відповідь ").repeated(8).trimmed();
    fx.program->finishTest();
    ProgramFixture::settle();
    QTest::mouseClick(Find::picture(fx.program->answerSheetWindow(), "Image69"), Qt::LeftButton);
    ProgramFixture::settle();
    const MistakesWindow &w = fx.program->mistakesWindow();
    const QString whole = QStringLiteral("Ваша відповідь: ") + slot.GivenAnswer;
    QVERIFY(givenLine(w)->text().endsWith(u'…'));
    QVERIFY(whole.startsWith(givenLine(w)->text().chopped(1)));
    QVERIFY(givenLine(w)->fontMetrics().horizontalAdvance(givenLine(w)->text()) <= givenLine(w)->width());
    QCOMPARE(givenLine(w)->toolTip(), whole);
    QCOMPARE(rightLine(w)->text(), QStringLiteral("Правильна відповідь: коротко"));
    QVERIFY(rightLine(w)->toolTip().isEmpty());
}

QTEST_MAIN(TestMistakeAnswers)
#include "tst_mistakeanswers.moc"
