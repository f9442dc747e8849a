#include "Find.h"
#include "ProgramFixture.h"

#include "core/exam/AnswerBoxes.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/frame/ActivationRecord.h"
#include "gui/mistakes/MistakesWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QAccessible>
#include <QAbstractScrollArea>
#include <QAccessibleActionInterface>
#include <QTest>

// What a screen reader learns of the controls a student uses, read through
// Qt's accessibility interface as an assistive technology reads it.
class TestAccessibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsHaveNamesAndRoles_data();
    void controlsHaveNamesAndRoles();
    void everyControlOfTheRoadIsNamed_data();
    void everyControlOfTheRoadIsNamed();
    void pressActionIsTheClick();
    void answerBoxesTellTheirMark();
    void nameFieldsAreLabelledByTheirHints();
    void taskPictureIsDescribed_data();
    void taskPictureIsDescribed();
};

namespace {

// The steps of a road through section 2 (a single choice, then a grid).
enum Step { MainWindowStep, SingleChoiceTask, GridTask, AnswerSheet, WorkOnMistakes };

QWidget *goTo(ProgramFixture &fx, int step)
{
    fx.start();
    if (step == MainWindowStep)
        return &fx.program->mainWindow();
    fx.registerStudent();
    fx.launchEntry(1);
    ProgramFixture::settle();
    ExamWindow &exam = fx.program->examWindow();
    if (step == SingleChoiceTask)
        return &exam;
    exam.selectTask(2);
    if (step == GridTask)
        return &exam;
    fx.program->mainWindow().guarded([&] { fx.program->finishTest(); });
    ProgramFixture::settle();
    if (step == AnswerSheet)
        return &fx.program->answerSheetWindow();
    fx.program->mainWindow().guarded([&] { fx.program->openWorkOnMistakes(); });
    ProgramFixture::settle();
    return &fx.program->mistakesWindow();
}

QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        qFatal("%s has no accessible interface", qPrintable(widget->objectName()));
    return iface;
}

QStringList actionsOf(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

} // namespace

void TestAccessibility::controlsHaveNamesAndRoles_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    const int button = QAccessible::Button;
    const QString press = QAccessibleActionInterface::pressAction();
    QTest::newRow("surname") << int(MainWindowStep) << "Edit1" << int(QAccessible::EditableText) << "Прізвище"
                             << "";
    QTest::newRow("name") << int(MainWindowStep) << "Edit2" << int(QAccessible::EditableText) << "Ім'я"
                          << "";
    QTest::newRow("patronymic") << int(MainWindowStep) << "Edit3" << int(QAccessible::EditableText) << "По батькові"
                                << "";
    QTest::newRow("register") << int(MainWindowStep) << "Image5" << button << "Зареєструватися" << press;
    QTest::newRow("first section") << int(MainWindowStep) << "Label12" << button
                                   << "Фонетика. Графіка. Орфоепія. Орфографія." << press;
    QTest::newRow("control test") << int(MainWindowStep) << "Label19" << button << "Контрольний тест" << press;
    QTest::newRow("film") << int(MainWindowStep) << "Image7" << button << "Фільм про ЗНО" << press;
    QTest::newRow("help") << int(MainWindowStep) << "Image8" << button << "Допомога" << press;
    QTest::newRow("about") << int(MainWindowStep) << "Image9" << button << "Про авторів" << press;
    QTest::newRow("exit") << int(MainWindowStep) << "Image10" << button << "Вихід" << press;
    QTest::newRow("single box А") << int(SingleChoiceTask) << AnswerBoxes::SingleBoxNames[0]
                                  << int(QAccessible::CheckBox) << "А" << QAccessibleActionInterface::toggleAction();
    QTest::newRow("single box Г") << int(SingleChoiceTask) << AnswerBoxes::SingleBoxNames[3]
                                  << int(QAccessible::CheckBox) << "Г" << QAccessibleActionInterface::toggleAction();
    QTest::newRow("grid box 2 В") << int(GridTask) << AnswerBoxes::GridBoxNames[1][2] << int(QAccessible::CheckBox)
                                  << "2 В" << QAccessibleActionInterface::toggleAction();
    QTest::newRow("next task") << int(SingleChoiceTask) << "Image71" << button << "Наступне питання >" << press;
    QTest::newRow("previous task") << int(GridTask) << "Image70" << button << "< Попереднє питання" << press;
    QTest::newRow("finish") << int(SingleChoiceTask) << "Image72" << button << "Закінчити тестування" << press;
    QTest::newRow("task picture") << int(SingleChoiceTask) << "Image1" << int(QAccessible::Graphic) << "Завдання 1"
                                  << "";
    QTest::newRow("work on mistakes") << int(AnswerSheet) << "Image69" << button << "Робота над помилками" << press;
    QTest::newRow("sheet back to main") << int(AnswerSheet) << "Image70" << button << "До головного вікна" << press;
    QTest::newRow("mistakes list") << int(WorkOnMistakes) << "ListBox1" << int(QAccessible::List)
                                   << "Завдання з помилками"
                                   << "";
    QTest::newRow("correct mistakes") << int(WorkOnMistakes) << "Image3" << button << "Виправити помилки" << press;
    QTest::newRow("mistakes back to main")
        << int(WorkOnMistakes) << "Image4" << button << "До головного вікна" << press;
}

void TestAccessibility::controlsHaveNamesAndRoles()
{
    QFETCH(int, step);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, action);
    ProgramFixture fx;
    QWidget *window = goTo(fx, step);
    QCOMPARE(fx.program->activation().active(), window);
    QWidget *widget = Find::control(*window, control.toLatin1().constData());
    QVERIFY(widget->isVisible());
    QAccessibleInterface *iface = accessible(widget);
    QCOMPARE(int(iface->role()), role);
    if (!name.isEmpty())
        QCOMPARE(iface->text(QAccessible::Name), name);
    if (!action.isEmpty())
        QVERIFY2(actionsOf(iface).contains(action), qPrintable(actionsOf(iface).join(u',')));
}

void TestAccessibility::everyControlOfTheRoadIsNamed_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("main window") << int(MainWindowStep);
    QTest::newRow("single choice") << int(SingleChoiceTask);
    QTest::newRow("grid") << int(GridTask);
    QTest::newRow("answer sheet") << int(AnswerSheet);
    QTest::newRow("work on mistakes") << int(WorkOnMistakes);
}

void TestAccessibility::everyControlOfTheRoadIsNamed()
{
    QFETCH(int, step);
    ProgramFixture fx;
    QWidget *window = goTo(fx, step);
    // What the student can act on: what takes the keyboard, and the
    // pictures that answer a click.
    int acted = 0;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || !widget->isVisible())
            continue;
        const auto *image = qobject_cast<PictureImage *>(widget);
        const bool usable = widget->focusPolicy() != Qt::NoFocus
                            || (image && image->role() != PictureImage::Role::Picture);
        if (!usable || widget->objectName().startsWith(u"qt_"))
            continue;
        ++acted;
        QAccessibleInterface *iface = accessible(widget);
        QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(widget->objectName()));
        // A scrolled page is the one control whose role is the plain client area.
        QVERIFY2(iface->role() != QAccessible::NoRole
                     && (iface->role() != QAccessible::Client || qobject_cast<QAbstractScrollArea *>(widget)),
                 qPrintable(widget->objectName()));
        if (image)
            QVERIFY2(!actionsOf(iface).isEmpty(), qPrintable(widget->objectName()));
    }
    QVERIFY(acted >= 2);
}

void TestAccessibility::pressActionIsTheClick()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    Find::edit(main, "Edit1")->setText(QStringLiteral("Коваленко"));
    Find::edit(main, "Edit2")->setText(QStringLiteral("Марія"));
    Find::edit(main, "Edit3")->setText(QStringLiteral("Петрівна"));
    const auto press = [](QWidget *widget) {
        accessible(widget)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ProgramFixture::settle();
    };
    // A disabled entry does nothing, as for the mouse.
    press(Find::label(main, "Label14"));
    QVERIFY(!fx.program->examWindow().isVisible());
    QVERIFY(accessible(Find::label(main, "Label14"))->state().disabled);
    press(Find::picture(main, "Image5"));
    QCOMPARE(fx.state().student.surname, QStringLiteral("Коваленко"));
    QVERIFY(!accessible(Find::label(main, "Label14"))->state().disabled);
    press(Find::label(main, "Label14"));
    ExamWindow &exam = fx.program->examWindow();
    QCOMPARE(fx.program->activation().active(), &exam);
    QCOMPARE(fx.state().run.SectionNumber, 2);
    press(Find::picture(exam, "Image72"));
    QCOMPARE(fx.program->activation().active(), &fx.program->answerSheetWindow());
}

void TestAccessibility::answerBoxesTellTheirMark()
{
    ProgramFixture fx;
    goTo(fx, SingleChoiceTask);
    ExamWindow &exam = fx.program->examWindow();
    QAccessibleInterface *a = accessible(Find::picture(exam, AnswerBoxes::SingleBoxNames[0]));
    QAccessibleInterface *b = accessible(Find::picture(exam, AnswerBoxes::SingleBoxNames[1]));
    QVERIFY(a->state().checkable);
    QVERIFY(!a->state().checked);
    // The toggle is the box's click: the answer is recorded and shown.
    b->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(b->state().checked);
    QVERIFY(!a->state().checked);
    QCOMPARE(fx.state().run.slot(1).GivenAnswer.trimmed(), QStringLiteral("Б"));
    // A key answers the same boxes.
    QTest::sendKeyEvent(QTest::Click, &exam, Qt::Key_unknown, QStringLiteral("А"), Qt::NoModifier);
    QVERIFY(a->state().checked);
    QVERIFY(!b->state().checked);
}

void TestAccessibility::nameFieldsAreLabelledByTheirHints()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    for (const auto &[edit, hint] : {std::pair{"Edit1", "Label7"}, {"Edit2", "Label8"}, {"Edit3", "Label9"}}) {
        QAccessibleInterface *field = accessible(Find::edit(main, edit));
        QVERIFY(!field->text(QAccessible::Description).isEmpty());
        const auto labels = field->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.constFirst().first->object(), Find::label(main, hint));
    }
}

void TestAccessibility::taskPictureIsDescribed_data()
{
    QTest::addColumn<QByteArray>("textFile");
    QTest::addColumn<QString>("description");
    QTest::newRow("the task's text beside the picture")
        << cp1251(QStringLiteral("Позначте слово з апострофом.\r\nА пір'я\r\nБ бур'ян\r\n"))
        << "Позначте слово з апострофом.\nА пір'я\nБ бур'ян";
    QTest::newRow("no text: the task's number") << QByteArray() << "Малюнок завдання 1";
}

void TestAccessibility::taskPictureIsDescribed()
{
    QFETCH(QByteArray, textFile);
    QFETCH(QString, description);
    ProgramFixture fx;
    if (!textFile.isEmpty())
        fx.pack.write(QStringLiteral("sourcer/2/a_1.txt"), textFile);
    goTo(fx, SingleChoiceTask);
    QAccessibleInterface *picture = accessible(Find::picture(fx.program->examWindow(), "Image1"));
    QCOMPARE(picture->text(QAccessible::Description), description);
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Завдання 1"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
