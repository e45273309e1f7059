/*
 * Holds the state of the Save Template, template and Advanced Cleanup dialogs and carries out
 * their operations on the AppState's zone map, asking HostServices for pickers, file writes,
 * messages and confirmations. Saving captures the current page's zones, asks for a path and writes
 * them. Loading parses a file, keeps the usable zones in m_pending and opens the template dialog
 * in External mode. Applying copies the pending or current zones to the target pages and records a
 * history step. Each asynchronous host callback holds a QPointer and does nothing once the
 * controller is gone; each setter emits its dialog's change signal only when the value differs.
 */
#include "TemplateController.h"

#include "core/AppState.h"
#include "core/ZoneTemplate.h"
#include "host/HostServices.h"
#include "ui/Localizer.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTemplates, "tallyfold.viewer.templates")

namespace tf {

namespace {

const QString kNoDocument = QStringLiteral("Upload PDF first.");
const QString kNoZonesToCopy = QStringLiteral("Draw boxes first to copy them.");
const QString kNoZonesToSave = QStringLiteral("No zones to save.");
const QString kSaved = QStringLiteral("✅ Template saved successfully!");
const QString kSaveFailed = QStringLiteral("Could not save template: ");
const QString kLoadFailed = QStringLiteral("Error loading: ");
const QString kCleanPageQuestion = QStringLiteral("Clean all zones in THIS page?");
const QString kCleanupQuestion = QStringLiteral("Are you sure you want to perform this advanced cleanup?");
const QString kCleanupDone = QStringLiteral("Cleanup completed!");

// Fallbacks for the cleanup range: an empty or zero From reads as page 1, and a To reads as 999
// when no page count is known.
constexpr qint64 kCleanupDefaultFrom = 1;
constexpr qint64 kCleanupDefaultTo = 999;

// Why the first element left out of a template is no zone, in the user's language.
QString skippedReason(const TemplateZones::Skipped &skipped)
{
    // NotAnObject and None both fall through to the generic "not a zone record" reason below.
    switch (skipped.problem) {
    case ZoneParseResult::Problem::Missing:
        return trKey("tm_skip_missing", QStringLiteral("{field} is missing"))
            .replace(QLatin1String("{field}"), skipped.field);
    case ZoneParseResult::Problem::NotFinite:
        return trKey("tm_skip_not_number", QStringLiteral("{field} is not a number"))
            .replace(QLatin1String("{field}"), skipped.field);
    case ZoneParseResult::Problem::NotAnObject:
    case ZoneParseResult::Problem::None:
        break;
    }
    return trKey("tm_skip_not_object", QStringLiteral("it is not a zone record"));
}

} // namespace

QString TemplateController::skippedEntriesMessage(const TemplateZones &usable)
{
    // With no first skipped element there is nothing to report, and the empty string tells the
    // caller to show no message.
    if (!usable.firstSkipped)
        return {};
    return trKey("tm_skipped", QStringLiteral("{n} entries of the template were left out because they are not "
                                              "zones. The first, entry {i}: {reason}."))
        .replace(QLatin1String("{n}"), QString::number(usable.skipped.size()))
        .replace(QLatin1String("{i}"), QString::number(usable.firstSkipped->element))
        .replace(QLatin1String("{reason}"), skippedReason(*usable.firstSkipped));
}

QString TemplateController::renamedZonesMessage(const TemplateZones &usable)
{
    if (usable.renamed.isEmpty())
        return {};
    const TemplateZones::Renamed &first = usable.renamed.constFirst();
    // Names longer than 60 characters are cut to their first 60 plus an ellipsis; a 75-character
    // name shows as 60 characters and "…".
    const auto shown = [](const QString &name) {
        return name.size() > 60 ? name.left(60) + QStringLiteral("…") : name;
    };
    return trKey("tm_renamed", QStringLiteral("{n} zones of the template were renamed so that each column has a name "
                                              "of its own: names must differ, must not be PAGE NUMBER and hold at "
                                              "most {max} characters. The first, entry {i}: \"{from}\" is now \"{to}\"."))
        .replace(QLatin1String("{n}"), QString::number(usable.renamed.size()))
        .replace(QLatin1String("{max}"), QString::number(kMaxZoneNameLength))
        .replace(QLatin1String("{i}"), QString::number(first.element))
        .replace(QLatin1String("{from}"), shown(first.from))
        .replace(QLatin1String("{to}"), shown(first.to));
}

TemplateController::TemplateController(AppState &state, HostServices &host,
                                       PageCountFunction pageCount, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_host(host)
    , m_pageCount(std::move(pageCount))
{
}

TemplateController::~TemplateController() = default;

int TemplateController::pageCount() const
{
    // An unset function and a negative count both read as 0, which documentOpen treats as no
    // document.
    return m_pageCount ? std::max(0, m_pageCount()) : 0;
}

std::optional<qint64> TemplateController::wholeNumber(const QString &text)
{
    // Like reading a number field: leading spaces, a sign, then digits; what
    // follows the digits ("2.5", "3 pages") is ignored.
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // At most one sign is read: in "--5" the second sign is no digit, so i stays at digitsStart
    // and the result is nothing.
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) {
        negative = t.at(i) == u'-';
        ++i;
    }
    const qsizetype digitsStart = i;
    qint64 value = 0;
    constexpr qint64 kCap = qint64(1) << 40; // far beyond any page count
    while (i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9') {
        // The cap keeps the sum from overflowing: once value reaches 2^40, every further digit
        // leaves it there, so a twenty-digit number reads as 2^40.
        value = std::min(kCap, value * 10 + (t.at(i).unicode() - u'0'));
        ++i;
    }
    // Text with no digits after the optional sign, such as "", "+" or "abc", gives nothing; "  -12
    // pages" gives -12.
    if (i == digitsStart)
        return std::nullopt;
    return negative ? -value : value;
}

// --- Save Template dialog ---------------------------------------------------

QString TemplateController::proposedTemplateName(const std::optional<QString> &currentFileName)
{
    QString base = currentFileName.value_or(QString());
    // The name is cut at the first dot, so "bank.2024.pdf" gives "bank". A name that starts with a
    // dot leaves nothing and becomes "template".
    const qsizetype dot = base.indexOf(u'.');
    if (dot >= 0)
        base.truncate(dot);
    if (base.isEmpty())
        base = QStringLiteral("template");
    return base + QStringLiteral("_zones");
}

QString TemplateController::templateFileName(const QString &nameField)
{
    QString name = nameField.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("template");
    // The check ignores case, so "Report.JSON" is kept as it is and does not become
    // "Report.JSON.json".
    if (!name.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
        name += QStringLiteral(".json");
    return name;
}

void TemplateController::setSaveOpen(bool open)
{
    // Only real changes are reported, so showState does not reopen a dialog that is already open
    // and refill its name field.
    if (m_saveOpen == open)
        return;
    m_saveOpen = open;
    emit saveDialogOpenChanged(open);
}

void TemplateController::saveTemplate()
{
    if (m_state.pageZones().isEmpty()) {
        m_host.showMessage(kNoZonesToSave);
        return;
    }
    // The name is proposed afresh from the current file on each request, so a name typed earlier
    // is not carried over.
    m_proposedName = proposedTemplateName(m_state.currentFileName);
    // Opening again refills the field, so the signal goes out even when open.
    m_saveOpen = false;
    setSaveOpen(true);
}

void TemplateController::closeSaveTemplate()
{
    setSaveOpen(false);
}

void TemplateController::confirmSaveTemplate(const QString &nameField)
{
    const QString fileName = templateFileName(nameField);
    // The zones the user saw when asking to save, whatever changes while the
    // Save dialog is up.
    const QByteArray text = templateText(m_state.pageZones());
    // If the controller is destroyed before the host answers, the callback does nothing. A picker
    // that returns no path also does nothing and leaves the dialog open.
    QPointer<TemplateController> self(this);
    m_host.pickSavePath(fileName, {FileFilter{kJsonFilterName, {QStringLiteral("json")}}},
                        [self, text](const std::optional<QString> &path) {
                            if (self && path)
                                self->writeTemplate(*path, text);
                        });
}

void TemplateController::writeTemplate(const QString &path, const QByteArray &text)
{
    QPointer<TemplateController> self(this);
    m_host.writeTextFile(path, QString::fromUtf8(text), [self](const std::optional<QString> &error) {
        if (!self)
            return;
        // A failed write shows the host's error and leaves the Save dialog open for another try;
        // only a successful write closes it and reports the save.
        if (error) {
            self->m_host.showMessage(kSaveFailed + *error);
            return;
        }
        self->setSaveOpen(false);
        self->m_host.showMessage(kSaved);
    });
}

// --- Loading ------------------------------------------------------------------

void TemplateController::chooseTemplateFile()
{
    QPointer<TemplateController> self(this);
    m_host.pickOpenFiles(FileFilter{kJsonFilterName, {QStringLiteral("json")}}, false,
                         [self](const QList<PickedFile> &files) {
                             // Only the first picked file is loaded; an empty list loads nothing.
                             if (self && !files.isEmpty())
                                 self->loadTemplate(files.constFirst());
                         });
}

void TemplateController::loadTemplate(const PickedFile &file)
{
    const TemplateFile parsed = parseTemplate(file.bytes);
    // A parse failure stops here with the parser's error, before the open document is checked.
    if (!parsed.ok()) {
        m_host.showMessage(kLoadFailed + parsed.error);
        return;
    }
    // Elements that cannot be zones (not objects, coordinates missing or not
    // numbers) are left out so that they never reach drawing or extraction. A
    // file in which nothing is a zone is no template: applying it would wipe
    // pages.
    TemplateZones usable = usableZones(parsed.array);
    if (!usable.skipped.isEmpty()) {
        // When some zones remain, the skipped elements are only logged. A file in which every
        // element was skipped is refused, with the first skipped entry's text.
        if (usable.zones.isEmpty()) {
            m_host.showMessage(kLoadFailed + QStringLiteral("No usable zones (%1)").arg(usable.skipped.constFirst()));
            return;
        }
        qCWarning(lcTemplates).noquote() << "Template" << file.name << "- elements left out:"
                                         << usable.skipped.join(QStringLiteral("; "));
    }
    // The document check comes after parsing, so a broken file is reported as broken even when no
    // document is open.
    if (!documentOpen()) {
        m_host.showMessage(kNoDocument);
        return;
    }
    // Said before the dialog opens, so the user knows the zones offered are
    // not all the file held.
    if (!usable.skipped.isEmpty())
        m_host.showMessage(skippedEntriesMessage(usable));
    if (!usable.renamed.isEmpty())
        m_host.showMessage(renamedZonesMessage(usable));
    // The loaded zones replace any earlier pending template and wait in m_pending until the dialog
    // applies them or is cancelled.
    m_pending = std::move(usable.zones);
    openTemplateModal(TemplateMode::External);
}

// --- Template dialog -----------------------------------------------------------

void TemplateController::openTemplateModal(TemplateMode mode)
{
    if (!documentOpen()) {
        m_host.showMessage(kNoDocument);
        return;
    }
    if (mode == TemplateMode::Internal) {
        if (m_state.pageZones().isEmpty()) {
            m_host.showMessage(kNoZonesToCopy);
            return;
        }
        // Copying the current page's zones drops any pending loaded template, so applyTemplate
        // takes its source from the page.
        m_pending.reset();
    }
    const int pages = pageCount();
    m_mode = mode;
    m_applyPage = m_state.pageNum;
    // On the last page the copy target stays at that page: with 5 pages and page 5 shown, Copy
    // shows page 5, while targetPages gives Next no page.
    m_copyPage = std::min(m_state.pageNum + 1, pages);
    // The range starts as the whole document, from 1 to the page count.
    m_rangeFrom = QStringLiteral("1");
    m_rangeTo = QString::number(pages);
    m_templateOpen = true;
    emit templateDialogChanged();
}

void TemplateController::closeTemplateModal()
{
    m_templateOpen = false;
    // Cancel drops the pending template and empties the range fields, unlike hideTemplateModal,
    // which keeps both.
    m_pending.reset();
    m_rangeFrom.clear();
    m_rangeTo.clear();
    emit templateDialogChanged();
}

void TemplateController::hideTemplateModal()
{
    if (!m_templateOpen)
        return;
    m_templateOpen = false;
    emit templateDialogChanged();
}

void TemplateController::setRangeFrom(const QString &text)
{
    if (m_rangeFrom == text)
        return;
    m_rangeFrom = text;
    emit templateDialogChanged();
}

void TemplateController::setRangeTo(const QString &text)
{
    if (m_rangeTo == text)
        return;
    m_rangeTo = text;
    emit templateDialogChanged();
}

QList<int> TemplateController::targetPages(TemplateTarget target, bool *clearSelection) const
{
    const int pages = pageCount();
    QList<int> result;
    *clearSelection = false;
    switch (target) {
    case TemplateTarget::Current:
        result.append(m_state.pageNum);
        *clearSelection = true;
        break;
    case TemplateTarget::Next:
        // Next on the last page targets no page at all.
        if (m_state.pageNum < pages)
            result.append(m_state.pageNum + 1);
        break;
    case TemplateTarget::All:
        for (int p = 1; p <= pages; ++p)
            result.append(p);
        *clearSelection = true;
        break;
    case TemplateTarget::Range: {
        const std::optional<qint64> from = wholeNumber(m_rangeFrom);
        const std::optional<qint64> to = wholeNumber(m_rangeTo);
        // A missing number, zero at either end, or From above To gives no pages. Negative numbers
        // pass this check and are raised to 1 below: From "-3" and To "5" with 4 pages give pages
        // 1 to 4.
        if (!from || !to || *from == 0 || *to == 0 || *from > *to)
            break;
        // Pages outside the document are skipped.
        const qint64 first = std::max<qint64>(*from, 1);
        const qint64 last = std::min<qint64>(*to, pages);
        for (qint64 p = first; p <= last; ++p)
            result.append(int(p));
        *clearSelection = true;
        break;
    }
    }
    return result;
}

void TemplateController::applyTemplate(TemplateTarget target, const std::optional<QString> &fromText,
                                       const std::optional<QString> &toText)
{
    // The given texts replace the fields through the setters, so the dialog shows them too.
    if (fromText)
        setRangeFrom(*fromText);
    if (toText)
        setRangeTo(*toText);
    if (!documentOpen()) {
        // The document went away while the dialog was up.
        closeTemplateModal();
        m_host.showMessage(kNoDocument);
        return;
    }
    // A pending loaded template takes precedence over the current page's zones. Because the source
    // is held by value, the zone changes below do not alter it.
    const ZoneList source = m_pending ? *m_pending : m_state.pageZones();
    bool clearSelection = false;
    const QList<int> pages = targetPages(target, &clearSelection);
    const ZonesMap copies = copiesForPages(source, pages);
    // Inserting replaces the whole zone list of each target page, so zones already on those pages
    // are dropped, not merged.
    for (auto it = copies.cbegin(); it != copies.cend(); ++it)
        m_state.zonesMap.insert(it.key(), it.value());
    m_state.ensurePageEntry();
    if (clearSelection)
        m_state.selectedZoneIds.clear();
    // This also runs when no page was targeted, so such an application still closes the dialog and
    // records a history step.
    finishApplication();
}

void TemplateController::finishApplication()
{
    // Every application, even one that changed no page, is a history step.
    m_state.saveState();
    closeTemplateModal();
    // The highlights belong to zones that are gone; the rows stay as they are.
    m_state.clearHighlights();
    emit m_state.overlayChanged();
    emit m_state.zoneListChanged();
    m_state.saveCurrentDocState();
}

// --- Clearing --------------------------------------------------------------------

bool TemplateController::documentOpening() const
{
    return m_state.activeDocId.has_value() && !documentOpen();
}

void TemplateController::clearCurrentPage()
{
    // The document and page are captured now, so the answer can be checked against what is shown
    // when it arrives.
    const std::optional<QString> doc = m_state.activeDocId;
    const int page = m_state.pageNum;
    QPointer<TemplateController> self(this);
    m_host.askConfirmation(kCleanPageQuestion, [self, doc, page](bool ok) {
        if (!self || !ok)
            return;
        AppState &state = self->m_state;
        // The answer was about the page shown when asking; if another page or
        // document came up meanwhile, it does not apply to that one.
        if (state.activeDocId != doc || state.pageNum != page || self->documentOpening())
            return;
        // Inserting an empty list replaces the page's zones, and creates the page's entry when it
        // had none.
        state.zonesMap.insert(page, {});
        state.refreshAfterClear();
    });
}

void TemplateController::openAdvancedClearModal()
{
    // Each opening starts at the Current scope with no tag, while the From field keeps its last
    // value.
    m_scope = CleanupScope::Current;
    m_cleanupTag.clear();
    // The range kept from the last time ends at the document's last page at
    // most, never at a number past its end.
    if (const int pages = pageCount(); pages > 0) {
        const std::optional<qint64> to = wholeNumber(m_cleanupTo);
        // For example, with 12 pages a kept To of "999", "0" or "abc" becomes "12", while "7"
        // stays.
        if (!to || *to <= 0 || *to > pages)
            m_cleanupTo = QString::number(pages);
    }
    m_cleanupOpen = true;
    emit cleanupDialogChanged();
}

void TemplateController::closeAdvancedClearModal()
{
    if (!m_cleanupOpen)
        return;
    m_cleanupOpen = false;
    emit cleanupDialogChanged();
}

void TemplateController::setCleanupScope(CleanupScope scope)
{
    if (m_scope == scope)
        return;
    m_scope = scope;
    emit cleanupDialogChanged();
}

void TemplateController::setCleanupFrom(const QString &text)
{
    if (m_cleanupFrom == text)
        return;
    m_cleanupFrom = text;
    emit cleanupDialogChanged();
}

void TemplateController::setCleanupTo(const QString &text)
{
    if (m_cleanupTo == text)
        return;
    m_cleanupTo = text;
    emit cleanupDialogChanged();
}

void TemplateController::setCleanupTag(const QString &text)
{
    if (m_cleanupTag == text)
        return;
    m_cleanupTag = text;
    emit cleanupDialogChanged();
}

void TemplateController::executeAdvancedClear(CleanupScope scope, const QString &fromText,
                                              const QString &toText, const QString &tag)
{
    setCleanupScope(scope);
    setCleanupFrom(fromText);
    setCleanupTo(toText);
    setCleanupTag(tag);
    executeAdvancedClear();
}

void TemplateController::executeAdvancedClear()
{
    const CleanupScope scope = m_scope;
    // The tag is trimmed and lowercased, and zone names are lowercased before comparing, so "
    // Total " removes zones named "TOTAL" or "total".
    const QString tag = m_cleanupTag.trimmed().toLower();
    const auto readOr = [](const QString &text, qint64 fallback) {
        const std::optional<qint64> n = wholeNumber(text);
        // Zero counts as missing, so a From of "0" reads as 1.
        return n && *n != 0 ? *n : fallback;
    };
    const qint64 from = readOr(m_cleanupFrom, kCleanupDefaultFrom);
    const int pages = pageCount();
    // To is clamped to the page count, or to 999 when no count is known: with 10 pages, To "50"
    // gives 10 and an empty To gives 10.
    const qint64 to = std::min<qint64>(readOr(m_cleanupTo, pages > 0 ? pages : kCleanupDefaultTo),
                                       pages > 0 ? pages : kCleanupDefaultTo);
    const std::optional<QString> doc = m_state.activeDocId;
    const int page = m_state.pageNum;

    QPointer<TemplateController> self(this);
    // All values are taken at asking time, so edits to the dialog while the question is up do not
    // change what is cleared.
    m_host.askConfirmation(kCleanupQuestion, [=](bool ok) {
        if (!self || !ok)
            return;
        AppState &state = self->m_state;
        // Confirmed for the document (and page) shown when asking only.
        if (state.activeDocId != doc || (scope == CleanupScope::Current && state.pageNum != page)
            || self->documentOpening())
            return;
        QList<int> pages;
        if (scope == CleanupScope::Current) {
            pages.append(page);
        } else {
            // All and Range walk only the pages that have an entry in the zone map, so no entries
            // are created for other pages, and From above To selects none.
            for (auto it = state.zonesMap.cbegin(); it != state.zonesMap.cend(); ++it) {
                if (scope == CleanupScope::All || (it.key() >= from && it.key() <= to))
                    pages.append(it.key());
            }
        }
        for (int p : pages) {
            // For Current, operator[] creates an empty entry when the page had none.
            ZoneList &zones = state.zonesMap[p];
            // An empty tag clears every zone of each chosen page; otherwise only zones whose
            // lowercased name equals the tag are removed.
            if (tag.isEmpty())
                zones.clear();
            else
                zones.removeIf([&tag](const Zone &z) { return z.name.toLower() == tag; });
        }
        state.refreshAfterClear();
        self->closeAdvancedClearModal();
        self->m_host.showMessage(kCleanupDone);
    });
}

} // namespace tf
