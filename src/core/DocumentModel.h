#pragma once

#include "ExtractedRow.h"
#include "Zone.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tf {

// A saved data-editor tab: cell texts, column titles and column widths.
struct TabSnapshot
{
    QList<QStringList> cells;
    QStringList titles;
    QList<int> widths;
    friend bool operator==(const TabSnapshot &, const TabSnapshot &) = default;
};

using ZoneHistoryList = QList<ZonesMap>;

// The saved snapshot of one document's live fields. Value types throughout,
// so a copy never shares a zone, row or snapshot with the live state; only the
// highlight map is shared, and it is never changed after it was filled.
struct DocState
{
    ZonesMap zonesMap;
    RowList extractedData;
    bool extractedRowsEdited = false;
    SharedHighlights extractedHighlights;
    QList<int> extractedPages;
    std::optional<int> extractionStoppedAt;
    QList<int> extractionBlankPages;
    int pageNum = 1;
    std::optional<TabSnapshot> cachedBalanceData;
    std::optional<TabSnapshot> cachedCategoryData;
    std::optional<ZoneHistoryList> history;
    std::optional<int> historyIndex;

    static DocState initial();
};

// One loaded PDF file.
struct DocumentEntry
{
    QString id;
    QString name;
    QByteArray blob;
    std::optional<QString> password;
    DocState state = DocState::initial();
};

// Creation time in milliseconds followed by up to nine random characters from
// 0-9 and a-z; unique among existing ids.
QString newDocumentId(const QList<DocumentEntry> &existing);

// The file's name without a final ".pdf" (any case).
QString documentNameFromFile(const QString &fileName);

// The name, or when a document already has it (any letter case) the name
// with the first free " (2)", " (3)"..., so that two files of one name stay
// told apart in the drawer, the batch viewer and the file names proposed.
QString distinctDocumentName(const QString &name, const QList<DocumentEntry> &existing);

} // namespace tf
