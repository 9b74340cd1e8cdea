#pragma once
// The GS1 application identifiers an element list offers, in ascending code order, with their
// titles. A code ending in "n" has a decimal-point position: n is a digit 0 to 9, chosen through
// a multiplier ("x 1" for 0 up to "x 0.000000001" for 9).

#include <QString>
#include <QStringList>
#include <cstddef>

namespace morvak {

class Gs1AiTable {
public:
    struct Row {
        const char* code;         // ASCII
        const char* description;  // UTF-8
    };

    static constexpr int kRowCount = 145;

    static const Row& At(int row);
    static QString Code(int row);
    static QString Description(int row);
    // Whether the row's code ends in the decimal-point digit n.
    static bool HasDecimalDigit(int row);

    // "请选择乘数" followed by "x 1" … "x 0.000000001": entry k (1 to 10) stands for the digit k − 1.
    static QStringList MultiplierTexts();

    // The row a stored code belongs to, scanning in table order: an n row takes every code of its
    // length that differs at most in the last character, giving the multiplier entry of that
    // character (0 when it is not a digit); other rows take only their own code. -1 when none does.
    static int FindCode(const QString& code, int& multiplierEntry);

    // The row's code with n replaced by the digit of multiplier entry 1 to 10; empty for an n row
    // without such an entry. Rows without n give their code.
    static QString CodeWithMultiplier(int row, int multiplierEntry);
};

}  // namespace morvak
