#include "gui/checking/AnswerSheetWindow.h"

#include "core/checking/Checking.h"
#include "core/checking/Verdict.h"
#include "core/sections/Sections.h"
#include "core/state/ProgramState.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/ErrorBoundary.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/InterfaceArt.h"
#include "gui/widgets/Palette.h"
#include "gui/widgets/PictureCache.h"
#include "gui/widgets/PictureImage.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int SquareSize = 25;
constexpr int BandHeight = 60;
// Room for the lowest cells any layout shows (the second grid row ends at
// 746) and a margin; the page is cut to the cells it shows at each activation.
constexpr QSize SheetSize(980, 770);
constexpr int SheetMarginBelow = 24;

// Where the panels that no layout shows sit; they are never seen, but they
// exist and keep their places like the others.
constexpr int UnusedEditsTop = 407;
constexpr int UnusedGridsTop = 760;

void drawSquare(QPainter &p, int left, bool crossed)
{
    const QRectF box(left + 2.5, 2.5, SquareSize - 5, SquareSize - 5);
    p.setPen(QPen(Palette::Ink, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(box);
    if (crossed) {
        p.setPen(QPen(Palette::Ink, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(box.topLeft() + QPointF(3, 3), box.bottomRight() - QPointF(3, 3));
        p.drawLine(box.topRight() + QPointF(-3, 3), box.bottomLeft() + QPointF(3, -3));
    }
}

QPixmap squares(int count, int crossed)
{
    QPixmap pixmap(count * SquareSize, SquareSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < count; ++k)
        drawSquare(p, k * SquareSize, k == crossed);
    return pixmap;
}

QLabel *sheetLabel(QWidget *parent, const QString &name, QPoint place, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(place);
    Controls::setTextColour(label, Palette::Ink);
    label->adjustSize();
    return label;
}

QListWidget *hiddenList(QWidget *parent, const char *name, QPoint place)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setGeometry(QRect(place, QSize(121, 40)));
    list->hide();
    return list;
}

} // namespace

AnswerSheetWindow::AnswerSheetWindow(WindowServices &services, ProgramState &state, QWidget *parent)
    : WindowBase(services, Frame::FullScreenWithMinimize, parent), m_state(state)
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Бланк відповідей"));
    setFont(Fonts::tahoma(11));
    buildControls();
    buildSheet();
    connect(Image69, &PictureImage::clicked, this, &AnswerSheetWindow::workOnMistakesRequested);
    connect(Image70, &PictureImage::clicked, this, &AnswerSheetWindow::backToMainRequested);
}

QPixmap AnswerSheetWindow::emptySquaresPicture()
{
    static const QPixmap picture = squares(5, -1);
    return picture;
}

QPixmap AnswerSheetWindow::crossedSamplePicture()
{
    static const QPixmap picture = squares(1, 0);
    return picture;
}

void AnswerSheetWindow::buildControls()
{
    Image18 = Controls::picture(this, "Image18", {0, 0});
    Image18->setPicture(InterfaceArt::background(BandHeight));
    Image18->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label96 = Controls::label(this, "Label96", {296, 17}, QStringLiteral("Бланк відповідей"), Fonts::verdana(21),
                              Qt::white);
    Label95 = Controls::label(this, "Label95", {88, 22}, QString(), Fonts::verdana(16, true), Qt::white);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(10, 66, 1000, 550);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setFont(Fonts::tahoma(16, true));
    QPalette white = ScrollBox1->palette();
    white.setColor(QPalette::Window, Qt::white);
    ScrollBox1->setPalette(white);
    ScrollBox1->setAutoFillBackground(true);

    const QFont totals = Fonts::verdana(12, true);
    Label73 = Controls::label(this, "Label73", {8, 622}, QString(), totals, Palette::Ink);
    Label74 = Controls::label(this, "Label74", {8, 642}, QString(), totals, Palette::Ink);
    Label75 = Controls::label(this, "Label75", {8, 661}, QString(), totals, Palette::Ink);

    Image69 = Controls::pictureButton(this, "Image69", {377, 699}, QStringLiteral("Робота над помилками"), {237, 35},
                                      QStringLiteral("Робота над помилками"));
    Image69->hide();
    Image70 = Controls::pictureButton(this, "Image70", {8, 699}, QStringLiteral("До головного вікна"), {237, 35},
                                      QStringLiteral("До головного вікна"));

    ListBox1 = hiddenList(this, "ListBox1", {234, 647});
    ListBox2 = hiddenList(this, "ListBox2", {377, 647});
    ListBox3 = hiddenList(this, "ListBox3", {521, 646});
    Label1 = Controls::label(this, "Label1", {280, 628}, QStringLiteral("Выбранные"), font(), Palette::Ink);
    Label2 = Controls::label(this, "Label2", {410, 628}, QStringLiteral("Правильные"), font(), Palette::Ink);
    Label3 = Controls::label(this, "Label3", {554, 628}, QStringLiteral("Результат"), font(), Palette::Ink);
    for (QLabel *caption : {Label1, Label2, Label3})
        caption->hide();
}

void AnswerSheetWindow::buildSheet()
{
    Sheet = new QWidget;
    Sheet->setObjectName(QStringLiteral("Sheet"));
    Sheet->setFixedSize(SheetSize);
    QPalette paper = Sheet->palette();
    paper.setColor(QPalette::Window, Qt::white);
    Sheet->setPalette(paper);
    Sheet->setAutoFillBackground(true);
    // In the scroll area before anything is put on it, so that every label
    // sizes itself in the sheet's font.
    ScrollBox1->setWidget(Sheet);

    // The letter strip lies beneath every cell: a layout that shows it over
    // a grid row must not cover the grid's squares.
    buildCell(LetterStripPanel);
    for (int p = 1; p < LetterStripPanel; ++p)
        buildCell(p);
    cell(LetterStripPanel).Panel->lower();

    Label5 = sheetLabel(Sheet, QStringLiteral("Label5"), {888, 0}, QStringLiteral("А"));
    Label5->setFont(Fonts::arial(48, true));
    Label5->adjustSize();
    Label6 = sheetLabel(Sheet, QStringLiteral("Label6"), {480, 10}, QStringLiteral("Увага!"));
    Label6->setFont(Fonts::tahoma(13));
    Label6->adjustSize();
    Label7 = sheetLabel(Sheet, QStringLiteral("Label7"), {255, 32},
                        QStringLiteral("Цей бланк перевіряє комп'ютер! Ваші відповіді у бланку є результатом Вашої "
                                       "роботи."));
    Label7->setFont(Fonts::tahoma(13));
    Label7->adjustSize();
    Label8 = sheetLabel(Sheet, QStringLiteral("Label8"), {404, 66}, QStringLiteral("Українська мова"));
    Label8->setFont(Fonts::verdana(21, true));
    Label8->adjustSize();
    Label25 = sheetLabel(Sheet, QStringLiteral("Label25"), {289, 120},
                         QStringLiteral("У завданнях ваша відповідь позначена так:"));
    Image19 = Controls::picture(Sheet, "Image19", {672, 117});
    Image19->setPicture(crossedSamplePicture());
}

void AnswerSheetWindow::buildCell(int panel)
{
    SheetCell &c = cell(panel);
    const PanelHome home = sheetPanelHome(panel);
    auto *frame = new QFrame(Sheet);
    frame->setObjectName(sheetPanelName(panel));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setAutoFillBackground(true);
    QPalette silver = frame->palette();
    silver.setColor(QPalette::Window, Palette::Silver);
    silver.setColor(QPalette::WindowText, Palette::Ink);
    frame->setPalette(silver);
    c.Panel = frame;

    const QString name = sheetPanelName(panel);
    auto letterLabel = [&](QWidget *parent, QPoint place, QChar letter) {
        return sheetLabel(parent, name + QStringLiteral("Letter"), place, QString(letter));
    };

    switch (home.Kind) {
    case PanelKind::ChoiceCell:
    case PanelKind::GridCell:
        frame->setGeometry(home.Left, home.Top, home.Width, home.Height);
        c.Number = sheetLabel(frame, name + QStringLiteral("Number"), {home.LabelLeft, home.LabelTop}, QString());
        if (home.HasLetters) {
            // Only the top row of choice cells has a Д; a grid's columns stop at Г.
            const int letters = home.Kind == PanelKind::ChoiceCell ? 5 : 4;
            for (int k = 0; k < letters; ++k)
                c.Letters.at(std::size_t(k)) =
                    letterLabel(frame, {CellLetterLefts.at(std::size_t(k)), CellLetterTop}, AnswerLetters.at(k));
        }
        for (int slot = 0; slot < home.PictureCount; ++slot) {
            auto *image = Controls::picture(frame, "", {home.PictureLeft, home.PictureTops.at(std::size_t(slot))});
            image->setObjectName(name + QStringLiteral("Picture%1").arg(slot + 1));
            image->setPicture(emptySquaresPicture());
            c.Pictures.at(std::size_t(slot)) = image;
            if (home.HasRowNumbers)
                c.RowNumbers.append(sheetLabel(frame, name + QStringLiteral("Row%1").arg(slot + 1),
                                               {8, home.PictureTops.at(std::size_t(slot)) + 3},
                                               QString::number(slot + 1)));
        }
        break;
    case PanelKind::LetterStrip:
        frame->setGeometry(home.Left, home.Top, home.Width, home.Height);
        for (int column = 0; column < int(ColumnLefts.size()); ++column) {
            const int groupLeft = ColumnLefts.at(std::size_t(column)) - ColumnLefts.front();
            for (int k = 0; k < 4; ++k)
                c.StripLetters.append(letterLabel(
                    frame, {groupLeft + CellLetterLefts.at(std::size_t(k)), 6}, AnswerLetters.at(k)));
        }
        break;
    case PanelKind::Unused:
        if (panel >= 42 && panel <= 46) {
            frame->setGeometry(ColumnLefts.at(std::size_t(panel - 42)), UnusedEditsTop, ColumnWidth, 31);
            c.Edit = new QLineEdit(frame);
            c.Edit->setObjectName(QStringLiteral("Edit%1").arg(panel - 41));
            c.Edit->setGeometry(21, 3, 100, 25);
            c.Edit->setEnabled(false);
        } else {
            const int column = (panel - 58) % 6;
            frame->setGeometry(ColumnLefts.at(std::size_t(column)), UnusedGridsTop, ColumnWidth, 136);
        }
        break;
    }
    frame->hide();
}

void AnswerSheetWindow::onActivated()
{
    const TestRun &run = m_state.run;
    const StudentName &student = m_state.student;
    setWindowTitle(sectionCaption(run.SectionNumber, student.surname, student.name, student.patronymic));
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();

    for (const CheckOutcome &outcome : must(m_state.check())) {
        ListBox1->addItem(outcome.Given);
        ListBox2->addItem(outcome.Key);
        ListBox3->addItem(outcome.Word);
    }
    must(m_state.saveSolvedRecord());

    applyPlan(planSheet(run));
    // Each check is read from the top of the page.
    ScrollBox1->verticalScrollBar()->setValue(0);

    Image69->show();
    const SheetTotals totals = m_state.takeTotals();
    if (totals.Line1) {
        Label73->setText(*totals.Line1);
        Label73->adjustSize();
    }
    Label74->setText(totals.Line2);
    Label74->adjustSize();

    const Verdict verdict = chooseVerdict(m_state.sheet.points, m_state.sheet.maxPoints, m_state.sheet.runMode);
    if (verdict.Text)
        Label75->setText(*verdict.Text);
    Label75->setFixedSize(850, 29);
    Label75->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label75->setWordWrap(true);
    if (!verdict.offerWorkOnMistakes)
        Image69->hide();
    if (verdict.offerBackToMain)
        Image70->show();
}

void AnswerSheetWindow::showDate(const QString &today)
{
    Label95->setText(today);
    Label95->adjustSize();
}

void AnswerSheetWindow::fitSheet()
{
    int bottom = Image19->geometry().bottom();
    for (const SheetCell &c : m_cells) {
        if (!c.Panel->isHidden())
            bottom = std::max(bottom, c.Panel->geometry().bottom());
    }
    Sheet->setFixedHeight(std::min(SheetSize.height(), bottom + SheetMarginBelow));
}

// What a plan shows and hides is gathered and applied once at the end (or
// where it stops): the preparation hides every cell and the layout shows most
// of them again, and each real change of a widget's visibility costs events
// and a repaint.
struct AnswerSheetWindow::Visibility {
    std::array<bool, SheetPanelCount> panels{};
    std::array<std::array<bool, 5>, SheetPanelCount> letters{};
};

void AnswerSheetWindow::applyPlan(const SheetPlan &plan)
{
    Visibility shown;
    for (int p = 1; p <= SheetPanelCount; ++p) {
        const SheetCell &c = cell(p);
        shown.panels.at(std::size_t(p - 1)) = !c.Panel->isHidden();
        for (std::size_t k = 0; k < c.Letters.size(); ++k)
            shown.letters.at(std::size_t(p - 1)).at(k) = c.Letters.at(k) && !c.Letters.at(k)->isHidden();
    }
    const auto flush = qScopeGuard([this, &shown] {
        for (int p = 1; p <= SheetPanelCount; ++p) {
            SheetCell &c = cell(p);
            for (std::size_t k = 0; k < c.Letters.size(); ++k) {
                QLabel *letter = c.Letters.at(k);
                const bool visible = shown.letters.at(std::size_t(p - 1)).at(k);
                if (letter && letter->isHidden() == visible)
                    letter->setVisible(visible);
            }
            const bool visible = shown.panels.at(std::size_t(p - 1));
            if (c.Panel->isHidden() == visible)
                c.Panel->setVisible(visible);
        }
        fitSheet();
    });
    // Most cells share a handful of pattern pictures.
    QHash<QString, QPixmap> loaded;
    for (const SheetOp &op : plan)
        apply(op, shown, loaded);
}

void AnswerSheetWindow::apply(const SheetOp &op, Visibility &shown, QHash<QString, QPixmap> &loaded)
{
    SheetCell &c = cell(op.panel);
    switch (op.type) {
    case SheetOp::Type::Show:
    case SheetOp::Type::Hide:
        shown.panels.at(std::size_t(op.panel - 1)) = op.type == SheetOp::Type::Show;
        break;
    case SheetOp::Type::Move:
        c.Panel->move(c.Panel->x(), op.top);
        break;
    case SheetOp::Type::ShowLetter:
    case SheetOp::Type::HideLetter: {
        const qsizetype index = AnswerLetters.indexOf(op.letter);
        if (index >= 0 && c.Letters.at(std::size_t(index)))
            shown.letters.at(std::size_t(op.panel - 1)).at(std::size_t(index)) =
                op.type == SheetOp::Type::ShowLetter;
        break;
    }
    case SheetOp::Type::SetNumber:
        if (c.Number && c.Number->text() != op.text) {
            c.Number->setText(op.text);
            c.Number->adjustSize();
        }
        break;
    case SheetOp::Type::NumberLabelToLeftEdge:
        if (c.Number)
            c.Number->move(0, c.Number->y());
        break;
    case SheetOp::Type::Picture: {
        PictureImage *image = op.slot >= 1 && op.slot <= MaxPictureSlots ? c.Pictures.at(std::size_t(op.slot - 1))
                                                                         : nullptr;
        if (!op.file || !image)
            break;
        auto found = loaded.find(*op.file);
        if (found == loaded.end())
            found = loaded.insert(*op.file, must(m_services.pictures.load(*op.file)));
        if (image->source() != *op.file || image->pixmap().cacheKey() != found->cacheKey())
            image->setPicture(*found);
        image->setSource(*op.file);
        break;
    }
    }
}

void AnswerSheetWindow::closeAction()
{
    Q_EMIT closeBoxUsed();
}
