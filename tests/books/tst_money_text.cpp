/*
 * Table-driven tests for readMoney on the amount text that statements print. Each _data function
 * lists input text with the expected cents or Problem, and the paired slot fetches one row at a
 * time. amounts requires ok() and the exact cents. notAmounts requires a failure with the listed
 * Problem and a non-empty moneyProblemText, so no bad text is ever read as zero.
 */
#include "books/MoneyText.h"

#include <QTest>

using namespace tf;

// Registers MoneyRead::Problem as a metatype so it can be used as a QTest data column.
Q_DECLARE_METATYPE(MoneyRead::Problem)

class TestMoneyText : public QObject
{
    Q_OBJECT

private slots:
    void amounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");
        // What parseAmount reads.
        QTest::newRow("point decimals, comma groups") << "1,234.56" << qint64(123456);
        // Swapping the two marks must give the same 123456 cents.
        QTest::newRow("comma decimals, point groups") << "1.234,56" << qint64(123456);
        QTest::newRow("currency and space groups") << "$ 1 234,56" << qint64(123456);
        QTest::newRow("no-break space groups") << QString("12\u00A0345,00") << qint64(1234500);
        // A single decimal digit means tenths: "12,5" is 12.50, which is 1250 cents.
        QTest::newRow("lone comma is decimal") << "12,5" << qint64(1250);
        QTest::newRow("leading minus") << "-12.50" << qint64(-1250);
        QTest::newRow("brackets") << "(1,234.56)" << qint64(-123456);
        QTest::newRow("whole number") << "42" << qint64(4200);
        QTest::newRow("no integer digits") << ".50" << qint64(50);
        QTest::newRow("zero") << "0,00" << qint64(0);
        // The forms statements print besides.
        QTest::newRow("trailing minus") << "12,50-" << qint64(-1250);
        QTest::newRow("trailing minus apart") << "1.234,56 -" << qint64(-123456);
        QTest::newRow("unicode minus apart") << QString("\u2212 12.00") << qint64(-1200);
        QTest::newRow("en dash as minus") << QString("\u2013 3,10") << qint64(-310);
        QTest::newRow("plus apart") << "+ 12.00" << qint64(1200);
        QTest::newRow("trailing plus") << "12,00+" << qint64(1200);
        QTest::newRow("CR after") << "250.00 CR" << qint64(25000);
        QTest::newRow("DR after") << "250.00 DR" << qint64(-25000);
        QTest::newRow("DR joined") << "250.00DR" << qint64(-25000);
        QTest::newRow("Cr lower case") << "1,000.00 Cr" << qint64(100000);
        QTest::newRow("DR before") << "DR 5.00" << qint64(-500);
        QTest::newRow("euro after") << "12,34 €" << qint64(1234);
        QTest::newRow("ISO code before") << "EUR -7,00" << qint64(-700);
        QTest::newRow("ISO code after") << "7.00 USD" << qint64(700);
        QTest::newRow("pound with brackets") << "(£3.20)" << qint64(-320);
        QTest::newRow("swiss apostrophes") << "1'234.50" << qint64(123450);
        // A single mark followed by exactly three digits is read as grouping, not decimals:
        // "1.234" is 1234.00, which is 123400 cents. Compare "12,5" above.
        QTest::newRow("one mark then three digits groups") << "1.234" << qint64(123400);
        QTest::newRow("several point groups") << "1.234.567" << qint64(123456700);
        // Zeros beyond the cents are accepted, so "5,5000" is 550 cents, while "0.125" below
        // fails.
        QTest::newRow("trailing zero decimals") << "5,5000" << qint64(550);
    }
    void amounts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        const MoneyRead read = readMoney(text);
        // On failure, the message names the problem.
        QVERIFY2(read.ok(), qPrintable(moneyProblemText(read.problem)));
        // Safe to dereference only because ok() was checked just above.
        QCOMPARE(*read.cents, cents);
    }

    // Text that is not an amount is named, never read as zero.
    void notAmounts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MoneyRead::Problem>("problem");
        QTest::newRow("empty") << "" << MoneyRead::Problem::Empty;
        QTest::newRow("blanks") << "   " << MoneyRead::Problem::Empty;
        QTest::newRow("words") << "Opening balance" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("digits inside words") << "12abc34" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("lone minus") << "-" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("lone currency") << "€" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("two amounts") << "12.50 7.00" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("two signs") << "-12.00 CR" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("minus and brackets") << "(-5.00)" << MoneyRead::Problem::NotAnAmount;
        // The groups do not all have three digits, so the text is rejected rather than read as
        // 1234.00.
        QTest::newRow("bad grouping") << "1,23,4.00" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("two decimal marks") << "1.234,56,7" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("exponent") << "1e3" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("a date") << "01.03.2024" << MoneyRead::Problem::NotAnAmount;
        QTest::newRow("three decimals") << "0.125" << MoneyRead::Problem::TooManyDecimals;
        // This is 9999999999999999900 cents, above the qint64 maximum of 9223372036854775807.
        QTest::newRow("beyond exact cents") << "99999999999999999.00" << MoneyRead::Problem::TooLarge;
    }
    void notAmounts()
    {
        QFETCH(QString, text);
        QFETCH(MoneyRead::Problem, problem);
        const MoneyRead read = readMoney(text);
        // If the read wrongly succeeds, the message shows the cents it got.
        QVERIFY2(!read.ok(), qPrintable(QString::number(read.cents.value_or(0))));
        QCOMPARE(read.problem, problem);
        QVERIFY(!moneyProblemText(read.problem).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestMoneyText)
#include "tst_money_text.moc"
