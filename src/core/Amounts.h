#pragma once

#include <QString>

#include <optional>

namespace tf {

// Reads a money amount from a cell's text, whatever the decimal mark:
// "1,234.56", "1.234,56" and "$ 1 234,56" all give 1234.56; brackets or a
// leading or trailing minus make it negative; a lone comma is a decimal mark.
// Text holding no number gives 0.
double parseAmount(const QString &text);
double parseAmount(const std::optional<QString> &text);

// Writes an amount with a decimal comma and dots between groups of three
// integer digits (from four digits on), between minDecimals and maxDecimals
// decimals, rounded half away from zero on the value's shortest decimal form.
// A negative value keeps its minus sign even when it rounds to zero.
QString formatAmount(double value, int minDecimals, int maxDecimals);

// A plain number as a program writes it: optional sign, digits, optionally a
// point and more digits; blanks around it allowed.
bool isPlainNumber(const QString &text);

// The stored form of a running-balance cell: a plain number rounded to two
// decimals from its exact binary value (half away from zero) and written like
// formatAmount; any other text unchanged.
QString normalizedBalanceCell(const QString &text);

} // namespace tf
