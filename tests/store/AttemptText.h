#pragma once

#include "core/content/Failure.h"
#include "store/Attempt.h"

#include <QStringList>

// An attempt as one line of every field and outcome, so that a comparison
// shows the first field that differs.
inline QString attemptText(const Attempt &a)
{
    QStringList tasks;
    for (const TaskOutcome &t : a.tasks)
        tasks.append(QStringLiteral("%1:%2:%3:%4:%5").arg(t.task).arg(t.solved ? 1 : 0).arg(t.given, t.key, t.topic));
    return QStringLiteral("%1 | %2 | %3 %4 %5 | s%6 r%7 | %8/%9 %10/%11 c%12 | %13 %14 | %15")
        .arg(a.id, a.checkedAt.toString(Qt::ISODateWithMs), a.surname, a.name, a.patronymic)
        .arg(a.section)
        .arg(a.rerun ? 1 : 0)
        .arg(a.solved)
        .arg(a.taskCount)
        .arg(a.points)
        .arg(a.maxPoints)
        .arg(a.corrections)
        .arg(a.testTime, a.workTime, tasks.join(QLatin1Char(',')));
}

inline QStringList attemptTexts(const QList<Attempt> &attempts)
{
    QStringList texts;
    for (const Attempt &a : attempts)
        texts.append(attemptText(a));
    return texts;
}

// A plausible attempt; the id and the moment set apart the ones a test makes.
inline Attempt sampleAttempt(const QString &id, const QDateTime &checkedAt, int section = 3)
{
    Attempt a;
    a.id = id;
    a.checkedAt = checkedAt;
    a.surname = QStringLiteral("Коваленко");
    a.name = QStringLiteral("Ярина");
    a.patronymic = QStringLiteral("Олегівна");
    a.section = section;
    a.solved = 2;
    a.taskCount = 3;
    a.points = 3;
    a.maxPoints = 5;
    a.testTime = QStringLiteral("00:12:40");
    a.workTime = QStringLiteral("00:15:02");
    a.tasks = {{1, true, QStringLiteral("А"), QStringLiteral("А"), QStringLiteral("Наголос")},
               {2, false, QStringLiteral("В"), QStringLiteral("Г"), QStringLiteral("Правопис м'якого знака")},
               {3, true, QStringLiteral("14"), QStringLiteral("14"), QString()}};
    return a;
}

// What a failed operation said, for a test's message; nothing when it worked.
inline QString whyNot(const Status &status)
{
    return status ? QString() : status.failure().text();
}

template<typename T>
QString whyNot(const Result<T> &result)
{
    return result ? QString() : result.failure().text();
}
