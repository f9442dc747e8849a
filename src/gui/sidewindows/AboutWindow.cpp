#include "gui/sidewindows/AboutWindow.h"

#include "core/content/ContentFiles.h"

#include "core/content/Credits.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/Palette.h"

#include <QLabel>

namespace {

// The form's name of each control: its objectName, how tests and the
// program's history find it.
namespace Names {
constexpr char group1Heading[] = "Label1";
constexpr char group1Name[] = "Label2";
constexpr char group1About[] = "Label3";
constexpr char group2Heading[] = "Label4";
constexpr char group2Name[] = "Label5";
constexpr char group2About[] = "Label6";
constexpr char group3Heading[] = "Label7";
constexpr char group3FirstName[] = "Label8";
constexpr char group3FirstAbout[] = "Label9";
constexpr char group3SecondName[] = "Label10";
constexpr char group3SecondAbout[] = "Label11";
constexpr char group4Heading[] = "Label12";
constexpr char group4Name[] = "Label13";
constexpr char group4About[] = "Label14";
} // namespace Names

struct EntryPlace {
    const char *nameLineName;
    QPoint nameLine;
    const char *aboutName;
    QRect about;
};

struct GroupPlace {
    const char *headingName;
    QPoint heading;
    QList<EntryPlace> entries;
};

const std::array<GroupPlace, Credits::GroupCount> &places()
{
    static const std::array<GroupPlace, Credits::GroupCount> table{{
        {Names::group1Heading, {16, 8}, {{Names::group1Name, {50, 29}, Names::group1About, {50, 46, 381, 43}}}},
        {Names::group2Heading, {16, 77}, {{Names::group2Name, {48, 104}, Names::group2About, {48, 120, 383, 65}}}},
        {Names::group3Heading,
         {16, 191},
         {{Names::group3FirstName, {49, 216}, Names::group3FirstAbout, {48, 234, 355, 39}},
          {Names::group3SecondName, {49, 280}, Names::group3SecondAbout, {49, 298, 394, 39}}}},
        {Names::group4Heading, {16, 344}, {{Names::group4Name, {49, 366}, Names::group4About, {48, 383, 311, 26}}}},
    }};
    return table;
}

constexpr int RightMargin = 8;

} // namespace

AboutWindow::AboutWindow(WindowServices &services, QWidget *parent) : WindowBase(services, Frame::Ordinary, parent)
{
    setObjectName(QStringLiteral("TForm7"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Про авторів"));
    resize(ClientWidth7, ClientHeight7);
    setClosedByEscape(true);

    for (std::size_t g = 0; g < places().size(); ++g) {
        const GroupPlace &place = places()[g];
        Group &group = m_groups[g];
        group.heading = Controls::label(this, place.headingName, place.heading, QString(), Fonts::tahoma(16, true),
                                        Palette::Band);
        for (const EntryPlace &entry : place.entries) {
            QLabel *nameLine = Controls::label(this, entry.nameLineName, entry.nameLine, QString(),
                                               Fonts::tahoma(13, true), Palette::Ink);
            nameLine->setMaximumWidth(ClientWidth7 - entry.nameLine.x() - RightMargin);
            QLabel *about = Controls::label(this, entry.aboutName, entry.about.topLeft(), QString(), Fonts::tahoma(11),
                                            Palette::Ink, entry.about.size(), true);
            group.entries.append(qMakePair(nameLine, about));
        }
    }
}

void AboutWindow::onShown()
{
    const Credits::Arranged credits = Credits::load(m_services.content.root());
    for (std::size_t g = 0; g < m_groups.size(); ++g) {
        const Credits::Slot &slot = credits.slots[g];
        Group &group = m_groups[g];
        group.heading->setText(slot.heading);
        group.heading->adjustSize();
        group.heading->setVisible(slot.shown);
        for (int e = 0; e < group.entries.size(); ++e) {
            const Credits::Entry entry = e < slot.entries.size() ? slot.entries.at(e) : Credits::Entry{};
            auto [nameLine, about] = group.entries.at(e);
            nameLine->setText(entry.name);
            nameLine->adjustSize();
            about->setText(entry.about);
            nameLine->setVisible(slot.shown && !entry.name.isEmpty());
            about->setVisible(slot.shown && !entry.about.isEmpty());
        }
    }
}
