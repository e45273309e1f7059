/*
 * Reads one statement cell as a signed amount in whole cents, or names why it cannot. readMoney
 * first strips decorations with takeDecoration, one per call and at most eight: brackets, a minus
 * or plus at either end, CR or DR, currency symbols and three-letter codes. Each sign-setting
 * decoration is counted, and text with two of them is refused. splitNumber then decides which
 * mark, if any, is the decimal point and checks that grouping comes in threes. readMoney
 * normalises the decimals to two, bounds the size and applies the sign; moneyProblemText puts the
 * refusal into words.
 */
#include "MoneyText.h"

#include "core/BalanceCheck.h"

#include <QRegularExpression>

namespace tf {

namespace {

bool isGroupSpace(QChar c)
{
    // The apostrophe counts as a grouping mark, so "1'234.50" reads as 1234.50.
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009) || c == u'\'';
}

bool isMinus(QChar c)
{
    // ASCII hyphen, the minus sign, and the dashes typesetting puts in its place.
    return c == u'-' || c == QChar(0x2212) || c == QChar(0x2013) || c == QChar(0x2012);
}

// Unset stays when no sign was printed; readMoney then treats the amount as positive, because only
// Minus negates it.
enum class Sign { Unset, Plus, Minus };

// Takes one sign, marker or currency from either end of text. Returns false
// when nothing was taken.
bool takeDecoration(QString &text, Sign &sign, int &signMarkers, bool &bracketed, bool &marked)
{
    // The marker must follow the start of the text, a blank, a digit or a point, so "12.50CR" and
    // "12.50 Dr." match but a word ending in "cr" does not.
    static const QRegularExpression markerAtEnd(QStringLiteral("(?:^|[\\s\\d.])(CR|DR|Cr|Dr|cr|dr)\\.?$"));
    // The lookahead asks for a blank or a digit after the marker, so words such as "Credit" are
    // not taken as CR.
    static const QRegularExpression markerAtStart(QStringLiteral("^(CR|DR|Cr|Dr|cr|dr)\\.?(?=[\\s\\d])"));
    static const QRegularExpression codeAtEnd(QStringLiteral("(?:^|[\\s\\d.])([A-Z]{3})$"));
    // A leading code may be followed by a bracket or a sign, so "USD (12.00)" and "EUR-5" both
    // lose their code here and their sign on a later call.
    static const QRegularExpression codeAtStart(QStringLiteral("^([A-Z]{3})(?=[\\s\\d(+\\-\\x{2212}])"));
    static const QString symbols = QStringLiteral("$€£¥₣₹₽₩₺zł");

    // Trimming each call removes the blank left after a marker or code was cut off on the previous
    // call.
    text = text.trimmed();
    while (!text.isEmpty() && isGroupSpace(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && isGroupSpace(text.back()))
        text.chop(1);
    if (text.isEmpty())
        return false;

    // Every sign mark, plus included, counts, so readMoney can refuse "-(5)" or "+5 DR" instead of
    // choosing one of them.
    const auto setSign = [&](Sign s) {
        sign = s;
        ++signMarkers;
    };
    // Brackets are taken once only; in "((5))" the inner pair stays, and splitNumber then refuses
    // it.
    if (text.startsWith(u'(') && text.endsWith(u')') && text.size() >= 2 && !bracketed) {
        bracketed = true;
        setSign(Sign::Minus);
        text = text.mid(1, text.size() - 2);
        return true;
    }
    // A minus is taken at either end, so both "-12.50" and "12.50-" read as minus 12.50.
    if (isMinus(text.front())) {
        setSign(Sign::Minus);
        text.remove(0, 1);
        return true;
    }
    if (isMinus(text.back())) {
        setSign(Sign::Minus);
        text.chop(1);
        return true;
    }
    if (text.front() == u'+') {
        setSign(Sign::Plus);
        text.remove(0, 1);
        return true;
    }
    if (text.back() == u'+') {
        setSign(Sign::Plus);
        text.chop(1);
        return true;
    }
    if (const auto m = markerAtEnd.match(text); m.hasMatch()) {
        // Any marker other than DR, in any case, is CR and gives Plus.
        setSign(m.captured(1).compare(QLatin1String("DR"), Qt::CaseInsensitive) == 0 ? Sign::Minus : Sign::Plus);
        marked = true;
        // Cutting at the marker keeps the character before it; "12.50 DR" becomes "12.50 ", and
        // the next call trims the blank.
        text.truncate(m.capturedStart(1));
        return true;
    }
    if (const auto m = markerAtStart.match(text); m.hasMatch()) {
        setSign(m.captured(1).compare(QLatin1String("DR"), Qt::CaseInsensitive) == 0 ? Sign::Minus : Sign::Plus);
        marked = true;
        // The whole match is removed, including the optional point after the marker.
        text.remove(0, m.capturedLength(0));
        return true;
    }
    // Symbols and codes change no sign and are not counted, so "$-5" and "-5 USD" are both read as
    // minus 5.
    if (symbols.contains(text.front())) {
        text.remove(0, 1);
        return true;
    }
    if (symbols.contains(text.back())) {
        text.chop(1);
        return true;
    }
    if (const auto m = codeAtEnd.match(text); m.hasMatch()) {
        text.truncate(m.capturedStart(1));
        return true;
    }
    if (const auto m = codeAtStart.match(text); m.hasMatch()) {
        text.remove(0, 3);
        return true;
    }
    // Returning false ends readMoney's loop early.
    return false;
}

// The digits of the number once grouping marks are gone, with the point
// before the decimals; empty when the text is no well-formed number.
struct Digits
{
    // The integer digits with grouping marks removed; it may be empty, as in ".50".
    QString integer;
    QString fraction;
    // When false, the text was refused and the other fields mean nothing.
    bool ok = false;
};

// Groups after the first must hold three digits, as printed amounts do.
bool groupsWellFormed(const QStringList &groups)
{
    // An empty or longer first group is allowed only when it is the whole number. Traced:
    // ["12345"] passes, while ["1234","567"] and ["","234"] fail.
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return groups.size() == 1 && !groups.first().isEmpty();
    // Every later group needs exactly three digits, so "1,23,456" is refused.
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3)
            return false;
    }
    return true;
}

Digits splitNumber(const QString &core)
{
    Digits d;
    for (QChar c : core) {
        // Only ASCII digits, points, commas and grouping spaces may remain. A letter or a leftover
        // sign refuses the text.
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u',' && !isGroupSpace(c))
            return d;
    }
    const qsizetype lastDot = core.lastIndexOf(u'.');
    const qsizetype lastComma = core.lastIndexOf(u',');
    qsizetype decimalAt = -1;
    if (lastDot >= 0 && lastComma >= 0) {
        // With both marks present, the later one is the decimal point. In "1.234,56" the comma at
        // 5 wins; "1.234.567,8,9" is refused because its comma occurs twice.
        decimalAt = std::max(lastDot, lastComma);
        // The decimal mark occurs once; the other mark groups.
        if (core.count(core.at(decimalAt)) != 1)
            return d;
    } else if (lastDot >= 0 || lastComma >= 0) {
        const qsizetype at = std::max(lastDot, lastComma);
        const QChar mark = core.at(at);
        const qsizetype after = core.size() - at - 1;
        // One mark followed by three digits groups thousands ("1.234" is
        // 1234): statements print cents, so it cannot be three decimals.
        const bool grouping = core.count(mark) > 1 || (after == 3 && at > 0 && core.left(at).toInt() != 0);
        if (!grouping)
            decimalAt = at;
    }
    QString integerPart = decimalAt >= 0 ? core.left(decimalAt) : core;
    d.fraction = decimalAt >= 0 ? core.mid(decimalAt + 1) : QString();
    // The decimals must be plain digits; any mark after the decimal point refuses the text.
    if (d.fraction.contains(u'.') || d.fraction.contains(u',')
        || std::any_of(d.fraction.begin(), d.fraction.end(), isGroupSpace))
        return d;
    QStringList groups;
    QString current;
    // Every mark splits the integer, so two marks in a row leave an empty group, which
    // groupsWellFormed refuses.
    for (QChar c : integerPart) {
        if (c == u'.' || c == u',' || isGroupSpace(c)) {
            groups.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    groups.append(current);
    if (integerPart.isEmpty()) {
        // ".50" has no integer digits; it still needs decimals.
        if (d.fraction.isEmpty())
            return d;
    } else if (!groupsWellFormed(groups)) {
        return d;
    }
    // Joining the groups drops the grouping marks: ["1","234"] becomes "1234".
    d.integer = groups.join(QString());
    if (d.integer.isEmpty() && d.fraction.isEmpty())
        return d;
    d.ok = true;
    return d;
}

} // namespace

MoneyRead readMoney(const QString &text)
{
    MoneyRead read;
    QString core = text;
    Sign sign = Sign::Unset;
    int signMarkers = 0;
    bool bracketed = false;
    bool marked = false;
    // A cell holds at most a few decorations; the bound keeps hostile text cheap.
    for (int i = 0; i < 8 && takeDecoration(core, sign, signMarkers, bracketed, marked); ++i) {
    }
    // When decorations used up all the text, the problem is Empty only if the cell was blank and
    // printed no sign. "-", "CR" or "$" alone are NotAnAmount.
    if (core.trimmed().isEmpty()) {
        read.problem = signMarkers == 0 && text.trimmed().isEmpty() ? MoneyRead::Problem::Empty
                                                                    : MoneyRead::Problem::NotAnAmount;
        return read;
    }
    if (signMarkers > 1) {
        read.problem = MoneyRead::Problem::NotAnAmount;
        return read;
    }
    const Digits digits = splitNumber(core);
    if (!digits.ok) {
        read.problem = MoneyRead::Problem::NotAnAmount;
        return read;
    }
    QString fraction = digits.fraction;
    // Trailing zeros past two decimals carry no value: "0.500" keeps "50", while "0.125" stays at
    // three decimals and is refused.
    while (fraction.size() > 2 && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > 2) {
        read.problem = MoneyRead::Problem::TooManyDecimals;
        return read;
    }
    // Short decimals are padded on the right: "12,5" becomes 12.50, which is 1250 cents.
    fraction = fraction.leftJustified(2, u'0');
    QString integer = digits.integer;
    // Leading zeros go, but one digit remains, so "000" still reads as zero.
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    // At most 13 integer digits keeps integer × 100 well inside qint64 before the limit check
    // below.
    if (integer.size() > 13) {
        read.problem = MoneyRead::Problem::TooLarge;
        return read;
    }
    // An empty integer, as in ".50", counts as 0, giving 50 cents.
    const qint64 cents = (integer.isEmpty() ? 0 : integer.toLongLong()) * 100 + fraction.toLongLong();
    // Refused above the kMaxExactCents limit, in magnitude, since the sign is applied only after
    // this check.
    if (cents > kMaxExactCents) {
        read.problem = MoneyRead::Problem::TooLarge;
        return read;
    }
    read.cents = sign == Sign::Minus ? -cents : cents;
    read.creditDebitMarked = marked;
    return read;
}

QString moneyProblemText(MoneyRead::Problem problem)
{
    switch (problem) {
    case MoneyRead::Problem::None:
        return QString();
    case MoneyRead::Problem::Empty:
        return QStringLiteral("no amount");
    case MoneyRead::Problem::NotAnAmount:
        return QStringLiteral("not an amount");
    case MoneyRead::Problem::TooManyDecimals:
        return QStringLiteral("more than two decimals");
    case MoneyRead::Problem::TooLarge:
        return QStringLiteral("too large an amount");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

} // namespace tf
