#include "core/checking/Verdict.h"

#include <algorithm>
#include <array>

namespace {

constexpr int BandCount = 5;

const std::array<QString, BandCount> &controlTestTexts()
{
    static const std::array<QString, BandCount> texts{
        QStringLiteral("Відмінно! Ви виконали тест на дуже високому рівні. Ви ґрунтовно підготовлені до "
                       "зовнішнього незалежного оцінювання з опрацьованих розділів."),
        QStringLiteral("Добре! Ви виконали тест на високому рівні. Ви достатньо підготовлені до "
                       "зовнішнього незалежного оцінювання з опрацьованих розділів."),
        QStringLiteral("Непоганий результат! Ви виконали тест на достатньому рівні. Тренуйтесь, якщо "
                       "бажаєте досягнути більшого."),
        QStringLiteral("Ви набрали менше половини з максимальної кількості балів. Це середній рівень. "
                       "Уникайте необдуманих відповідей. Вам потрібно уважно опрацювати матеріал розділів. "
                       "Зверніться до довідника."),
        QStringLiteral("Поганий результат! Ви виконали тест на низькому рівні. Вам потрібно більш уважно "
                       "опрацювати матеріал поданих розділів. Зверніться до довідника."),
    };
    return texts;
}

const std::array<QString, BandCount> &oneSectionTexts()
{
    static const std::array<QString, BandCount> texts{
        QStringLiteral("Відмінно! Ви виконали тест на дуже високому рівні. Ви ґрунтовно підготовлені до "
                       "зовнішнього незалежного оцінювання з цього розділу."),
        QStringLiteral("Добре! Ви виконали тест на високому рівні. Ви достатньо підготовлені до "
                       "зовнішнього незалежного оцінювання з цього розділу."),
        QStringLiteral("Непоганий результат! Ви виконали тест на достатньому рівні. Тренуйтесь, якщо "
                       "бажаєте досягнути більшого."),
        QStringLiteral("Ви набрали менше половини з максимальної кількості балів. Це середній рівень. "
                       "Уникайте необдуманих відповідей. Вам потрібно уважно опрацювати матеріал цього "
                       "розділу. Зверніться до довідника."),
        QStringLiteral("Поганий результат! Ви виконали тест на низькому рівні. Вам потрібно більш уважно "
                       "опрацювати матеріал цього розділу. Зверніться до довідника."),
    };
    return texts;
}

bool judged(int runMode)
{
    return runMode == RunModes::OneSection || runMode == RunModes::ControlTest || runMode == RunModes::FifthSection;
}

// The share is compared as a real number, unrounded, each threshold strictly:
// exactly 90 % is not yet the best band.
int bandOf(int points, int maxPoints)
{
    const double share = double(points) * 100.0 / double(maxPoints);
    if (share > 90.0)
        return 0;
    if (share > 80.0)
        return 1;
    if (share > 52.0)
        return 2;
    if (share > 30.0)
        return 3;
    return 4;
}

} // namespace

QString verdictText(int band, int runMode)
{
    const auto &texts = runMode == RunModes::ControlTest ? controlTestTexts() : oneSectionTexts();
    return texts.at(std::size_t(std::clamp(band, 0, BandCount - 1)));
}

Verdict chooseVerdict(int points, int maxPoints, int runMode)
{
    Verdict verdict;
    if (judged(runMode) && maxPoints > 0) {
        verdict.Text = verdictText(bandOf(points, maxPoints), runMode);
        verdict.offerWorkOnMistakes = points != maxPoints;
    }
    if (runMode == RunModes::ControlTest) {
        verdict.offerWorkOnMistakes = false;
        verdict.offerBackToMain = true;
    }
    return verdict;
}
