// The zone list sidebar driven with real clicks and typing.

#include "ZoneWidgetsTestSupport.h"

#include "core/ZoneTemplate.h"
#include "ui/Localizer.h"

#include <QLineEdit>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

using namespace zonewidgets;

namespace {

// kA and kB are fractions of the page as x, y, width, height; they do not overlap, so two zones
// placed with them stay apart.
const QRectF kA(0.2, 0.2, 0.2, 0.1);
const QRectF kB(0.5, 0.5, 0.2, 0.1);

// Builds an ExtractedRow holding one key/text pair. The tests use it to check that a rename
// rewrites the row keys and that a removal drops the rows.
ExtractedRow row(const QString &key, const QString &text)
{
    ExtractedRow r;
    r.set(key, text);
    return r;
}

// Pixels of a widget's rendering that are clearly red (the strict tint).
int redPixels(QWidget *widget)
{
    // Each pixel with red above 180 and both green and blue below 120 adds 1, through the
    // bool-to-int conversion. An untinted button gives 0.
    const QImage image = widget->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 180 && c.green() < 120 && c.blue() < 120;
        }
    }
    return count;
}

// findChildren searches the whole subtree, and the first button whose accessible name matches
// wins. The function returns nullptr if none matches, which the caller catches with QVERIFY.
QAbstractButton *buttonNamed(QWidget *parent, const QString &accessibleName)
{
    for (QAbstractButton *b : parent->findChildren<QAbstractButton *>()) {
        if (b->accessibleName() == accessibleName)
            return b;
    }
    return nullptr;
}

// A point on the row itself, left of the colour dot.
QPoint rowBackground(ZoneListRow *row)
{
    // The point sits 4 px in from the left at half height. A click there lands on the row itself
    // and not on its name field, so it selects instead of starting to type.
    return {4, row->height() / 2};
}

} // namespace

// Each slot builds its own Workbench. The Localizer language is process-wide, though, so any slot
// that switches it must set "en" again before it returns.
class TestZoneListPanel : public QObject
{
    Q_OBJECT
private slots:
    void emptyStateOnlyWithoutZones();
    void renameWithEnterRenamesZoneAndRowKeys();
    void renameCommitsWhenThePageIsClicked();
    void unchangedNameCommitsNothing();
    void strictButtonTogglesAndTurnsRed();
    void removeButtonRemovesZone();
    void rowClickSelectsOnlyThatZone();
    void selectionChangeKeepsTheFieldBeingTyped();
    void undoShowsTheRestoredName();
    void clashingNamesAreSaid();
    void pageBadgeFollowsThePage();
    void nameFieldsAreNamedAfterTheirZones();
    void sidebarButtonsReportClicks_data();
    void sidebarButtonsReportClicks();
};

void TestZoneListPanel::emptyStateOnlyWithoutZones()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    QVERIFY(wb.panel->emptyStateShown());
    QVERIFY(wb.panel->rows().isEmpty());
    // The lambda runs at once and collects only the visible labels, so text in hidden labels
    // cannot satisfy the checks below.
    const QStringList texts = [&] {
        QStringList out;
        for (QLabel *l : wb.panel->findChildren<QLabel *>())
            if (l->isVisible())
                out.append(l->text());
        return out;
    }();
    QVERIFY(texts.contains(QStringLiteral("No zones yet")));
    QVERIFY(texts.contains(QStringLiteral("Draw boxes on the PDF")));

    // Adding a zone hides the empty state, and removing it through the editor shows it again, so
    // the panel follows both directions.
    const double a = wb.add("A", kA);
    QVERIFY(!wb.panel->emptyStateShown());
    QCOMPARE(wb.panel->rows().size(), 1);

    wb.editor.removeZone(a);
    QVERIFY(wb.panel->emptyStateShown());
    QVERIFY(wb.panel->rows().isEmpty());
}

void TestZoneListPanel::renameWithEnterRenamesZoneAndRowKeys()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("Col 1", kA);
    wb.add("Col 2", kB);
    // The extraction results are set directly. After the rename, row 0's key "Col 1" must become
    // "Date" with its value kept, and row 1 must be untouched.
    wb.state.extractedData = {row("Col 1", "12/03"), row("Col 2", "Coffee")};
    // The rename must add exactly one history entry.
    const qsizetype steps = wb.state.history.size();

    QLineEdit *field = wb.panel->rows().first()->nameEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());
    // Ctrl+A selects the existing text, so the typed "Date" replaces "Col 1" instead of appending
    // to it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Date"));
    QCOMPARE(wb.find(a)->name, QStringLiteral("Col 1")); // nothing until Enter
    QTest::keyClick(field, Qt::Key_Return);

    QCOMPARE(wb.find(a)->name, QStringLiteral("Date"));
    QCOMPARE(wb.state.extractedData[0].keys(), QStringList{"Date"});
    QCOMPARE(wb.state.extractedData[0].value("Date"), QStringLiteral("12/03"));
    QCOMPARE(wb.state.extractedData[1].keys(), QStringList{"Col 2"});
    QCOMPARE(wb.state.history.size(), steps + 1);
    // The same pointer shows the panel updated the row in place rather than rebuilding the list.
    QCOMPARE(wb.panel->rows().first()->nameEdit(), field); // not rebuilt
}

void TestZoneListPanel::renameCommitsWhenThePageIsClicked()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("Col 1", kA);

    QLineEdit *field = wb.panel->rows().first()->nameEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    // End puts the cursor after "Col 1", so the typed text is appended and the result is "Col 1
    // amount".
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral(" amount"));
    // A press on empty overlay: the field loses the focus and commits first.
    wb.press({500, 700});
    // The commit is checked only after the full press and release on the overlay.
    wb.release({500, 700});
    QCOMPARE(wb.find(a)->name, QStringLiteral("Col 1 amount"));
}

void TestZoneListPanel::unchangedNameCommitsNothing()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    wb.add("Col 1", kA);
    const qsizetype steps = wb.state.history.size();
    // The spy covers the whole sequence below, so any preview refresh from either Return would
    // show up.
    QSignalSpy preview(&wb.state, &AppState::previewChanged);

    QLineEdit *field = wb.panel->rows().first()->nameEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    // The first Return sees an unchanged name. Typing x and then Backspace leaves "Col 1" again,
    // so the second Return is unchanged too, and neither may add history or emit previewChanged.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("x"));
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(wb.state.history.size(), steps);
    QCOMPARE(preview.size(), 0);
}

void TestZoneListPanel::strictButtonTogglesAndTurnsRed()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("Col 1", kA);
    QToolButton *strict = wb.panel->rows().first()->strictButton();
    QCOMPARE(strict->toolTip(), QStringLiteral("Hard Crop (scissors)"));
    QCOMPARE(strict->accessibleName(), QStringLiteral("Hard Crop"));
    // The tooltip follows the interface language; Spanish keeps its own words.
    Localizer::instance().setLanguage(QStringLiteral("es"));
    QCOMPARE(strict->toolTip(), QStringLiteral("Hard Crop (Tijera)"));
    Localizer::instance().setLanguage(QStringLiteral("de"));
    QCOMPARE(strict->toolTip(), QStringLiteral("Harter Zuschnitt (Schere)"));
    Localizer::instance().setLanguage(QStringLiteral("en"));
    QCOMPARE(redPixels(strict), 0);
    // These are extraction results to go stale: once they exist, toggling strict must mark them
    // Stale.
    ExtractedRow extracted;
    extracted.set(QStringLiteral("Col 1"), QStringLiteral("text"));
    wb.state.extractedData = {extracted};
    wb.state.updateDataPreview();

    QTest::mouseClick(strict, Qt::LeftButton);
    // isStrict is an optional. The first click sets it to true and the second sets it to false,
    // not back to empty.
    QCOMPARE(wb.find(a)->isStrict, std::optional<bool>(true));
    QVERIFY(strict->isChecked());
    // Only more than 10 clearly red pixels are required, not an exact count.
    QVERIFY(redPixels(strict) > 10);
    QCOMPARE(wb.state.resultsLook() == ResultsLook::Stale, true);

    QTest::mouseClick(strict, Qt::LeftButton);
    QCOMPARE(wb.find(a)->isStrict, std::optional<bool>(false));
    QVERIFY(!strict->isChecked());
    QCOMPARE(redPixels(strict), 0);
}

void TestZoneListPanel::removeButtonRemovesZone()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    wb.add("Col 1", kA);
    const double b = wb.add("Col 2", kB);
    // The only result row holds just the key of the zone being removed. The test expects the whole
    // list to be empty afterwards, not a row with no keys.
    wb.state.extractedData = {row("Col 1", "x")};

    QToolButton *remove = wb.panel->rows().first()->removeButton();
    QCOMPARE(remove->toolTip(), QStringLiteral("Remove zone"));
    QCOMPARE(remove->accessibleName(), QStringLiteral("Remove zone"));
    QTest::mouseClick(remove, Qt::LeftButton);

    QCOMPARE(wb.names(), QStringList{"Col 2"});
    QVERIFY(wb.state.extractedData.isEmpty());
    QCOMPARE(wb.panel->rows().size(), 1);
    // The surviving row is the one for zone b.
    QCOMPARE(wb.panel->rows().first()->zoneId(), b);
    // The old row goes at the next turn of the event loop, without harm.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(wb.panel->rows().first()->nameEdit()->text(), QStringLiteral("Col 2"));
}

void TestZoneListPanel::rowClickSelectsOnlyThatZone()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("Col 1", kA);
    const double b = wb.add("Col 2", kB);
    // Assigning selectedZoneIds does not notify anyone, so zoneListChanged is emitted by hand to
    // make the panel show both rows as selected.
    wb.state.selectedZoneIds = {a, b};
    emit wb.state.zoneListChanged();

    ZoneListRow *second = wb.panel->rows()[1];
    // Clicking a row's background replaces the whole selection with that zone, here {a, b}
    // becoming {b}.
    QTest::mouseClick(second, Qt::LeftButton, {}, rowBackground(second));
    QCOMPARE(wb.state.selectedZoneIds, QList<double>{b});
    QVERIFY(!wb.panel->rows()[0]->isSelected());
    QVERIFY(second->isSelected());

    // The selected row is outlined in blue, the other one is not.
    const QColor blue("#2563eb");
    // The leftmost column at half height is where the outline shows. A pixel from the fill or the
    // colour dot would not match.
    const auto leftEdge = [](ZoneListRow *r) {
        return r->grab().toImage().pixelColor(0, r->height() / 2);
    };
    QCOMPARE(leftEdge(second).rgb(), blue.rgb());
    QVERIFY(leftEdge(wb.panel->rows()[0]).rgb() != blue.rgb());

    // A click in the name field is typing, not selecting.
    QTest::mouseClick(wb.panel->rows()[0]->nameEdit(), Qt::LeftButton);
    QCOMPARE(wb.state.selectedZoneIds, QList<double>{b});
}

void TestZoneListPanel::selectionChangeKeepsTheFieldBeingTyped()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    wb.add("Col 1", kA);
    const double b = wb.add("Col 2", kB);

    ZoneListRow *second = wb.panel->rows()[1];
    QLineEdit *field = second->nameEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral("X"));

    // What Ctrl+A on the page would do while the field is being typed in.
    wb.editor.selectAllZones();
    QCOMPARE(wb.panel->rows()[1], second);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text(), QStringLiteral("Col 2X"));
    QVERIFY(wb.panel->rows()[0]->isSelected() && second->isSelected());

    // The typed text still commits to zone b after the selection change.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(wb.find(b)->name, QStringLiteral("Col 2X"));
}

void TestZoneListPanel::undoShowsTheRestoredName()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("Col 1", kA);
    // saveState records the snapshot that undo returns to. The rename then goes through the editor
    // directly, not through the field.
    wb.state.saveState();
    wb.editor.updateZoneName(a, QStringLiteral("Date"));
    QLineEdit *field = wb.panel->rows().first()->nameEdit();
    // The field is made to hold "Date". Undo must overwrite it with the restored name even though
    // the field's text already matched the zone before the undo.
    field->setText(QStringLiteral("Date"));

    wb.state.undo();
    QCOMPARE(wb.find(a)->name, QStringLiteral("Col 1"));
    QCOMPARE(wb.panel->rows().first()->nameEdit()->text(), QStringLiteral("Col 1"));
}

void TestZoneListPanel::clashingNamesAreSaid()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("Debit", kA);
    const double b = wb.add("Credit", kB);
    QLabel *notice = wb.panel->nameNotice();
    QVERIFY(notice->isHidden());

    // Typing the other zone's name: the list says both columns would merge.
    QLineEdit *field = wb.panel->rows().at(1)->nameEdit();
    field->setFocus();
    // Selecting all makes the typed text replace "Credit".
    field->selectAll();
    // The trailing space still counts as a clash with "Debit": the notice quotes "Debit", while
    // the zone keeps the name exactly as typed.
    QTest::keyClicks(field, QStringLiteral("Debit "));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(wb.find(b)->name, QStringLiteral("Debit ")); // kept as typed
    QVERIFY(!notice->isHidden());
    QVERIFY2(notice->text().contains(QStringLiteral("named \"Debit\"")), qPrintable(notice->text()));
    // The notice's accessible name mirrors its text, so screen readers read the same warning.
    QCOMPARE(notice->accessibleName(), notice->text());

    // The name "PAGE NUMBER" makes the notice speak of the page-break column instead of a clash.
    // zoneListChanged prompts the panel to check the names again.
    wb.editor.updateZoneName(a, QStringLiteral("PAGE NUMBER"));
    emit wb.state.zoneListChanged();
    QVERIFY(notice->text().contains(QStringLiteral("page-break column")));

    // With no shared name and no "PAGE NUMBER" left, the notice hides.
    wb.editor.updateZoneName(a, QStringLiteral("Date"));
    emit wb.state.zoneListChanged();
    QVERIFY(notice->isHidden());
    // A name no longer than a template keeps.
    QCOMPARE(field->maxLength(), int(kMaxZoneNameLength));
}

void TestZoneListPanel::pageBadgeFollowsThePage()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    // The badge is found by its object name, so a rename of that object breaks this lookup.
    auto *badge = wb.panel->findChild<QLabel *>(QStringLiteral("zone-page-indicator"));
    QVERIFY(badge);
    QCOMPARE(badge->text(), QStringLiteral("Page 1"));

    // Two routes update the badge: a change of pageNum announced through zoneListChanged, and a
    // direct setPage call.
    wb.state.pageNum = 3;
    emit wb.state.zoneListChanged();
    QCOMPARE(badge->text(), QStringLiteral("Page 3"));
    wb.panel->setPage(2);
    QCOMPARE(badge->text(), QStringLiteral("Page 2"));
}

void TestZoneListPanel::sidebarButtonsReportClicks_data()
{
    // Each row gives the button's accessible name, its visible text and the SIGNAL() signature
    // string that QSignalSpy takes as a const char*.
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("apply") << "Apply Template" << "Apply Template"
                           << QByteArray(SIGNAL(applyTemplateClicked()));
    QTest::newRow("save") << "Save Template" << "Save" << QByteArray(SIGNAL(saveTemplateClicked()));
    QTest::newRow("load") << "Load Template" << "Load" << QByteArray(SIGNAL(loadTemplateClicked()));
    QTest::newRow("clean") << "Clean this Page" << "Clean this Page"
                           << QByteArray(SIGNAL(cleanPageClicked()));
    // The empty label marks an icon-only button. For it, the test instead requires a tooltip and
    // an icon.
    QTest::newRow("advanced") << "Advanced Cleanup" << ""
                              << QByteArray(SIGNAL(advancedCleanupClicked()));
}

void TestZoneListPanel::sidebarButtonsReportClicks()
{
    QFETCH(QString, accessibleName);
    QFETCH(QString, label);
    QFETCH(QByteArray, signal);
    Workbench wb;
    QVERIFY(wb.exposed());
    QAbstractButton *button = buttonNamed(wb.panel, accessibleName);
    QVERIFY(button);
    QCOMPARE(button->text(), label);
    if (label.isEmpty())
        QVERIFY(!button->toolTip().isEmpty() && !button->icon().isNull());

    // The spy must count exactly one emission for one click.
    QSignalSpy clicked(wb.panel, signal.constData());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

// Screen readers tell the name fields apart by the zone each belongs to; the
// name follows renames, undo and the language.
void TestZoneListPanel::nameFieldsAreNamedAfterTheirZones()
{
    Workbench wb;
    QVERIFY(wb.exposed());
    const double a = wb.add("Col 1", kA);
    wb.add("Amount", kB);
    // The snapshot is taken before the rename, so undo below returns the field to "Col 1".
    wb.state.saveState();
    // The rows are fetched again on each call, so the check follows the panel's current rows.
    const auto nameOf = [&](int row) { return wb.panel->rows().at(row)->nameEdit()->accessibleName(); };
    QCOMPARE(nameOf(0), QStringLiteral("Name of zone Col 1"));
    QCOMPARE(nameOf(1), QStringLiteral("Name of zone Amount"));

    QLineEdit *field = wb.panel->rows().first()->nameEdit();
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Date"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(wb.find(a)->name, QStringLiteral("Date"));
    QCOMPARE(nameOf(0), QStringLiteral("Name of zone Date"));

    wb.state.undo();
    QCOMPARE(nameOf(0), QStringLiteral("Name of zone Col 1"));

    // Only the wording around the name is translated; the zone name "Amount" stays as it is.
    Localizer::instance().setLanguage(QStringLiteral("de"));
    QCOMPARE(nameOf(1), QStringLiteral("Name der Zone Amount"));
    Localizer::instance().setLanguage(QStringLiteral("en"));
    QCOMPARE(nameOf(1), QStringLiteral("Name of zone Amount"));
}

// QTEST_MAIN creates the application and runs the private slots, feeding each _data table to its
// namesake. The .moc include is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestZoneListPanel)
#include "tst_zone_list_panel.moc"
