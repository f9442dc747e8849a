#include "gui/report/PreparedOffice.h"

#include "core/report/WordBridge.h"

#include <QThread>

PreparedOffice::~PreparedOffice()
{
    discard();
    waitForAll();
}

void PreparedOffice::prepare(const std::function<std::unique_ptr<WordBridge>()> &makeBridge)
{
    if (m_word || !makeBridge)
        return;
    m_word = makeBridge();
    if (!m_word)
        return;
    WordBridge *word = m_word.get();
    // One office ending and one starting would only compete for the machine;
    // the wait is the new thread's, never the window thread's.
    std::shared_ptr<QThread> ending = m_ending;
    m_starting.reset(QThread::create([word, ending] {
        if (ending)
            ending->wait();
        word->PrepareWord();
    }));
    m_starting->start();
}

PreparedOffice::Taken PreparedOffice::take()
{
    Taken taken;
    taken.word = std::move(m_word);
    std::shared_ptr<QThread> starting = std::move(m_starting);
    taken.waitUntilReady = [starting] {
        if (starting)
            starting->wait();
    };
    return taken;
}

void PreparedOffice::discard()
{
    if (!m_word)
        return;
    std::shared_ptr<QThread> starting = std::move(m_starting);
    std::shared_ptr<WordBridge> word(std::move(m_word));
    std::shared_ptr<QThread> previous = std::move(m_ending);
    m_ending.reset(QThread::create([starting, word, previous] {
        if (previous)
            previous->wait();
        if (starting)
            starting->wait();
        word->QuitWord();
    }));
    m_ending->start();
}

void PreparedOffice::waitForAll()
{
    if (m_starting)
        m_starting->wait();
    if (m_ending)
        m_ending->wait();
}
