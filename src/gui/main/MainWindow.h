#pragma once

#include "gui/frame/WindowBase.h"


#include <array>

class PictureImage;
class ProgramState;
class QLabel;
class QLineEdit;

// The main window: registration, the section entries, the work clock, the
// film, help and about buttons, the report and the exit.
class MainWindow : public WindowBase {
    Q_OBJECT
public:
    MainWindow(WindowServices &services, ProgramState &state);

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

    void onActivated() override;
    void showDate(const QString &today) override;

    void Image5Click();
    void Image8Click();

    // The launched section's bullet highlighted, the others plain, and its
    // entry back in its plain colour.
    void highlightEntry(int sectionNumber);
    void showWorkClock(const QString &text);
    // The print button: shown, enabled, hidden; whether it is shown.
    void offerReport();
    void enableReport();
    void withdrawReport();
    bool reportOffered() const;

    QList<QLabel *> sectionEntries() const;
    QList<PictureImage *> bullets() const;

Q_SIGNALS:
    void activated();
    void sectionChosen(int sectionNumber);
    void filmRequested();
    void aboutRequested();
    void reportRequested();
    void exitRequested();
    void closeBoxUsed();

protected:
    void closeAction() override;

private:
    void buildControls();
    void buildSectionEntries();
    void bindHandlers();
    void setEntryHover(int entry, bool over);

    ProgramState &m_state;
};
