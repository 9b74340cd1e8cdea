#pragma once
// A UserFeedback for tests: records what would have been shown, as the objectName of the control
// (the edit for a balloon, the parent for a box; empty without one) and the text, and answers
// questions from a list. It is current from its construction to its destruction.

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

#include "ui/UserFeedback.h"

namespace morvak {

class FeedbackRecorder : public UserFeedback {
public:
    enum class Kind { Balloon, Message, Ask };
    struct Entry {
        Kind kind;
        QString objectName;
        QString text;
        bool operator==(const Entry&) const = default;
    };

    FeedbackRecorder();
    ~FeedbackRecorder() override;
    FeedbackRecorder(const FeedbackRecorder&) = delete;
    FeedbackRecorder& operator=(const FeedbackRecorder&) = delete;

    // The texts in the order they were shown.
    QStringList Texts() const;

    std::vector<Entry> entries;
    // Answers to ask(), first first; No once they have run out.
    std::deque<bool> answers;

protected:
    void showBalloon(QWidget& widget, const QString& text) override;
    void showMessage(const QString& text, QWidget* parent) override;
    bool askYesNo(const QString& text, QWidget* parent) override;

private:
    UserFeedback* previous_;
};

}  // namespace morvak
