#pragma once

#include <QWidget>

class QLineEdit;

// The typed answer: one line the student writes the answer in.
class TypedAnswerPanel : public QWidget {
    Q_OBJECT
public:
    explicit TypedAnswerPanel(QWidget *parent);

    // Every showing of a typed task starts from an empty line that has the
    // focus; the answer recorded before stays until the next keystroke.
    void startAnswer();
    // The line has the window's focus: keys are the student's text.
    bool isTyping() const;
    QString text() const;
    // The line as it was when the run stopped; records nothing.
    void restoreText(const QString &text);

Q_SIGNALS:
    // Only what the student types; emptying the line on display records nothing.
    void answerTyped(const QString &text);

private:
    QLineEdit *m_answerEdit = nullptr; // Edit1
};
