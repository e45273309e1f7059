/*
 * Tests Localizer against the English translation file. Every language must give every key, leave
 * little in English and keep its placeholders. Bound widgets must relabel on a language change,
 * keep their own text for unknown keys, start in the current language and be dropped when deleted.
 * Before each test, init installs a store that records codes and resets the language to English,
 * so m_stored holds only that test's changes.
 */
#include "ui/Localizer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>

using namespace tf;

namespace {

// The message ids and English sources of the English translator file.
QList<std::pair<QByteArray, QString>> englishKeys()
{
    // TALLYFOLD_TRANSLATIONS_DIR comes from the build; a missing file yields no keys, which fails
    // the key-count check below.
    QFile file(QStringLiteral(TALLYFOLD_TRANSLATIONS_DIR "/tallyfold_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<std::pair<QByteArray, QString>> keys;
    QXmlStreamReader xml(&file);
    QByteArray id;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("message"))
            id = xml.attributes().value(QLatin1String("id")).toUtf8();
        else if (xml.name() == QLatin1String("source"))
            keys.append({id, xml.readElementText()});
    }
    return keys;
}

} // namespace

class LocalizerTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_stored.clear();
        // The store callback records every code the localizer persists.
        Localizer::instance().setStore(this, [this](const QString &code) { m_stored.append(code); });
        Localizer::instance().setLanguage(QStringLiteral("en"));
        // Cleared a second time because switching to English itself stores a code.
        m_stored.clear();
    }

    void everyLanguageHasEveryKey_data()
    {
        QTest::addColumn<QString>("code");
        for (const Language &language : Localizer::languages())
            QTest::newRow(qPrintable(language.code)) << language.code;
    }
    void everyLanguageHasEveryKey()
    {
        QFETCH(QString, code);
        const auto keys = englishKeys();
        // The exact count catches both an unread file and keys added without updating the test.
        QCOMPARE(keys.size(), 344);
        int sameAsEnglish = 0;
        for (const auto &[key, english] : keys) {
            const std::optional<QString> text = Localizer::instance().lookup(code, key.constData());
            // Each key must give non-blank text in this language; the failure message names the
            // code and the key.
            QVERIFY2(text && !text->trimmed().isEmpty(), qPrintable(code + QLatin1Char(' ') + QString::fromLatin1(key)));
            if (*text == english)
                ++sameAsEnglish;
        }
        if (code == QLatin1String("en"))
            QCOMPARE(sameAsEnglish, keys.size());
        else // a few words (PDF, CSV, Tip) may stay as they are, not whole screens
            QVERIFY2(sameAsEnglish < keys.size() / 10, qPrintable(QString::number(sameAsEnglish)));
    }

    void placeholdersAndLineBreaksSurvive_data() { everyLanguageHasEveryKey_data(); }
    void placeholdersAndLineBreaksSurvive()
    {
        QFETCH(QString, code);
        // Translations must keep the tokens that code substitutes at run time, and the line break
        // the alert needs.
        QVERIFY(Localizer::instance().lookup(code, "perf_max_hit")->contains(QLatin1String("{n}")));
        QVERIFY(Localizer::instance().lookup(code, "be_alert_no_data")->contains(QLatin1Char('\n')));
        const QString page = *Localizer::instance().lookup(code, "cv_page_of");
        QVERIFY(page.contains(QLatin1String("{n}")) && page.contains(QLatin1String("{count}")));
        QVERIFY(Localizer::instance().lookup(code, "cv_zoom_of")->contains(QLatin1String("{n}")));
        QVERIFY(Localizer::instance().lookup(code, "ls_zone_name_of")->contains(QLatin1String("{name}")));
        QVERIFY(Localizer::instance().lookup(code, "ls_zone_of")->contains(QLatin1String("{name}")));
        // The page number stands where each language puts it.
        for (const char *key : {"tm_curr_desc", "tm_next_desc", "tm_from", "tm_to", "set_custom_color_of",
                                "set_example_tolerance", "set_example_rows"})
            QVERIFY2(Localizer::instance().lookup(code, key)->count(QLatin1String("{n}")) == 1, key);
    }

    void unknownCodeFallsBackToEnglishAndIsStoredAsEnglish()
    {
        QLabel label(QStringLiteral("Upload PDF"));
        Localizer::instance().bindText(&label, "btn_upload");
        Localizer::instance().setLanguage(QStringLiteral("de"));
        // de is a listed language, so the bound label takes its German text at once.
        QCOMPARE(label.text(), *Localizer::instance().lookup(QStringLiteral("de"), "btn_upload"));
        // it is not in the list, so the localizer falls back to English, stores en rather than it,
        // and turns the label back to its English text.
        Localizer::instance().setLanguage(QStringLiteral("it"));
        QCOMPARE(Localizer::instance().language(), QStringLiteral("en"));
        QCOMPARE(m_stored.last(), QStringLiteral("en"));
        QCOMPARE(label.text(), QStringLiteral("Upload PDF"));
    }

    void bindingsRelabelAtOnceAndKeepWhatTheyLack()
    {
        QPushButton button(QStringLiteral("Extract Data"));
        QLineEdit jump;
        jump.setText(QStringLiteral("12"));
        QLabel netResult(QStringLiteral("Net Result"));
        QLabel composed;
        Localizer::instance().bindText(&button, "btn_extract");
        Localizer::instance().bindPlaceholder(&jump, "ac_jump_placeholder");
        Localizer::instance().bindText(&netResult, "zz_not_a_key"); // no language defines it
        // bind runs the callback at once and again on every change, which serves text composed
        // from a template.
        Localizer::instance().bind(&composed, [&] {
            composed.setText(trKey("tm_curr_desc", QStringLiteral("Apply to page {n}")).replace(QLatin1String("{n}"), QLatin1String("3")));
        });
        QCOMPARE(composed.text(), QStringLiteral("Apply to page 3"));

        QSignalSpy changed(&Localizer::instance(), &Localizer::languageChanged);
        // A single switch emits languageChanged once and stores the code once.
        Localizer::instance().setLanguage(QStringLiteral("ja"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_stored, QStringList{QStringLiteral("ja")});
        QCOMPARE(button.text(), *Localizer::instance().lookup(QStringLiteral("ja"), "btn_extract"));
        QVERIFY(button.text() != QStringLiteral("Extract Data"));
        QCOMPARE(jump.placeholderText(), *Localizer::instance().lookup(QStringLiteral("ja"), "ac_jump_placeholder"));
        // A placeholder binding changes only the placeholder, never the text the user typed.
        QCOMPARE(jump.text(), QStringLiteral("12"));
        // A key that no language defines leaves the widget's own text in place.
        QCOMPARE(netResult.text(), QStringLiteral("Net Result"));
        QCOMPARE(composed.text(), Localizer::instance().lookup(QStringLiteral("ja"), "tm_curr_desc")->replace(QLatin1String("{n}"), QLatin1String("3")));
        // boundKey gives back the key a widget was bound with.
        QCOMPARE(Localizer::boundKey(&button), QStringLiteral("btn_extract"));
    }

    void aLabelBoundAfterTheChangeStartsInTheCurrentLanguage()
    {
        Localizer::instance().setLanguage(QStringLiteral("ko"));
        QLabel label(QStringLiteral("Cancel"));
        // Binding applies the current language at once, not only at the next change.
        Localizer::instance().bindText(&label, "tm_cancel");
        QCOMPARE(label.text(), *Localizer::instance().lookup(QStringLiteral("ko"), "tm_cancel"));
    }

    void destroyedWidgetsAreForgotten()
    {
        auto *label = new QLabel;
        Localizer::instance().bindText(label, "btn_upload");
        delete label;
        Localizer::instance().setLanguage(QStringLiteral("fr")); // must not touch the deleted label
        // Reaching this point with the language switched shows the deleted label was skipped.
        QCOMPARE(Localizer::instance().language(), QStringLiteral("fr"));
    }

    void everyLanguageHasItsFlag()
    {
        // The count ties the language list to the rows of the data-driven tests above.
        QCOMPARE(Localizer::languages().size(), 9);
        for (const Language &language : Localizer::languages())
            QVERIFY2(QFile::exists(language.flagIcon), qPrintable(language.flagIcon));
    }

private:
    QStringList m_stored;
};

QTEST_MAIN(LocalizerTest)
#include "tst_localizer.moc"
