#pragma once

#include "core/exam/TestRun.h"

#include <QWidget>

#include <array>

class PictureImage;
class QLabel;
class SolvedMap;

// The strip under the task: a mark over the number of each task that has an
// answer, and the numbers of the tasks in the list.
class TaskStrip : public QWidget {
    Q_OBJECT
public:
    explicit TaskStrip(QWidget *parent);

    // The numbers of the list's `count` tasks, those solved before in bold;
    // an open task loses its mark until it is answered again.
    void showTasks(int count, const SolvedMap &solved);
    void showAccepted(int task);
    bool isAccepted(int task) const;
    void hideAllAccepted();

private:
    QLabel *m_acceptedCaption = nullptr;                    // Label59
    QLabel *m_numbersCaption = nullptr;                     // Label60
    std::array<PictureImage *, MaxTasks> m_acceptedMarks{}; // task i at [i − 1], AnswerBoxes::AcceptedMarkNames
    std::array<QLabel *, MaxTasks> m_taskNumbers{};         // AnswerBoxes::TaskNumberNames
};
