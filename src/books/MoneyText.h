#pragma once

#include <QString>

#include <optional>

namespace tf {

// An amount read from a statement cell, in whole cents, or why it is none.
// Besides the forms parseAmount reads ("1,234.56", "1.234,56", "$ 1 234,56",
// a leading or trailing minus, brackets), it takes "CR"/"DR" and "+"/"−"
// printed before or after the number, apart from it or not, and a currency
// sign or ISO code on either side. Unlike parseAmount it never guesses: text
// that is not exactly one amount is refused, so a misread cell is named
// instead of counted as zero.
struct MoneyRead
{
    enum class Problem { None, Empty, NotAnAmount, TooManyDecimals, TooLarge };
    std::optional<qint64> cents;
    Problem problem = Problem::None;
    // The direction was printed as CR or DR, which no sign choice overrides.
    bool creditDebitMarked = false;
    bool ok() const { return cents.has_value(); }
};

MoneyRead readMoney(const QString &text);

// The problem in words, for messages ("not an amount", ...).
QString moneyProblemText(MoneyRead::Problem problem);

} // namespace tf
