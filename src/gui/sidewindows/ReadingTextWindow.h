#pragma once

#include "gui/frame/WindowBase.h"

class ProgramState;
class QPlainTextEdit;

// The reading-text window "Текст для читання й аналізу": the text a group of
// tasks refers to, beside the test window.
class ReadingTextWindow : public WindowBase {
    Q_OBJECT
public:
    ReadingTextWindow(WindowServices &services, const ProgramState &state, QWidget *parent);

    // Reads the text of the task shown in the test window anew.
    void onShown() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const ProgramState &m_state;

    QPlainTextEdit *m_text = nullptr; // Memo1
    QWidget *m_margin = nullptr;      // Panel1: left margin
    QWidget *m_rule = nullptr;        // Panel2: short rule at the top left
};
