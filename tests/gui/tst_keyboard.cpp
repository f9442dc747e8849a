#include "Find.h"
#include "ProgramFixture.h"

#include "core/exam/AnswerBoxes.h"
#include "gui/frame/ActivationRecord.h"
#include "gui/checking/AnswerSheetWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/mistakes/MistakesWindow.h"
#include "gui/sidewindows/AboutWindow.h"
#include "gui/sidewindows/FilmWindow.h"
#include "gui/sidewindows/HelpWindow.h"
#include "gui/sidewindows/PictureWindow.h"
#include "gui/sidewindows/ReadingTextWindow.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureImage.h"

#include <QApplication>
#include <QListWidget>
#include <QTest>

// The program with the keyboard alone: every button and entry reached by
// Tab, pressed by Enter or Space as by the mouse, and the side windows left
// by Escape.
class TestKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysPressAsTheMouseDoes_data();
    void keysPressAsTheMouseDoes();
    void tabPassesOverDisabledAndHidden();
    void enterInANameFieldRegisters_data();
    void enterInANameFieldRegisters();
    void focusFrameShows_data();
    void focusFrameShows();
    void wholeRoadByKeys();
    void examKeys_data();
    void examKeys();
    void escapeClosesSideWindows_data();
    void escapeClosesSideWindows();
};

namespace {

// The window the program made active takes the keyboard, as the desktop
// gives it (the offscreen platform activates nothing by itself).
QWidget *keyboardWindow(ProgramFixture &fx)
{
    ProgramFixture::settle();
    QWidget *w = fx.program->activation().active();
    if (w && QApplication::activeWindow() != w) {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("window %s not active", qPrintable(w->objectName()));
    }
    return w;
}

QWidget *keyTarget(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : window;
}

// A key as the keyboard gives it: the press to the control with the focus,
// the release to the one that has it when the key comes up.
void key(ProgramFixture &fx, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyPress(keyTarget(keyboardWindow(fx)), k, modifiers);
    ProgramFixture::settle();
    QTest::keyRelease(keyTarget(keyboardWindow(fx)), k, modifiers);
    ProgramFixture::settle();
}

void typeText(ProgramFixture &fx, const QString &text)
{
    QWidget *target = keyTarget(keyboardWindow(fx));
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// Tab until the control named `name` has the focus; false when a whole
// round of the window passes without it.
bool tabTo(ProgramFixture &fx, const QString &name)
{
    for (int i = 0; i < 40; ++i) {
        if (focusName() == name)
            return true;
        key(fx, Qt::Key_Tab);
    }
    return false;
}

} // namespace

void TestKeyboard::keysPressAsTheMouseDoes_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<QString>("signals");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << "pressed clicked released";
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false
                                  << "pressed clicked released";
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << "pressed clicked released";
    QTest::newRow("held Space presses once")
        << int(Qt::Key_Space) << int(Qt::NoModifier) << true << "pressed clicked released";
    QTest::newRow("Ctrl+Enter is not the button's") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << "";
    QTest::newRow("a letter is not the button's") << int(Qt::Key_A) << int(Qt::NoModifier) << false << "";
}

void TestKeyboard::keysPressAsTheMouseDoes()
{
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(QString, signals);
    QWidget window;
    PictureImage *button = Controls::pictureButton(&window, "Image5", {10, 10}, QStringLiteral("Зареєструватися"),
                                                   {200, 35}, QString());
    QStringList seen;
    connect(button, &PictureImage::pressed, &window, [&](Qt::MouseButton b) {
        seen << (b == Qt::LeftButton ? QStringLiteral("pressed") : QStringLiteral("pressed?"));
    });
    connect(button, &PictureImage::clicked, &window, [&] { seen << QStringLiteral("clicked"); });
    connect(button, &PictureImage::released, &window, [&](Qt::MouseButton b) {
        seen << (b == Qt::LeftButton ? QStringLiteral("released") : QStringLiteral("released?"));
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), button);

    const auto mods = Qt::KeyboardModifiers(modifiers);
    const QString text = keyCode == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent press(QEvent::KeyPress, keyCode, mods, text);
    QApplication::sendEvent(button, &press);
    // Nothing happens until the key comes up, as with the mouse.
    QCOMPARE(seen.contains(QStringLiteral("clicked")), false);
    if (autoRepeat) {
        for (int i = 0; i < 3; ++i) {
            QKeyEvent upAgain(QEvent::KeyRelease, keyCode, mods, text, true);
            QApplication::sendEvent(button, &upAgain);
            QKeyEvent downAgain(QEvent::KeyPress, keyCode, mods, text, true);
            QApplication::sendEvent(button, &downAgain);
        }
    }
    QKeyEvent release(QEvent::KeyRelease, keyCode, mods, text);
    QApplication::sendEvent(button, &release);
    QCOMPARE(seen.join(u' '), signals);

    // A key whose press went elsewhere does not click on coming up here.
    seen.clear();
    QKeyEvent strayRelease(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(button, &strayRelease);
    QVERIFY(seen.isEmpty());
}

void TestKeyboard::tabPassesOverDisabledAndHidden()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    keyboardWindow(fx);
    // Before registration the entries are disabled and the report hidden:
    // from the name fields Tab goes to the buttons at the bottom.
    Find::edit(main, "Edit1")->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 9; ++i) {
        order << focusName();
        key(fx, Qt::Key_Tab);
    }
    QCOMPARE(order.join(u' '), QStringLiteral("Edit1 Edit2 Edit3 Image5 Image7 Image8 Image9 Image10 Edit1"));

    fx.registerStudent();
    main.offerReport();
    main.enableReport();
    Find::picture(main, "Image5")->setFocus(Qt::TabFocusReason);
    order.clear();
    for (int i = 0; i < 13; ++i) {
        order << focusName();
        key(fx, Qt::Key_Tab);
    }
    QCOMPARE(order.join(u' '), QStringLiteral("Image5 Label12 Label14 Label15 Label16 Label18 Label19 Image6 Image7 "
                                              "Image8 Image9 Image10 Image5"));
    // A button disabled under the focus gives it up.
    PictureImage *report = Find::picture(main, "Image6");
    report->setFocus(Qt::TabFocusReason);
    report->setEnabled(false);
    QVERIFY(!report->hasFocus());
    QCOMPARE(Find::picture(main, "Image5")->focusPolicy(), Qt::TabFocus);
    QCOMPARE(Find::picture(main, "Image3")->focusPolicy(), Qt::NoFocus);
}

void TestKeyboard::enterInANameFieldRegisters_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<QString>("focus");
    const QStringList all{QStringLiteral("Коваленко"), QStringLiteral("Марія"), QStringLiteral("Петрівна")};
    QTest::newRow("in the last field") << "Edit3" << all << true << "Label12";
    QTest::newRow("in the first field") << "Edit1" << all << true << "Label12";
    QTest::newRow("a field left empty") << "Edit1"
                                        << QStringList{QStringLiteral("Коваленко"), QString(), QStringLiteral("П")}
                                        << false << "Edit2";
}

void TestKeyboard::enterInANameFieldRegisters()
{
    QFETCH(QString, field);
    QFETCH(QStringList, names);
    QFETCH(bool, registered);
    QFETCH(QString, focus);
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    keyboardWindow(fx);
    for (const char *edit : {"Edit1", "Edit2", "Edit3"})
        Find::edit(main, edit)->setText(names.at(edit[4] - '1'));
    Find::edit(main, field.toLatin1().constData())->setFocus(Qt::TabFocusReason);
    key(fx, Qt::Key_Return);
    QCOMPARE(Find::label(main, "Label12")->isEnabled(), registered);
    QCOMPARE(fx.log->informed.isEmpty(), registered);
    // The key coming up on the control the focus went to presses nothing.
    QCOMPARE(focusName(), focus);
    QVERIFY(!fx.program->examWindow().isVisible());
}

void TestKeyboard::focusFrameShows_data()
{
    QTest::addColumn<bool>("entry");
    QTest::newRow("blue button on white") << false;
    QTest::newRow("section entry on paper") << true;
}

void TestKeyboard::focusFrameShows()
{
    QFETCH(bool, entry);
    QWidget window;
    window.resize(400, 100);
    PictureImage *control = entry ? Controls::textButton(&window, "Label15", {10, 10}, QStringLiteral("Синтаксис"),
                                                         QFont(), Palette::Ink, {200, 40}, false)
                                  : Controls::pictureButton(&window, "Image7", {10, 10}, QStringLiteral("Допомога"),
                                                            {200, 40}, QString());
    auto *other = Controls::pictureButton(&window, "Image8", {10, 60}, QStringLiteral("Вихід"), {100, 35}, QString());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    other->setFocus();
    const QImage plain = control->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    const QImage framed = control->grab().toImage();
    QVERIFY(plain != framed);
    // Halfway down the left edge: a dark ring outside a white one, whatever
    // lies beneath (the button's blue, or nothing on the paper).
    const int y = framed.height() / 2;
    const qreal ratio = framed.devicePixelRatio();
    const auto at = [&](int x) { return framed.pixelColor(int(x * ratio), int(y * ratio)); };
    QVERIFY2(at(1).lightness() < 60, qPrintable(at(1).name()));
    QVERIFY2(at(3).lightness() > 230, qPrintable(at(3).name()));
    // Inside the frame the control is as it was.
    QCOMPARE(framed.pixelColor(framed.width() / 2, int(y * ratio)),
             plain.pixelColor(plain.width() / 2, int(y * ratio)));
}

void TestKeyboard::wholeRoadByKeys()
{
    ProgramFixture fx;
    fx.start();
    MainWindow &main = fx.program->mainWindow();
    QWidget *window = keyboardWindow(fx);
    QCOMPARE(window, &main);
    QCOMPARE(focusName(), QStringLiteral("Edit1"));

    // Registration: the fields by Tab, Enter in the last one.
    typeText(fx, QStringLiteral("Коваленко"));
    key(fx, Qt::Key_Tab);
    typeText(fx, QStringLiteral("Марія"));
    key(fx, Qt::Key_Tab);
    typeText(fx, QStringLiteral("Петрівна"));
    key(fx, Qt::Key_Return);
    QCOMPARE(fx.state().student.surname, QStringLiteral("Коваленко"));
    QVERIFY(Find::label(main, "Label19")->isEnabled());
    QVERIFY(fx.log->informed.isEmpty());

    // A section by Tab and Enter.
    QVERIFY2(tabTo(fx, QStringLiteral("Label14")), qPrintable(focusName()));
    key(fx, Qt::Key_Return);
    ExamWindow &exam = fx.program->examWindow();
    QCOMPARE(fx.program->activation().active(), &exam);
    QCOMPARE(fx.state().run.SectionNumber, 2);
    QCOMPARE(fx.state().run.CurrentTask, 1);

    // Answers by keys: a letter for a box (a wrong one first), Right for the
    // next task, the grid row by row with Down.
    typeText(fx, QStringLiteral("Б"));
    key(fx, Qt::Key_Right);
    QCOMPARE(fx.state().run.CurrentTask, 2);
    for (const QString &row :
         {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"), QStringLiteral("А"), QStringLiteral("В")}) {
        typeText(fx, row);
        key(fx, Qt::Key_Down);
    }
    QCOMPARE(fx.state().run.slot(2).GivenAnswer.simplified(), QStringLiteral("А Б В А В"));
    // The previous task by its button, reached by Tab and pressed by Space;
    // the keys still answer while the button keeps the focus.
    QVERIFY2(tabTo(fx, QStringLiteral("Image70")), qPrintable(focusName()));
    key(fx, Qt::Key_Space);
    QCOMPARE(fx.state().run.CurrentTask, 1);
    // The first task has no previous one: the focus passes to the next task's button.
    QCOMPARE(focusName(), QStringLiteral("Image71"));
    typeText(fx, QStringLiteral("В"));
    QCOMPARE(fx.state().run.slot(1).GivenAnswer.trimmed(), QStringLiteral("В"));

    // Finishing by Ctrl+Enter.
    key(fx, Qt::Key_Return, Qt::ControlModifier);
    AnswerSheetWindow &sheet = fx.program->answerSheetWindow();
    QCOMPARE(fx.program->activation().active(), &sheet);
    QVERIFY(!exam.isVisible());

    // The sheet's buttons by Tab and Enter: work on mistakes.
    QVERIFY2(tabTo(fx, QStringLiteral("Image69")), qPrintable(focusName()));
    key(fx, Qt::Key_Return);
    MistakesWindow &mistakes = fx.program->mistakesWindow();
    QCOMPARE(fx.program->activation().active(), &mistakes);
    // The list by arrows: each entry shows its own task.
    auto *list = Find::control<QListWidget>(mistakes, "ListBox1");
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->count(), 2);
    const QString first = Find::picture(mistakes, "Image1")->source();
    key(fx, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QCOMPARE(Find::label(mistakes, "Label3")->text(), list->item(1)->text());
    QVERIFY(Find::picture(mistakes, "Image1")->source() != first);

    // Back to the main window by its button.
    QVERIFY2(tabTo(fx, QStringLiteral("Image4")), qPrintable(focusName()));
    key(fx, Qt::Key_Return);
    QCOMPARE(fx.program->activation().active(), &main);
    QVERIFY(!mistakes.isVisible());
}

void TestKeyboard::examKeys_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("opens");
    QTest::newRow("Ctrl+Enter finishes") << 1 << int(Qt::Key_Return) << int(Qt::ControlModifier) << "TForm5";
    QTest::newRow("Ctrl+keypad Enter finishes")
        << 1 << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << "TForm5";
    QTest::newRow("Ctrl+Enter while typing finishes")
        << 4 << int(Qt::Key_Return) << int(Qt::ControlModifier) << "TForm5";
    QTest::newRow("F2 opens the picture") << 6 << int(Qt::Key_F2) << int(Qt::NoModifier) << "TForm8";
    QTest::newRow("F2 without extra material does nothing") << 1 << int(Qt::Key_F2) << int(Qt::NoModifier) << "TForm4";
    QTest::newRow("Enter alone does not finish") << 1 << int(Qt::Key_Return) << int(Qt::NoModifier) << "TForm4";
}

void TestKeyboard::examKeys()
{
    QFETCH(int, task);
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(QString, opens);
    ProgramFixture fx;
    fx.start();
    fx.registerStudent();
    fx.launchEntry(5);
    ProgramFixture::settle();
    ExamWindow &exam = fx.program->examWindow();
    QCOMPARE(fx.program->activation().active(), &exam);
    exam.selectTask(task);
    key(fx, Qt::Key(keyCode), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(fx.program->activation().active()->objectName(), opens);
}

void TestKeyboard::escapeClosesSideWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("about") << "TForm7";
    QTest::newRow("picture") << "TForm8";
    QTest::newRow("reading text") << "TForm9";
    QTest::newRow("film") << "TForm2";
    QTest::newRow("help") << "HelpWindow";
}

void TestKeyboard::escapeClosesSideWindows()
{
    QFETCH(QString, window);
    ProgramFixture fx;
    fx.start();
    QWidget *side = nullptr;
    if (window == u"HelpWindow") {
        fx.program->setPageViewer(QStringLiteral("/nonexistent/viewer"));
        fx.program->mainWindow().guarded([&] {
            fx.program->showHelpHere(fx.pack.file(QStringLiteral("sourcer/help.htm")));
        });
        side = fx.program->helpWindow();
    } else {
        for (WindowBase *w : fx.program->windows()) {
            if (w->objectName() == window)
                side = w;
        }
    }
    QVERIFY(side);
    side->show();
    ProgramFixture::settle();
    side->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(side));
    // Escape reaches the window through whatever control has the focus.
    QTest::keyClick(keyTarget(side), Qt::Key_Escape);
    ProgramFixture::settle();
    QVERIFY(!side->isVisible());
    // The full-screen windows stay: Escape is no way out of a test.
    ExamWindow &exam = fx.program->examWindow();
    QTest::keyClick(&exam, Qt::Key_Escape);
    QCOMPARE(exam.isVisible(), false);
    fx.registerStudent();
    fx.launchEntry(5);
    keyboardWindow(fx);
    QTest::keyClick(keyTarget(&exam), Qt::Key_Escape);
    QVERIFY(exam.isVisible());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
