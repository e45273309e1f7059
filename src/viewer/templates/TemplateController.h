#pragma once

#include "core/Zone.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tf {

class AppState;
class HostServices;
struct PickedFile;
struct TemplateZones;

// Where the zones of the template dialog come from: the current page's zones
// (copying them to other pages) or a template file just loaded.
enum class TemplateMode { Internal, External };
// The pages a template or a copy of zones goes to.
enum class TemplateTarget { Current, Next, All, Range };
// The pages the advanced cleanup works on.
enum class CleanupScope { Current, All, Range };

// Zone templates and page-range operations of the zones sidebar, without any
// widget: saving the current page's zones to a template file, loading a
// template, applying a template or the current page's zones to other pages,
// and the two clean-up operations. It acts on the AppState's zones and asks
// the host for files, messages and confirmations.
//
// The three dialogs are state here (open or not, their mode, the numbers and
// field values they show) with change signals; the dialog widgets render that
// state and forward the user's input.
class TemplateController : public QObject
{
    Q_OBJECT
public:
    using PageCountFunction = std::function<int()>;

    static inline const QString kJsonFilterName = QStringLiteral("JSON Template");

    // pageCount: pages of the open document, 0 when none is open.
    TemplateController(AppState &state, HostServices &host, PageCountFunction pageCount,
                       QObject *parent = nullptr);
    ~TemplateController() override;

    int pageCount() const;

    // --- Save Template dialog
    // Opens the dialog with a proposed name (or says there is nothing to save).
    void saveTemplate();
    // "Save File": asks for a path and writes the current page's zones there.
    // The dialog stays open on cancel and on failure.
    void confirmSaveTemplate(const QString &nameField);
    // "Cancel" or Escape.
    void closeSaveTemplate();
    bool saveDialogOpen() const { return m_saveOpen; }
    QString proposedName() const { return m_proposedName; }
    // "statement.2024" -> "statement_zones"; no name -> "template_zones".
    static QString proposedTemplateName(const std::optional<QString> &currentFileName);
    // The file name a name field saves under: trimmed, "template" when empty,
    // ".json" appended unless already there (any letter case).
    static QString templateFileName(const QString &nameField);

    // --- Loading
    // The Open dialog for one JSON file; the chosen file goes to loadTemplate.
    void chooseTemplateFile();
    void loadTemplate(const PickedFile &file);
    // How many elements of a loaded template were left out and why the first
    // was; empty when none was.
    static QString skippedEntriesMessage(const TemplateZones &usable);
    // How many zones of a loaded template were renamed (names taken twice,
    // PAGE NUMBER, names too long) and how the first was; empty when none was.
    static QString renamedZonesMessage(const TemplateZones &usable);
    // The zones loaded from a template, waiting in the template dialog.
    const std::optional<ZoneList> &pendingTemplate() const { return m_pending; }

    // --- Template dialog
    void openTemplateModal(TemplateMode mode);
    // "Cancel": hides the dialog, forgets the loaded template, empties the range.
    void closeTemplateModal();
    // Escape: hides the dialog and keeps the rest.
    void hideTemplateModal();
    bool templateDialogOpen() const { return m_templateOpen; }
    TemplateMode templateMode() const { return m_mode; }
    // The page numbers shown after "Apply to page" and "Copy to page".
    int applyPageNumber() const { return m_applyPage; }
    int copyPageNumber() const { return m_copyPage; }
    // The From and To fields of the custom range, as typed.
    QString rangeFrom() const { return m_rangeFrom; }
    QString rangeTo() const { return m_rangeTo; }
    void setRangeFrom(const QString &text);
    void setRangeTo(const QString &text);
    // Applies the source zones to the target's pages. For Range, the From
    // and To texts given replace the fields first.
    void applyTemplate(TemplateTarget target, const std::optional<QString> &fromText = std::nullopt,
                       const std::optional<QString> &toText = std::nullopt);

    // --- Clearing
    // "Clean this Page", after a confirmation.
    void clearCurrentPage();

    // --- Advanced Cleanup dialog
    void openAdvancedClearModal();
    void closeAdvancedClearModal();
    bool cleanupDialogOpen() const { return m_cleanupOpen; }
    CleanupScope cleanupScope() const { return m_scope; }
    QString cleanupFrom() const { return m_cleanupFrom; }
    QString cleanupTo() const { return m_cleanupTo; }
    QString cleanupTag() const { return m_cleanupTag; }
    void setCleanupScope(CleanupScope scope);
    void setCleanupFrom(const QString &text);
    void setCleanupTo(const QString &text);
    void setCleanupTag(const QString &text);
    // "Execute Cleanup" with the dialog's values.
    void executeAdvancedClear();
    // The same with the values given (they replace the dialog's values first).
    void executeAdvancedClear(CleanupScope scope, const QString &fromText, const QString &toText,
                              const QString &tag);

    // A whole number read from a field the way the dialogs read them: an
    // optional sign and the digits that follow; nothing when there are none.
    static std::optional<qint64> wholeNumber(const QString &text);

signals:
    void saveDialogOpenChanged(bool open);
    // Any field of the template dialog (open, mode, numbers, range, pending).
    void templateDialogChanged();
    // Any field of the Advanced Cleanup dialog.
    void cleanupDialogChanged();

private:
    bool documentOpen() const { return pageCount() > 0; }
    // A document is active but not (yet) open: the live fields are not its
    // work, and clearing them must not be saved over its stored state.
    bool documentOpening() const;
    QList<int> targetPages(TemplateTarget target, bool *clearSelection) const;
    void finishApplication();
    void setSaveOpen(bool open);
    void writeTemplate(const QString &path, const QByteArray &text);

    AppState &m_state;
    HostServices &m_host;
    PageCountFunction m_pageCount;

    bool m_saveOpen = false;
    QString m_proposedName;

    std::optional<ZoneList> m_pending;
    bool m_templateOpen = false;
    TemplateMode m_mode = TemplateMode::Internal;
    int m_applyPage = 1;
    int m_copyPage = 1;
    QString m_rangeFrom;
    QString m_rangeTo;

    bool m_cleanupOpen = false;
    CleanupScope m_scope = CleanupScope::Current;
    QString m_cleanupFrom = QStringLiteral("1");
    QString m_cleanupTo = QStringLiteral("999");
    QString m_cleanupTag;
};

} // namespace tf
