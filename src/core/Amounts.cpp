#include "Amounts.h"

#include "Text.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tf {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads an unsigned decimal number made of digits with at most one point.
// Digit runs too long for a double read as infinity, as a browser would.
double readDecimal(std::string text)
{
    if (text.empty())
        return 0;
    if (text.front() == '.')
        text = "0" + text;
    if (text.back() == '.')
        text.pop_back();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    Q_UNUSED(end)
    if (error == std::errc::result_out_of_range) {
        const bool hasIntegerDigits = text.find_first_not_of('0') < text.find('.');
        return hasIntegerDigits ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return error == std::errc() ? value : 0.0;
}

// The decimal digits of a non-negative finite value in fixed notation:
// either its shortest round-trip form or its exact binary expansion.
std::string fixedDigits(double magnitude, bool exact)
{
    // 309 integer digits and at most 1074 decimals cover every double.
    char buffer[1500];
    const auto result = exact
        ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 1074)
        : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// Rounds a fixed-notation digit string to maxDecimals, half away from zero
// (the string is a magnitude, so "away" is always up), and writes it with the
// decimal comma and grouping dots.
QString writeRounded(const std::string &digits, bool negative, int minDecimals, int maxDecimals)
{
    const size_t point = digits.find('.');
    std::string integer = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);

    if (int(fraction.size()) > maxDecimals) {
        const bool up = fraction[size_t(maxDecimals)] >= '5';
        fraction.resize(size_t(maxDecimals));
        if (up) {
            std::string all = integer + fraction;
            int i = int(all.size()) - 1;
            for (; i >= 0 && all[size_t(i)] == '9'; --i)
                all[size_t(i)] = '0';
            if (i < 0)
                all = "1" + all;
            else
                ++all[size_t(i)];
            integer = all.substr(0, all.size() - fraction.size());
            fraction = all.substr(all.size() - fraction.size());
        }
    }
    while (int(fraction.size()) > minDecimals && fraction.back() == '0')
        fraction.pop_back();
    while (int(fraction.size()) < minDecimals)
        fraction.push_back('0');
    if (integer.empty())
        integer.push_back('0');

    QString out;
    out.reserve(int(integer.size() + fraction.size()) + 8);
    if (negative)
        out.append(u'-');
    const bool grouped = integer.size() >= 4;
    for (size_t i = 0; i < integer.size(); ++i) {
        if (grouped && i > 0 && (integer.size() - i) % 3 == 0)
            out.append(u'.');
        out.append(QLatin1Char(integer[i]));
    }
    if (!fraction.empty()) {
        out.append(u',');
        out.append(QLatin1String(fraction.data(), qsizetype(fraction.size())));
    }
    return out;
}

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
}

} // namespace

double parseAmount(const std::optional<QString> &text)
{
    return text ? parseAmount(*text) : 0.0;
}

double parseAmount(const QString &raw)
{
    if (raw.isEmpty())
        return 0;
    const QString text = trimBlank(raw);

    static const QString symbols = QStringLiteral("-.,$€£");
    const bool onlySymbols = std::all_of(text.begin(), text.end(), [](QChar c) {
        return symbols.contains(c) || isBlankChar(c.unicode());
    });
    if (onlySymbols)
        return 0;

    const bool negative = text.contains(u'(') || text.contains(u')') || text.startsWith(u'-')
        || text.endsWith(u'-');

    std::string kept;
    kept.reserve(size_t(text.size()));
    for (QChar c : text) {
        if (isAsciiDigit(c) || c == u'.' || c == u',')
            kept.push_back(char(c.unicode()));
    }

    // Which mark is the decimal one: the later of comma and point when both
    // occur; a lone comma is one too.
    const size_t lastComma = kept.rfind(',');
    const size_t lastDot = kept.rfind('.');
    const auto removeAll = [&kept](char c) { std::erase(kept, c); };
    if (lastComma != std::string::npos && lastDot != std::string::npos) {
        if (lastComma > lastDot) {
            removeAll('.');
            kept[kept.find(',')] = '.';
        } else {
            removeAll(',');
        }
    } else if (lastComma != std::string::npos) {
        kept[kept.find(',')] = '.';
    }

    // The longest leading decimal number: digits with at most one point.
    size_t end = 0;
    bool seenDot = false;
    bool seenDigit = false;
    for (; end < kept.size(); ++end) {
        const char c = kept[end];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
        } else if (c == '.' && !seenDot) {
            seenDot = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return 0;
    const double magnitude = readDecimal(kept.substr(0, end));
    return negative ? -magnitude : magnitude;
}

QString formatAmount(double value, int minDecimals, int maxDecimals)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    maxDecimals = std::max(0, maxDecimals);
    minDecimals = std::clamp(minDecimals, 0, maxDecimals);
    return writeRounded(fixedDigits(std::fabs(value), false), value < 0, minDecimals, maxDecimals);
}

bool isPlainNumber(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    return plain.match(trimBlank(text)).hasMatch();
}

QString normalizedBalanceCell(const QString &text)
{
    if (!isPlainNumber(text))
        return text;
    QString number = trimBlank(text);
    const bool negativeSign = number.startsWith(u'-');
    if (number.startsWith(u'-') || number.startsWith(u'+'))
        number.remove(0, 1);
    const double magnitude = readDecimal(number.toStdString());
    if (!std::isfinite(magnitude))
        return nonFinite(negativeSign ? -magnitude : magnitude);
    const bool negative = negativeSign && magnitude != 0;
    return writeRounded(fixedDigits(magnitude, true), negative, 2, 2);
}

} // namespace tf
