#pragma once

#include "core/checking/SheetLayout.h"
#include "gui/frame/WindowBase.h"

#include <QHash>
#include <QPixmap>

#include <array>

class ProgramState;
class PictureImage;
class SheetFeedbackLayer;
class QFrame;
class QLabel;
class QListWidget;
class QScrollArea;

// The answer sheet "Бланк відповідей": the finished run drawn as a paper
// answer sheet, checked and scored at every activation.
class AnswerSheetWindow : public WindowBase {
    Q_OBJECT
public:
    AnswerSheetWindow(WindowServices &services, ProgramState &state, QWidget *parent);

    void onActivated() override;
    void showDate(const QString &today) override;

Q_SIGNALS:
    void workOnMistakesRequested();
    void backToMainRequested();
    void closeBoxUsed();
    // A check ran to its end: the state holds its record and totals.
    void checked();

protected:
    void closeAction() override;

private:
    // One panel of the sheet with the parts a layout changes.
    struct Cell {
        QFrame *panel = nullptr;
        QLabel *number = nullptr;
        std::array<QLabel *, 5> letters{};                      // А … Д; none where the cell has no such letter
        std::array<PictureImage *, MaxPictureSlots> pictures{}; // one for a choice cell, five rows for a grid
    };

    void buildControls();
    void buildSheet();
    void buildCell(int panel);
    // Panel1 … Panel66.
    Cell &cell(int panel) { return m_cells.at(std::size_t(panel - 1)); }
    struct Visibility;
    void applyPlan(const SheetPlan &plan);
    void apply(const SheetOp &op, Visibility &shown, QHash<QString, QPixmap> &loaded);
    // The page ends below the lowest cell shown.
    void fitSheet();
    // Marks every shown cell right or wrong with its key, or takes the marks
    // away again.
    void toggleAnswerFeedback();
    void showPlainSheet();

    ProgramState &m_state;

    PictureImage *m_background = nullptr;           // Image18
    QLabel *m_titleLabel = nullptr;                 // Label96: "Бланк відповідей"
    QLabel *m_dateLabel = nullptr;                  // Label95: today's date
    QScrollArea *m_sheetScroll = nullptr;           // ScrollBox1
    QLabel *m_offeredTotalsLabel = nullptr;         // Label73: tasks offered, the most points
    QLabel *m_scoredTotalsLabel = nullptr;          // Label74: tasks right, points scored
    QLabel *m_verdictLabel = nullptr;               // Label75
    PictureImage *m_workOnMistakesButton = nullptr; // Image69: "Робота над помилками"
    PictureImage *m_backToMainButton = nullptr;     // Image70: "До головного вікна"
    PictureImage *m_answerFeedbackButton = nullptr; // "Показати правильні відповіді" / "Сховати …"
    QListWidget *m_givenList = nullptr;  // ListBox1: the answers given, trimmed
    QListWidget *m_keyList = nullptr;    // ListBox2: the keys, trimmed
    QListWidget *m_resultList = nullptr; // ListBox3: each task's result word
    QLabel *m_givenCaption = nullptr;    // Label1
    QLabel *m_keyCaption = nullptr;      // Label2
    QLabel *m_resultCaption = nullptr;   // Label3

    // The page inside the scroll area.
    QWidget *m_page = nullptr;               // Sheet
    QLabel *m_variantLabel = nullptr;        // Label5: "А"
    QLabel *m_attentionLabel = nullptr;      // Label6: "Увага!"
    QLabel *m_computerCheckLabel = nullptr;  // Label7
    QLabel *m_subjectLabel = nullptr;        // Label8: "Українська мова"
    QLabel *m_sampleLabel = nullptr;         // Label25
    PictureImage *m_samplePicture = nullptr; // Image19: the crossed sample square
    std::array<Cell, SheetPanelCount> m_cells{};
    SheetFeedbackLayer *m_feedbackLayer = nullptr; // over the page while the right answers are shown
};
