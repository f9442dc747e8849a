#pragma once

#include "Find.h"
#include "ProgramFixture.h"

#include "core/exam/AnswerBoxes.h"
#include "gui/main/MainWindow.h"
#include "gui/exam/ExamWindow.h"
#include "gui/widgets/PictureImage.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <array>

// What the window tests of the test window do again and again: launch a
// run, click and type as a student does, and read back what the window
// shows in a few letters.
namespace Drive {

// The entry of the control test in the main window's list of entries.
inline constexpr int ControlTestEntry = 5;

inline void launch(ProgramFixture &fx, int entry = ControlTestEntry)
{
    fx.start();
    fx.registerStudent();
    // As the entry's click runs it: a refused launch ends in a message.
    fx.launchEntry(entry);
    ProgramFixture::settle();
}

// A task list: limit, count, then the task files.
inline QByteArray taskList(const QString &limit, const QStringList &tasks, const QString &count = {})
{
    QString text = limit + QStringLiteral("\r\n") + (count.isEmpty() ? QString::number(tasks.size()) : count)
                   + QStringLiteral("\r\n");
    for (const QString &task : tasks)
        text += task + QStringLiteral("\r\n");
    return cp1251(text);
}

// The control test's nine task files, then the first ones again up to `count`.
inline QStringList controlTasks(int count)
{
    QStringList tasks;
    for (int i = 1; i <= count; ++i)
        tasks.append(QStringLiteral("9\\%1.txt").arg(i <= 9 ? i : 1));
    return tasks;
}

inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Each character as its own key press, as the keyboard delivers them
// (QTest::keyClicks cannot send Cyrillic).
inline void type(QWidget *widget, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// A key as the student presses it: to the widget that has the focus in the
// window, passed on to the window when that widget ignores it. Named keys
// are "Up", "Down", "Left", "Right", "PgUp", "PgDn", "Back"; anything else
// is the text of one key.
inline void press(ExamWindow &window, const QString &key)
{
    QWidget *target = window.focusWidget() ? window.focusWidget() : &window;
    static const QHash<QString, Qt::Key> named{
        {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("PgUp"), Qt::Key_PageUp},   {QStringLiteral("PgDn"), Qt::Key_PageDown},
        {QStringLiteral("Back"), Qt::Key_Backspace}};
    if (const auto found = named.constFind(key); found != named.constEnd())
        QTest::keyClick(target, *found);
    else
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, key, Qt::NoModifier);
}

inline bool marked(const PictureImage *box)
{
    return box->source() == QStringLiteral("pict\\sqr-fully.gif");
}

// One character per box: '-' hidden, 'o' empty, 'x' marked.
template<typename Boxes>
QString boxes(const Boxes &row)
{
    QString text;
    for (const PictureImage *box : row) {
        if (box)
            text += box->isHidden() ? u'-' : marked(box) ? u'x' : u'o';
    }
    return text;
}

// The controls of a row of boxes or letters, by their form names; a name
// left empty (the grid's fifth row has no Д) is skipped.
template<typename T = PictureImage, std::size_t N>
QList<T *> named(const QWidget &window, const std::array<const char *, N> &names)
{
    QList<T *> controls;
    for (const char *name : names) {
        if (name)
            controls.append(Find::control<T>(window, name));
    }
    return controls;
}

// The letters whose labels are shown.
template<typename Labels>
QString letters(const Labels &labels)
{
    QString text;
    for (const QLabel *label : labels) {
        if (!label->isHidden())
            text += label->text();
    }
    return text;
}

// The answer controls as the student sees them: which panel, its letters
// and boxes ("АБВГ oxoo-"; for the grid the rows after the letters, and the
// fifth row number when it is shown).
inline QString answerControls(const ExamWindow &w)
{
    const QList<const char *> panels{"Panel1", "Panel2", "Panel3", "Panel4"};
    QStringList shown;
    for (const char *panel : panels) {
        if (!Find::widget(w, panel)->isHidden())
            shown.append(QLatin1String(panel));
    }
    if (shown.size() != 1)
        return QStringLiteral("panels: ") + shown.join(u',');
    if (!Find::widget(w, "Panel1")->isHidden())
        return letters(named<QLabel>(w, AnswerBoxes::SingleLetterNames)) + u' '
               + boxes(named(w, AnswerBoxes::SingleBoxNames));
    if (!Find::widget(w, "Panel2")->isHidden())
        return letters(named<QLabel>(w, AnswerBoxes::MultipleLetterNames)) + u' '
               + boxes(named(w, AnswerBoxes::MultipleBoxNames));
    if (!Find::widget(w, "Panel3")->isHidden()) {
        QStringList rows;
        for (const auto &row : AnswerBoxes::GridBoxNames)
            rows.append(boxes(named(w, row)));
        return letters(named<QLabel>(w, AnswerBoxes::GridColumnLetterNames)) + u' ' + rows.join(u'|')
               + (Find::label(w, "Label76")->isHidden() ? QString() : QStringLiteral(" 5"));
    }
    return QStringLiteral("edit");
}

// The grid row the letter keys answer: the one whose number the row frame
// surrounds (0 when no row is framed).
inline int selectedGridRow(const ExamWindow &w)
{
    const QFrame *frame = Find::control<QFrame>(w, "gridRowFrame");
    if (frame->isHidden())
        return 0;
    for (int row = 1; row <= AnswerBoxes::GridRows; ++row) {
        if (frame->geometry().contains(Find::label(w, AnswerBoxes::GridRowNumberNames[row - 1])->geometry().center()))
            return row;
    }
    return 0;
}

// A control's place in the window, whichever panel or strip holds it.
inline QRect placeIn(const QWidget &window, const QWidget *control)
{
    return {control->mapTo(&window, QPoint(0, 0)), control->size()};
}

// Enabled states of the previous and next buttons with the task shown: "5:1:0".
inline QString navigation(ProgramFixture &fx)
{
    const ExamWindow &w = fx.program->examWindow();
    return QStringLiteral("%1:%2:%3")
        .arg(fx.state().run.CurrentTask)
        .arg(int(Find::picture(w, "Image70")->isEnabled()))
        .arg(int(Find::picture(w, "Image71")->isEnabled()));
}

} // namespace Drive
