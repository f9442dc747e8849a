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

#include <QPainter>

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it.
namespace Names {
constexpr char background[] = "Image3";
constexpr char dateLabel[] = "Label13";
constexpr char workClock[] = "Label11";
constexpr char surnameEdit[] = "Edit1";
constexpr char nameEdit[] = "Edit2";
constexpr char patronymicEdit[] = "Edit3";
constexpr char surnameHint[] = "Label7";
constexpr char nameHint[] = "Label8";
constexpr char patronymicHint[] = "Label9";
constexpr char surnameLabel[] = "Label1";
constexpr char nameLabel[] = "Label2";
constexpr char patronymicLabel[] = "Label3";
constexpr char registerButton[] = "Image5";
constexpr char sectionsHeading[] = "Label4";
constexpr char section1Entry[] = "Label12";
constexpr char section2Entry[] = "Label14";
constexpr char section3Entry[] = "Label15";
constexpr char section4Entry[] = "Label16";
constexpr char section5Entry[] = "Label18";
constexpr char controlTestEntry[] = "Label19";
// The bullets go by the number of their entry's section.
constexpr char section1Bullet[] = "bullet1";
constexpr char section2Bullet[] = "bullet2";
constexpr char section3Bullet[] = "bullet3";
constexpr char section4Bullet[] = "bullet4";
constexpr char section5Bullet[] = "bullet5";
constexpr char controlTestBullet[] = "bullet9";
constexpr char reportButton[] = "Image6";
constexpr char waitNotice[] = "Label21";
constexpr char preparingNotice[] = "Label22";
constexpr char filmButton[] = "Image7";
constexpr char helpButton[] = "Image8";
constexpr char aboutButton[] = "Image9";
constexpr char exitButton[] = "Image10";
constexpr char resultsButton[] = "resultsButton";
} // namespace Names

const QString PlainSectionBullet = QStringLiteral("pict\\икон_роздили.jpg");
const QString HighlightedSectionBullet = QStringLiteral("pict\\икон_роздили 2.jpg");
const QString PlainControlBullet = QStringLiteral("pict\\икон_контрольне тестування.jpg");
const QString HighlightedControlBullet = QStringLiteral("pict\\икон_контрольне тестування 2.jpg");

bool isControlTest(int sectionNumber)
{
    const SectionFacts *facts = Sections::find(sectionNumber);
    return facts && facts->controlTest;
}

const QString &bulletPicture(int sectionNumber, bool highlighted)
{
    if (isControlTest(sectionNumber))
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

} // namespace

// The section entries, each a label and its bullet.
struct MainWindow::SectionEntry {
    PictureImage *MainWindow::*label;
    PictureImage *MainWindow::*bullet;
    const char *labelName;
    const char *bulletName;
    int sectionNumber;
    QRect place;
    bool wordWrap;
    bool resetsOwnColour;
    int hoverWidth; // 0: the width does not change
    int bulletTop;
};

const std::array<MainWindow::SectionEntry, 6> MainWindow::Entries{{
    {&MainWindow::m_section1Entry,
     &MainWindow::m_section1Bullet,
     Names::section1Entry,
     Names::section1Bullet,
     1,
     {579, 200, 239, 54},
     true,
     false,
     300,
     201},
    {&MainWindow::m_section2Entry,
     &MainWindow::m_section2Bullet,
     Names::section2Entry,
     Names::section2Bullet,
     2,
     {579, 268, 280, 27},
     true,
     true,
     300,
     268},
    {&MainWindow::m_section3Entry,
     &MainWindow::m_section3Bullet,
     Names::section3Entry,
     Names::section3Bullet,
     3,
     {579, 311, 130, 27},
     false,
     true,
     0,
     311},
    {&MainWindow::m_section4Entry,
     &MainWindow::m_section4Bullet,
     Names::section4Entry,
     Names::section4Bullet,
     4,
     {579, 356, 245, 27},
     true,
     true,
     380,
     355},
    {&MainWindow::m_section5Entry,
     &MainWindow::m_section5Bullet,
     Names::section5Entry,
     Names::section5Bullet,
     5,
     {579, 399, 329, 54},
     true,
     true,
     380,
     399},
    {&MainWindow::m_controlTestEntry,
     &MainWindow::m_controlTestBullet,
     Names::controlTestEntry,
     Names::controlTestBullet,
     9,
     {579, 519, 185, 27},
     false,
     true,
     0,
     519},
}};

MainWindow::MainWindow(WindowServices &services, ProgramState &state)
    : WindowBase(services, Frame::FullScreen, nullptr), m_state(state)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QString());
    // The caption is blank; a screen reader still says where the student is.
    setAccessibleName(QStringLiteral("Головне вікно"));
    buildControls();
    buildSectionEntries();
    bindHandlers();
    describeNameFields();
    Controls::chainTabOrder({m_surnameEdit, m_nameEdit, m_patronymicEdit, m_registerButton, m_section1Entry,
                             m_section2Entry, m_section3Entry, m_section4Entry, m_section5Entry, m_controlTestEntry,
                             m_reportButton, m_filmButton, m_helpButton, m_aboutButton, m_exitButton});
}

void MainWindow::describeNameFields()
{
    const std::array<QLineEdit *, 3> edits{m_surnameEdit, m_nameEdit, m_patronymicEdit};
    const std::array<QLabel *, 3> hints{m_surnameHint, m_nameHint, m_patronymicHint};
    const std::array<QString, 3> names{QStringLiteral("Прізвище"), QStringLiteral("Ім'я"),
                                       QStringLiteral("По батькові")};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        hints[i]->setBuddy(edits[i]);
        edits[i]->setAccessibleName(names[i]);
        edits[i]->setAccessibleDescription(QStringLiteral("Обов'язкове поле"));
    }
}

void MainWindow::buildControls()
{
    // The band across the top carries the date and the clock; the panel on
    // the left the registration with its white hints.
    m_background = Controls::picture(this, Names::background, {0, 0});
    m_background->setPainting(InterfaceArt::backgroundSize(),
                              [](QPainter &p) { InterfaceArt::paintBackground(p, 80, {QRect(128, 168, 364, 212)}); });
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QColor white(Qt::white);
    m_dateLabel = Controls::label(this, Names::dateLabel, {88, 22}, QString(), Fonts::tahoma(16, true), white);
    m_workClock = Controls::label(this, Names::workClock, {926, 48}, QStringLiteral("00:00:00"), Fonts::arial(21),
                                  white);

    const std::array<QLineEdit **, 3> edits{&m_surnameEdit, &m_nameEdit, &m_patronymicEdit};
    const std::array<const char *, 3> editNames{Names::surnameEdit, Names::nameEdit, Names::patronymicEdit};
    const std::array<int, 3> editTops{196, 233, 270};
    for (int i = 0; i < 3; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(editNames[i]));
        edit->setFrame(false);
        edit->setFont(Fonts::tahoma(15));
        edit->setGeometry(152, editTops[i], 320, 22);
        *edits[i] = edit;
    }

    m_surnameHint = Controls::label(this, Names::surnameHint, {277, 218}, QStringLiteral("(Прізвище *}"),
                                    Fonts::tahoma(11), white);
    m_nameHint = Controls::label(this, Names::nameHint, {290, 255}, QStringLiteral("(Ім'я *}"), Fonts::tahoma(11),
                                 white);
    m_patronymicHint = Controls::label(this, Names::patronymicHint, {272, 292}, QStringLiteral("(По батькові *)"),
                                       Fonts::tahoma(11), white);
    m_surnameLabel = Controls::label(this, Names::surnameLabel, {152, 196}, QString(), Fonts::tahoma(15, true), white,
                                     {320, 22});
    m_nameLabel = Controls::label(this, Names::nameLabel, {152, 234}, QString(), Fonts::tahoma(15, true), white,
                                  {320, 22});
    m_patronymicLabel = Controls::label(this, Names::patronymicLabel, {152, 270}, QString(), Fonts::tahoma(15, true),
                                        white, {320, 22});
    // The name labels lie where the edits are; until registration replaces
    // the edits by them, they must not take the clicks meant for the edits.
    for (QLabel *name : {m_surnameLabel, m_nameLabel, m_patronymicLabel})
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_registerButton = Controls::pictureButton(this, Names::registerButton, {147, 325},
                                               QStringLiteral("Зареєструватися"), {330, 35}, QString());

    QFont heading = Fonts::timesNewRoman(24, true);
    heading.setUnderline(true);
    m_sectionsHeading = Controls::label(this, Names::sectionsHeading, {528, 157}, QStringLiteral("Тематичні тести"),
                                        heading, Palette::Ink);

    m_reportButton = Controls::pictureButton(this, Names::reportButton, {147, 493}, QStringLiteral("Роздрукувати звіт"),
                                             {237, 35}, QStringLiteral("Роздрукувати звіт про роботу"));
    m_reportButton->hide();
    m_reportButton->setEnabled(false);
    const QColor red(0xC6, 0x28, 0x28);
    m_waitNotice = Controls::label(this, Names::waitNotice, {202, 534}, QStringLiteral("Почекайте!"),
                                   Fonts::tahoma(21, true), red);
    m_preparingNotice = Controls::label(this, Names::preparingNotice, {137, 558},
                                        QStringLiteral("Звіт готується до друку!"), Fonts::tahoma(21, true), red);
    m_waitNotice->hide();
    m_preparingNotice->hide();

    m_filmButton = Controls::pictureButton(this, Names::filmButton, {20, 699}, QStringLiteral("Фільм про ЗНО"),
                                           {170, 35}, QStringLiteral("Перегляд фільма про ЗНО"));
    m_helpButton = Controls::pictureButton(this, Names::helpButton, {200, 699}, QStringLiteral("Допомога"), {140, 35},
                                           QStringLiteral("Допомога при роботі"));
    m_aboutButton = Controls::pictureButton(this, Names::aboutButton, {350, 699}, QStringLiteral("Про авторів"),
                                            {140, 35}, QStringLiteral("Про авторів"));
    m_exitButton = Controls::pictureButton(this, Names::exitButton, {894, 699}, QStringLiteral("Вихід"), {110, 35},
                                           QStringLiteral("Вихід"));
    // In the free stretch of the bottom bar between "Про авторів" and "Вихід".
    m_resultsButton = Controls::pictureButton(this, Names::resultsButton, {500, 699}, QStringLiteral("Мої результати"),
                                              {190, 35}, QStringLiteral("Результати всіх перевірок"));
    m_resultsButton->hide();
}

void MainWindow::buildSectionEntries()
{
    for (const SectionEntry &entry : Entries) {
        PictureImage *label = Controls::textButton(this, entry.labelName, entry.place.topLeft(),
                                                   sectionTitle(entry.sectionNumber), Fonts::timesNewRoman(24),
                                                   Palette::Ink, entry.place.size(), entry.wordWrap);
        label->setEnabled(false);
        this->*entry.label = label;
        auto *bullet = Controls::picture(this, entry.bulletName, {544, entry.bulletTop});
        bullet->resize(20, 24);
        // The plain bullets show from the start when the pack has them; a
        // launch reloads them and reports a missing one.
        if (const Result<QPixmap> plain = m_services.pictures.load(bulletPicture(entry.sectionNumber, false)))
            bullet->setPicture(plain.value());
        this->*entry.bullet = bullet;
    }
    // A disabled label draws its text greyed from the palette's disabled group.
    for (const SectionEntry &entry : Entries) {
        QLabel *label = this->*entry.label;
        QPalette pal = label->palette();
        pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0xA0, 0xAC));
        label->setPalette(pal);
    }
}

void MainWindow::bindHandlers()
{
    connect(m_registerButton, &PictureImage::clicked, this, [this] { guarded([this] { registerStudent(); }); });
    // Enter in a name field is the button's own press.
    for (QLineEdit *edit : {m_surnameEdit, m_nameEdit, m_patronymicEdit})
        connect(edit, &QLineEdit::returnPressed, m_registerButton, &PictureImage::activate);
    for (int i = 0; i < int(Entries.size()); ++i) {
        PictureImage *label = this->*Entries[std::size_t(i)].label;
        const int section = Entries[std::size_t(i)].sectionNumber;
        connect(label, &PictureImage::clicked, this, [this, section] { Q_EMIT sectionChosen(section); });
        label->installEventFilter(new HoverWatcher(label, [this, i](bool over) { setEntryHover(i, over); }));
    }
    connect(m_filmButton, &PictureImage::clicked, this, &MainWindow::filmRequested);
    connect(m_helpButton, &PictureImage::clicked, this, &MainWindow::helpRequested);
    connect(m_aboutButton, &PictureImage::clicked, this, &MainWindow::aboutRequested);
    connect(m_resultsButton, &PictureImage::clicked, this, &MainWindow::resultsRequested);
    connect(m_reportButton, &PictureImage::clicked, this, &MainWindow::reportRequested);
    connect(m_reportButton, &PictureImage::pressed, this, [this] {
        m_waitNotice->show();
        m_preparingNotice->show();
    });
    connect(m_reportButton, &PictureImage::released, this, [this] {
        m_waitNotice->hide();
        m_preparingNotice->hide();
    });
    connect(m_exitButton, &PictureImage::clicked, this, &MainWindow::exitRequested);
}

void MainWindow::onActivated()
{
    Q_EMIT activated();
}

void MainWindow::showDate(const QString &today)
{
    // The labels are drawn transparently over the background from the start.
    m_dateLabel->setText(today);
    m_dateLabel->adjustSize();
}

void MainWindow::registerStudent()
{
    const std::array<QLineEdit *, 3> edits{m_surnameEdit, m_nameEdit, m_patronymicEdit};
    for (QLineEdit *edit : edits) {
        if (trimBlanks(edit->text()).isEmpty()) {
            m_services.messages.inform(this, QString(), QStringLiteral("Ви не ввели необхідні дані..."));
            edit->setFocus();
            return;
        }
    }
    m_state.student = {m_surnameEdit->text(), m_nameEdit->text(), m_patronymicEdit->text()};
    m_surnameLabel->setText(m_surnameEdit->text());
    m_nameLabel->setText(m_nameEdit->text());
    m_patronymicLabel->setText(m_patronymicEdit->text());
    // Registered from the keyboard, the student goes on to the sections.
    const bool keysInRegistration = std::find(edits.begin(), edits.end(), focusWidget()) != edits.end()
                                    || focusWidget() == m_registerButton;
    for (QLineEdit *edit : edits)
        edit->hide();
    // Every entry opens with registration, not the control test alone: the
    // thematic sections are the ones a student trains on.
    for (const SectionEntry &entry : Entries)
        (this->*entry.label)->setEnabled(true);
    if (keysInRegistration)
        m_section1Entry->setFocus(Qt::TabFocusReason);
}

void MainWindow::highlightEntry(int sectionNumber)
{
    const auto launched = std::find_if(Entries.begin(), Entries.end(), [sectionNumber](const SectionEntry &e) {
        return e.sectionNumber == sectionNumber;
    });
    for (const SectionEntry &other : Entries) {
        const QString &file = bulletPicture(other.sectionNumber, &other == launched);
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
        label->setFixedWidth(entry.hoverWidth + 2 * Controls::FocusMargin);
    Controls::setTextColour(label, over ? Palette::SkyBlue : Palette::Ink);
}

void MainWindow::showWorkClock(const QString &text)
{
    m_workClock->setText(text);
    m_workClock->adjustSize();
}

void MainWindow::offerReport()
{
    m_reportButton->show();
}

void MainWindow::enableReport()
{
    m_reportButton->setEnabled(true);
}

void MainWindow::withdrawReport()
{
    m_reportButton->hide();
}

bool MainWindow::reportOffered() const
{
    return m_reportButton->isVisible();
}

void MainWindow::offerResults()
{
    m_resultsButton->show();
}

void MainWindow::closeAction()
{
    Q_EMIT closeBoxUsed();
}

bool MainWindow::reportEnabled() const
{
    return m_reportButton->isEnabled();
}

void MainWindow::registerAs(const QString &surname, const QString &name, const QString &patronymic)
{
    m_surnameEdit->setText(surname);
    m_nameEdit->setText(name);
    m_patronymicEdit->setText(patronymic);
    registerStudent();
}
