#pragma once

#include "TestWindowDriver.h"

#include "gui/checking/AnswerSheetWindow.h"

#include <QStringList>

// One student's way through the control test of the fixture pack, step by
// step: single choices changed (corrections up to the limit and one refused
// beyond it), multiple choices marked and unmarked, grid rows changed, a word
// typed letter by letter, moves forward and back. Every step but the refused
// one leaves the run in a state of its own, so that a run stopped anywhere
// tells by its state how far it came.
namespace StudentScript {

// "c:Name" clicks a control of the test window, "k:X" presses a key, "t:x"
// types one letter into the typed answer.
inline const QStringList Steps{
    QStringLiteral("c:Image2"),  QStringLiteral("c:Image3"),  QStringLiteral("c:Image71"), // 1: А, then Б
    QStringLiteral("c:Image9"),  QStringLiteral("c:Image11"), QStringLiteral("c:Image12"), // 2: А В Г
    QStringLiteral("c:Image9"),  QStringLiteral("k:Right"),                                // 2: А off
    QStringLiteral("c:Image17"), QStringLiteral("c:Image22"), QStringLiteral("c:Image31"), // 3: the grid
    QStringLiteral("c:Image37"), QStringLiteral("c:Image39"), QStringLiteral("c:Image18"), //
    QStringLiteral("c:Image17"), QStringLiteral("c:Image71"),                              // 3: row 1 twice changed
    QStringLiteral("t:в"),       QStringLiteral("t:е"),       QStringLiteral("t:с"),       // 4: typed
    QStringLiteral("t:н"),       QStringLiteral("t:а"),       QStringLiteral("k:PgDn"),    //
    QStringLiteral("k:Д"),       QStringLiteral("k:А"),       QStringLiteral("c:Image71"), // 5: Д, then А
    QStringLiteral("c:Image2"),  QStringLiteral("c:Image70"), QStringLiteral("k:Д"),       // 6: А; 5: Д again
    QStringLiteral("c:Image71"), QStringLiteral("c:Image71"), QStringLiteral("c:Image5"),  // 7: Г
    QStringLiteral("c:Image71"), QStringLiteral("k:Б"),       QStringLiteral("c:Image4"),  // 8: Б, then В
    QStringLiteral("c:Image3"),  QStringLiteral("c:Image71"),                              // 8: refused
    QStringLiteral("c:Image19"), QStringLiteral("c:Image24"), QStringLiteral("c:Image29"), // 9: the grid
    QStringLiteral("c:Image34"), QStringLiteral("c:Image70"), QStringLiteral("c:Image70"), // back to 7
};

inline void take(ProgramFixture &fx, const QString &step)
{
    ExamWindow &w = fx.program->examWindow();
    const QString what = step.mid(2);
    if (step.startsWith(u'c'))
        Drive::click(Find::picture(w, qPrintable(what)));
    else if (step.startsWith(u'k'))
        Drive::press(w, what);
    else
        Drive::type(Find::edit(w, "Edit1"), what);
}

// The run as the student sees it and the program keeps it: each task's
// answer and counters, the marks, the task shown with its buttons, the
// answer controls, the corrections left and the typed line.
inline QString runState(ProgramFixture &fx)
{
    const ExamWindow &w = fx.program->examWindow();
    const TestRun &run = fx.state().run;
    QStringList parts;
    for (int task = 1; task <= run.usableTaskCount(); ++task) {
        const TaskSlot &s = run.slot(task);
        QStringList rows;
        for (int r : s.RowChanges)
            rows.append(QString::number(r));
        parts.append(QStringLiteral("%1[%2|%3|%4|%5|%6]")
                         .arg(task)
                         .arg(s.GivenAnswer, s.ChoicePattern)
                         .arg(s.ChoiceChanges)
                         .arg(rows.join(u','))
                         .arg(Find::picture(w, AnswerBoxes::AcceptedMarkNames[task - 1])->isHidden()
                                  ? QStringLiteral("-")
                                  : QStringLiteral("v")));
    }
    parts.append(Drive::navigation(fx));
    parts.append(Drive::answerControls(w));
    parts.append(QStringLiteral("left ") + Find::label(w, "Label63")->text());
    parts.append(QStringLiteral("line «") + Find::edit(w, "Edit1")->text() + u'»');
    return parts.join(u'\n');
}

// Everything the answer sheet shows but the date: each label's text, each
// picture and each list, by control name.
inline QStringList sheet(ProgramFixture &fx)
{
    const AnswerSheetWindow &sheetWindow = fx.program->answerSheetWindow();
    QStringList shown;
    for (const QWidget *widget : sheetWindow.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&sheetWindow) || widget->objectName() == u"Label95")
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            shown.append(label->objectName() + u'=' + label->text());
        else if (const auto *picture = qobject_cast<const PictureImage *>(widget))
            shown.append(picture->objectName() + u'=' + picture->source());
        else if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items.append(list->item(i)->text());
            shown.append(list->objectName() + u'=' + items.join(u'|'));
        }
    }
    return shown;
}

// The states of an uninterrupted run: before the first step, after each
// one, and its answer sheet at the finish.
struct Reference {
    QStringList states;
    QStringList sheet;
    QByteArray firstFinish;
};

inline Reference uninterrupted()
{
    Reference ref;
    ProgramFixture fx;
    Drive::launch(fx);
    ref.states.append(runState(fx));
    for (const QString &step : Steps) {
        take(fx, step);
        ref.states.append(runState(fx));
    }
    Drive::click(Find::picture(fx.program->examWindow(), "Image72"));
    ProgramFixture::settle();
    ref.sheet = sheet(fx);
    ref.firstFinish = fx.pack.bytes(QStringLiteral("otbor/flagp.txt"));
    return ref;
}

// How far a run came: the last step whose state it shows; −1 for none.
inline int stepReached(const Reference &ref, const QString &state)
{
    return int(ref.states.lastIndexOf(state));
}

} // namespace StudentScript
