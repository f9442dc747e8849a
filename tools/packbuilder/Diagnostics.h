#pragma once

#include <QString>
#include <QStringList>

// "1 завдання", "3 завдання", "5 завдань": the number with its word in the
// form Ukrainian wants after it.
QString countOf(int n, const QString &one, const QString &few, const QString &many);

// Where a problem is: the source file as the author knows it, the task number
// and the line, as far as they are known.
struct SourcePlace {
    QString file;
    int task = 0;
    int line = 0;

    QString text() const;
};

// Everything the builder has to say. A refusal stops the pack from being
// written; a warning does not.
class Diagnostics {
public:
    void refuse(const SourcePlace &place, const QString &reason);
    void warn(const SourcePlace &place, const QString &reason);

    bool refused() const { return !m_refusals.isEmpty(); }
    const QStringList &refusals() const { return m_refusals; }
    const QStringList &warnings() const { return m_warnings; }

private:
    QStringList m_refusals;
    QStringList m_warnings;
};
