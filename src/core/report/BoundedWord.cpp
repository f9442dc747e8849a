#include "core/report/BoundedWord.h"

BoundedWord::BoundedWord(WordBridge &word, std::chrono::milliseconds bound) : m_word(word), m_left(bound) {}

template<typename Call>
bool BoundedWord::withinBound(Call call) noexcept
{
    if (m_left <= Clock::duration::zero()) {
        m_outlived = true;
        return false;
    }
    const Clock::time_point start = Clock::now();
    const bool ok = call();
    m_left -= Clock::now() - start;
    return ok;
}

bool BoundedWord::StartWord() noexcept
{
    return withinBound([this] { return m_word.StartWord(); });
}

bool BoundedWord::SetWordVisible(bool visible) noexcept
{
    return withinBound([&] { return m_word.SetWordVisible(visible); });
}

bool BoundedWord::OpenDocument(const QString &path) noexcept
{
    return withinBound([&] { return m_word.OpenDocument(path); });
}

bool BoundedWord::MoveSelectionToStart() noexcept
{
    return withinBound([this] { return m_word.MoveSelectionToStart(); });
}

bool BoundedWord::ReplaceFirst(const QString &search, const QString &replacement) noexcept
{
    return withinBound([&] { return m_word.ReplaceFirst(search, replacement); });
}

bool BoundedWord::AppendText(const QString &text) noexcept
{
    return withinBound([&] { return m_word.AppendText(text); });
}

bool BoundedWord::SaveDocumentAs(const QString &path) noexcept
{
    return withinBound([&] { return m_word.SaveDocumentAs(path); });
}

bool BoundedWord::CloseDocument() noexcept
{
    return withinBound([this] { return m_word.CloseDocument(); });
}

bool BoundedWord::QuitWord() noexcept
{
    return m_word.QuitWord();
}

bool BoundedWord::ShowPrintDialog() noexcept
{
    if (m_left <= Clock::duration::zero()) {
        m_outlived = true;
        return false;
    }
    return m_word.ShowPrintDialog();
}
