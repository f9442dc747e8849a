#pragma once

#include "store/Attempt.h"

#include <QDateTime>
#include <QString>

class ProgramState;

// What only the moment of a check knows, beside the state it checked.
struct CheckMoment {
    QString id;
    QDateTime checkedAt;
    bool rerun = false; // not the first check of its launch
};

// The attempt the answer sheet's last check left in the state: every task of
// the run with the record as the check left it (a task solved before a rerun
// stays solved), the totals the sheet shows and both clocks.
Attempt makeAttempt(const ProgramState &state, const CheckMoment &moment);
