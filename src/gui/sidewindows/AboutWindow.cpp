#include "gui/sidewindows/AboutWindow.h"

#include "core/content/ContentFiles.h"

#include "core/content/Credits.h"
#include "gui/widgets/Controls.h"
#include "gui/widgets/Fonts.h"
#include "gui/widgets/Palette.h"

#include <QLabel>

namespace {

struct EntryPlace {
    QPoint name;
    QRect about;
};

struct GroupPlace {
    QPoint heading;
    QList<EntryPlace> entries;
};

const std::array<GroupPlace, Credits::GroupCount> &places()
{
    static const std::array<GroupPlace, Credits::GroupCount> table{{
        {{16, 8}, {{{50, 29}, {50, 46, 381, 43}}}},
        {{16, 77}, {{{48, 104}, {48, 120, 383, 65}}}},
        {{16, 191}, {{{49, 216}, {48, 234, 355, 39}}, {{49, 280}, {49, 298, 394, 39}}}},
        {{16, 344}, {{{49, 366}, {48, 383, 311, 26}}}},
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

    std::size_t next = 0;
    auto name = [&next] { return QByteArray("Label") + QByteArray::number(qsizetype(next + 1)); };
    for (std::size_t g = 0; g < places().size(); ++g) {
        const GroupPlace &place = places()[g];
        Group &group = m_groups[g];
        group.heading = Controls::label(this, name().constData(), place.heading, QString(), Fonts::tahoma(16, true),
                                        Palette::Band);
        labels[next++] = group.heading;
        for (const EntryPlace &entry : place.entries) {
            QLabel *nameLine = Controls::label(this, name().constData(), entry.name, QString(),
                                               Fonts::tahoma(13, true), Palette::Ink);
            nameLine->setMaximumWidth(ClientWidth7 - entry.name.x() - RightMargin);
            labels[next++] = nameLine;
            QLabel *about = Controls::label(this, name().constData(), entry.about.topLeft(), QString(),
                                            Fonts::tahoma(11), Palette::Ink, entry.about.size(), true);
            labels[next++] = about;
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
