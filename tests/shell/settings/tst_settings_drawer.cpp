// The Settings drawer driven by real mouse and key events (offscreen): the
// views, the sliders and switches, the page-break styles and colours, the
// language list, the row-tolerance example and the ways to close.

// Mouse events go through the window, so labels inside buttons pass clicks
// on as they do on screen.
#define QTEST_QPA_MOUSE_HANDLING

#include "core/ExtractionPrefs.h"
#include "core/GraphicsPrefs.h"
#include "host/ScriptedHostServices.h"
#include "shell/settings/RowToleranceDemo.h"
#include "shell/settings/SettingsController.h"
#include "shell/settings/SettingsDrawer.h"
#include "shell/settings/SettingsViews.h"
#include "shell/settings/SettingsWidgets.h"
#include "shell/settings/ToggleSwitch.h"
#include "ui/Localizer.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace tf;
using View = SettingsController::View;

namespace {

const QString kExtractionKey = QString::fromLatin1(ExtractionPrefs::kStoreKey);
const QString kGraphicsKey = QString::fromLatin1(GraphicsPrefs::kStoreKey);

// Reads and parses the host's stored text for a key, returning a null Json when nothing was
// stored, so a case can check fields or is_object on the result.
Json stored(const ScriptedHostServices &host, const QString &key)
{
    const std::optional<QString> text = host.preference(key);
    if (!text)
        return Json();
    QString error;
    return parseJson(text->toStdString(), &error);
}

// German text for a translation key straight from the Localizer table, empty when the key is
// missing, so relabel checks compare against whatever the table holds.
QString german(const char *key)
{
    return Localizer::instance().lookup(QStringLiteral("de"), key).value_or(QString());
}

} // namespace

// Cases send real mouse and key events to a SettingsDrawer inside an offscreen top-level window,
// then check both the widgets and the controller, records and host behind them.
class TestSettingsDrawer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void extractionSettingsThroughClicksAndKeys();
    void languageChoiceRelabelsAtOnce();
    void pageBreakStylesAndPresets();
    void colorPickerDoesNotBlock();
    void exampleShowsBesideHelpButton();
    void exampleMovesOnlyWithEffects();
    void closingWithoutSaving_data();
    void closingWithoutSaving();
    void performanceFieldAndSwitches();
    void everyControlHasAName();

private:
    // Finds a drawer descendant by object name and returns null when there is none, which click
    // then catches with its QVERIFY.
    template<typename T>
    T *child(const QString &name) const
    {
        return m_drawer->findChild<T *>(name);
    }
    void click(QWidget *widget);
    void openOn(View view);

    std::unique_ptr<ExtractionPrefs> m_prefs;
    std::unique_ptr<GraphicsPrefs> m_graphics;
    std::unique_ptr<ScriptedHostServices> m_host;
    std::unique_ptr<SettingsController> m_controller;
    std::unique_ptr<QWidget> m_window;
    SettingsDrawer *m_drawer = nullptr;
};

void TestSettingsDrawer::initTestCase()
{
    // Applied once before any case so every drawer is built under the theme style sheet.
    qApp->setStyleSheet(theme::styleSheet());
}

void TestSettingsDrawer::init()
{
    // Transitions finish at once, so nothing here waits on a timer.
    Motion::instance().setLowSpec(true);
    Localizer::instance().setLanguage(QStringLiteral("en"));
    m_prefs = std::make_unique<ExtractionPrefs>();
    m_graphics = std::make_unique<GraphicsPrefs>();
    m_graphics->effects = false; // as the low-spec mode above
    m_host = std::make_unique<ScriptedHostServices>();
    m_controller = std::make_unique<SettingsController>(*m_prefs, *m_graphics, *m_host);
    m_window = std::make_unique<QWidget>();
    // A fixed window size gives the drawer, the example and the backdrop point used in
    // closingWithoutSaving a known layout.
    m_window->resize(1100, 760);
    // Parented to the window, so resetting m_window deletes the drawer; m_drawer is only a pointer
    // and owns nothing.
    m_drawer = new SettingsDrawer(*m_controller, m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestSettingsDrawer::cleanup()
{
    // The window, and the drawer in it, go before the controller the drawer was built on.
    m_window.reset();
    m_controller.reset();
    Localizer::instance().setLanguage(QStringLiteral("en"));
    Motion::instance().setLowSpec(false);
}

void TestSettingsDrawer::click(QWidget *widget)
{
    QVERIFY(widget);
    // Visibility is asserted first, naming the widget on failure, so a click meant for an
    // on-screen control never goes to a hidden one.
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void TestSettingsDrawer::openOn(View view)
{
    m_controller->openSettingsModal();
    QVERIFY(m_drawer->isVisible());
    // Indexed by int(view), so the entries follow Main, Extraction, Graphics, Languages as 0 to 3;
    // Main has no nav button and its null entry is never read.
    const char *names[] = {nullptr, "nav-extraction", "nav-graphics", "nav-languages"};
    if (view != View::Main)
        click(child<QPushButton>(QString::fromLatin1(names[int(view)])));
    // Confirms the click reached the controller, not only the button.
    QCOMPARE(m_controller->view(), view);
}

void TestSettingsDrawer::extractionSettingsThroughClicksAndKeys()
{
    m_controller->openSettingsModal();
    QVERIFY(m_drawer->isVisible());
    QCOMPARE(m_drawer->titleLabel()->text(), QStringLiteral("Configuration"));
    QVERIFY(!m_drawer->backButton()->isVisible());

    click(child<QPushButton>(QStringLiteral("nav-extraction")));
    QCOMPARE(m_controller->view(), View::Extraction);
    QCOMPARE(m_drawer->titleLabel()->text(), QStringLiteral("Extraction Engine"));
    QVERIFY(m_drawer->backButton()->isVisible());
    QVERIFY(m_drawer->extractionView()->isVisible());

    auto *rowTolerance = child<QSlider>(QStringLiteral("row-tolerance"));
    QCOMPARE(rowTolerance->value(), 10);
    rowTolerance->setFocus();
    // Three Right presses move the slider from 10 to 13, one unit each.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(rowTolerance, Qt::Key_Right);
    QCOMPARE(child<QLabel>(QStringLiteral("row-tolerance-value"))->text(), QStringLiteral("13 px"));
    auto *strictness = child<QSlider>(QStringLiteral("overlap-threshold"));
    strictness->setFocus();
    // One Right press moves strictness from 65 to 70, so each press moves it by 5.
    QTest::keyClick(strictness, Qt::Key_Right);
    QCOMPARE(child<QLabel>(QStringLiteral("overlap-threshold-value"))->text(), QStringLiteral("70 %"));
    QCOMPARE(m_prefs->rowTolerance(), 10.0); // sliders wait for "Save Changes"

    // The options area starts with a positive height because page breaks are on by default.
    QWidget *options = m_drawer->extractionView()->pageBreakOptions();
    QVERIFY(options->height() > 0);
    // Unlike the sliders, this switch writes to the record at once, then collapses the options to
    // zero height, dims them to half opacity and disables them.
    click(child<ToggleSwitch>(QStringLiteral("show-page-breaks")));
    QVERIFY(!m_prefs->showPageBreaks()); // at once
    QCOMPARE(options->maximumHeight(), 0);
    QCOMPARE(m_drawer->extractionView()->optionsOpacity(), 0.5);
    QVERIFY(!options->isEnabled());

    // Merge waits for saving: the control is checked while the record is not.
    click(child<ToggleSwitch>(QStringLiteral("smart-merge-rows")));
    QVERIFY(m_controller->mergeRowsChecked());
    QVERIFY(!m_prefs->mergeRows());

    // Save hides the drawer and stores both records, the untouched graphics one included.
    click(m_drawer->saveButton());
    QVERIFY(!m_drawer->isVisible());
    const Json written = stored(*m_host, kExtractionKey);
    QCOMPARE(written["rowTolerance"].get<int>(), 13);
    QCOMPARE(written["overlapThreshold"].get<int>(), 70);
    QCOMPARE(written["showPageBreaks"].get<bool>(), false);
    QCOMPARE(written["mergeRows"].get<bool>(), true);
    QVERIFY(stored(*m_host, kGraphicsKey).is_object());

    // Opening again starts on the main view with the stored values.
    m_controller->openSettingsModal();
    QCOMPARE(m_drawer->titleLabel()->text(), QStringLiteral("Configuration"));
    // The same slider object is reused on reopening and shows the saved 13.
    QCOMPARE(rowTolerance->value(), 13);
    QVERIFY(!child<ToggleSwitch>(QStringLiteral("show-page-breaks"))->isChecked());
}

void TestSettingsDrawer::languageChoiceRelabelsAtOnce()
{
    openOn(View::Languages);
    LanguageSettingsView *languages = m_drawer->languageView();
    QVERIFY(languages->button(QStringLiteral("en"))->isChosen());
    QCOMPARE(m_drawer->saveButton()->text(), QStringLiteral("Save Changes"));
    // The row-tolerance title is found by its Localizer key, since it sits in the extraction view,
    // which is not on screen now.
    QLabel *rowTitle = nullptr;
    for (QLabel *label : m_drawer->extractionView()->findChildren<QLabel *>()) {
        if (Localizer::boundKey(label) == QLatin1String("set_row_tol"))
            rowTitle = label;
    }
    QVERIFY(rowTitle);
    QCOMPARE(rowTitle->text(), QStringLiteral("Row Tolerance"));

    click(languages->button(QStringLiteral("de")));
    QCOMPARE(Localizer::instance().language(), QStringLiteral("de"));
    QVERIFY(languages->button(QStringLiteral("de"))->isChosen());
    QVERIFY(!languages->button(QStringLiteral("en"))->isChosen());
    // The check-mark label moves with the choice.
    QVERIFY(languages->button(QStringLiteral("de"))->findChild<QLabel *>(QStringLiteral("lang-check"))->isVisible());
    QVERIFY(!languages->button(QStringLiteral("en"))->findChild<QLabel *>(QStringLiteral("lang-check"))->isVisible());
    QCOMPARE(m_drawer->saveButton()->text(), german("btn_save_set"));
    QCOMPARE(m_drawer->titleLabel()->text(), german("set_lang_title"));
    // A label of a view not shown follows too.
    QCOMPARE(rowTitle->text(), german("set_row_tol"));
    QVERIFY(m_drawer->isVisible()); // the choice does not close the drawer

    // Back returns to the main view, whose title also comes out in German.
    click(m_drawer->backButton());
    QCOMPARE(m_drawer->titleLabel()->text(), german("set_title"));
}

void TestSettingsDrawer::pageBreakStylesAndPresets()
{
    openOn(View::Extraction);
    auto *column = child<QPushButton>(QStringLiteral("pb-style-column"));
    auto *line = child<QPushButton>(QStringLiteral("pb-style-line"));
    auto *color = child<QPushButton>(QStringLiteral("pb-style-color"));
    auto *label = child<QLabel>(QStringLiteral("pb-color-label"));
    QVERIFY(column->isChecked());
    QVERIFY(!label->isVisible());

    click(line);
    QCOMPARE(m_prefs->pageBreakStyle(), QStringLiteral("line"));
    QVERIFY(line->isChecked() && !column->isChecked());
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Line Color"));
    QCOMPARE(m_prefs->pageBreakColor(), QStringLiteral("#eff6ff")); // the default blue is kept
    // Presets are found by index-based object names pb-preset-0 to pb-preset-2; none is ringed
    // while the colour is still the default blue.
    QList<ColorSwatch *> presets;
    for (int i = 0; i < 3; ++i)
        presets << child<ColorSwatch>(QStringLiteral("pb-preset-%1").arg(i));
    for (ColorSwatch *preset : presets)
        QVERIFY(!preset->isRinged());

    click(presets[2]);
    QCOMPARE(m_prefs->pageBreakColor(), QStringLiteral("#1e293b"));
    QCOMPARE(presets[2]->toolTip(), QStringLiteral("Dark Grey"));
    QVERIFY(presets[2]->isRinged() && !presets[0]->isRinged());
    // The picker button shows the chosen colour in upper case.
    QCOMPARE(child<QPushButton>(QStringLiteral("pb-color-picker"))->text(), QStringLiteral("#1E293B"));

    // Switching to background replaces the grey with #eff6ff, which rings the first background
    // preset, Blue.
    click(color);
    QCOMPARE(m_prefs->pageBreakColor(), QStringLiteral("#eff6ff"));
    QCOMPARE(label->text(), QStringLiteral("Background Color"));
    QCOMPARE(presets[0]->toolTip(), QStringLiteral("Blue"));
    QVERIFY(presets[0]->isRinged() && !presets[2]->isRinged());

    click(column);
    QVERIFY(!label->isVisible());
    QVERIFY(m_host->preferences().isEmpty()); // all in memory
}

void TestSettingsDrawer::colorPickerDoesNotBlock()
{
    openOn(View::Extraction);
    click(child<QPushButton>(QStringLiteral("pb-style-line")));
    click(child<QPushButton>(QStringLiteral("pb-color-picker")));
    // The click returned while the dialog is up.
    QColorDialog *dialog = m_drawer->extractionView()->colorDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // The dialog opens on the current page-break colour.
    QCOMPARE(dialog->currentColor(), QColor(QStringLiteral("#eff6ff")));
    dialog->setCurrentColor(QColor(QStringLiteral("#336699")));
    // Accepting writes the colour into the record; #336699 is not a preset, so no swatch is
    // ringed.
    dialog->accept();
    QCOMPARE(m_prefs->pageBreakColor(), QStringLiteral("#336699"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!child<ColorSwatch>(QStringLiteral("pb-preset-%1").arg(i))->isRinged());
}

void TestSettingsDrawer::exampleShowsBesideHelpButton()
{
    openOn(View::Extraction);
    QToolButton *help = m_drawer->extractionView()->helpButton();
    RowToleranceDemo *demo = m_drawer->demo();
    QVERIFY(!demo->isVisible());

    click(help);
    QVERIFY(demo->isVisible());
    QCOMPARE(demo->width(), RowToleranceDemo::kWidth);
    // Beside the drawer, level with the button.
    QVERIFY(demo->geometry().right() < m_drawer->card()->geometry().left());
    // The button's centre is mapped into drawer coordinates, the space the demo's geometry uses,
    // before checking it lies within the demo's vertical span.
    const QPoint helpCenter = help->mapTo(m_drawer, help->rect().center());
    QVERIFY(demo->geometry().top() <= helpCenter.y() && helpCenter.y() <= demo->geometry().bottom());

    click(demo->animation()); // a click inside keeps it
    QVERIFY(demo->isVisible());
    click(help); // the button hides it again
    QVERIFY(!demo->isVisible());

    click(help);
    QVERIFY(demo->isVisible());
    click(m_drawer->titleLabel()); // any other click hides it
    QVERIFY(!demo->isVisible());
    QVERIFY(m_drawer->isVisible());

    click(help);
    // The demo's own close button hides it and also clears the controller's gifVisible, so widget
    // and controller agree.
    click(demo->closeButton());
    QVERIFY(!demo->isVisible());
    QVERIFY(!m_controller->gifVisible());
}

void TestSettingsDrawer::exampleMovesOnlyWithEffects()
{
    // These static calls need no widget: the row count falls from three at tolerance 0 to two at 5
    // and one at toleranceAt(1), and toleranceAt(0) is 0.
    QCOMPARE(RowToleranceAnimation::rowCountAt(0), 3);
    QCOMPARE(RowToleranceAnimation::rowCountAt(5), 2);
    QCOMPARE(RowToleranceAnimation::rowCountAt(RowToleranceAnimation::toleranceAt(1)), 1);
    QCOMPARE(RowToleranceAnimation::toleranceAt(0), 0.0);

    openOn(View::Extraction);
    RowToleranceDemo *demo = m_drawer->demo();
    click(m_drawer->extractionView()->helpButton());
    // Low-spec mode: a still frame with every piece joined, and no shadow.
    QVERIFY(!demo->animation()->isRunning());
    QCOMPARE(demo->animation()->phase(), 1.0);
    QVERIFY(!demo->graphicsEffect());

    // Leaving low-spec mode while the demo is shown starts the animation and adds the shadow
    // without reopening it.
    Motion::instance().setLowSpec(false);
    QVERIFY(demo->animation()->isRunning());
    QVERIFY(demo->graphicsEffect());
    click(m_drawer->extractionView()->helpButton());
    QVERIFY(!demo->animation()->isRunning()); // no work while hidden
    // Re-entering low-spec mode removes the shadow even while the demo is hidden.
    Motion::instance().setLowSpec(true);
    QVERIFY(!demo->graphicsEffect());
}

void TestSettingsDrawer::closingWithoutSaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << QStringLiteral("close");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("backdrop") << QStringLiteral("backdrop");
}

void TestSettingsDrawer::closingWithoutSaving()
{
    QFETCH(QString, how);
    openOn(View::Extraction);
    auto *rowTolerance = child<QSlider>(QStringLiteral("row-tolerance"));
    rowTolerance->setFocus();
    // End jumps the slider to its maximum, 40.
    QTest::keyClick(rowTolerance, Qt::Key_End);
    QCOMPARE(m_controller->rowTolerance(), 40);

    if (how == QLatin1String("close"))
        click(m_drawer->closeButton());
    else if (how == QLatin1String("escape"))
        QTest::keyClick(rowTolerance, Qt::Key_Escape);
    else
        QTest::mouseClick(m_drawer, Qt::LeftButton, {}, QPoint(40, 300));

    QVERIFY(!m_controller->isOpen());
    QVERIFY(!m_drawer->isVisible());
    // Every way closes without saving: the record keeps 10 and nothing is stored.
    QCOMPARE(m_prefs->rowTolerance(), 10.0);
    QVERIFY(m_host->preferences().isEmpty());
}

void TestSettingsDrawer::performanceFieldAndSwitches()
{
    m_graphics->effects = true;
    openOn(View::Graphics);
    // Effects on from here; the drawer is already in place.
    Motion::instance().setLowSpec(false);
    QCOMPARE(m_drawer->titleLabel()->text(), QStringLiteral("Performance"));
    auto *effects = child<ToggleSwitch>(QStringLiteral("gfx-effects"));
    auto *animations = child<ToggleSwitch>(QStringLiteral("gfx-animations"));
    QVERIFY(effects->isChecked() && animations->isChecked());

    auto *field = child<QAbstractSpinBox>(QStringLiteral("max-docs-session"));
    // The click focuses the field, then Ctrl+A selects its text so the typed digits replace it.
    click(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("500"));
    QTest::keyClick(field, Qt::Key_Up); // the arrows stop at 500
    QCOMPARE(m_controller->maxDocsText(), QStringLiteral("500"));
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(m_controller->maxDocsText(), QStringLiteral("499"));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("1000x")); // letters do not go in
    // Typing is not held at the arrows' 500, so 1000 goes in.
    QCOMPARE(m_controller->maxDocsText(), QStringLiteral("1000"));

    click(effects);
    click(animations);
    QVERIFY(!Motion::instance().lowSpec());
    click(m_drawer->saveButton());
    QVERIFY(Motion::instance().lowSpec()); // at once, no restart
    // dump shows the graphics key order and the typed 1000 stored as a number.
    QCOMPARE(stored(*m_host, kGraphicsKey).dump(),
             std::string(R"({"effects":false,"animations":false,"maxDocsPerSession":1000})"));
    QVERIFY(!m_drawer->isVisible()); // the closing slide ended with the switch
}

void TestSettingsDrawer::everyControlHasAName()
{
    openOn(View::Main);
    QStringList unnamed;
    const QList<QWidget *> widgets = m_drawer->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Controls are buttons, sliders and spin boxes; widgets inside a slider and scroll bars
        // are skipped as parts of other controls.
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QAbstractSlider *>(widget)
                             || qobject_cast<QAbstractSpinBox *>(widget);
        if (!control || qobject_cast<QAbstractSlider *>(widget->parentWidget()) != nullptr)
            continue;
        if (qobject_cast<QScrollBar *>(widget))
            continue;
        auto *button = qobject_cast<QAbstractButton *>(widget);
        // A button's visible text counts as its name; every other control needs an accessibleName.
        if (widget->accessibleName().isEmpty() && !(button && !button->text().isEmpty()))
            unnamed << widget->objectName() + QLatin1Char('/') + QString::fromLatin1(widget->metaObject()->className());
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

// QTEST_MAIN builds a full application object, which the drawer's widgets need.
QTEST_MAIN(TestSettingsDrawer)
#include "tst_settings_drawer.moc"
