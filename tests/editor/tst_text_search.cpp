/*
 * Checks TextSearch's count, matches, replaceAll and indexIn under the case and whole-word
 * options. The table rows each give a search, its options, a text, the expected number of matches
 * and the text with every match replaced by "#", and one test method runs all four calls on each
 * row. A second method checks indexIn's start position and that replaceAll takes its replacement
 * literally.
 */
#include "editor/grid/TextSearch.h"

#include <QTest>

using namespace tf;

class TestTextSearch : public QObject
{
    Q_OBJECT
private slots:
    void countsAndReplaces_data();
    void countsAndReplaces();
    void indexInStartsWhereAsked();
};

void TestTextSearch::countsAndReplaces_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("replaced"); // every match replaced by "#"

    QTest::newRow("any case by default") << "abc" << false << false << "ABC xabcx aBc" << 3 << "# x#x #";
    QTest::newRow("match case") << "abc" << true << false << "ABC xabcx aBc" << 1 << "ABC x#x aBc";
    // With whole word on, "xabcx" is skipped because letters touch the match on both sides,
    // leaving the two standalone words.
    QTest::newRow("whole word skips parts of words") << "abc" << false << true << "ABC xabcx aBc" << 2 << "# xabcx #";
    // Only the final "999 9" stands alone; in the longer numbers digits touch the match.
    QTest::newRow("digits inside a longer number are no word")
        << "999 9" << false << true << "DEC 99999 9999 999 9" << 1 << "DEC 99999 9999 #";
    QTest::newRow("without whole word they match")
        << "999 9" << false << false << "DEC 99999 9999" << 1 << "DEC 99#999";
    QTest::newRow("punctuation is an edge") << "12.50" << false << true << "(12.50) 112.50 12.505" << 1
                                            << "(#) 112.50 12.505";
    // The match's own first character is the minus sign, so the letter before it does not spoil
    // the edge, while the "0" after "-5" in "-50" does.
    QTest::newRow("a sign may follow a letter") << "-5" << false << true << "x-5 -50" << 1 << "x# -50";
    QTest::newRow("underscore joins a word") << "ref" << false << true << "ref_1 ref" << 1 << "ref_1 #";
    // Scanning resumes after each match, so "aaaaa" gives matches at 0 and 2 and the last "a"
    // stays.
    QTest::newRow("matches do not overlap") << "aa" << false << false << "aaaaa" << 2 << "##a";
    // Case folding also covers accented letters.
    QTest::newRow("accented letters by case") << "ÉTÉ" << false << false << "été" << 1 << "#";
    QTest::newRow("no match") << "zz" << false << false << "abc" << 0 << "abc";
    // An empty search counts no matches and leaves the text unchanged.
    QTest::newRow("empty search finds nothing") << "" << false << false << "abc" << 0 << "abc";
}

void TestTextSearch::countsAndReplaces()
{
    QFETCH(QString, find);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, replaced);
    const TextSearch search(find, SearchOptions{matchCase, wholeWord});
    QCOMPARE(search.count(text), count);
    QCOMPARE(search.matches(text), count > 0);
    QCOMPARE(search.replaceAll(text, QStringLiteral("#")), replaced);
}

void TestTextSearch::indexInStartsWhereAsked()
{
    const TextSearch search(QStringLiteral("ab"), SearchOptions{false, true});
    const QString text = QStringLiteral("ab cab ab");
    QCOMPARE(search.indexIn(text), 0);
    // From position 1 the "ab" inside "cab" is passed over because "c" touches it, so the next
    // whole word starts at 7.
    QCOMPARE(search.indexIn(text, 1), 7); // "cab" is no whole word
    QCOMPARE(search.indexIn(text, 8), -1);
    // The test expects a negative start to search from the beginning.
    QCOMPARE(search.indexIn(text, -3), 0);
    // Replacement text taken literally.
    QCOMPARE(TextSearch(QStringLiteral("a"), {}).replaceAll(u"a1", QStringLiteral("$0&\\1")), QStringLiteral("$0&\\11"));
}

QTEST_GUILESS_MAIN(TestTextSearch)
#include "tst_text_search.moc"
