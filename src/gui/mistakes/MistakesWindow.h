#pragma once

#include "gui/frame/WindowBase.h"

#include <QStringList>

class ProgramState;
class PictureImage;
class QLabel;
class QListWidget;
class QScrollArea;

// Work on mistakes: the tasks answered wrongly, their pictures and theory.
class MistakesWindow : public WindowBase {
    Q_OBJECT
public:
    MistakesWindow(WindowServices &services, ProgramState &state, QWidget *parent);

    void onActivated() override;
    void showDate(const QString &today) override;

Q_SIGNALS:
    void rerunRequested();
    void backToMainRequested();
    void closeBoxUsed();

protected:
    void closeAction() override;

private:
    void buildControls();
    // The entry the student picked shows its title and pictures.
    void showClickedEntry();
    void resetScroll();
    void showTheoryHeading();
    // The task picture and its theory picture, named as the task file names them.
    void showPictures(const QString &taskPicture);
    void fitPictures();
    // What the student answered and what is right, for the task shown; no
    // task shows no lines.
    void showAnswers(int task);

    ProgramState &m_state;
    // The picture of each listed task, in list order.
    QStringList m_listedPictures;
    QList<int> m_listedTasks; // the task of each entry, in list order
    // The entry last picked; −1 until the student picks one.
    int m_clickedIndex = -1;
    bool m_selecting = false; // the list is changed by the program, not the student

    PictureImage *m_background = nullptr;            // Image5
    QLabel *m_dateLabel = nullptr;                   // Label6: today's date
    QLabel *m_titleLabel = nullptr;                  // Label7: "Робота над помилками"
    QLabel *m_subtitleLabel = nullptr;               // Label2
    QListWidget *m_mistakeList = nullptr;            // ListBox1: the tasks answered wrongly
    QScrollArea *m_pictureScroll = nullptr;          // ScrollBox1
    QWidget *m_pictureArea = nullptr;                // Pictures: what the scroll area scrolls
    QLabel *m_taskHeadingLabel = nullptr;            // Label3
    PictureImage *m_taskPicture = nullptr;           // Image1
    QLabel *m_theoryHeadingLabel = nullptr;          // Label5: "Теоретичні матеріали"
    PictureImage *m_theoryPicture = nullptr;         // Image2
    PictureImage *m_correctMistakesButton = nullptr; // Image3: "Виправити помилки"
    PictureImage *m_backToMainButton = nullptr;      // Image4: "До головного вікна"
    QLabel *m_givenAnswerLabel = nullptr;            // "Ваша відповідь: …", under the task area
    QLabel *m_rightAnswerLabel = nullptr;            // "Правильна відповідь: …"
};
