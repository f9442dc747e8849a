#pragma once

#include "core/exam/Clocks.h"
#include "gui/frame/WindowBase.h"

#include <QTimer>

#include <array>

class Forms;
class PictureImage;
class QLabel;
class QLineEdit;

// The main window: registration, the section entries, the two clocks, the
// film, help and about buttons, the report and the exit. It keeps the state
// the other windows share.
class MainWindow : public WindowBase {
    Q_OBJECT
public:
    explicit MainWindow(Forms &forms);

    // Shared state.
    int RunMode = 0;
    QString SolvedMap = QString(100, u'0');
    QString SolvedMapSnapshot;
    int FirstFinishFlag = 0;
    int FirstFinishCorrections = 0;
    ClockCount TestClock;
    ClockCount WorkClock;
    QString LastTestTime;
    WarningMinutes warningMinutes;
    QTimer Timer1; // test clock
    QTimer Timer2; // work clock

    // Controls.
    PictureImage *Image3 = nullptr; // background
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QLabel *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    PictureImage *Image5 = nullptr;  // confirm registration
    QLabel *Label13 = nullptr;       // date
    QLabel *Label11 = nullptr;       // work clock
    QLabel *Label4 = nullptr;        // "Тематичні тести"
    QLabel *Label12 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr,
           *Label18 = nullptr, *Label19 = nullptr; // section entries
    PictureImage *Image1 = nullptr, *Image4 = nullptr, *Image11 = nullptr, *Image12 = nullptr,
                 *Image14 = nullptr, *Image15 = nullptr; // bullets
    PictureImage *Image6 = nullptr;  // print the report
    QLabel *Label21 = nullptr, *Label22 = nullptr; // wait notices
    PictureImage *Image7 = nullptr;  // film
    PictureImage *Image8 = nullptr;  // help
    PictureImage *Image9 = nullptr;  // about
    PictureImage *Image10 = nullptr; // exit

    void FormActivate() override;

    void Image5Click();
    // One launch routine for the six section entries; `entry` is the index
    // in the entries' table, in the order Label12, 14, 15, 16, 18, 19.
    void LaunchSection(int entry);
    void Image7Click();
    void Image8Click();
    void Image9Click();
    void Image6Click();
    void Image10Click();

    void Timer1Timer();
    void Timer2Timer();

    // SolvedMap := 100 '0', in memory and in otbor\vybor.txt.
    void ResetSolvedMap();
    // Leaving a run for the main window: the record of solved tasks is kept
    // for the report, cleared in memory and in otbor\vybor.txt, and the
    // print button is enabled. A failed write stops after the memory.
    void KeepSnapshotAndClearSolvedMap();
    // The first-finish record back to "0" and "0".
    void ResetFirstFinishRecord();

    QList<QLabel *> sectionEntries() const;
    QList<PictureImage *> bullets() const;

protected:
    void CloseAction() override;

private:
    void buildControls();
    void buildSectionEntries();
    void bindHandlers();
    void setEntryHover(int entry, bool over);
    void showTimeUp();

    Forms &m_forms;
};
