// The file name a work report is saved under, from any name the student may
// type and any date the date labels may show. Whatever they hold, the result
// is one visible file name inside report/ that ends in ".rtf".
#include "core/report/WorkReport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Either UTF-8 as typed, or raw UTF-16 units, so that lone surrogates and
// every character of the Basic Multilingual Plane are reachable.
QString text(FuzzedDataProvider &input)
{
    const bool utf16 = input.ConsumeBool();
    const std::string bytes = input.ConsumeRandomLengthString(utf16 ? 600 : 300);
    if (!utf16)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return QString(reinterpret_cast<const QChar *>(bytes.data()), qsizetype(bytes.size() / 2));
}

bool bidirectionalControl(char16_t u)
{
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C;
}

// Letters, digits and blanks need no change, so a name made only of them
// must come back exactly.
bool plain(const QString &s)
{
    for (QChar c : s) {
        if (!(c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'.') || c.isSurrogate())
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    WorkReportValues values;
    values.SectionNumber = input.ConsumeBool() ? input.ConsumeIntegralInRange(1, 9) : input.ConsumeIntegral<int>();
    values.Surname = text(input);
    values.GivenName = text(input);
    values.Patronymic = text(input);
    values.Today = text(input);

    const QString name = reportFileName(values);
    require(name.endsWith(QStringLiteral(".rtf")));
    require(!name.startsWith(u'.'));
    require(name.toUtf8().size() <= 255);
    for (QChar c : name) {
        require(c != u'/' && c != u'\\');
        require(c.category() != QChar::Other_Control);
        require(!bidirectionalControl(c.unicode()));
    }

    const QString typed = values.Surname + values.GivenName + values.Patronymic;
    const QString tail = QStringLiteral("-(%1)-%2.rtf").arg(values.SectionNumber).arg(values.Today);
    if (plain(typed) && plain(values.Today) && !typed.startsWith(u'.') && (typed + tail).toUtf8().size() <= 255)
        require(name == typed + tail);
    return 0;
}
