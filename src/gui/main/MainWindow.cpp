#include "gui/main/MainWindow.h"

#include "core/content/ContentFiles.h"
#include "core/sections/Sections.h"
#include "core/state/ProgramState.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/MessageService.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/PictureImage.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>

namespace {

const QString PlainSectionBullet = QStringLiteral("pict\\икон_роздили.jpg");
const QString HighlightedSectionBullet = QStringLiteral("pict\\икон_роздили 2.jpg");
const QString PlainControlBullet = QStringLiteral("pict\\икон_контрольне тестування.jpg");
const QString HighlightedControlBullet = QStringLiteral("pict\\икон_контрольне тестування 2.jpg");

// The section entries: one launch routine and one pair of hover handlers
// read this table.
struct SectionEntry {
    QLabel *MainWindow::*label;
    PictureImage *MainWindow::*bullet;
    const char *name;
    int sectionNumber;
    QRect place;
    bool wordWrap;
    bool resetsOwnColour;
    int hoverWidth;          // 0: the width does not change
    int bulletTop;
};

const std::array<SectionEntry, 6> Entries{{
    {&MainWindow::Label12, &MainWindow::Image1, "Label12", 1, {579, 200, 239, 54}, true, false, 300, 201},
    {&MainWindow::Label14, &MainWindow::Image4, "Label14", 2, {579, 268, 280, 27}, true, true, 300, 268},
    {&MainWindow::Label15, &MainWindow::Image11, "Label15", 3, {579, 311, 130, 27}, false, true, 0, 311},
    {&MainWindow::Label16, &MainWindow::Image12, "Label16", 4, {579, 356, 245, 27}, true, true, 380, 355},
    {&MainWindow::Label18, &MainWindow::Image14, "Label18", 5, {579, 399, 329, 54}, true, true, 380, 399},
    {&MainWindow::Label19, &MainWindow::Image15, "Label19", 9, {579, 519, 185, 27}, false, true, 0, 519},
}};

bool isControlTest(const SectionEntry &entry)
{
    const SectionFacts *facts = Sections::find(entry.sectionNumber);
    return facts && facts->controlTest;
}

const QString &bulletPicture(const SectionEntry &entry, bool highlighted)
{
    if (isControlTest(entry))
        return highlighted ? HighlightedControlBullet : PlainControlBullet;
    return highlighted ? HighlightedSectionBullet : PlainSectionBullet;
}

// Hover over an entry: the pointer's enter and leave. A disabled entry
// receives no pointer events (its watchers would see them first).
class HoverWatcher : public QObject {
public:
    HoverWatcher(QObject *parent, std::function<void(bool)> onHover) : QObject(parent), m_onHover(std::move(onHover)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!static_cast<QWidget *>(watched)->isEnabled())
            return false;
        if (event->type() == QEvent::Enter)
            m_onHover(true);
        else if (event->type() == QEvent::Leave)
            m_onHover(false);
        return false;
    }

private:
    std::function<void(bool)> m_onHover;
};

// A label that acts on a click of the left button.
class ClickWatcher : public QObject {
public:
    ClickWatcher(QObject *parent, std::function<void()> onClick) : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!static_cast<QWidget *>(watched)->isEnabled())
            return false;
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_onClick();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

MainWindow::MainWindow(WindowServices &services, ProgramState &state)
    : WindowBase(services, Frame::FullScreen, nullptr), m_state(state)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QString());
    buildControls();
    buildSectionEntries();
    bindHandlers();
}

void MainWindow::buildControls()
{
    // The band across the top carries the date and the clock; the panel on
    // the left the registration with its white hints.
    Image3 = Controls::picture(this, "Image3", {0, 0});
    Image3->setPicture(InterfaceArt::background(80, {QRect(128, 168, 364, 212)}));
    Image3->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QColor white(Qt::white);
    Label13 = Controls::label(this, "Label13", {88, 22}, QString(), Fonts::tahoma(16, true), white);
    Label11 = Controls::label(this, "Label11", {926, 48}, QStringLiteral("00:00:00"), Fonts::arial(21), white);

    const std::array<QLineEdit **, 3> edits{&Edit1, &Edit2, &Edit3};
    const std::array<const char *, 3> editNames{"Edit1", "Edit2", "Edit3"};
    const std::array<int, 3> editTops{196, 233, 270};
    for (int i = 0; i < 3; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editNames[i]));
        edit->setFrame(false);
        edit->setFont(Fonts::tahoma(15));
        edit->setGeometry(152, editTops[i], 320, 22);
        *edits[i] = edit;
    }
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);

    Label7 = Controls::label(this, "Label7", {277, 218}, QStringLiteral("(Прізвище *}"), Fonts::tahoma(11), white);
    Label8 = Controls::label(this, "Label8", {290, 255}, QStringLiteral("(Ім'я *}"), Fonts::tahoma(11), white);
    Label9 = Controls::label(this, "Label9", {272, 292}, QStringLiteral("(По батькові *)"), Fonts::tahoma(11), white);
    Label1 = Controls::label(this, "Label1", {152, 196}, QString(), Fonts::tahoma(15, true), white, {320, 22});
    Label2 = Controls::label(this, "Label2", {152, 234}, QString(), Fonts::tahoma(15, true), white, {320, 22});
    Label3 = Controls::label(this, "Label3", {152, 270}, QString(), Fonts::tahoma(15, true), white, {320, 22});
    // The name labels lie where the edits are; until registration replaces
    // the edits by them, they must not take the clicks meant for the edits.
    for (QLabel *name : {Label1, Label2, Label3})
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image5 = Controls::pictureButton(this, "Image5", {147, 325}, QStringLiteral("Зареєструватися"), {330, 35}, QString());

    QFont heading = Fonts::timesNewRoman(24, true);
    heading.setUnderline(true);
    Label4 = Controls::label(this, "Label4", {528, 157}, QStringLiteral("Тематичні тести"), heading, Palette::Ink);

    Image6 = Controls::pictureButton(this, "Image6", {147, 493}, QStringLiteral("Роздрукувати звіт"), {237, 35},
                                     QStringLiteral("Роздрукувати звіт про роботу"));
    Image6->hide();
    Image6->setEnabled(false);
    const QColor red(0xC6, 0x28, 0x28);
    Label21 = Controls::label(this, "Label21", {202, 534}, QStringLiteral("Почекайте!"), Fonts::tahoma(21, true), red);
    Label22 = Controls::label(this, "Label22", {137, 558}, QStringLiteral("Звіт готується до друку!"),
                              Fonts::tahoma(21, true), red);
    Label21->hide();
    Label22->hide();

    Image7 = Controls::pictureButton(this, "Image7", {20, 699}, QStringLiteral("Фільм про ЗНО"), {170, 35},
                                     QStringLiteral("Перегляд фільма про ЗНО"));
    Image8 = Controls::pictureButton(this, "Image8", {200, 699}, QStringLiteral("Допомога"), {140, 35},
                                     QStringLiteral("Допомога при роботі"));
    Image9 = Controls::pictureButton(this, "Image9", {350, 699}, QStringLiteral("Про авторів"), {140, 35},
                                     QStringLiteral("Про авторів"));
    Image10 = Controls::pictureButton(this, "Image10", {894, 699}, QStringLiteral("Вихід"), {110, 35},
                                      QStringLiteral("Вихід"));
}

void MainWindow::buildSectionEntries()
{
    for (const SectionEntry &entry : Entries) {
        QLabel *label = Controls::label(this, entry.name, entry.place.topLeft(), sectionTitle(entry.sectionNumber),
                                        Fonts::timesNewRoman(24), Palette::Ink, entry.place.size(), entry.wordWrap);
        label->setCursor(Qt::PointingHandCursor);
        label->setEnabled(false);
        this->*entry.label = label;
        auto *bullet = Controls::picture(this, "", {544, entry.bulletTop});
        bullet->setObjectName(QStringLiteral("bullet%1").arg(entry.sectionNumber));
        bullet->resize(20, 24);
        // The plain bullets show from the start when the pack has them; a
        // launch reloads them and reports a missing one.
        if (const Result<QPixmap> plain = m_services.pictures.load(bulletPicture(entry, false)))
            bullet->setPicture(plain.value());
        this->*entry.bullet = bullet;
    }
    // A disabled label draws its text greyed from the palette's disabled group.
    for (QLabel *label : sectionEntries()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0xA0, 0xAC));
        label->setPalette(pal);
    }
}

void MainWindow::bindHandlers()
{
    connect(Image5, &PictureImage::clicked, this, [this] { guarded([this] { Image5Click(); }); });
    for (int i = 0; i < int(Entries.size()); ++i) {
        QLabel *label = this->*Entries[std::size_t(i)].label;
        const int section = Entries[std::size_t(i)].sectionNumber;
        label->installEventFilter(new ClickWatcher(label, [this, section] { Q_EMIT sectionChosen(section); }));
        label->installEventFilter(new HoverWatcher(label, [this, i](bool over) { setEntryHover(i, over); }));
    }
    connect(Image7, &PictureImage::clicked, this, &MainWindow::filmRequested);
    connect(Image8, &PictureImage::clicked, this, [this] { guarded([this] { Image8Click(); }); });
    connect(Image9, &PictureImage::clicked, this, &MainWindow::aboutRequested);
    connect(Image6, &PictureImage::clicked, this, &MainWindow::reportRequested);
    connect(Image6, &PictureImage::pressed, this, [this] {
        Label21->show();
        Label22->show();
    });
    connect(Image6, &PictureImage::released, this, [this] {
        Label21->hide();
        Label22->hide();
    });
    connect(Image10, &PictureImage::clicked, this, &MainWindow::exitRequested);
}

QList<QLabel *> MainWindow::sectionEntries() const
{
    QList<QLabel *> labels;
    for (const SectionEntry &entry : Entries)
        labels.append(this->*entry.label);
    return labels;
}

QList<PictureImage *> MainWindow::bullets() const
{
    QList<PictureImage *> images;
    for (const SectionEntry &entry : Entries)
        images.append(this->*entry.bullet);
    return images;
}

void MainWindow::onActivated()
{
    Q_EMIT activated();
}

void MainWindow::showDate(const QString &today)
{
    // The labels are drawn transparently over the background from the start.
    Label13->setText(today);
    Label13->adjustSize();
}

void MainWindow::Image5Click()
{
    const std::array<QLineEdit *, 3> edits{Edit1, Edit2, Edit3};
    for (QLineEdit *edit : edits) {
        if (trimBlanks(edit->text()).isEmpty()) {
            m_services.messages.inform(this, QString(), QStringLiteral("Ви не ввели необхідні дані..."));
            edit->setFocus();
            return;
        }
    }
    m_state.student = {Edit1->text(), Edit2->text(), Edit3->text()};
    Label1->setText(Edit1->text());
    Label2->setText(Edit2->text());
    Label3->setText(Edit3->text());
    for (QLineEdit *edit : edits)
        edit->hide();
    // Every entry opens with registration, not the control test alone: the
    // thematic sections are the ones a student trains on.
    for (QLabel *entry : sectionEntries())
        entry->setEnabled(true);
}

void MainWindow::highlightEntry(int sectionNumber)
{
    const auto launched = std::find_if(Entries.begin(), Entries.end(),
                                       [sectionNumber](const SectionEntry &e) { return e.sectionNumber == sectionNumber; });
    for (const SectionEntry &other : Entries) {
        const QString &file = bulletPicture(other, &other == launched);
        PictureImage *bullet = this->*other.bullet;
        bullet->setPicture(must(m_services.pictures.load(file)));
        bullet->setSource(file);
    }
    if (launched != Entries.end() && launched->resetsOwnColour)
        Controls::setTextColour(this->*launched->label, Palette::Ink);
}

void MainWindow::setEntryHover(int entryIndex, bool over)
{
    const SectionEntry &entry = Entries.at(std::size_t(entryIndex));
    QLabel *label = this->*entry.label;
    if (entry.hoverWidth > 0)
        label->setFixedWidth(entry.hoverWidth);
    Controls::setTextColour(label, over ? Palette::SkyBlue : Palette::Ink);
}

void MainWindow::Image8Click()
{
    // The desktop's own viewer opens the page; nothing goes through a shell
    // command line, and nothing is said if no viewer is there.
    const Result<QString> path = m_services.content.root().locate(QStringLiteral("sourcer\\help.htm"));
    if (path)
        QDesktopServices::openUrl(QUrl::fromLocalFile(path.value()));
}

void MainWindow::showWorkClock(const QString &text)
{
    Label11->setText(text);
    Label11->adjustSize();
}

void MainWindow::offerReport()
{
    Image6->show();
}

void MainWindow::enableReport()
{
    Image6->setEnabled(true);
}

void MainWindow::withdrawReport()
{
    Image6->hide();
}

bool MainWindow::reportOffered() const
{
    return Image6->isVisible();
}

void MainWindow::closeAction()
{
    Q_EMIT closeBoxUsed();
}
