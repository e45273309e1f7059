/*
 * Gathers what the zone editor tests share. The Fixture builds an AppState with one open blank
 * document, one saved history step, an extracted row and a highlight, plus a ZoneEditor whose
 * overlay is kW x kH pixels. Tests add zones by name as page fractions, select them by name and
 * drive the editor with drag, which calls press, move, flushMove and release in that order.
 * Helpers turn points into PointerPos values, compare rectangles within a tolerance and print
 * rectangles and rows for failure messages. The constants kA, kB and kOverA put zone edges on
 * whole pixels, so expected rectangles can be written exactly.
 */
#pragma once

#include "TestDocuments.h"

// Shared by the zone editor tests: an AppState with an open document and an
// overlay of kW x kH pixels, zones named for the test tables, and helpers to
// drive the pointer.

#include "viewer/ZoneEditor.h"
#include "viewer/ZoneGeometry.h"

#include "core/AppState.h"
#include "core/AutoSnap.h"

#include <QDateTime>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

// Registers these types with Qt's meta-type system so test tables can hold them as columns.
Q_DECLARE_METATYPE(QList<tf::WordBox>)
Q_DECLARE_METATYPE(tf::ZoneHandle)
Q_DECLARE_METATYPE(tf::RowList)

namespace zonetest {

using namespace tf;
using Tool = ZoneEditor::Tool;
using DragMode = ZoneEditor::DragMode;
using Cursor = ZoneEditor::Cursor;

// The overlay is 800 x 1000 pixels, so that a mix-up of the axes shows.
constexpr double kW = 800;
constexpr double kH = 1000;

using BlankDocument = tf::testing::BlankDocument;

// Fills both members of PointerPos from the same point, the second rounded by toPoint: (100.6,
// 125.4) gives (101, 125).
inline PointerPos at(QPointF p)
{
    return {p, p.toPoint()};
}

inline bool fuzzyRect(const QRectF &a, const QRectF &b)
{
    // The absolute tolerance of 1e-9 per edge only absorbs floating-point rounding: the rectangles
    // are page fractions, where one pixel across is 1/800 = 0.00125.
    const auto near = [](double x, double y) { return std::abs(x - y) < 1e-9; };
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width())
        && near(a.height(), b.height());
}

inline QByteArray rectText(const QRectF &r)
{
    // Twelve significant digits, so a failure message shows differences that the default precision
    // would round away.
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(r.x(), 0, 'g', 12)
        .arg(r.y(), 0, 'g', 12)
        .arg(r.width(), 0, 'g', 12)
        .arg(r.height(), 0, 'g', 12)
        .toUtf8();
}

// Each argument is bound once to a local, so an expression with side effects runs only once;
// do/while(false) lets the macro stand as a single statement after an if.
#define COMPARE_RECT(actual, expected)                                               \
    do {                                                                             \
        const QRectF a_ = (actual);                                                  \
        const QRectF e_ = (expected);                                                \
        QVERIFY2(zonetest::fuzzyRect(a_, e_),                                        \
                 zonetest::rectText(a_) + " != expected " + zonetest::rectText(e_)); \
    } while (false)

inline QRectF rectOf(const Zone &z)
{
    // Copies the zone's percentage fields as they are; the tests' rectangles are fractions from 0
    // to 1, as kA shows.
    return {z.xPct, z.yPct, z.wPct, z.hPct};
}

inline ExtractedRow row(std::initializer_list<QPair<QString, QString>> fields)
{
    // set is called once per pair, in the order given.
    ExtractedRow r;
    for (const auto &f : fields)
        r.set(f.first, f.second);
    return r;
}

inline QString rowsText(const RowList &rows)
{
    // Writes each field as name=value, joins the fields with "|" and the rows with " / "; one row
    // {Col 1: old} gives "Col 1=old".
    QStringList out;
    for (const ExtractedRow &r : rows) {
        QStringList fields;
        for (const auto &f : r.fields())
            fields.append(f.first + u'=' + f.second);
        out.append(fields.join(u'|'));
    }
    return out.join(QStringLiteral(" / "));
}

// An open document with one history step, an overlay of kW x kH pixels, and
// some results on show.
struct Fixture
{
    // state must be declared before editor, because editor is built from it in member order.
    AppState state;
    ZoneEditor editor{state};

    Fixture()
    {
        DocumentEntry entry;
        entry.id = QStringLiteral("doc-1");
        entry.name = QStringLiteral("statement");
        state.documents.append(entry);
        state.activeDocId = entry.id;
        state.activePdf = std::make_shared<BlankDocument>();
        state.ensurePageEntry();
        // This single saveState, taken once the page entry exists, is the document's one history
        // step.
        state.saveState();
        state.extractedData = {row({{QStringLiteral("Col 1"), QStringLiteral("old")}})};
        state.setHighlights({{1, {Highlight{0.1, 0.1, 0.1, 0.1}}}});
        state.updateDataPreview();
        editor.setOverlaySize(QSizeF(kW, kH));
    }

    double add(const QString &name, QRectF frac)
    {
        // Ids come from m_nextId, starting at 1 and rising by one per call, so they are unique
        // within a fixture; the zone goes on the current page.
        Zone z = Zone::drawn(m_nextId++, name, frac.x(), frac.y(), frac.width(),
                             frac.height(), 0);
        state.pageZones().append(z);
        return z.id;
    }

    // Returns a pointer into the page's zone list, or nullptr; appending to that list may move the
    // zones, so look the zone up again after edits.
    Zone *find(const QString &name)
    {
        for (Zone &z : state.pageZones()) {
            if (z.name == name)
                return &z;
        }
        return nullptr;
    }

    double idOf(const QString &name)
    {
        const Zone *z = find(name);
        // An unknown name gives -1, which no zone made by add has as its id.
        return z ? z->id : -1;
    }

    QStringList names() const
    {
        QStringList out;
        // Reads through zonesMap.value, which returns a copy, so this const method never creates a
        // page entry.
        for (const Zone &z : state.zonesMap.value(state.pageNum))
            out.append(z.name);
        return out;
    }

    QStringList selectedNames() const
    {
        QStringList out;
        // The order follows selectedZoneIds, not the page; an id with no zone on the page, such as
        // -1, adds no name.
        for (double id : state.selectedZoneIds) {
            for (const Zone &z : state.zonesMap.value(state.pageNum)) {
                if (z.id == id)
                    out.append(z.name);
            }
        }
        return out;
    }

    void select(const QStringList &names)
    {
        state.selectedZoneIds.clear();
        for (const QString &n : names)
            state.selectedZoneIds.append(idOf(n));
    }

    void drag(QPointF from, QPointF to, bool ctrl = false)
    {
        editor.press(at(from), ctrl);
        editor.move(at(to));
        editor.flushMove();
        editor.release(at(to));
    }

    // The state stored on the first document, "doc-1", which is the only one this fixture adds.
    const DocState &saved() const { return state.documents.first().state; }

private:
    double m_nextId = 1;
};

// Zones on a grid of exact pixel edges: x 100, 200, 300, ... ; y 125, 250, ...
const QRectF kA(0.125, 0.125, 0.25, 0.25);  // px 100..300 x 125..375
const QRectF kB(0.5, 0.5, 0.25, 0.25);      // px 400..600 x 500..750
const QRectF kOverA(0.25, 0.25, 0.25, 0.25); // px 200..400 x 250..500

} // namespace zonetest
