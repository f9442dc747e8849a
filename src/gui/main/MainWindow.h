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

    void onActivated() override;
    void showDate(const QString &today) override;

    // The launched section's bullet highlighted, the others plain, and its
    // entry back in its plain colour.
    void highlightEntry(int sectionNumber);
    void showWorkClock(const QString &text);
    // The print button: shown, enabled, hidden; whether it is shown.
    void offerReport();
    void enableReport();
    void withdrawReport();
    bool reportOffered() const;
    bool reportEnabled() const;
    // The student of a run that is being continued, registered as if typed.
    void registerAs(const QString &surname, const QString &name, const QString &patronymic);
    // The button of the results window, shown only where results are kept.
    void offerResults();

Q_SIGNALS:
    void activated();
    void sectionChosen(int sectionNumber);
    void filmRequested();
    void aboutRequested();
    void helpRequested();
    void reportRequested();
    void resultsRequested();
    void exitRequested();
    void closeBoxUsed();

protected:
    void closeAction() override;

private:
    struct SectionEntry;
    // One launch routine and one pair of hover handlers read this table.
    static const std::array<SectionEntry, 6> Entries;

    void buildControls();
    void buildSectionEntries();
    void bindHandlers();
    void registerStudent();
    void describeNameFields();
    void setEntryHover(int entry, bool over);

    ProgramState &m_state;

    PictureImage *m_background = nullptr; // Image3
    QLabel *m_dateLabel = nullptr;        // Label13
    QLabel *m_workClock = nullptr;        // Label11

    QLineEdit *m_surnameEdit = nullptr;       // Edit1
    QLineEdit *m_nameEdit = nullptr;          // Edit2
    QLineEdit *m_patronymicEdit = nullptr;    // Edit3
    QLabel *m_surnameHint = nullptr;          // Label7
    QLabel *m_nameHint = nullptr;             // Label8
    QLabel *m_patronymicHint = nullptr;       // Label9
    QLabel *m_surnameLabel = nullptr;         // Label1
    QLabel *m_nameLabel = nullptr;            // Label2
    QLabel *m_patronymicLabel = nullptr;      // Label3
    PictureImage *m_registerButton = nullptr; // Image5

    QLabel *m_sectionsHeading = nullptr;         // Label4
    PictureImage *m_section1Entry = nullptr;     // Label12
    PictureImage *m_section2Entry = nullptr;     // Label14
    PictureImage *m_section3Entry = nullptr;     // Label15
    PictureImage *m_section4Entry = nullptr;     // Label16
    PictureImage *m_section5Entry = nullptr;     // Label18
    PictureImage *m_controlTestEntry = nullptr;  // Label19
    PictureImage *m_section1Bullet = nullptr;    // bullet1
    PictureImage *m_section2Bullet = nullptr;    // bullet2
    PictureImage *m_section3Bullet = nullptr;    // bullet3
    PictureImage *m_section4Bullet = nullptr;    // bullet4
    PictureImage *m_section5Bullet = nullptr;    // bullet5
    PictureImage *m_controlTestBullet = nullptr; // bullet9

    PictureImage *m_reportButton = nullptr; // Image6
    QLabel *m_waitNotice = nullptr;         // Label21
    QLabel *m_preparingNotice = nullptr;    // Label22
    PictureImage *m_filmButton = nullptr;   // Image7
    PictureImage *m_helpButton = nullptr;   // Image8
    PictureImage *m_aboutButton = nullptr;  // Image9
    PictureImage *m_exitButton = nullptr;   // Image10
    PictureImage *m_resultsButton = nullptr;
};
