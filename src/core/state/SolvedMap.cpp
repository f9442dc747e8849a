#include "core/state/SolvedMap.h"

#include <algorithm>

void SolvedMap::markSolved(int task)
{
    if (task < 1)
        return;
    if (m_text.size() < task)
        m_text.append(QString(task - m_text.size(), u'0'));
    m_text[task - 1] = u'1';
}

int SolvedMap::solvedAmong(int n) const
{
    int count = 0;
    for (int task = 1; task <= n; ++task)
        count += isSolved(task) ? 1 : 0;
    return count;
}

SolvedMap SolvedMap::normalised() const
{
    SolvedMap normal;
    for (int task = 1; task <= std::min<int>(Length, int(m_text.size())); ++task) {
        if (isSolved(task))
            normal.markSolved(task);
    }
    return normal;
}
