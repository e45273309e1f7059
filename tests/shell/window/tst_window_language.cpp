/*
 * Checks that the window follows the chosen language. A first start and an unknown stored code
 * both fall back to English and store it. Switching relabels every bound widget and carries into
 * the next start. At 800 x 600, each language keeps the header, the page toolbar and the button
 * labels whole, or swaps a label for a distinct icon. Localizer is one shared instance across
 * tests, so cleanup returns it to English after each one. Shown texts are compared against
 * Localizer lookups for the same key, so the checks test the binding rather than fixed words.
 */
#include "pdf/PdfEngine.h"
#include "host/ScriptedHostServices.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "shell/settings/SettingsController.h"
#include "ui/IconFallbackButton.h"
#include "ui/Localizer.h"

#include <QAbstractButton>
#include <QImage>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

using namespace tf;

namespace {

// Every widget of the window whose text names a key, with the text it shows.
QList<std::pair<QString, QString>> boundTexts(const QWidget &window)
{
    QList<std::pair<QString, QString>> texts;
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        // Widgets without a bound key are skipped. A bound widget that is neither a label nor a
        // button adds nothing to the list.
        const QString key = Localizer::boundKey(widget);
        if (key.isEmpty())
            continue;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            // A label squeezed to its number (the page badge) carries its
            // words as tooltip.
            texts.append({key, label->toolTip().isEmpty() ? label->text() : label->toolTip()});
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            // A button squeezed down to its icon carries its words as tooltip.
            texts.append({key, button->text().isEmpty() ? button->toolTip() : button->text()});
    }
    // Each pair holds the bound key and the words the widget carries, whether shown as text or as
    // tooltip.
    return texts;
}

// The image a button's icon paints, to tell icons apart by their look.
QImage iconImage(const QAbstractButton *button)
{
    // Rendered at 18 x 18 so that two icons can be compared pixel by pixel through QImage
    // equality.
    return button->icon().pixmap(QSize(18, 18)).toImage();
}

} // namespace

class TestWindowLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function. Since Localizer is shared, a test that stopped
    // midway would otherwise pass its language on to the next.
    void cleanup() { Localizer::instance().setLanguage(QStringLiteral("en")); }

    void firstStartIsEnglishAndStoresIt()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        // This host has no app_lang preference, so this is a first start.
        app.applyStoredLanguage();
        QCOMPARE(Localizer::instance().language(), QStringLiteral("en"));
        QCOMPARE(host.preferences().value(QStringLiteral("app_lang")), QStringLiteral("en"));
    }

    void anUnknownStoredCodeBecomesEnglish()
    {
        ScriptedHostServices host;
        // A stored code this test treats as unknown. It must be replaced both in the Localizer and
        // in the stored preference.
        host.setPreference(QStringLiteral("app_lang"), QStringLiteral("it"));
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        app.applyStoredLanguage();
        QCOMPARE(Localizer::instance().language(), QStringLiteral("en"));
        QCOMPARE(host.preferences().value(QStringLiteral("app_lang")), QStringLiteral("en"));
        auto *upload = window.findChild<QAbstractButton *>(QStringLiteral("upload-btn"));
        // The Upload button carries its words as tooltip, so English words there show that the
        // labels were applied, not only the code.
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
            // Typed before the switch, to show that relabelling keeps what the user entered and
            // changes only the placeholder.
            jump->setText(QStringLiteral("7"));

            Localizer::instance().setLanguage(code);
            // Collected after the switch, so every text should come from the new language.
            const auto texts = boundTexts(window);
            // Header, zones panel, canvas and preview all take part.
            QVERIFY2(texts.size() >= 15, qPrintable(QString::number(texts.size())));
            for (const auto &[key, text] : texts) {
                // A number stands where the text has its {n}.
                QString pattern = QRegularExpression::escape(*Localizer::instance().lookup(code, key.toLatin1().constData()));
                // The placeholder is replaced in its escaped form inside the escaped string. For
                // example, a translation "Page {n}" becomes "Page \d+" and matches "Page 3".
                pattern.replace(QRegularExpression::escape(QStringLiteral("{n}")), QStringLiteral("\\d+"));
                // (A phrase around a field shows in parts beside it.)
                const bool part = pattern.contains(QLatin1String("\\d+"))
                                  && Localizer::instance().lookup(code, key.toLatin1().constData())->contains(text);
                // Anchored only at the start, so text after the translation's words is allowed.
                // The failure message gives the key and the shown text.
                QVERIFY2(part || QRegularExpression(QLatin1Char('^') + pattern).match(text).hasMatch(),
                         qPrintable(key + QStringLiteral(": ") + text));
            }
            // The jump field's placeholder follows the language, while the typed 7 stays.
            QCOMPARE(jump->placeholderText(), *Localizer::instance().lookup(code, "ac_jump_placeholder"));
            QCOMPARE(jump->text(), QStringLiteral("7"));
        }
        // Read from the host after the window is gone, so the choice was written through to the
        // preferences.
        QCOMPARE(host.preferences().value(QStringLiteral("app_lang")), code);

        // Set back to English first, so the extract label below can match only if the stored code
        // is applied at the start.
        Localizer::instance().setLanguage(QStringLiteral("en"));
        host.setPreference(QStringLiteral("app_lang"), code);
        AppController next(host, createPopplerEngine());
        MainWindow window(next);
        next.applyStoredLanguage();
        auto *extract = window.findChild<QAbstractButton *>(QStringLiteral("extract-btn"));
        QCOMPARE(extract->text(), *Localizer::instance().lookup(code, "btn_extract"));
    }

    void headerFitsAnEightHundredPixelWindow_data()
    {
        QTest::addColumn<QString>("code");
        for (const Language &language : Localizer::languages())
            QTest::newRow(qPrintable(language.code)) << language.code;
    }

    // In every language, at 800 x 600: the header's controls all fit, and each
    // switch keeps its label or an icon of its own (not the Box Tool's).
    void headerFitsAnEightHundredPixelWindow()
    {
        QFETCH(QString, code);
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Localizer::instance().setLanguage(code);
        // Lets the relabelled widgets lay out before any width is read.
        QCoreApplication::processEvents();

        QWidget *header = window.findChild<QWidget *>(QStringLiteral("app-header"));
        // The header's layout must need no more width than the header has; otherwise some control
        // would be squeezed.
        QVERIFY(header->layout()->minimumSize().width() <= header->width());
        for (QAbstractButton *button : header->findChildren<QAbstractButton *>()) {
            if (button->isVisible())
                QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->objectName()));
        }

        // The page toolbar keeps its page navigation in view, with no
        // sideways scroll bar.
        QWidget *toolbar = window.findChild<QWidget *>(QStringLiteral("canvas-toolbar"));
        QWidget *navigation = toolbar->findChild<QWidget *>(QStringLiteral("page-navigation"));
        // No scroll bar anywhere inside the toolbar means it cannot scroll sideways.
        QVERIFY(toolbar->findChildren<QScrollBar *>().isEmpty());
        QVERIFY(navigation->isVisible());
        // (The labels take their new words' width once the layout has run.)
        QTRY_VERIFY(navigation->width() >= navigation->minimumSizeHint().width());
        // The navigation's rectangle, mapped into toolbar coordinates, must lie wholly inside the
        // toolbar rather than clipped at an edge.
        QVERIFY(toolbar->rect().contains(QRect(navigation->mapTo(toolbar, QPoint(0, 0)), navigation->size())));

        auto *snap = window.findChild<QAbstractButton *>(QStringLiteral("auto-detect-mode"));
        auto *bounds = window.findChild<QAbstractButton *>(QStringLiteral("debug-mode"));
        auto *boxTool = window.findChild<QAbstractButton *>(QStringLiteral("tool-draw"));
        // Seeded with the Box Tool's icon, so a toggle showing that same picture fails.
        QList<QImage> iconsSeen{iconImage(boxTool)};
        for (QAbstractButton *toggle : {snap, bounds}) {
            QVERIFY(!toggle->accessibleName().isEmpty());
            if (!toggle->text().isEmpty())
                continue;
            QVERIFY2(!toggle->icon().isNull(), qPrintable(toggle->objectName()));
            // Each icon-only toggle must look different from the Box Tool and from the toggles
            // checked before it.
            QVERIFY2(!iconsSeen.contains(iconImage(toggle)), qPrintable(toggle->objectName()));
            iconsSeen.append(iconImage(toggle));
            // The words have left the button face, so the tooltip must carry them.
            QVERIFY(!toggle->toolTip().isEmpty());
        }
        Localizer::instance().setLanguage(QStringLiteral("en"));
    }

    // Same rows as the header test: one per language.
    void buttonsShowTheirWholeLabelAtEightHundred_data() { headerFitsAnEightHundredPixelWindow_data(); }

    // At 800 x 600 a button shows its whole label, or gives way to its icon
    // and keeps the label as tooltip and accessible name; none is cut.
    void buttonsShowTheirWholeLabelAtEightHundred()
    {
        QFETCH(QString, code);
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Localizer::instance().setLanguage(code);
        // Run twice: first over the main window, then with the settings modal open, so its buttons
        // are checked as well.
        const auto check = [&] {
            QTest::qWait(200); // the relabelled rows lay out again
            QStringList cut;
            for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
                // Buttons without text, such as pure icon buttons, have no label to cut.
                if (!button->isVisible() || button->text().isEmpty())
                    continue;
                if (auto *fallback = qobject_cast<IconFallbackButton *>(button)) {
                    const QString shown = fallback->shownText();
                    const bool whole = shown == button->text();
                    // Icon-only counts as whole only when there is an icon to show and an
                    // accessible name that keeps the words.
                    const bool iconOnly = shown.isEmpty() && !button->icon().isNull()
                                          && !button->accessibleName().isEmpty();
                    if (!whole && !iconOnly)
                        cut.append(button->objectName() + QStringLiteral(": ") + shown);
                } else if (button->width() < button->minimumSizeHint().width()) {
                    cut.append(QStringLiteral("%1: %2 (%3 px of %4)")
                                   .arg(button->objectName(), button->text())
                                   .arg(button->width())
                                   .arg(button->minimumSizeHint().width()));
                }
            }
            return cut;
        };
        QStringList cut = check();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        app.settings().openSettingsModal();
        // Gives the settings modal time to appear before its buttons are checked.
        QTest::qWait(400);
        cut = check();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // Closed and set back to English so that nothing carries into the next row.
        app.settings().closeSettings();
        Localizer::instance().setLanguage(QStringLiteral("en"));
    }

    // The zones panel's footer keeps "Clean this Page" whole in English at
    // 800 x 600, where the sidebar is narrowest.
    void cleanThisPageIsWholeInEnglish()
    {
        ScriptedHostServices host;
        AppController app(host, createPopplerEngine());
        MainWindow window(app);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // No language is set here, so English applies. The event pass lets the sidebar settle
        // before the label is read.
        QCoreApplication::processEvents();
        auto *clean = window.findChild<IconFallbackButton *>(QStringLiteral("clean-page-btn"));
        QVERIFY(clean);
        // Compares the text the button actually shows, not its text property, so a shortened or
        // icon-only label fails.
        QCOMPARE(clean->shownText(), QStringLiteral("Clean this Page"));
    }
};

QTEST_MAIN(TestWindowLanguage)
#include "tst_window_language.moc"
