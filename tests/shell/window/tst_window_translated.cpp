// Walks every widget of the window, with each drawer and dialog opened in
// turn, once in English and once in another language, and fails on a visible
// text, tooltip, placeholder or accessible name that stays as it is in
// English. New screens join the walk with a row in screens() below.
#include "core/ZoneTemplate.h"
#include "documents/DocumentManager.h"
#include "documents/DragDropManager.h"
#include "editor/DataEditor.h"
#include "host/ScriptedHostServices.h"
#include "pdf/PdfEngine.h"
#include "shell/settings/SettingsController.h"
#include "shell/window/AppController.h"
#include "shell/window/MainWindow.h"
#include "ui/Localizer.h"
#include "viewer/templates/TemplateController.h"

#include "PdfFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>

#include <functional>

using namespace tf;

namespace {

// Words that are the same in every language: the product's name, file kinds
// and the key caps of the shortcuts.
const QStringList kSameEverywhere{
    QStringLiteral("Tallyfold"), QStringLiteral("PDF"),   QStringLiteral("CSV"),  QStringLiteral("XLSX"),
    QStringLiteral("xlsx"),      QStringLiteral("JSON"),  QStringLiteral("Ctrl"), QStringLiteral("Shift"),
    QStringLiteral("Alt"),       QStringLiteral("Esc"),   QStringLiteral("Enter"), QStringLiteral("Tab"),
    QStringLiteral("px"), // the unit of the row tolerance
};

// Widgets whose texts stay English in every language by design (each is
// named with its reason); their children are left out too.
const QStringList kKeptEnglish{
    // The document count beside the product name ("| 2 Documents").
    QStringLiteral("header-subtitle"),
    // Both password dialogs (left out of the walk for that reason).
    QStringLiteral("modal-password"),
    QStringLiteral("modal-password-error"),
    // The status line of each entry of the documents drawer, and the drawer's
    // footer that opens the batch viewer.
    QStringLiteral("doc-entry-status"),
    QStringLiteral("docs-footer"),
    // The Advanced Cleanup dialog.
    QStringLiteral("advanced-clear-modal"),
    // The text recognition languages, each by its own name ("English").
    QStringLiteral("ocr-language"),
};

struct Window;

// One state of the window to walk: how to reach it from the extracted
// workspace, and how to leave it again.
struct Screen
{
    const char *name;
    std::function<void(Window &)> open;
    std::function<void(Window &)> close;
};

QByteArray statementPdf()
{
    QList<fixture::FixturePage> pages;
    for (int page = 1; page <= 3; ++page) {
        fixture::FixturePage p;
        p.texts.append({72, 700, 10, QStringLiteral("01/03 Coffee")});
        p.texts.append({300, 700, 10, QStringLiteral("12.50")});
        p.texts.append({72, 680, 10, QStringLiteral("02/03 Rent")});
        p.texts.append({300, 680, 10, QStringLiteral("800.00")});
        pages.append(p);
    }
    return fixture::buildPdf(pages);
}

struct Window
{
    ScriptedHostServices host;
    AppController app{host, createPopplerEngine()};
    MainWindow window{app};

    // Texts of the fixture's own data (file and zone names, the rows'
    // page-number column), which no language changes, and the languages'
    // names, each written in its own language.
    QStringList data = [] {
        QStringList words{QStringLiteral("statement"), QStringLiteral("savings"), QStringLiteral("Date"),
                          QStringLiteral("Amount"), QStringLiteral("PAGE NUMBER")};
        for (const Language &language : Localizer::languages())
            words.append(language.name);
        return words;
    }();

    bool openStatement()
    {
        window.resize(1280, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        const QByteArray pdf = statementPdf();
        app.documents().handleMultiUpload({{QStringLiteral("statement.pdf"), QStringLiteral("application/pdf"), pdf},
                                           {QStringLiteral("savings.pdf"), QStringLiteral("application/pdf"), pdf}});
        if (!QTest::qWaitFor([&] { return app.state().activePdf && !app.viewer().renderPending(); }, 20000))
            return false;
        AppState &state = app.state();
        state.pageZones() = {Zone::drawn(1, QStringLiteral("Date"), 0.1, 0.08, 0.3, 0.06, 0),
                             Zone::drawn(2, QStringLiteral("Amount"), 0.45, 0.08, 0.2, 0.06, 1)};
        state.saveState();
        emit state.zoneListChanged();
        emit state.overlayChanged();
        app.extract();
        return QTest::qWaitFor([&] { return !app.extraction().isBusy() && !state.extractedData.isEmpty(); }, 20000);
    }
};

// The screens of the window. A new drawer or dialog adds its row here.
QList<Screen> screens()
{
    using View = SettingsController::View;
    const auto none = [](Window &) {};
    return {
        {"workspace", none, none},
        {"workspace-narrow", [](Window &w) { w.window.resize(800, 600); },
         [](Window &w) { w.window.resize(1280, 800); }},
        {"preview-page-only",
         [](Window &w) {
             w.app.state().zonesMap[2] = copiesForPages(w.app.state().pageZones(), {2}).value(2);
             w.app.state().redrawPreview();
         },
         [](Window &w) {
             w.app.state().zonesMap[2].clear();
             w.app.state().redrawPreview();
         }},
        {"documents", [](Window &w) { w.app.documents().openDocsPanel(); },
         [](Window &w) { w.app.documents().closeDocsPanel(); }},
        {"drop-overlay", [](Window &w) { w.app.dragDrop().dragEntered(); },
         [](Window &w) { w.app.dragDrop().dragLeft(); }},
        {"large-document", [](Window &w) { w.app.documents().checkPdfSize(120); },
         [](Window &w) { w.app.documents().closeLargePdfModal(); }},
        {"template", [](Window &w) { w.app.templates().openTemplateModal(TemplateMode::Internal); },
         [](Window &w) { w.app.templates().closeTemplateModal(); }},
        {"template-loaded", [](Window &w) { w.app.templates().openTemplateModal(TemplateMode::External); },
         [](Window &w) { w.app.templates().closeTemplateModal(); }},
        {"save-template", [](Window &w) { w.app.templates().saveTemplate(); },
         [](Window &w) { w.app.templates().closeSaveTemplate(); }},
        {"advanced-cleanup",
         [](Window &w) {
             w.app.templates().openAdvancedClearModal();
             w.app.templates().setCleanupScope(CleanupScope::Range);
         },
         [](Window &w) { w.app.templates().closeAdvancedClearModal(); }},
        {"settings", [](Window &w) { w.app.settings().openSettingsModal(); },
         [](Window &w) { w.app.settings().closeSettings(); }},
        {"settings-extraction",
         [](Window &w) {
             w.app.settings().openSettingsModal();
             w.app.settings().navigateSettings(View::Extraction);
             w.app.settings().toggleGif();
         },
         [](Window &w) {
             w.app.settings().hideGif();
             w.app.settings().closeSettings();
         }},
        {"settings-performance",
         [](Window &w) {
             w.app.settings().openSettingsModal();
             w.app.settings().navigateSettings(View::Graphics);
         },
         [](Window &w) { w.app.settings().closeSettings(); }},
        {"settings-languages",
         [](Window &w) {
             w.app.settings().openSettingsModal();
             w.app.settings().navigateSettings(View::Languages);
         },
         [](Window &w) { w.app.settings().closeSettings(); }},
        {"editor", [](Window &w) { w.app.dataEditor().openEditor(); },
         [](Window &w) { w.app.dataEditor().closeEditor(); }},
        {"editor-balance-tab",
         [](Window &w) {
             w.app.dataEditor().openEditor();
             w.app.dataEditor().switchTab(EditorTab::Balance);
         },
         [](Window &w) { w.app.dataEditor().closeEditor(); }},
        {"editor-category-tab",
         [](Window &w) {
             w.app.dataEditor().openEditor();
             w.app.dataEditor().switchTab(EditorTab::Category);
         },
         [](Window &w) { w.app.dataEditor().closeEditor(); }},
        {"balance-dialog",
         [](Window &w) {
             w.app.dataEditor().openEditor();
             w.app.dataEditor().switchTab(EditorTab::Balance);
             w.app.dataEditor().openBalanceModal();
         },
         [](Window &w) {
             w.app.dataEditor().hideBalanceModal();
             w.app.dataEditor().closeEditor();
         }},
    };
}

QString plain(QString text)
{
    if (Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return text.remove(QLatin1Char('&')).simplified();
}

// One text a person sees or hears: which widget, which of its texts, the text.
struct Shown
{
    const QWidget *widget;
    QString what;
    QString text;
};

bool keptEnglish(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (kKeptEnglish.contains(w->objectName()))
            return true;
    }
    return false;
}

QList<Shown> shownTexts()
{
    QList<Shown> shown;
    const auto add = [&](const QWidget *widget, const char *what, const QString &text) {
        const QString words = plain(text);
        if (!words.isEmpty())
            shown.append({widget, QLatin1String(what), words});
    };
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QList<QWidget *> widgets = top->findChildren<QWidget *>();
        widgets.prepend(top);
        for (const QWidget *widget : widgets) {
            if (!widget->isVisible() || keptEnglish(widget))
                continue;
            if (widget->isWindow())
                add(widget, "window title", widget->windowTitle());
            if (auto *label = qobject_cast<const QLabel *>(widget))
                add(widget, "text", label->text());
            else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
                add(widget, "text", button->text());
            else if (auto *group = qobject_cast<const QGroupBox *>(widget))
                add(widget, "title", group->title());
            else if (auto *field = qobject_cast<const QLineEdit *>(widget))
                add(widget, "placeholder", field->placeholderText());
            if (auto *choice = qobject_cast<const QComboBox *>(widget)) {
                for (int i = 0; i < choice->count(); ++i)
                    add(widget, "item", choice->itemText(i));
            }
            add(widget, "tooltip", widget->toolTip());
            add(widget, "accessible name", widget->accessibleName());
            add(widget, "accessible description", widget->accessibleDescription());
        }
    }
    return shown;
}

// A text no language changes: no letters once the words that are the same
// everywhere (and the fixture's own data) are taken out.
bool sameInEveryLanguage(QString text, const QStringList &data)
{
    for (const QString &word : kSameEverywhere + data)
        text.remove(word, Qt::CaseInsensitive);
    static const QRegularExpression letter(QStringLiteral("\\p{L}{2,}"));
    return !text.contains(letter);
}

QString describe(const Shown &item)
{
    QStringList path;
    for (const QWidget *w = item.widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            path.prepend(w->objectName());
    }
    return QStringLiteral("%1 [%2] %3: \"%4\"")
        .arg(path.join(QLatin1Char('/')), QString::fromLatin1(item.widget->metaObject()->className()), item.what,
             item.text);
}

void settle()
{
    // Fades and slides finish, relayouts run.
    QTest::qWait(450);
}

} // namespace

class TestWindowTranslated : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Localizer::instance().setLanguage(QStringLiteral("en")); }

    void noTextStaysEnglish_data()
    {
        QTest::addColumn<QString>("code");
        // German shares the Latin script (and many loan words) with English;
        // Japanese and Hindi share nothing but the words kept on purpose.
        for (const char *code : {"de", "ja", "hi"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void noTextStaysEnglish()
    {
        QFETCH(QString, code);
        Window w;
        QVERIFY(w.openStatement());
        QStringList failures;
        int walked = 0;
        for (const Screen &screen : screens()) {
            Localizer::instance().setLanguage(QStringLiteral("en"));
            screen.open(w);
            settle();
            QHash<std::pair<const QWidget *, QString>, QString> english;
            QSet<QString> everyEnglishText;
            for (const Shown &item : shownTexts()) {
                english.insert({item.widget, item.what}, item.text);
                everyEnglishText.insert(item.text);
            }
            // The screen is opened again in the other language, as a user
            // would meet it, and also relabelled while open.
            screen.close(w);
            settle();
            Localizer::instance().setLanguage(code);
            screen.open(w);
            settle();
            const QList<Shown> translated = shownTexts();
            walked += translated.size();
            for (const Shown &item : translated) {
                const auto found = english.constFind({item.widget, item.what});
                const bool stayed = found != english.constEnd() ? *found == item.text
                                                                : everyEnglishText.contains(item.text);
                if (stayed && !sameInEveryLanguage(item.text, w.data))
                    failures.append(QLatin1String(screen.name) + QStringLiteral(": ") + describe(item));
            }
            screen.close(w);
            settle();
        }
        failures.removeDuplicates();
        for (const QString &failure : std::as_const(failures))
            qWarning().noquote() << "stays English:" << failure;
        QVERIFY2(walked > 200, qPrintable(QString::number(walked)));
        QVERIFY2(failures.isEmpty(), qPrintable(QString::number(failures.size()) + QStringLiteral(" texts stay English")));
    }

    // The walk itself finds an English text: a label added without a key.
    void theWalkFindsATextWithoutKey()
    {
        Window w;
        w.window.resize(1280, 800);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        auto *stray = new QLabel(QStringLiteral("Unbound words"), &w.window);
        stray->setObjectName(QStringLiteral("stray"));
        stray->show();
        auto *cap = new QLabel(QStringLiteral("Ctrl + Z"), &w.window);
        cap->show();
        Localizer::instance().setLanguage(QStringLiteral("ja"));
        QStringList english;
        for (const Shown &item : shownTexts()) {
            if (!sameInEveryLanguage(item.text, w.data))
                english.append(describe(item));
        }
        QVERIFY(english.contains(QStringLiteral("main/stray [QLabel] text: \"Unbound words\"")));
        QVERIFY(!english.join(QLatin1Char('\n')).contains(QStringLiteral("Ctrl + Z")));
    }
};

QTEST_MAIN(TestWindowTranslated)
#include "tst_window_translated.moc"
