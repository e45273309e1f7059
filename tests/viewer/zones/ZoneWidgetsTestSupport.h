#pragma once

#include "TestDocuments.h"

// Shared by the zone widget tests: an AppState with an open (blank) document,
// its ZoneEditor, and a shown window holding the zone list (280 px wide) and
// the overlay (600 x 800) side by side. Pointer helpers take overlay
// positions and send real events through the window, so Qt's own delivery
// (mouse grab, tracking, focus on click) is part of what is tested.

#include "viewer/ZoneEditor.h"
#include "viewer/zones/ZoneListPanel.h"
#include "viewer/zones/ZoneListRow.h"
#include "viewer/zones/ZoneOverlay.h"

#include "core/AppState.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace zonewidgets {

using namespace tf;

constexpr int kPanelWidth = 280;
constexpr int kOverlayW = 600;
constexpr int kOverlayH = 800;

using BlankDocument = tf::testing::BlankDocument;

inline void openBlankDocument(AppState &state)
{
    DocumentEntry entry;
    entry.id = QStringLiteral("doc-1");
    entry.name = QStringLiteral("statement");
    state.documents.append(entry);
    state.activeDocId = entry.id;
    state.activePdf = std::make_shared<BlankDocument>();
    state.ensurePageEntry();
    state.saveState();
}

struct Workbench
{
    AppState state;
    ZoneEditor editor{state};
    QWidget window;
    ZoneListPanel *panel = nullptr;
    ZoneOverlay *overlay = nullptr;

    Workbench()
    {
        openBlankDocument(state);
        panel = new ZoneListPanel(state, editor, &window);
        panel->setGeometry(0, 0, kPanelWidth, kOverlayH);
        overlay = new ZoneOverlay(state, editor, &window);
        overlay->setGeometry(kPanelWidth, 0, kOverlayW, kOverlayH);
        window.resize(kPanelWidth + kOverlayW, kOverlayH);
        window.show();
    }

    // Shown and active: the name fields need the keyboard focus.
    bool exposed()
    {
        window.activateWindow();
        return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
    }

    // Zone with page fractions; returns its id.
    double add(const QString &name, QRectF fractions, int colorIdx = 0)
    {
        const Zone z = Zone::drawn(m_nextId++, name, fractions.x(), fractions.y(),
                                   fractions.width(), fractions.height(), colorIdx);
        state.pageZones().append(z);
        emit state.zoneListChanged();
        emit state.overlayChanged();
        return z.id;
    }

    const Zone *find(double id)
    {
        for (const Zone &z : state.pageZones()) {
            if (z.id == id)
                return &z;
        }
        return nullptr;
    }

    QStringList names() const
    {
        QStringList out;
        for (const Zone &z : state.zonesMap.value(state.pageNum))
            out.append(z.name);
        return out;
    }

    QPoint toWindow(QPointF overlayPos) const
    {
        return overlay->mapTo(&window, overlayPos.toPoint());
    }

    void press(QPointF p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, mods, toWindow(p));
    }
    void moveTo(QPointF p) { QTest::mouseMove(window.windowHandle(), toWindow(p)); }
    void release(QPointF p, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, mods, toWindow(p));
    }
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers mods = {})
    {
        press(from, mods);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to, mods);
    }

    // Overlay pixels of a page-fraction point.
    static QPointF px(double xf, double yf) { return {xf * kOverlayW, yf * kOverlayH}; }

private:
    double m_nextId = 1;
};

} // namespace zonewidgets
