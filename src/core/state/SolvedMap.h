#pragma once

#include <QString>

// The record of solved tasks: one character per task, '1' solved. It is kept
// as its text, since that is what the state file holds and the report reads;
// a record read from a damaged file may be short, long or hold stray
// characters, and every reader treats it the one way defined here.
class SolvedMap {
public:
    static constexpr int Length = 100;

    // A cleared record: Length times '0'.
    SolvedMap() : m_text(Length, u'0') {}
    // A record as it was read or kept (a short or empty one included).
    SolvedMap(QString text) : m_text(std::move(text)) {} // NOLINT(google-explicit-constructor): a record is its text

    // Only '1' is solved; a stray character or a position beyond the end is not.
    bool isSolved(int task) const { return task >= 1 && task <= m_text.size() && m_text.at(task - 1) == u'1'; }
    // A task the student can still move to and answer.
    bool isOpen(int task) const { return !isSolved(task); }
    // Pads with '0' up to the task if the record is shorter.
    void markSolved(int task);
    // Of tasks 1 … n, how many are solved.
    int solvedAmong(int n) const;

    // Exactly Length characters: '1' kept, anything else read as '0', '0'
    // added to fill. A stray character must not count as solved nor hide a
    // task from work on mistakes.
    SolvedMap normalised() const;

    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    bool operator==(const SolvedMap &other) const = default;

private:
    QString m_text;
};
