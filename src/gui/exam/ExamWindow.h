#pragma once

#include "core/exam/TestRun.h"
#include "gui/frame/WindowBase.h"

#include <QPixmap>

#include <array>

class ProgramState;
class SolvedMap;
class PictureImage;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QWidget;

// The test window "Тестування": one task at a time, its answer controls, the
// task-number strip with the accepted marks, navigation and finishing.
class ExamWindow : public WindowBase {
    Q_OBJECT
public:
    ExamWindow(WindowServices &services, ProgramState &state, QWidget *parent);

    // Controls, named as on the form.
    PictureImage *Image33 = nullptr; // background
    PictureImage *Image1 = nullptr;  // task picture
    QLabel *Label68 = nullptr;       // heading of the task
    QLabel *Label56 = nullptr;       // "Завдання"
    QLabel *Label55 = nullptr;       // number of the task
    QLabel *Label67 = nullptr;       // today's date
    QLabel *Label66 = nullptr;       // time-limit line
    QLabel *Label6 = nullptr;        // test clock
    QLabel *Label75 = nullptr;       // clock warnings
    QLabel *Label69 = nullptr;
    QLabel *Label70 = nullptr;
    QLabel *Label63 = nullptr;       // corrections left
    QLabel *Label59 = nullptr;
    QLabel *Label60 = nullptr;
    QWidget *Panel1 = nullptr;       // single choice
    QWidget *Panel2 = nullptr;       // multiple choice
    QWidget *Panel3 = nullptr;       // matching grid
    QWidget *Panel4 = nullptr;       // typed answer
    QLineEdit *Edit1 = nullptr;
    PictureImage *Image70 = nullptr; // previous task
    PictureImage *Image71 = nullptr; // next task
    PictureImage *Image72 = nullptr; // finish
    PictureImage *Image73 = nullptr; // extra material

    std::array<PictureImage *, 5> singleBoxes{};                  // Image2 … Image6
    std::array<QLabel *, 5> singleLetters{};                      // Label1 … Label5
    std::array<PictureImage *, 5> multipleBoxes{};                // Image9 … Image13
    std::array<QLabel *, 5> multipleLetters{};                    // Label8 … Label12
    std::array<std::array<PictureImage *, 5>, 5> gridBoxes{};     // [row][column]; row 5 has no Д
    std::array<QLabel *, 5> gridColumnLetters{};                  // Label16 … Label20
    std::array<QLabel *, 5> gridRowNumbers{};                     // Label15, Label22, Label23, Label24, Label76
    std::array<PictureImage *, MaxTasks> acceptedMarks{};        // AcceptedMark of task i at [i − 1]
    std::array<QLabel *, MaxTasks> taskNumbers{};                 // TaskNumberStrip
    QFrame *gridRowFrame = nullptr;  // the grid row the keyboard answers

    // The 30 boxes a launch empties with pict\sqr-empty.jpg (not row 5 of the grid).
    QList<PictureImage *> launchBoxes() const;
    void emptyAnswerBoxes();
    void hideAcceptedMarks();
    void hideExtraMaterialButton();
    void showTimeLimit(const QString &limitText);
    void showTestClock();
    void hideTestClock();
    void updateTestClock(const QString &text);
    // The time-limit line back and the warning gone.
    void clearClockWarning(const QString &limitText);
    void resetCorrectionsShown();
    void showDate(const QString &today) override;

    void DisplayTask();
    void SelectTask(int n);

    // The three click families; each acts on the task shown.
    void SingleChoiceClick(int box);
    void MultipleChoiceClick(int box);
    void GridClick(int row, int column);
    // Edit1's text changed by the student.
    void TypedAnswerChanged();

    void NextTask();
    void PreviousTask();
    // Label75 shown as a clock warning: bold, 11 points, yellow, `width` × 38.
    void showClockWarning(const QString &text, int width);

    // The grid row that the letter keys answer (1 … 5).
    int selectedGridRow() const { return m_selectedRow; }

    void onShown() override;

Q_SIGNALS:
    void finishRequested();
    void extraMaterialRequested();
    void closeBoxUsed();

protected:
    void closeAction() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct BoxPictures {
        QPixmap empty;
        QPixmap full;
    };

    void buildBackground();
    void buildLabels();
    void buildSingleChoicePanel();
    void buildMultipleChoicePanel();
    void buildGridPanel();
    void buildTypedAnswerPanel();
    void buildStrip();
    void buildButtons();
    void bindHandlers();

    BoxPictures boxPictures();
    static void showBox(PictureImage *box, bool marked, const BoxPictures &pictures);
    void showAnswerPanel(QWidget *panel);
    void showGridShape(int layout);
    void selectGridRow(int row);
    void moveGridSelection(int step);
    void answerByKey(int box);
    void showAcceptedMark(int task);
    const SolvedMap &solvedMap() const;

    ProgramState &m_state;
    int m_selectedRow = 1;
};
