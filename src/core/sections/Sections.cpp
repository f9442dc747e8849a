#include "core/sections/Sections.h"

namespace {

QString listFile(int number)
{
    return QStringLiteral("otbor\\vopr%1.txt").arg(number);
}

SectionFacts thematic(int number, QString title, int maxPoints)
{
    SectionFacts facts;
    facts.number = number;
    facts.title = std::move(title);
    facts.launchListFile = listFile(number);
    facts.loadListFile = listFile(number);
    facts.maxPoints = maxPoints;
    facts.hasTheory = true;
    return facts;
}

std::vector<SectionFacts> makeSections()
{
    std::vector<SectionFacts> sections{
        thematic(1, QStringLiteral("Фонетика. Графіка. Орфоепія. Орфографія."), 30),
        thematic(2, QStringLiteral("Лексикологія. Фразеологія."), 33),
        thematic(3, QStringLiteral("Морфологія."), 71),
        thematic(4, QStringLiteral("Синтаксис. Пунктуація."), 59),
        thematic(5, QStringLiteral("Лінгвістика тексту. Стилістика. Розвиток мовлення."), 29),
    };
    // Section 5 launches from the header of list 6 and loads its own list;
    // the packs are made that way.
    SectionFacts &text = sections.back();
    text.launchListFile = listFile(6);
    text.runMode = 2;
    text.readingText = {9, 17};

    SectionFacts control;
    control.number = 9;
    control.title = QStringLiteral("Контрольний тест");
    control.launchListFile = listFile(9);
    control.loadListFile = listFile(9);
    control.runMode = 1;
    control.maxPoints = 63;
    control.controlTest = true;
    control.readingText = {33, 40};
    control.extraPicture = {6, 8};
    control.report = ReportKind::Control;
    control.summaryAreas = {
        {QStringLiteral("Фонетика. Графіка:\t\t\t1 запропоновано, правильних: "), {9}},
        {QStringLiteral("Лексикологія. Фразеологія:\t\t5 запропоновано, правильних: "), {1, 2, 3, 4, 27}},
        {QStringLiteral("Морфологія :\t\t\t\t8 запропоновано, правильних: "), {11, 12, 13, 14, 15, 16, 17, 18}},
        {QStringLiteral("Синтаксис:\t\t\t\t\t7 запропоновано, правильних: "), {6, 19, 28, 29, 30, 31, 32}},
        {QStringLiteral("Стилістика:\t\t\t\t\t1 запропоновано, правильних: "), {33}},
        {QStringLiteral("Лінгвістика тексту:\t\t\t\t3 запропоновано, правильних: "), {34, 35, 36}},
        {QStringLiteral("Орфографія:\t\t\t\t6 запропоновано, правильних: "), {7, 20, 21, 22, 23, 24}},
        {QStringLiteral("Орфоепія:\t\t\t\t\t2 запропоновано, правильних: "), {10, 25}},
        {QStringLiteral("Пунктуація:\t\t\t\t\t3 запропоновано, правильних: "), {5, 8, 26}},
        {QStringLiteral("Розвиток мовлення:\t\t\t4 запропоновано, правильних: "), {37, 38, 39, 40}},
    };
    sections.push_back(std::move(control));
    return sections;
}

} // namespace

namespace Sections {

const std::vector<SectionFacts> &all()
{
    static const std::vector<SectionFacts> sections = makeSections();
    return sections;
}

const SectionFacts *find(int number)
{
    for (const SectionFacts &facts : all()) {
        if (facts.number == number)
            return &facts;
    }
    return nullptr;
}

QString readingTextFile(int number)
{
    return QStringLiteral("sourcer\\%1\\text.txt").arg(number);
}

} // namespace Sections

QString sectionTitle(int sectionNumber)
{
    const SectionFacts *facts = Sections::find(sectionNumber);
    return facts ? facts->title : QString();
}

QString sectionCaption(int sectionNumber, const QString &surname, const QString &name, const QString &patronymic,
                       bool prefixForControlTest)
{
    const SectionFacts *facts = Sections::find(sectionNumber);
    const bool controlTest = facts && facts->controlTest;
    const QString prefix = controlTest && !prefixForControlTest ? QString() : QStringLiteral("Розділ: ");
    return prefix + sectionTitle(sectionNumber) + QString(23, u' ') + surname + u' ' + name + u' ' + patronymic;
}
