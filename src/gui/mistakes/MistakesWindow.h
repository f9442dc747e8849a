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

    PictureImage *Image5 = nullptr; // background
    QLabel *Label6 = nullptr;       // today's date
    QLabel *Label7 = nullptr;       // "Робота над помилками"
    QLabel *Label2 = nullptr;       // subtitle
    QListWidget *ListBox1 = nullptr; // the tasks answered wrongly
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *Pictures = nullptr;    // what the scroll area scrolls
    QLabel *Label3 = nullptr;       // heading of the task picture
    PictureImage *Image1 = nullptr; // task picture
    QLabel *Label5 = nullptr;       // "Теоретичні матеріали"
    PictureImage *Image2 = nullptr; // theory picture
    PictureImage *Image3 = nullptr; // "Виправити помилки"
    PictureImage *Image4 = nullptr; // "До головного вікна"

    // The picture of each listed task, in list order.
    QStringList ListedPictures;
    // The entry last picked; −1 until the student picks one.
    int ClickedIndex = -1;

    void onActivated() override;
    void ListBox1Click();
    void showDate(const QString &today) override;

Q_SIGNALS:
    void rerunRequested();
    void backToMainRequested();
    void closeBoxUsed();

protected:
    void closeAction() override;

private:
    void buildControls();
    void resetScroll();
    void showTheoryHeading();
    // The task picture and its theory picture, named as the task file names them.
    void showPictures(const QString &taskPicture);
    void fitPictures();

    ProgramState &m_state;
    bool m_selecting = false; // the list is changed by the program, not the student
};
