// The template, Save Template and Advanced Cleanup dialogs driven with real
// clicks and keys over a window.

#include "TemplateTestSupport.h"

#include "viewer/templates/AdvancedCleanupDialog.h"
#include "viewer/templates/SaveTemplateDialog.h"
#include "viewer/templates/TemplateDialog.h"
#include "viewer/templates/TemplateDialogs.h"

#include "ui/Localizer.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace templatetest;

namespace {

// A Fixture plus a real shown window with the template dialogs built over it; window is declared
// before dialogs, so it already exists when dialogs receives its address and the base class's
// controller.
struct WindowFixture : Fixture
{
    QWidget window;
    TemplateDialogs dialogs{controller, &window};

    WindowFixture()
    {
        // A fixed size gives the dialogs room to lay out, which the geometry checks on the range
        // row depend on.
        window.resize(900, 700);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // Escape shortcuts and focus need the window active.
    bool ready() { return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window); }

    // The three dialogs the TemplateDialogs object made, reached for clicks and checks.
    TemplateDialog *templateDialog() const { return dialogs.templateDialog(); }
    SaveTemplateDialog *saveDialog() const { return dialogs.saveDialog(); }
    AdvancedCleanupDialog *cleanupDialog() const { return dialogs.cleanupDialog(); }
};

// Types a number into a page field in place of what it shows.
void typeNumber(QLineEdit *field, const QString &digits)
{
    // Focus and Ctrl+A select the field's text so typed digits replace it; typing an empty string
    // leaves that selection in place, which is why one test presses Backspace afterwards.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, digits);
}

} // namespace

// Each slot drives the dialogs through QTest clicks and keys and checks both the widgets and the
// controller.
class TestTemplateDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void copyToAllPagesByClick();
    void loadedTemplateToARangeByKeys();
    void typedRangesReachTheControllerAsTyped_data();
    void typedRangesReachTheControllerAsTyped();
    void escapeHidesAndKeepsTheTemplate();
    void saveDialogTypedNameAndEnter();
    void saveDialogCancelAndEscape();
    void advancedCleanupOfARange();
    void advancedCleanupClosesOnBackdropAndEscape();
    void labelsFollowTheLanguage();
    void pageNumbersStandWhereTheLanguagePutsThem_data();
    void pageNumbersStandWhereTheLanguagePutsThem();
};

void TestTemplateDialogs::initTestCase()
{
    // Transitions finish at once, so visibility follows each click.
    Motion::instance().setLowSpec(true);
    // The application style sheet is set so the widgets are sized and laid out with the theme in
    // use.
    qApp->setStyleSheet(theme::styleSheet());
}

void TestTemplateDialogs::copyToAllPagesByClick()
{
    WindowFixture f;
    QVERIFY(f.ready());
    f.draw(1, QStringLiteral("Date"), 1);
    TemplateDialog *dialog = f.templateDialog();
    // The dialog exists before any opening but stays hidden until the controller opens it.
    QVERIFY(!dialog->isVisible());

    f.controller.openTemplateModal(TemplateMode::Internal);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->heading()->text(), QStringLiteral("Apply Current Boxes"));
    QCOMPARE(dialog->description()->text(), QStringLiteral("Copy boxes from this page to others."));
    // In Internal mode the zones already are on the current page, so the choice to apply them
    // there is hidden.
    QVERIFY(!dialog->currentChoice()->isVisible());
    QCOMPARE(dialog->nextChoice()->detailLabel()->text(), QStringLiteral("Copy to page 2"));
    QCOMPARE(dialog->fromField()->text(), QStringLiteral("1"));
    QCOMPARE(dialog->toField()->text(), QStringLiteral("5"));

    // Clicking the All choice applies at once, without a separate confirm, and closes the dialog.
    QTest::mouseClick(dialog->allChoice(), Qt::LeftButton);
    QCOMPARE(f.pagesWithZones(), QList<int>({1, 2, 3, 4, 5}));
    QVERIFY(!f.controller.templateDialogOpen());
    QVERIFY(!dialog->isVisible());
}

void TestTemplateDialogs::typedRangesReachTheControllerAsTyped_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QList<int>>("pages");
    // Page 1 already holds the drawn zone, so {1} means nothing was added; a start of -2 is raised
    // to 1, while an emptied end, a start of 0 or a reversed range apply nowhere.
    QTest::newRow("To emptied") << QStringLiteral("1") << QString() << QList<int>{1};
    QTest::newRow("From 0") << QStringLiteral("0") << QStringLiteral("3") << QList<int>{1};
    QTest::newRow("From -2") << QStringLiteral("-2") << QStringLiteral("3") << QList<int>{1, 2, 3};
    QTest::newRow("reversed") << QStringLiteral("4") << QStringLiteral("2") << QList<int>{1};
}

// What the user types, emptied fields and 0 included, is what the range
// rules see (page 1 has the zones to copy).
void TestTemplateDialogs::typedRangesReachTheControllerAsTyped()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QList<int>, pages);
    WindowFixture f;
    QVERIFY(f.ready());
    f.draw(1, QStringLiteral("Date"), 1);
    f.controller.openTemplateModal(TemplateMode::Internal);
    TemplateDialog *dialog = f.templateDialog();
    typeNumber(dialog->fromField(), from);
    typeNumber(dialog->toField(), to);
    // Typing an empty string left the old text selected; Backspace removes it so the end field is
    // really empty.
    if (to.isEmpty())
        QTest::keyClick(dialog->toField(), Qt::Key_Backspace);
    // The field shows exactly what was typed, with no correction by the dialog.
    QCOMPARE(dialog->toField()->text(), to);
    QTest::mouseClick(dialog->applyRangeButton(), Qt::LeftButton);
    QCOMPARE(f.pagesWithZones(), pages);
}

void TestTemplateDialogs::loadedTemplateToARangeByKeys()
{
    WindowFixture f;
    QVERIFY(f.ready());
    // Page 4 is current, so the apply choice names page 4 and the copy choice page 5.
    f.state.pageNum = 4;
    f.controller.loadTemplate(jsonFile(
        R"([{"name": "T", "xPct": 0.1, "yPct": 0.2, "wPct": 0.3, "hPct": 0.4}])"));
    TemplateDialog *dialog = f.templateDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->heading()->text(), QStringLiteral("Apply Loaded Template"));
    QVERIFY(dialog->currentChoice()->isVisible());
    QCOMPARE(dialog->currentChoice()->detailLabel()->text(), QStringLiteral("Apply to page 4"));
    QCOMPARE(dialog->nextChoice()->detailLabel()->text(), QStringLiteral("Copy to page 5"));

    typeNumber(dialog->fromField(), QStringLiteral("2"));
    typeNumber(dialog->toField(), QStringLiteral("3"));
    // Each edit reaches the controller as it is typed, before any button is pressed.
    QCOMPARE(f.controller.rangeFrom(), QStringLiteral("2"));
    QCOMPARE(f.controller.rangeTo(), QStringLiteral("3"));
    QTest::mouseClick(dialog->applyRangeButton(), Qt::LeftButton);

    QCOMPARE(f.pagesWithZones(), QList<int>({2, 3}));
    QVERIFY(!dialog->isVisible());
}

void TestTemplateDialogs::escapeHidesAndKeepsTheTemplate()
{
    WindowFixture f;
    QVERIFY(f.ready());
    f.controller.loadTemplate(jsonFile("[]"));
    TemplateDialog *dialog = f.templateDialog();
    QVERIFY(dialog->isVisible());
    // A press on the backdrop leaves it open.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(dialog->isVisible());

    // Escape hides the dialog but keeps the template pending, as hideTemplateModal does.
    QTest::keyClick(dialog->nextChoice(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!f.controller.templateDialogOpen());
    QVERIFY(f.controller.pendingTemplate().has_value());

    // Cancel forgets it.
    f.controller.loadTemplate(jsonFile("[]"));
    // The second load reopened the dialog, and Cancel closes it and drops the template.
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!f.controller.pendingTemplate().has_value());
}

void TestTemplateDialogs::saveDialogTypedNameAndEnter()
{
    WindowFixture f;
    QVERIFY(f.ready());
    // The document name up to its first dot gives the proposed "statement_zones".
    f.state.currentFileName = QStringLiteral("statement.2024");
    f.draw(1, QStringLiteral("Date"), 1700000000000);
    f.host.queueSavePath(QStringLiteral("/t/mine.json"));

    f.controller.saveTemplate();
    SaveTemplateDialog *dialog = f.saveDialog();
    QVERIFY(dialog->isVisible());
    QLineEdit *field = dialog->nameField();
    QCOMPARE(field->text(), QStringLiteral("statement_zones"));
    // The whole proposed name is selected and the field focused, so typing replaces it.
    QCOMPARE(field->selectedText(), QStringLiteral("statement_zones"));
    QCOMPARE(field->placeholderText(), QStringLiteral("my-bank-statement.json"));
    QVERIFY(field->hasFocus());

    QTest::keyClicks(field, QStringLiteral("mine")); // replaces the selected name
    // Return confirms just like the Save button.
    QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(f.host.saveRequests().size(), 1);
    QCOMPARE(f.host.saveRequests().constFirst().proposedName, QStringLiteral("mine.json"));
    QVERIFY(f.host.file(QStringLiteral("/t/mine.json")).value_or("").contains("\"name\": \"Date\""));
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("✅ Template saved successfully!")});
    QVERIFY(!dialog->isVisible());

    // The next opening starts from the proposed name again.
    f.controller.saveTemplate();
    // The typed "mine" is not remembered: the proposed name is filled in and selected again.
    QCOMPARE(field->text(), QStringLiteral("statement_zones"));
    QCOMPARE(field->selectedText(), QStringLiteral("statement_zones"));
}

void TestTemplateDialogs::saveDialogCancelAndEscape()
{
    WindowFixture f;
    QVERIFY(f.ready());
    f.draw(1, QStringLiteral("Date"), 1);
    f.host.queueSavePath(std::nullopt);
    f.controller.saveTemplate();
    SaveTemplateDialog *dialog = f.saveDialog();

    // The system dialog cancelled: still open.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // The click did reach the host; only its answer was a cancel.
    QCOMPARE(f.host.saveRequests().size(), 1);
    QVERIFY(dialog->isVisible());
    // The backdrop does not close it.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(dialog->isVisible());

    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!f.controller.saveDialogOpen());

    f.controller.saveTemplate();
    QVERIFY(dialog->isVisible());
    // Escape in the name field closes the dialog and the controller's open state alike.
    QTest::keyClick(dialog->nameField(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!f.controller.saveDialogOpen());
    // No path was ever given, so nothing was written.
    QVERIFY(f.host.writes().isEmpty());
}

void TestTemplateDialogs::advancedCleanupOfARange()
{
    WindowFixture f;
    QVERIFY(f.ready());
    for (int page = 1; page <= 4; ++page) {
        // Ids are distinct on every page: 10 and 11, 20 and 21, and so on.
        f.draw(page, QStringLiteral("Date"), page * 10);
        f.draw(page, QStringLiteral("Amount"), page * 10 + 1);
    }
    f.controller.openAdvancedClearModal();
    AdvancedCleanupDialog *dialog = f.cleanupDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->scopeButton(CleanupScope::Current)->isChecked());
    QVERIFY(!dialog->rangeFields()->isVisible());
    // The range end starts at the document's last page, as the existing note says, although the
    // range fields are hidden.
    QCOMPARE(dialog->toField()->text(), QStringLiteral("5")); // the document's last page

    QTest::mouseClick(dialog->scopeButton(CleanupScope::Range), Qt::LeftButton);
    QCOMPARE(f.controller.cleanupScope(), CleanupScope::Range);
    QVERIFY(dialog->rangeFields()->isVisible());
    typeNumber(dialog->fromField(), QStringLiteral("2"));
    typeNumber(dialog->toField(), QStringLiteral("3"));
    // The tag has spaces and a different case from "Date", yet matches it, so it is trimmed and
    // compared without regard to case.
    QTest::keyClicks(dialog->tagField(), QStringLiteral(" DATE "));
    // The host answers the coming confirmation question with yes.
    f.host.queueConfirmation(true);
    QTest::mouseClick(dialog->executeButton(), Qt::LeftButton);

    QCOMPARE(f.host.questions().size(), 1);
    // Pages 1 and 4 lie outside the range 2 to 3 and keep both zones.
    QCOMPARE(f.namesOn(1), QStringList({"Date", "Amount"}));
    QCOMPARE(f.namesOn(2), QStringList{QStringLiteral("Amount")});
    QCOMPARE(f.namesOn(3), QStringList{QStringLiteral("Amount")});
    QCOMPARE(f.namesOn(4), QStringList({"Date", "Amount"}));
    QCOMPARE(f.host.messages(), QStringList{QStringLiteral("Cleanup completed!")});
    QVERIFY(!dialog->isVisible());

    // Reopened: scope back to the current page, tag empty, range kept.
    f.controller.openAdvancedClearModal();
    QVERIFY(dialog->scopeButton(CleanupScope::Current)->isChecked());
    QVERIFY(!dialog->rangeFields()->isVisible());
    QCOMPARE(dialog->tagField()->text(), QString());
    QCOMPARE(dialog->fromField()->text(), QStringLiteral("2"));
    QCOMPARE(dialog->toField()->text(), QStringLiteral("3"));
}

void TestTemplateDialogs::advancedCleanupClosesOnBackdropAndEscape()
{
    WindowFixture f;
    QVERIFY(f.ready());
    AdvancedCleanupDialog *dialog = f.cleanupDialog();
    f.controller.openAdvancedClearModal();
    // Unlike the template and save dialogs, this one closes on a backdrop click.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!dialog->isVisible());
    QVERIFY(!f.controller.cleanupDialogOpen());

    f.controller.openAdvancedClearModal();
    // Escape, then the close button below, close it the same way.
    QTest::keyClick(dialog->tagField(), Qt::Key_Escape);
    QVERIFY(!f.controller.cleanupDialogOpen());

    f.controller.openAdvancedClearModal();
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    QVERIFY(!f.controller.cleanupDialogOpen());
    // None of the three closings asked the user anything.
    QVERIFY(f.host.questions().isEmpty());
}

void TestTemplateDialogs::labelsFollowTheLanguage()
{
    WindowFixture f;
    QVERIFY(f.ready());
    Localizer &localizer = Localizer::instance();
    // lookup gives the German text for a key, or nothing; all three must exist for the comparisons
    // below.
    const std::optional<QString> germanTitle = localizer.lookup(QStringLiteral("de"), "tm_title_load");
    const std::optional<QString> germanSave = localizer.lookup(QStringLiteral("de"), "sm_save");
    const std::optional<QString> germanDetail = localizer.lookup(QStringLiteral("de"), "tm_next_desc");
    QVERIFY(germanTitle && germanSave && germanDetail);

    f.controller.loadTemplate(jsonFile("[]"));
    // The heading is bound to its text key, so a language change can replace its text.
    QCOMPARE(Localizer::boundKey(f.templateDialog()->heading()), QStringLiteral("tm_title_load"));
    f.controller.closeTemplateModal();
    // Closed dialogs follow the language too.
    localizer.setLanguage(QStringLiteral("de"));
    QCOMPARE(f.templateDialog()->heading()->text(), *germanTitle);
    QCOMPARE(f.saveDialog()->saveButton()->text(), *germanSave);
    // The copy detail holds "{n}", which is replaced with the copy page number, 2 here.
    QCOMPARE(f.templateDialog()->nextChoice()->detailLabel()->text(),
             QString(*germanDetail).replace(QLatin1String("{n}"), QLatin1String("2")));
    // The Advanced Cleanup texts stay English.
    QCOMPARE(f.cleanupDialog()->executeButton()->text(), QStringLiteral("Execute Cleanup"));
    localizer.setLanguage(QStringLiteral("en"));
    // Switching back to English restores the English heading on the closed dialog.
    QCOMPARE(f.templateDialog()->heading()->text(), QStringLiteral("Apply Loaded Template"));
}

void TestTemplateDialogs::pageNumbersStandWhereTheLanguagePutsThem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("nextDetail");
    // The words before the first field, after it, before the second, after it.
    QTest::addColumn<QStringList>("rangeWords");
    // An empty word means that label is hidden; Japanese has no words before the fields, while
    // Chinese has words on both sides of each.
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Copy to page 2")
                        << QStringList{QStringLiteral("From"), QString(), QStringLiteral("to"), QString()};
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Auf Seite 2 kopieren")
                        << QStringList{QStringLiteral("Von"), QString(), QStringLiteral("bis"), QString()};
    QTest::newRow("ja") << QStringLiteral("ja") << QStringLiteral("2 ページにコピー")
                        << QStringList{QString(), QStringLiteral("ページから"), QString(), QStringLiteral("ページまで")};
    QTest::newRow("zh") << QStringLiteral("zh") << QStringLiteral("复制到第 2 页")
                        << QStringList{QStringLiteral("从第"), QStringLiteral("页"), QStringLiteral("到第"),
                                       QStringLiteral("页")};
}

void TestTemplateDialogs::pageNumbersStandWhereTheLanguagePutsThem()
{
    QFETCH(QString, code);
    QFETCH(QString, nextDetail);
    QFETCH(QStringList, rangeWords);
    WindowFixture f;
    QVERIFY(f.ready());
    f.draw(1, QStringLiteral("Date"), 1);
    // The language is set before opening, so the dialog is built in it.
    Localizer::instance().setLanguage(code);
    f.controller.openTemplateModal(TemplateMode::Internal);
    QCOMPARE(f.templateDialog()->nextChoice()->detailLabel()->text(), nextDetail);
    // The row reads in the language's order: words, field, words, words, field, words.
    const QList<QLabel *> words = f.templateDialog()->findChildren<QLabel *>(QStringLiteral("range-word"));
    // Four word labels always exist; a language that needs fewer hides some.
    QCOMPARE(words.size(), 4);
    auto *from = f.templateDialog()->findChild<QLineEdit *>(QStringLiteral("range-from"));
    auto *to = f.templateDialog()->findChild<QLineEdit *>(QStringLiteral("range-to"));
    // Waits until the layout has shown the field, since its geometry is read next.
    QTRY_VERIFY(from->isVisible());
    for (int i = 0; i < 4; ++i) {
        // A hidden label counts as empty text, matching the empty entries of the data rows.
        QCOMPARE(words[i]->isHidden() ? QString() : words[i]->text(), rangeWords[i]);
        if (words[i]->isHidden())
            continue;
        const int x = words[i]->geometry().center().x();
        const QLineEdit *field = i < 2 ? from : to;
        // The first two labels belong to the start field and the last two to the end field; even
        // positions stand left of their field, odd ones right of it.
        QVERIFY(i % 2 == 0 ? x < field->geometry().left() : x > field->geometry().right());
    }
    QVERIFY(from->geometry().right() < to->geometry().left());
    f.controller.closeTemplateModal();
    // The language is set back to English because the Localizer is shared with later tests.
    Localizer::instance().setLanguage(QStringLiteral("en"));
}

QTEST_MAIN(TestTemplateDialogs)
#include "tst_template_dialogs.moc"
