/*
 * Table-driven Qt tests for the amount helpers. parseAmount turns loosely written money text into
 * a double, formatAmount writes a double with dot groups of three and a comma decimal mark, and
 * normalizedBalanceCell rewrites a balance cell only when it holds a plain dot-decimal number.
 * QTest runs each row added in a _data slot through the slot of the same name, so a new case needs
 * only one more newRow line.
 */
#include "core/Amounts.h"

#include <QTest>

#include <limits>

using namespace tf;

class TestAmounts : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void parseMissingValue();
    void format_data();
    void format();
    void formatIgnoresLocale();
    void balanceCell_data();
    void balanceCell();
};

void TestAmounts::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("amount");
    // The reading table, row by row.
    QTest::newRow("dot decimal, comma groups") << "1,234.56" << 1234.56;
    QTest::newRow("comma decimal, dot groups") << "1.234,56" << 1234.56;
    QTest::newRow("currency and blank groups") << "$ 1 234,56" << 1234.56;
    QTest::newRow("brackets") << "(1,234.56)" << -1234.56;
    QTest::newRow("trailing minus") << "1234.56-" << -1234.56;
    // With one separator of either kind, the digits after it are the fraction, so "1,234" gives
    // 1.234 and not 1234.
    QTest::newRow("lone comma is decimal") << "1,234" << 1.234;
    QTest::newRow("lone dot") << "1.234" << 1.234;
    // When the same separator repeats and no other kind appears, reading stops at the second one,
    // so "12,345,678" gives 12.345.
    QTest::newRow("several commas") << "12,345,678" << 12.345;
    QTest::newRow("letters before") << "CR 100.00" << 100.0;
    QTest::newRow("euro sign only") << "€" << 0.0;
    QTest::newRow("minus only") << "-" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Edge cases of the steps.
    QTest::newRow("leading minus") << "-1000" << -1000.0;
    QTest::newRow("bracketed comma decimal") << "(1.000,00)" << -1000.0;
    // A minus that follows the currency sign is not read as a sign, so "$-5" gives 5.
    QTest::newRow("minus after currency sign") << "$-5" << 5.0;
    QTest::newRow("several dots read to the second") << "1.234.567" << 1.234;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("symbols and blanks only") << " $ - , . £ " << 0.0;
    QTest::newRow("no digits at all") << "abc" << 0.0;
    QTest::newRow("blanks around") << "\t 42 \u00a0" << 42.0;
    QTest::newRow("pound and euro") << "£12,50" << 12.5;
    // When both marks appear, the one seen last is the decimal mark and the other is dropped as
    // grouping.
    QTest::newRow("dot after comma wins") << "1,234,567.8" << 1234567.8;
    QTest::newRow("comma after dot wins") << "1.234.567,8" << 1234567.8;
    // Only ASCII digits count, so the Arabic-Indic digits are skipped and 3 is left.
    QTest::newRow("non-ascii digits ignored") << "١٢3" << 3.0;
    QTest::newRow("point with no digits") << "CR ." << 0.0;
}

void TestAmounts::parse()
{
    QFETCH(QString, text);
    QFETCH(double, amount);
    QCOMPARE(parseAmount(text), amount);
}

void TestAmounts::parseMissingValue()
{
    // An absent optional reads as 0. A present one follows the same rules as plain text.
    QCOMPARE(parseAmount(std::optional<QString>()), 0.0);
    QCOMPARE(parseAmount(std::optional<QString>(QStringLiteral("(50.00)"))), -50.0);
    // A digit run too long for a double reads as infinity, not as 0.
    QVERIFY(std::isinf(parseAmount(QString(400, u'9'))));
}

void TestAmounts::format_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("minDecimals");
    QTest::addColumn<int>("maxDecimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouping from four digits") << 1234.5 << 2 << 2 << "1.234,50";
    QTest::newRow("millions") << 1234567.891 << 2 << 2 << "1.234.567,89";
    QTest::newRow("three digits not grouped") << 123.0 << 2 << 2 << "123,00";
    // formatAmount gives 1,01 here, while normalizedBalanceCell gives 1,00 for the text "1.005".
    QTest::newRow("shortest form rounds up") << 1.005 << 2 << 2 << "1,01";
    QTest::newRow("negative rounding to zero") << -0.001 << 2 << 2 << "-0,00";
    QTest::newRow("balance -0.004") << -0.004 << 2 << 2 << "-0,00";
    // Rounding 999.995 up to 1000 adds a digit, and that digit must then get its own group.
    QTest::newRow("carry into new group") << 999.995 << 2 << 2 << "1.000,00";
    QTest::newRow("zero") << 0.0 << 2 << 2 << "0,00";
    // With a range of decimals, trailing zeros are kept only down to minDecimals, so 1234.5 shows
    // two places and 1234.567 shows three.
    QTest::newRow("two to three, two") << 1234.5 << 2 << 3 << "1.234,50";
    QTest::newRow("two to three, three") << 1234.567 << 2 << 3 << "1.234,567";
    QTest::newRow("two to three, rounded") << 1.23456 << 2 << 3 << "1,235";
    QTest::newRow("no decimals") << -1234.5 << 0 << 0 << "-1.235";
    QTest::newRow("no decimals, half up") << 2.5 << 0 << 0 << "3";
    QTest::newRow("no decimals, half away below zero") << -2.5 << 0 << 0 << "-3";
    QTest::newRow("negative grouped") << -1234567.0 << 2 << 2 << "-1.234.567,00";
    QTest::newRow("large") << 1e15 << 2 << 2 << "1.000.000.000.000.000,00";
    QTest::newRow("tiny") << 1e-9 << 2 << 2 << "0,00";
}

void TestAmounts::format()
{
    QFETCH(double, value);
    QFETCH(int, minDecimals);
    QFETCH(int, maxDecimals);
    QFETCH(QString, text);
    QCOMPARE(formatAmount(value, minDecimals, maxDecimals), text);
}

void TestAmounts::formatIgnoresLocale()
{
    // The default locale is saved here and restored below so that the change does not leak into
    // later test slots.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(formatAmount(1234.5, 2, 2), QStringLiteral("1.234,50"));
    QLocale::setDefault(QLocale(QLocale::Hindi, QLocale::India));
    QCOMPARE(formatAmount(1234567.5, 2, 2), QStringLiteral("1.234.567,50"));
    QCOMPARE(parseAmount(QStringLiteral("1.234,56")), 1234.56);
    QLocale::setDefault(before);
    // NaN is written as the text NaN rather than as digits.
    QCOMPARE(formatAmount(std::numeric_limits<double>::quiet_NaN(), 2, 2), QStringLiteral("NaN"));
}

void TestAmounts::balanceCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // Text that reads as a plain number with a dot decimal mark is rewritten in the formatted
    // style. Any other text comes back unchanged.
    QTest::newRow("plain number") << "1234.5" << "1.234,50";
    QTest::newRow("already formatted") << "1.234,50" << "1.234,50";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("negative half") << "-0.5" << "-0,50";
    QTest::newRow("blanks around") << "  42  " << "42,00";
    QTest::newRow("plus sign") << "+7" << "7,00";
    // Rounded from the exact binary value: 1.005 is a little below 1.005.
    QTest::newRow("binary below half") << "1.005" << "1,00";
    QTest::newRow("exact half goes away from zero") << "0.125" << "0,13";
    // -2.675 is stored a little short of the half in magnitude, so it rounds to -2,67.
    QTest::newRow("negative exact half") << "-2.675" << "-2,67";
    QTest::newRow("words unchanged") << "n/a" << "n/a";
    QTest::newRow("comma decimal unchanged") << "1,5" << "1,5";
    QTest::newRow("point without digits unchanged") << "5." << "5.";
}

void TestAmounts::balanceCell()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    QCOMPARE(normalizedBalanceCell(text), stored);
}

QTEST_GUILESS_MAIN(TestAmounts)
#include "tst_amounts.moc"
