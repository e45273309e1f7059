/*
 * Tests SheetModel, the grid model behind the editor tabs: short tables are padded to ten rows,
 * each row carries a source identity (-1 for rows the model made), and edits become steps in an
 * undo/redo history whose index points at the last applied step. The tests also cover read-only
 * and numeric columns, letter headers for untitled columns, removing row lists, merging a row into
 * the one above, saving and restoring the history, and which calls emit the edit signals or reach
 * the page-mark and paint hooks. Snapshots come from getData, and rowsWithIds prints cells
 * together with identities.
 */
#include "editor/grid/SheetModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace tf;

namespace {

QList<GridColumn> columns(int count)
{
    // Text columns titled C0, C1 and so on; these are ordinary titles, not letter headers.
    QList<GridColumn> list;
    for (int i = 0; i < count; ++i)
        list.append(GridColumn::text(QStringLiteral("C%1").arg(i)));
    return list;
}

QList<QStringList> rows(std::initializer_list<QStringList> list)
{
    return QList<QStringList>(list);
}

} // namespace

class TestSheetModel : public QObject
{
    Q_OBJECT
private slots:
    void fillsToTenRows();
    void headersUseLettersForUntitledColumns();
    void getDataSharesUnchangedRows();
    void writesAreStepsOfTheHistory_data();
    void writesAreStepsOfTheHistory();
    void unchangedWriteIsNoStep();
    void readOnlyColumnRefusesEdits();
    void insertColumnIsOneStep();
    void rowsKeepTheirSourceIdentity();
    void removeRowListIsOneStep_data();
    void removeRowListIsOneStep();
    void mergeRowIntoAbove_data();
    void mergeRowIntoAbove();
    void mergeNeedsARowAbove();
    void historyCanBeCopiedAndPutBack();
    void setDataEmptiesTheHistory();
    void hooksFireOnWritesOnly();
    void numericColumnShowsAmountPattern_data();
    void numericColumnShowsAmountPattern();
    void paintHookReachesRoles();
};

void TestSheetModel::fillsToTenRows()
{
    // Three rows are padded with seven rows of empty cells, one per column, and the padding rows
    // have identity -1.
    SheetModel model(columns(2), rows({{"a", "b"}, {"c", "d"}, {"e", "f"}}));
    QCOMPARE(model.rowCount(), 10);
    const QList<QStringList> data = model.getData();
    QCOMPARE(data.size(), 10);
    QCOMPARE(data.at(2), (QStringList{"e", "f"}));
    QCOMPARE(data.at(9), (QStringList{"", ""}));
    QCOMPARE(model.sourceId(9), -1);

    QList<QStringList> many(25, QStringList{"x", "y"});
    // Padding only raises short tables to ten rows; 25 rows stay 25.
    SheetModel large(columns(2), many);
    QCOMPARE(large.rowCount(), 25);
}

void TestSheetModel::headersUseLettersForUntitledColumns()
{
    QList<GridColumn> list = columns(2);
    // An empty title falls back to the spreadsheet letter of its index, so column 2 shows C,
    // unrelated to the C0 and C1 titles.
    list.append(GridColumn::text(QString()));
    SheetModel model(list, {});
    QCOMPARE(model.getHeaders(), (QStringList{"C0", "C1", "C"}));
    QCOMPARE(spreadsheetLetter(0), QStringLiteral("A"));
    QCOMPARE(spreadsheetLetter(25), QStringLiteral("Z"));
    // Letters count in bijective base 26: the 26 one-letter and 676 two-letter names cover 0 to
    // 701, so 701 is ZZ and 702 starts AAA.
    QCOMPARE(spreadsheetLetter(26), QStringLiteral("AA"));
    QCOMPARE(spreadsheetLetter(27), QStringLiteral("AB"));
    QCOMPARE(spreadsheetLetter(701), QStringLiteral("ZZ"));
    QCOMPARE(spreadsheetLetter(702), QStringLiteral("AAA"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("C"));
}

void TestSheetModel::getDataSharesUnchangedRows()
{
    QList<QStringList> many(50, QStringList{"x", "y"});
    SheetModel model(columns(2), many);
    const QList<QStringList> before = model.getData();
    // setValueFromCoords takes the column first, then the row: this writes column 1 of row 3.
    model.setValueFromCoords(1, 3, QStringLiteral("z"));
    const QList<QStringList> after = model.getData();
    // Row 3 changed; every other row is the same shared list.
    QVERIFY(before.at(3).constData() != after.at(3).constData());
    QCOMPARE(before.at(4).constData(), after.at(4).constData());
    // The snapshot taken before the write keeps the old value.
    QCOMPARE(before.at(3).at(1), QStringLiteral("y"));
    QCOMPARE(after.at(3).at(1), QStringLiteral("z"));
}

void TestSheetModel::writesAreStepsOfTheHistory_data()
{
    QTest::addColumn<bool>("batched");
    QTest::addColumn<int>("steps");
    QTest::newRow("batched: one step") << true << 1;
    QTest::newRow("stepwise: one step per cell") << false << 3;
}

void TestSheetModel::writesAreStepsOfTheHistory()
{
    QFETCH(bool, batched);
    QFETCH(int, steps);
    SheetModel model(columns(2), rows({{"a", "b"}, {"c", "d"}}));
    // CellEdit is column, row, value: the first two edits fill row 0 and the third writes column 0
    // of row 1.
    const QList<CellEdit> edits{{0, 0, "A"}, {1, 0, "B"}, {0, 1, "C"}};
    if (batched)
        model.setValue(edits);
    else
        model.setValuesStepwise(edits);
    // historyIndex is the last applied step, one less than the count while nothing has been
    // undone.
    QCOMPARE(model.history().size(), steps);
    QCOMPARE(model.historyIndex(), steps - 1);
    QCOMPARE(model.getData().at(0), (QStringList{"A", "B"}));
    QVERIFY(model.undo());
    // A batched undo restores all of row 0; a stepwise undo takes back only the last cell, in row
    // 1.
    if (batched)
        QCOMPARE(model.getData().at(0), (QStringList{"a", "b"}));
    else
        QCOMPARE(model.getData().at(1), (QStringList{"c", "d"}));
    while (model.undo()) {
    }
    // -1 means no step is applied, yet the steps stay in the history, which is why redo can replay
    // them all.
    QCOMPARE(model.historyIndex(), -1);
    QCOMPARE(model.getData().mid(0, 2), (rows({{"a", "b"}, {"c", "d"}})));
    while (model.redo()) {
    }
    QCOMPARE(model.getData().mid(0, 2), (rows({{"A", "B"}, {"C", "d"}})));
}

void TestSheetModel::unchangedWriteIsNoStep()
{
    SheetModel model(columns(1), rows({{"a"}}));
    model.setValueFromCoords(0, 0, QStringLiteral("a"));
    // Row 99 lies beyond the ten rows, so this write is ignored instead of growing the table.
    model.setValueFromCoords(0, 99, QStringLiteral("outside"));
    QCOMPARE(model.history().size(), 0);
}

void TestSheetModel::readOnlyColumnRefusesEdits()
{
    // This PAGE NUMBER column is built read-only.
    QList<GridColumn> list{GridColumn::text("A"), GridColumn::text("PAGE NUMBER", 120, true)};
    SheetModel model(list, rows({{"a", "PAGE 1"}}));
    // A read-only cell lacks ItemIsEditable and refuses setData, while the other column still
    // takes writes.
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x")));
    QVERIFY(model.setData(model.index(0, 0), QStringLiteral("x")));
    QCOMPARE(model.getData().at(0), (QStringList{"x", "PAGE 1"}));
}

void TestSheetModel::insertColumnIsOneStep()
{
    SheetModel model(columns(2), rows({{"a", "b"}}));
    // The appended column is untitled, so its header is C, the letter of index 2, and the existing
    // row gains an empty cell.
    model.insertColumn();
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.getHeaders().last(), QStringLiteral("C"));
    QCOMPARE(model.getData().at(0), (QStringList{"a", "b", ""}));
    model.setValueFromCoords(2, 0, QStringLiteral("new"));
    // Inserting the column and writing into it are two steps; undoing both removes the column
    // again.
    QCOMPARE(model.history().size(), 2);
    QVERIFY(model.undo());
    QVERIFY(model.undo());
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.getData().at(0), (QStringList{"a", "b"}));
    QVERIFY(model.redo());
    QVERIFY(model.redo());
    QCOMPARE(model.getData().at(0), (QStringList{"a", "b", "new"}));
}

void TestSheetModel::rowsKeepTheirSourceIdentity()
{
    // The third argument gives each row its source identity.
    SheetModel model(columns(1), rows({{"r0"}, {"r1"}, {"r2"}}), {0, 1, 2});
    model.removeRowsAt(1, 1);
    QCOMPARE(model.getValueFromCoords(0, 1), QStringLiteral("r2"));
    QCOMPARE(model.sourceId(1), 2);
    // Two blank rows with identity -1 go in at the top and push the others down: r0 to index 2 and
    // r2 to index 3.
    model.insertRowsAt(0, 2);
    QCOMPARE(model.sourceId(0), -1);
    QCOMPARE(model.sourceId(2), 0);
    QCOMPARE(model.sourceId(3), 2);
    QVERIFY(model.undo());
    QVERIFY(model.undo());
    // Undoing the insert and then the removal restores the rows and their identities together.
    QCOMPARE(model.sourceIds().mid(0, 3), (QList<int>{0, 1, 2}));
    QCOMPARE(model.getValueFromCoords(0, 1), QStringLiteral("r1"));
}

namespace {

// Cells of the first rows joined by "|", rows by ";", each row followed by
// its source identity in brackets.
QString rowsWithIds(const SheetModel &model, int count)
{
    QStringList lines;
    for (int r = 0; r < count; ++r)
        lines.append(model.getData().at(r).join(u'|') + QStringLiteral("[%1]").arg(model.sourceId(r)));
    return lines.join(u';');
}

} // namespace

void TestSheetModel::removeRowListIsOneStep_data()
{
    QTest::addColumn<QList<int>>("remove");
    QTest::addColumn<QString>("after");
    // Indexes name positions before any removal, so 3 and 1 remove r3 and r1 in either order.
    QTest::newRow("with gaps, any order") << QList<int>{3, 1} << "r0[0];r2[2];r4[4]";
    QTest::newRow("a block") << QList<int>{1, 2} << "r0[0];r3[3];r4[4]";
    // Repeated indexes and those outside the rows are skipped, so only rows 0 and 4 are removed.
    QTest::newRow("repeated and outside ignored") << QList<int>{0, 0, 99, -1, 4} << "r1[1];r2[2];r3[3]";
}

void TestSheetModel::removeRowListIsOneStep()
{
    QFETCH(QList<int>, remove);
    QFETCH(QString, after);
    SheetModel model(columns(1), rows({{"r0"}, {"r1"}, {"r2"}, {"r3"}, {"r4"}}), {0, 1, 2, 3, 4});
    const QString before = rowsWithIds(model, 5);
    model.removeRowList(remove);
    QCOMPARE(rowsWithIds(model, 3), after);
    // The table is padded back up to ten rows after the removal.
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.history().size(), 1);
    QVERIFY(model.undo());
    QCOMPARE(rowsWithIds(model, 5), before);
    QVERIFY(model.redo());
    QCOMPARE(rowsWithIds(model, 3), after);
}

void TestSheetModel::mergeRowIntoAbove_data()
{
    QTest::addColumn<QStringList>("upper");
    QTest::addColumn<QStringList>("lower");
    QTest::addColumn<QList<int>>("ids");       // of the two rows
    QTest::addColumn<QList<int>>("pageEnds");  // identities that end a page
    QTest::addColumn<QString>("merged");       // with its identity

    // Row 2 merges into row 1: text present in both rows is joined with a space, and empty upper
    // cells take the lower value.
    QTest::newRow("description over two lines")
        << QStringList{"01/02", "CARD PAYMENT", "-12.50"} << QStringList{"", "COFFEE SHOP", ""} << QList<int>{4, 5}
        << QList<int>{} << "01/02|CARD PAYMENT COFFEE SHOP|-12.50[4]";
    QTest::newRow("empty cells above are filled")
        << QStringList{"01/02", "", ""} << QStringList{"", "RENT", "-900"} << QList<int>{4, 5} << QList<int>{}
        << "01/02|RENT|-900[4]";
    // Whitespace-only cells count as empty: the blank upper date takes d, and the blank lower text
    // leaves A unchanged.
    QTest::newRow("blank text counts as empty")
        << QStringList{" ", "A", "1"} << QStringList{"d", "  ", ""} << QList<int>{4, 5} << QList<int>{} << "d|A|1[4]";
    // The merged row keeps the upper identity unless only the lower one ends a page, so the page
    // end is kept, or the upper row was inserted with -1.
    QTest::newRow("the page mark of the lower row stays")
        << QStringList{"d", "A", ""} << QStringList{"", "B", ""} << QList<int>{4, 5} << QList<int>{5} << "d|A B|[5]";
    QTest::newRow("both end a page: the upper identity")
        << QStringList{"d", "A", ""} << QStringList{"", "B", ""} << QList<int>{4, 5} << QList<int>{4, 5} << "d|A B|[4]";
    QTest::newRow("an inserted row above takes the identity below")
        << QStringList{"", "A", ""} << QStringList{"d", "B", ""} << QList<int>{-1, 5} << QList<int>{} << "d|A B|[5]";
}

void TestSheetModel::mergeRowIntoAbove()
{
    QFETCH(QStringList, upper);
    QFETCH(QStringList, lower);
    QFETCH(QList<int>, ids);
    QFETCH(QList<int>, pageEnds);
    QFETCH(QString, merged);
    SheetModel model(columns(3), rows({{"first", "x", "y"}, upper, lower, {"last", "z", "w"}}), {0, ids[0], ids[1], 9});
    // The page-mark test receives a source identity and answers whether that row ends a page.
    model.setPageMarkTest([pageEnds](int id) { return pageEnds.contains(id); });
    const QString before = rowsWithIds(model, 4);
    QSignalSpy replaced(&model, &SheetModel::rowsReplacedByEdit);
    QVERIFY(model.mergeRowIntoAbove(2));
    QCOMPARE(rowsWithIds(model, 3),
             QStringLiteral("first|x|y[0];%1;last|z|w[9]").arg(merged));
    QCOMPARE(replaced.size(), 1);
    QCOMPARE(replaced.at(0), (QVariantList{1, 2, 1}));
    QCOMPARE(model.history().size(), 1);
    QVERIFY(model.undo());
    // A single undo restores both rows, including the identity that the merge dropped.
    QCOMPARE(rowsWithIds(model, 4), before);
}

void TestSheetModel::mergeNeedsARowAbove()
{
    SheetModel model(columns(1), rows({{"a"}, {"b"}}));
    // Row 0 has no row above it and 10 is past the last of the ten rows, so both calls fail
    // without adding a step.
    QVERIFY(!model.mergeRowIntoAbove(0));
    QVERIFY(!model.mergeRowIntoAbove(10));
    QCOMPARE(model.history().size(), 0);
    QCOMPARE(model.getValueFromCoords(0, 0), QStringLiteral("a"));
}

void TestSheetModel::historyCanBeCopiedAndPutBack()
{
    SheetModel model(columns(1), rows({{"a"}, {"b"}}));
    model.setValueFromCoords(0, 0, QStringLiteral("a1"));
    model.setValueFromCoords(0, 1, QStringLiteral("b1"));
    QVERIFY(model.undo());
    // After two writes and one undo the history still holds both steps, with index 0, so the
    // undone write can be redone.
    const QList<GridStep> saved = model.history();
    const int savedIndex = model.historyIndex();
    const QList<QStringList> savedRows = model.getData();
    QCOMPARE(saved.size(), 2);
    QCOMPARE(savedIndex, 0);

    model.setData(rows({{"other"}}));
    QCOMPARE(model.historyIndex(), -1);
    // setData empties the history, so the rows go back first and setHistory comes after; the
    // opposite order would lose the restored history.
    model.setData(savedRows);
    model.setHistory(saved, savedIndex);
    // Putting the history back changes no cell.
    QCOMPARE(model.getData(), savedRows);
    QCOMPARE(model.historyIndex(), 0);
    QVERIFY(model.redo());
    QCOMPARE(model.getValueFromCoords(0, 1), QStringLiteral("b1"));
    QVERIFY(model.undo());
    QVERIFY(model.undo());
    QCOMPARE(model.getValueFromCoords(0, 0), QStringLiteral("a"));
}

void TestSheetModel::setDataEmptiesTheHistory()
{
    SheetModel model(columns(1), rows({{"a"}}));
    model.setValueFromCoords(0, 0, QStringLiteral("b"));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // The second argument gives the new rows' identities, padding rows get -1, and the history is
    // cleared so nothing can be undone.
    model.setData(rows({{"x"}, {"y"}}), {7, 8});
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.history().size(), 0);
    QVERIFY(!model.undo());
    QCOMPARE(model.sourceIds().mid(0, 3), (QList<int>{7, 8, -1}));
    QCOMPARE(model.rowCount(), 10);
}

void TestSheetModel::hooksFireOnWritesOnly()
{
    SheetModel model(columns(1), rows({{"a"}}));
    QSignalSpy changed(&model, &SheetModel::cellsChanged);
    QSignalSpy inserted(&model, &SheetModel::rowsInsertedByEdit);
    QSignalSpy removed(&model, &SheetModel::rowsRemovedByEdit);
    // cellsChanged fires once per write call, so the two-cell setValue counts once; inserting and
    // removing rows use their own signals.
    model.setValueFromCoords(0, 0, QStringLiteral("b"));
    model.setValue({{0, 1, "c"}, {0, 2, "d"}});
    model.insertRowsAt(0, 1);
    model.removeRowsAt(0, 1);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(removed.size(), 1);
    // Undo, redo and setData change cells without emitting any of the three edit signals, so the
    // counts stay the same.
    while (model.undo()) {
    }
    while (model.redo()) {
    }
    model.setData(rows({{"z"}}));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(removed.size(), 1);
}

void TestSheetModel::numericColumnShowsAmountPattern_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Numeric cells display in the #.##0,00 pattern: 1234.5 gains grouping and two decimals.
    QTest::newRow("plain number") << "1234.5" << "1.234,50";
    QTest::newRow("in the pattern already") << "1.234,50" << "1.234,50";
    // A comma is read as the decimal mark, so 12,5 shows as 12,50.
    QTest::newRow("comma decimal") << "12,5" << "12,50";
    QTest::newRow("negative") << "-0.5" << "-0,50";
    // Text that does not read as a number, and empty text, is shown exactly as stored.
    QTest::newRow("words stay") << "n/a" << "n/a";
    QTest::newRow("empty stays") << "" << "";
}

void TestSheetModel::numericColumnShowsAmountPattern()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    SheetModel model({GridColumn::text("T"), GridColumn::numeric("N")}, rows({{stored, stored}}));
    QCOMPARE(model.data(model.index(0, 1)).toString(), shown);
    // EditRole returns the stored text, so an edit starts from what was written, not from the
    // formatted display.
    QCOMPARE(model.data(model.index(0, 1), Qt::EditRole).toString(), stored);
    QCOMPARE(model.data(model.index(0, 0)).toString(), stored);
    QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
             Qt::AlignRight);
    QCOMPARE(model.columns().at(1).displayPattern, QStringLiteral("#.##0,00"));
}

void TestSheetModel::paintHookReachesRoles()
{
    SheetModel model(columns(2), rows({{"a", "b"}, {"c", "d"}}));
    // The hook receives the column and then the row; only the decoration fields it sets become
    // role data.
    model.setPaintHook([](int, int row) {
        CellDecoration decoration;
        if (row == 1)
            decoration.bottomBorder = QColor("#475569");
        return decoration;
    });
    QCOMPARE(model.data(model.index(1, 0), SheetModel::BottomBorderRole).value<QColor>(), QColor("#475569"));
    QVERIFY(!model.data(model.index(0, 0), SheetModel::BottomBorderRole).isValid());
    // The decoration sets no background, so BackgroundRole stays invalid.
    QVERIFY(!model.data(model.index(1, 0), Qt::BackgroundRole).isValid());
}

QTEST_GUILESS_MAIN(TestSheetModel)
#include "tst_sheet_model.moc"
