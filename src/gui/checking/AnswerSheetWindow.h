#pragma once

#include "core/checking/SheetLayout.h"
#include "gui/frame/WindowBase.h"

#include <QHash>
#include <QPixmap>

#include <array>

class ProgramState;
class PictureImage;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollArea;

// One panel of the sheet with the parts a layout changes.
struct SheetCell {
    QFrame *Panel = nullptr;
    QLabel *Number = nullptr;
    std::array<QLabel *, 5> Letters{};              // А … Д; none where the cell has no such letter
    std::array<PictureImage *, MaxPictureSlots> Pictures{}; // one for a choice cell, five rows for a grid
    QList<QLabel *> RowNumbers;                      // 1 … 5 beside the first grid cell of a row
    QList<QLabel *> StripLetters;                    // the letter strip's six groups
    QLineEdit *Edit = nullptr;                       // Panel42 … Panel46
};

// The answer sheet "Бланк відповідей": the finished run drawn as a paper
// answer sheet, checked and scored at every activation.
class AnswerSheetWindow : public WindowBase {
    Q_OBJECT
public:
    AnswerSheetWindow(WindowServices &services, ProgramState &state, QWidget *parent);

    // Controls on the window.
    PictureImage *Image18 = nullptr; // background
    QLabel *Label96 = nullptr;       // "Бланк відповідей"
    QLabel *Label95 = nullptr;       // today's date
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Label73 = nullptr;       // totals line 1
    QLabel *Label74 = nullptr;       // totals line 2
    QLabel *Label75 = nullptr;       // verdict
    PictureImage *Image69 = nullptr; // "Робота над помилками"
    PictureImage *Image70 = nullptr; // "До головного вікна"
    QListWidget *ListBox1 = nullptr; // given answers, trimmed
    QListWidget *ListBox2 = nullptr; // keys, trimmed
    QListWidget *ListBox3 = nullptr; // result words
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;

    // Controls of the sheet inside the scroll area.
    QWidget *Sheet = nullptr;
    QLabel *Label5 = nullptr;        // "А"
    QLabel *Label6 = nullptr;        // "Увага!"
    QLabel *Label7 = nullptr;
    QLabel *Label8 = nullptr;        // "Українська мова"
    QLabel *Label25 = nullptr;
    PictureImage *Image19 = nullptr; // the crossed sample square

    // Panel1 … Panel66.
    SheetCell &cell(int panel) { return m_cells.at(std::size_t(panel - 1)); }
    const SheetCell &cell(int panel) const { return m_cells.at(std::size_t(panel - 1)); }

    void onActivated() override;
    void showDate(const QString &today) override;

    // The picture a cell shows before it first receives a file: five empty squares.
    static QPixmap emptySquaresPicture();
    static QPixmap crossedSamplePicture();

Q_SIGNALS:
    void workOnMistakesRequested();
    void backToMainRequested();
    void closeBoxUsed();

protected:
    void closeAction() override;

private:
    void buildControls();
    void buildSheet();
    void buildCell(int panel);
    struct Visibility;
    void applyPlan(const SheetPlan &plan);
    void apply(const SheetOp &op, Visibility &shown, QHash<QString, QPixmap> &loaded);
    // The page ends below the lowest cell shown.
    void fitSheet();

    ProgramState &m_state;
    std::array<SheetCell, SheetPanelCount> m_cells{};
};
