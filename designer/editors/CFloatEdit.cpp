#include "designer/editors/CFloatEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "ui/Stepper.h"

namespace morvak {

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The decimal number at the start of text times scale, computed on its digits so that no binary
// fraction creeps in: "1.005" × 100 = 100.5 exactly, which rounds to 101.
int ParseScaledDecimal(const QString& text, int scale)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace()) ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) negative = text.at(i++) == u'-';
    std::vector<int> digits;  // most significant first: integer digits, then fraction digits
    bool any = false;
    for (; i < n && IsDigit(text.at(i)); ++i, any = true) digits.push_back(text.at(i).digitValue());
    size_t fraction = 0;
    if (i < n && text.at(i) == u'.') {
        for (++i; i < n && IsDigit(text.at(i)); ++i, ++fraction, any = true) digits.push_back(text.at(i).digitValue());
    }
    if (!any) return 0;

    // digits × scale, from the least significant digit up.
    int64_t carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const int64_t product = int64_t(*it) * scale + carry;
        *it = int(product % 10);
        carry = product / 10;
    }
    std::vector<int> head;
    for (; carry > 0; carry /= 10) head.insert(head.begin(), int(carry % 10));
    digits.insert(digits.begin(), head.begin(), head.end());

    // The integer part, saturated just beyond int32, plus one when the first fraction digit is 5 or more.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    const size_t whole = digits.size() - fraction;
    int64_t value = 0;
    for (size_t k = 0; k < whole; ++k) value = std::min(kLimit, value * 10 + digits[k]);
    if (fraction > 0 && digits[whole] >= 5) value = std::min(kLimit, value + 1);
    return int(std::clamp<int64_t>(negative ? -value : value, std::numeric_limits<int32_t>::min(),
                                   std::numeric_limits<int32_t>::max()));
}

bool IsEditingShortcut(QKeyEvent* event)
{
    for (QKeySequence::StandardKey key : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut,
                                          QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (event->matches(key)) return true;
    return false;
}

}  // namespace

CFloatEdit::CFloatEdit(QWidget* parent) : QLineEdit(parent) {}

void CFloatEdit::SetScale(int scale)
{
    if (scale > 0) scale_ = scale;
}

void CFloatEdit::GetRange(int& min, int& max) const
{
    min = min_;
    max = max_;
}

void CFloatEdit::SetRange(int min, int max)
{
    min_ = min;
    max_ = max;
}

void CFloatEdit::StepBy(int delta)
{
    int64_t v = int64_t(GetValue()) + int64_t(delta) * step_;
    v = std::min<int64_t>(v, max_);
    v = std::max<int64_t>(v, min_);
    SetValue(int(v));
}

void CFloatEdit::AttachStepper(Stepper* stepper)
{
    connect(stepper, &Stepper::stepped, this, &CFloatEdit::StepBy);
}

bool CFloatEdit::SetValue(int v)
{
    if (v < min_ || v > max_) return false;
    setText(ValueText(v));
    return true;
}

QString CFloatEdit::ValueText(int v) const
{
    const int64_t magnitude = v < 0 ? -int64_t(v) : int64_t(v);
    return QString::asprintf("%s%lld.%02lld", v < 0 ? "-" : "", static_cast<long long>(magnitude / scale_),
                             static_cast<long long>(magnitude % scale_));
}

int CFloatEdit::GetValue() const
{
    return ParseScaledDecimal(text(), scale_);
}

QString CFloatEdit::FilterTyped(const QString& typed) const
{
    // The text and selection as they would be after each passed character.
    QString current = text();
    qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    qsizetype end = hasSelectedText() ? selectionEnd() : start;
    QString passed;
    for (const QChar c : typed) {
        bool pass = c.unicode() < 32 || IsDigit(c);
        if (c == u'.') pass = !current.contains(u'.');
        if (c == u'-') {
            const qsizetype minus = current.indexOf(u'-');
            // A "-" already there must lie inside the selection that the new one replaces.
            pass = min_ < 0 && start == 0 && (minus < 0 || minus < end);
        }
        if (!pass) continue;
        passed += c;
        if (c.unicode() < 32) continue;
        current = current.left(start) + c + current.mid(end);
        start = end = start + 1;
    }
    return passed;
}

void CFloatEdit::keyPressEvent(QKeyEvent* event)
{
    // Only printable text reaches the edit's contents; keys without it (arrows, Delete, control
    // characters) and the editing shortcuts go through as they are.
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || IsEditingShortcut(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString passed = FilterTyped(typed);
    if (passed == typed) {
        QLineEdit::keyPressEvent(event);
    } else {
        if (!passed.isEmpty()) insert(passed);
        event->accept();
    }
}

void CFloatEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    const QString passed = FilterTyped(commit);
    if (passed == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(passed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

}  // namespace morvak
