#include "pdf/PdfEngine.h"
#include "host/ScriptedHostServices.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Localizer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace tf;

namespace {

// Every widget of the window whose text names a key, with the text it shows.
QList<std::pair<QString, QString>> boundTexts(const QWidget &window)
{
    QList<std::pair<QString, QString>> texts;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        const QString key = Localizer::boundKey(widget);
        if (key.isEmpty())
            continue;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            texts.append({key, label->text()});
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            // A button squeezed down to its icon carries its words as tooltip.
            texts.append({key, button->text().isEmpty() ? button->toolTip() : button->text()});
    }
    return texts;
}

} // namespace

class TestWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void firstStartIsEnglishAndStoresIt()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        app.applyStoredLanguage();
        QCOMPARE(Localizer::instance().language(), QStringLiteral("en"));
        QCOMPARE(host.preferences().value(QStringLiteral("app_lang")), QStringLiteral("en"));
    }

    void anUnknownStoredCodeBecomesEnglish()
    {
        ScriptedHostServices host;
        host.setPreference(QStringLiteral("app_lang"), QStringLiteral("it"));
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        app.applyStoredLanguage();
        QCOMPARE(Localizer::instance().language(), QStringLiteral("en"));
        QCOMPARE(host.preferences().value(QStringLiteral("app_lang")), QStringLiteral("en"));
        auto *upload = window.findChild<QAbstractButton *>(QStringLiteral("upload-btn"));
        QCOMPARE(upload->toolTip(), QStringLiteral("Upload PDF"));
    }

    void switchingRelabelsTheWholeWindowAndTheNextStartKeepsIt_data()
    {
        QTest::addColumn<QString>("code");
        for (const Language &language : Localizer::languages()) {
            if (language.code != QLatin1String("en"))
                QTest::newRow(qPrintable(language.code)) << language.code;
        }
    }
    void switchingRelabelsTheWholeWindowAndTheNextStartKeepsIt()
    {
        QFETCH(QString, code);
        ScriptedHostServices host;
        {
            AppController app(host, createPopplerEngine());
            MainWindow window(app);
            window.resize(1440, 900);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            app.applyStoredLanguage();
            auto *jump = window.findChild<QLineEdit *>(QStringLiteral("jump-input"));
            jump->setText(QStringLiteral("7"));

            Localizer::instance().setLanguage(code);
            const auto texts = boundTexts(window);
            // Header, zones panel, canvas and preview all take part.
            QVERIFY2(texts.size() >= 15, qPrintable(QString::number(texts.size())));
            for (const auto &[key, text] : texts) {
                const QString expected = *Localizer::instance().lookup(code, key.toLatin1().constData());
                QVERIFY2(text.startsWith(expected), qPrintable(key + QStringLiteral(": ") + text));
            }
            QCOMPARE(jump->placeholderText(), *Localizer::instance().lookup(code, "ac_jump_placeholder"));
            QCOMPARE(jump->text(), QStringLiteral("7"));
        }
        QCOMPARE(host.preferences().value(QStringLiteral("app_lang")), code);

        Localizer::instance().setLanguage(QStringLiteral("en"));
        host.setPreference(QStringLiteral("app_lang"), code);
        AppController next(host, createPopplerEngine());
        MainWindow window(next);
        next.applyStoredLanguage();
        auto *extract = window.findChild<QAbstractButton *>(QStringLiteral("extract-btn"));
        QCOMPARE(extract->text(), *Localizer::instance().lookup(code, "btn_extract"));
    }
};

QTEST_MAIN(TestWindowLanguage)
#include "tst_window_language.moc"
