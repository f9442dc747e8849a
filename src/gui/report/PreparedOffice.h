#pragma once

#include <functional>
#include <memory>

class QThread;
class WordBridge;

// A word processor started in the background while the student reads the
// answer sheet, so that the print click only fills, saves and prints. It is
// ended when the student goes on without printing, and at the latest when
// the program ends; a start that failed only means the report starts one at
// the click, as before.
class PreparedOffice {
public:
    PreparedOffice() = default;
    ~PreparedOffice();
    PreparedOffice(const PreparedOffice &) = delete;
    PreparedOffice &operator=(const PreparedOffice &) = delete;

    // Starts one unless one is already prepared or being prepared.
    void prepare(const std::function<std::unique_ptr<WordBridge>()> &makeBridge);

    // The prepared bridge for a report, or null when none was prepared. The
    // start may still be running: `waitUntilReady` (run it off the window
    // thread) returns once it has ended.
    struct Taken {
        std::unique_ptr<WordBridge> word;
        std::function<void()> waitUntilReady;
    };
    Taken take();

    // Ends the prepared office, if any, away from the window thread.
    void discard();

    bool holdsOne() const { return m_word != nullptr; }

private:
    // Waits for the threads that start or end offices.
    void waitForAll();

    std::unique_ptr<WordBridge> m_word;
    std::shared_ptr<QThread> m_starting;
    std::shared_ptr<QThread> m_ending;
};
