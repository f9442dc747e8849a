#include "core/content/TextFile.h"

#include "core/text/ContentText.h"
#include "core/text/Cp1251.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString TextLines::line(int number) const
{
    if (number < 1 || number > m_lines.size())
        return {};
    return m_lines.at(number - 1);
}

namespace TextFile {

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype size = text.size();
    const QChar *chars = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

Result<TextLines> read(const ContentRoot &root, const QString &windowsPath, Decoding decoding)
{
    Result<QString> path = root.locate(windowsPath);
    if (!path)
        return path.failure();
    return readLocated(path.value(), windowsPath, decoding);
}

Result<TextLines> readLocated(const QString &path, const QString &windowsPath, Decoding decoding)
{
    // Opening refuses a folder.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{windowsPath, QStringLiteral("файл не вдалося прочитати.")};
    const QByteArray bytes = file.readAll();
    return TextLines(splitLines(decoding == Decoding::Cp1251 ? Cp1251::decode(bytes) : ContentText::decode(bytes)));
}

namespace {

bool holdsExactly(const QString &path, const QByteArray &bytes)
{
    QFile existing(path);
    if (!existing.open(QIODevice::ReadOnly) || existing.size() != bytes.size())
        return false;
    return existing.readAll() == bytes;
}

} // namespace

Status write(const ContentRoot &root, const QString &windowsPath, const QStringList &lines, bool endWithLineEnd)
{
    QString text = lines.join(QStringLiteral("\r\n"));
    if (endWithLineEnd && !lines.isEmpty())
        text += QStringLiteral("\r\n");
    const std::optional<QByteArray> bytes = Cp1251::encode(text);
    if (!bytes)
        return Failure{windowsPath, QStringLiteral("текст містить символи, яких немає в кодуванні Windows-1251; "
                                                   "файл не змінено.")};
    Result<QString> path = root.locateForWriting(windowsPath);
    if (!path)
        return path.failure();
    // A rewrite with the same bytes would only cost a flush to disk (the
    // sheet writes the solved record at every activation).
    if (holdsExactly(path.value(), *bytes))
        return {};
    QSaveFile file(path.value());
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        return Failure{windowsPath, QStringLiteral("файл не вдалося записати (%1).").arg(file.errorString())};
    return {};
}

} // namespace TextFile
