#pragma once

// Shared by the template and clean-up tests: an AppState with an open
// document of a chosen page count, a scripted host and the controller.

#include "viewer/templates/TemplateController.h"

#include "core/AppState.h"
#include "core/ZoneTemplate.h"
#include "host/ScriptedHostServices.h"

#include <QStringList>

namespace templatetest {

using namespace tf;

inline ExtractedRow row(const QString &key, const QString &value)
{
    ExtractedRow r;
    r.set(key, value);
    return r;
}

struct Fixture
{
    AppState state;
    ScriptedHostServices host;
    int pages = 5;
    TemplateController controller{state, host, [this] { return pages; }};

    explicit Fixture(int pageCount = 5)
        : pages(pageCount)
    {
        DocumentEntry entry;
        entry.id = QStringLiteral("doc-1");
        entry.name = QStringLiteral("statement");
        state.documents.append(entry);
        state.activeDocId = entry.id;
        state.currentFileName = QStringLiteral("statement");
        state.ensurePageEntry();
        state.saveState();
        // Results on show, so tests can tell what an operation keeps.
        state.extractedData = {row(QStringLiteral("Date"), QStringLiteral("01.02."))};
        state.setHighlights({{1, {Highlight{0.1, 0.1, 0.1, 0.1}}}, {2, {Highlight{0.2, 0.2, 0.1, 0.1}}}});
        state.updateDataPreview();
    }

    // A zone drawn on a page, with a fixed id so tests can name it.
    Zone &draw(int page, const QString &name, double id, double x = 0.1, int colorIdx = 0)
    {
        ZoneList &zones = state.zonesMap[page];
        zones.append(Zone::drawn(id, name, x, 0.2, 0.15, 0.5, colorIdx));
        return zones.last();
    }

    QStringList namesOn(int page) const
    {
        QStringList names;
        for (const Zone &z : state.zonesMap.value(page))
            names.append(z.name);
        return names;
    }

    // Pages whose zone list is not empty, in page order.
    QList<int> pagesWithZones() const
    {
        QList<int> result;
        for (auto it = state.zonesMap.cbegin(); it != state.zonesMap.cend(); ++it) {
            if (!it.value().isEmpty())
                result.append(it.key());
        }
        return result;
    }

    // The live zones as the document's saved state holds them.
    ZonesMap savedZones() const { return state.documents.constFirst().state.zonesMap; }
};

inline PickedFile jsonFile(const QByteArray &bytes, const QString &name = QStringLiteral("t.json"))
{
    return {name, QStringLiteral("application/json"), bytes};
}

} // namespace templatetest
