#pragma once

#include <QString>

// An answer slot nobody filled: 13 blanks, as the run keeps it.
inline const QString Unanswered(13, u' ');

// A grid or multiple-choice answer as the boxes write it: row (or box) r at
// position 2r − 1; '_' leaves the row blank.
inline QString positional(const QString &rows)
{
    QString answer = Unanswered;
    for (int r = 0; r < rows.size(); ++r)
        answer[2 * r] = rows[r] == u'_' ? u' ' : rows[r];
    return answer;
}
