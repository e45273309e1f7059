/*
 * Builds the four pages shown in the settings drawer: a main list of navigation cards, the
 * extraction page, the performance page and the language list. Each control sends user input
 * straight to a SettingsController setter. Each page redraws itself from the controller's signals,
 * using QSignalBlocker where writing a value back would otherwise call the setter again. Helpers
 * in the anonymous namespace make labels styled by a role property, which the drawer's style sheet
 * matches. They also tie each control's accessible name to its visible label through the
 * Localizer. The extraction page also slides and dims its page-break options panel.
 */
#include "SettingsViews.h"

#include "SettingsController.h"
#include "SettingsWidgets.h"
#include "ToggleSwitch.h"

#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Motion.h"
#include "ui/Theme.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLocale>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVariantAnimation>

namespace tf {

namespace {

// This length is passed through Motion::duration, and a result of 0 makes setOptionsExpanded
// switch the panel instantly.
constexpr int kCollapseMs = 220;
// The options panel's opacity while collapsed; it is applied at once, not animated.
constexpr qreal kDimmed = 0.5;

// The role property is what the style sheet's QLabel[role=...] rules match. A null key leaves the
// text untranslated, for labels such as the value badges whose text the code sets itself.
QLabel *roleLabel(const char *role, const char *key, const QString &english, QWidget *parent)
{
    auto *label = new QLabel(english, parent);
    label->setProperty("role", QString::fromLatin1(role));
    if (key)
        Localizer::instance().bindText(label, key);
    return label;
}

QLabel *titleLabel(const char *key, const QString &english, QWidget *parent)
{
    return roleLabel("title", key, english, parent);
}

// Word wrap makes long translations grow downward instead of widening the fixed-width drawer.
QLabel *descLabel(const char *key, const QString &english, QWidget *parent)
{
    QLabel *label = roleLabel("desc", key, english, parent);
    label->setWordWrap(true);
    return label;
}

// The control takes its accessible name from the label, in every language.
void nameAfter(QWidget *control, const QLabel *label, const QLabel *description = nullptr)
{
    // The binding captures raw label pointers, so the labels must live as long as the control. In
    // this file they always belong to the same view. The description is optional and, when null,
    // is never read.
    Localizer::instance().bind(control, [control, label, description] {
        control->setAccessibleName(label->text());
        if (description)
            control->setAccessibleDescription(description->text());
    });
}

// Only the height is set here; the colour comes from the #settings-divider rule in the drawer's
// sheet.
QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("settings-divider"));
    line->setFixedHeight(1);
    return line;
}

// The shared 20 px margins and 16 px spacing; the main and language views tighten the spacing
// afterwards.
QVBoxLayout *viewLayout(QWidget *view)
{
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    return column;
}

// A title and a description on the left, a switch on the right.
QHBoxLayout *switchRow(ToggleSwitch *toggle, const char *titleKey, const QString &title, const char *descKey,
                       const QString &desc, QWidget *parent)
{
    // The returned layout has no parent, and the caller's addLayout takes ownership of it. The
    // labels are parented to parent, while the toggle keeps whatever parent it was created with.
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *titleText = titleLabel(titleKey, title, parent);
    QLabel *descText = descLabel(descKey, desc, parent);
    texts->addWidget(titleText);
    texts->addWidget(descText);
    // Stretch 1 gives the texts all spare width, so the switch stays at its own size at the right
    // edge.
    row->addLayout(texts, 1);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    nameAfter(toggle, titleText, descText);
    return row;
}

// The page step is twice the single step, so PageUp and PageDown move twice as far as an arrow
// key; a step of 5, for example, gives a page step of 10.
QSlider *slider(const QString &name, int min, int max, int step, QWidget *parent)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setPageStep(step * 2);
    s->setCursor(Qt::PointingHandCursor);
    return s;
}

// Paints an 18×18 logical rounded square at the given device pixel ratio. At dpr 2 the pixmap
// holds 36×36 pixels but lays out at 18×18. The 0.5 offset and size 17 keep the 1 px outline
// inside the pixmap, and the translucent dark outline gives pale colours a visible edge.
QPixmap colorChip(const QColor &color, qreal dpr)
{
    QPixmap chip(QSize(18, 18) * dpr);
    chip.setDevicePixelRatio(dpr);
    chip.fill(Qt::transparent);
    QPainter p(&chip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(15, 23, 42, 50), 1));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0.5, 0.5, 17, 17), 4, 4);
    return chip;
}

} // namespace

// -------------------------------------------------------------------- main view

SettingsMainView::SettingsMainView(SettingsController &controller, QWidget *parent)
    : QWidget(parent)
{
    // Spacing is tightened to 10 after viewLayout so the cards sit closer than the other views'
    // rows.
    QVBoxLayout *column = viewLayout(this);
    column->setSpacing(10);
    struct Entry
    {
        const char *icon;
        const char *titleKey;
        const char *title;
        const char *descKey;
        const char *desc;
        const char *name;
        SettingsController::View view;
    };
    // The object names matter: the drawer looks up nav-extraction to set its initial focus.
    const Entry entries[] = {
        {"sliders-horizontal", "set_eng_title", "Extraction Engine", "set_eng_desc", "Tolerance, overlap, logic",
         "nav-extraction", SettingsController::View::Extraction},
        {"gauge", "set_perf_title", "Performance", "set_perf_desc", "Effects & Animations", "nav-graphics",
         SettingsController::View::Graphics},
        {"languages", "set_lang_title", "Language", "set_lang_desc", "Interface language", "nav-languages",
         SettingsController::View::Languages},
    };
    for (const Entry &entry : entries) {
        auto *card = new NavCard(QString::fromLatin1(entry.icon), entry.titleKey, QString::fromUtf8(entry.title),
                                 entry.descKey, QString::fromUtf8(entry.desc), this);
        card->setObjectName(QString::fromLatin1(entry.name));
        // The view is copied out of the entry so the lambda captures a value. The controller is
        // captured by reference and must outlive the card.
        const SettingsController::View view = entry.view;
        connect(card, &QPushButton::clicked, &controller, [&controller, view] { controller.navigateSettings(view); });
        column->addWidget(card);
    }
    // The stretch keeps the cards packed at the top of a tall scroll area.
    column->addStretch(1);
}

// -------------------------------------------------------------- extraction view

ExtractionSettingsView::ExtractionSettingsView(SettingsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    // Values flow one way into the controller through its setters. They come back only through
    // showControls, showValueLabels, setOptionsExpanded and showPageBreakLook, which are wired to
    // controller signals near the end of this constructor.
    QVBoxLayout *column = viewLayout(this);

    // Row tolerance, with the help button for the demonstration.
    auto *rowHead = new QHBoxLayout;
    rowHead->setSpacing(6);
    QLabel *rowTitle = titleLabel("set_row_tol", QStringLiteral("Row Tolerance"), this);
    rowHead->addWidget(rowTitle);
    m_help = new QToolButton(this);
    m_help->setObjectName(QStringLiteral("row-tolerance-help"));
    m_help->setIcon(icons::icon(QStringLiteral("circle-help"), theme::textMuted));
    m_help->setIconSize(QSize(16, 16));
    m_help->setProperty("flat", true);
    m_help->setAutoRaise(true);
    m_help->setCursor(Qt::PointingHandCursor);
    Localizer::instance().bindToolTip(m_help, "set_example_tip");
    Localizer::instance().bindAccessibleName(m_help, "set_row_example");
    connect(m_help, &QToolButton::clicked, &controller, &SettingsController::toggleGif);
    rowHead->addWidget(m_help);
    rowHead->addStretch(1);
    // The badge has no translation key; showValueLabels sets its text from rowToleranceLabel.
    m_rowValue = roleLabel("value", nullptr, QString(), this);
    m_rowValue->setObjectName(QStringLiteral("row-tolerance-value"));
    rowHead->addWidget(m_rowValue);
    column->addLayout(rowHead);
    m_rowTolerance = slider(QStringLiteral("row-tolerance"), SettingsController::kRowToleranceMin,
                            SettingsController::kRowToleranceMax, 1, this);
    column->addWidget(m_rowTolerance);
    QLabel *rowDesc = descLabel("set_row_desc", QStringLiteral("Increase if a single line splits into two."), this);
    column->addWidget(rowDesc);
    nameAfter(m_rowTolerance, rowTitle, rowDesc);
    // Every valueChanged, including each step of a drag, goes to setRowTolerance. The badge
    // changes only when the controller emits valueLabelsChanged.
    connect(m_rowTolerance, &QSlider::valueChanged, &controller, &SettingsController::setRowTolerance);

    column->addWidget(divider(this));

    // Strictness: the slider value is the overlap threshold in percent.
    auto *strictHead = new QHBoxLayout;
    QLabel *strictTitle = titleLabel("set_strict", QStringLiteral("Strictness"), this);
    strictHead->addWidget(strictTitle);
    strictHead->addStretch(1);
    m_strictValue = roleLabel("value", nullptr, QString(), this);
    m_strictValue->setObjectName(QStringLiteral("overlap-threshold-value"));
    strictHead->addWidget(m_strictValue);
    column->addLayout(strictHead);
    // The slider's single step is the controller's strictness step, and its range is the
    // controller's strictness bounds.
    m_strictness = slider(QStringLiteral("overlap-threshold"), SettingsController::kStrictnessMin,
                          SettingsController::kStrictnessMax, SettingsController::kStrictnessStep, this);
    column->addWidget(m_strictness);
    QLabel *strictDesc =
        descLabel("set_strict_desc", QStringLiteral("Increase if you want more precise extracted data."), this);
    column->addWidget(strictDesc);
    nameAfter(m_strictness, strictTitle, strictDesc);
    connect(m_strictness, &QSlider::valueChanged, &controller, &SettingsController::setStrictness);

    column->addWidget(divider(this));

    m_pageBreaks = new ToggleSwitch(this);
    m_pageBreaks->setObjectName(QStringLiteral("show-page-breaks"));
    column->addLayout(switchRow(m_pageBreaks, "set_breaks", QStringLiteral("Show Page Breaks"), "set_breaks_desc",
                                QStringLiteral("Visual indicator between pages"), this));
    // The switch does not open the panel itself. The controller answers through
    // pageBreakOptionsChanged, and setOptionsExpanded then re-syncs both the switch and the panel.
    connect(m_pageBreaks, &ToggleSwitch::toggled, &controller, &SettingsController::setShowPageBreaksChecked);
    column->addWidget(buildPageBreakOptions());

    column->addWidget(divider(this));

    m_merge = new ToggleSwitch(this);
    m_merge->setObjectName(QStringLiteral("smart-merge-rows"));
    column->addLayout(switchRow(m_merge, "set_merge", QStringLiteral("Forced Row Merge"), "set_merge_desc",
                                QStringLiteral("Combines isolated lines into a single line."), this));
    connect(m_merge, &ToggleSwitch::toggled, &controller, &SettingsController::setMergeRowsChecked);

    column->addWidget(divider(this));

    // A page that takes longer than this to read is skipped, so that a
    // damaged file cannot keep an extraction busy for ever.
    auto *timeoutRow = new QHBoxLayout;
    timeoutRow->setSpacing(12);
    auto *timeoutTexts = new QVBoxLayout;
    timeoutTexts->setSpacing(2);
    QLabel *timeoutTitle = titleLabel("set_page_timeout", QStringLiteral("Page Time Limit"), this);
    QLabel *timeoutDesc = descLabel("set_page_timeout_desc",
                                    QStringLiteral("Seconds a page may take to read before it is skipped."), this);
    timeoutTexts->addWidget(timeoutTitle);
    timeoutTexts->addWidget(timeoutDesc);
    timeoutRow->addLayout(timeoutTexts, 1);
    // The field's bounds come from ExtractionPrefs. The value is sent as raw text, and the
    // controller's setter decides how to use it.
    m_pageTimeout = new CountField(int(ExtractionPrefs::kPageTimeoutMin), int(ExtractionPrefs::kPageTimeoutMax), this);
    m_pageTimeout->setObjectName(QStringLiteral("page-timeout"));
    m_pageTimeout->setFixedWidth(60);
    nameAfter(m_pageTimeout, timeoutTitle, timeoutDesc);
    connect(m_pageTimeout, &CountField::textEdited, &controller, &SettingsController::setPageTimeoutText);
    timeoutRow->addWidget(m_pageTimeout, 0, Qt::AlignVCenter);
    column->addLayout(timeoutRow);

    column->addWidget(divider(this));
    // The OCR block is appended to the same column, so it must come before the final stretch.
    buildTextRecognition(column);
    column->addStretch(1);

    connect(&controller, &SettingsController::controlsChanged, this, &ExtractionSettingsView::showControls);
    connect(&controller, &SettingsController::valueLabelsChanged, this, &ExtractionSettingsView::showValueLabels);
    connect(&controller, &SettingsController::pageBreakOptionsChanged, this,
            [this](bool expanded) { setOptionsExpanded(expanded, true); });
    connect(&controller, &SettingsController::pageBreakLookChanged, this,
            &ExtractionSettingsView::showPageBreakLook);
    // A relabel may change the colour row's caption.
    Localizer::instance().bind(this, [this] { showPageBreakLook(); });
    // Both calls need every control above to exist. showControls also fills the OCR lists a second
    // time and sets the panel's first state without animation.
    showControls();
    showValueLabels();
}

// Builds the collapsible panel: a row of three style buttons, keyed by style string in
// m_styleButtons, and a colour row that showPageBreakLook shows or hides. The panel's height is
// animated through maximumHeight, and its dimming through an opacity effect.
QWidget *ExtractionSettingsView::buildPageBreakOptions()
{
    m_options = new QWidget(this);
    m_options->setObjectName(QStringLiteral("page-break-options"));
    m_options->setAttribute(Qt::WA_StyledBackground);
    auto *column = new QVBoxLayout(m_options);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);

    column->addWidget(roleLabel("caption", "set_vis_style", QStringLiteral("Visual Style"), m_options));
    auto *styles = new QWidget(m_options);
    styles->setObjectName(QStringLiteral("page-break-styles"));
    auto *styleRow = new QHBoxLayout(styles);
    styleRow->setContentsMargins(3, 3, 3, 3);
    styleRow->setSpacing(3);
    // The controller decides which button is marked (see showPageBreakLook).
    const struct
    {
        const char *style;
        const char *key;
        const char *text;
    } styleEntries[] = {{"column", "pb_col", "Column"}, {"line", "pb_line", "Line"}, {"color", "pb_color", "Color Row"}};
    for (const auto &entry : styleEntries) {
        const QString style = QString::fromLatin1(entry.style);
        auto *button = new QPushButton(QString::fromLatin1(entry.text), styles);
        button->setObjectName(QStringLiteral("pb-style-") + style);
        // Being checkable, a click flips the button's check mark at once. showPageBreakLook then
        // resets every button from the controller's style when pageBreakLookChanged arrives.
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        Localizer::instance().bindText(button, entry.key);
        styleRow->addWidget(button, 1);
        m_styleButtons.insert(style, button);
        connect(button, &QPushButton::clicked, &m_controller,
                [this, style] { m_controller.setPageBreakStyle(style); });
    }
    column->addWidget(styles);

    m_colorRow = new QWidget(m_options);
    auto *colorColumn = new QVBoxLayout(m_colorRow);
    colorColumn->setContentsMargins(0, 4, 0, 0);
    colorColumn->setSpacing(8);
    // No key is given: the caption comes from colorRowLabel, and the constructor's relabel binding
    // re-runs showPageBreakLook to refresh it.
    m_colorLabel = roleLabel("caption", nullptr, QStringLiteral("Line Color"), m_colorRow);
    m_colorLabel->setObjectName(QStringLiteral("pb-color-label"));
    colorColumn->addWidget(m_colorLabel);
    auto *pickRow = new QHBoxLayout;
    pickRow->setSpacing(8);
    pickRow->addWidget(roleLabel("desc", "set_custom_color", QStringLiteral("Custom:"), m_colorRow));
    m_picker = new QPushButton(m_colorRow);
    m_picker->setObjectName(QStringLiteral("pb-color-picker"));
    m_picker->setCursor(Qt::PointingHandCursor);
    m_picker->setIconSize(QSize(18, 18));
    connect(m_picker, &QPushButton::clicked, this, &ExtractionSettingsView::openColorDialog);
    pickRow->addWidget(m_picker);
    pickRow->addStretch(1);
    // Three swatches are made up front. showPageBreakLook fills as many as the controller has
    // presets and hides the rest, and presets past the third are not shown.
    for (int i = 0; i < 3; ++i) {
        auto *swatch = new ColorSwatch(m_colorRow);
        swatch->setObjectName(QStringLiteral("pb-preset-%1").arg(i));
        // The swatch itself is captured, so the colour sent is whatever setColor last gave it, not
        // a colour fixed at creation.
        connect(swatch, &ColorSwatch::clicked, &m_controller, [this, swatch] {
            m_controller.setPageBreakColor(swatch->color().name());
        });
        pickRow->addWidget(swatch);
        m_presets.append(swatch);
    }
    colorColumn->addLayout(pickRow);
    column->addWidget(m_colorRow);

    m_optionsDim = new QGraphicsOpacityEffect(m_options);
    m_optionsDim->setOpacity(1);
    m_options->setGraphicsEffect(m_optionsDim);
    // The animation's value is a height in pixels, written to the panel's maximumHeight on every
    // frame.
    m_optionsHeight = new QVariantAnimation(this);
    m_optionsHeight->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_optionsHeight, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &height) { m_options->setMaximumHeight(height.toInt()); });
    connect(m_optionsHeight, &QVariantAnimation::finished, this, [this] {
        // Expanded, the panel follows its content again (the colour row comes
        // and goes); collapsed, it leaves no gap in the list.
        const bool expanded = m_controller.pageBreakOptionsExpanded();
        // Once expanded, the maximum height is unlimited so the panel can follow the colour row
        // appearing or vanishing.
        m_options->setMaximumHeight(expanded ? QWIDGETSIZE_MAX : 0);
        m_options->setVisible(expanded);
    });
    return m_options;
}

// The opacity is 1 while expanded and kDimmed while collapsed; it is set at once, not animated.
qreal ExtractionSettingsView::optionsOpacity() const
{
    return m_optionsDim->opacity();
}

// First re-syncs the switch under a blocker, so toggled does not echo back, then disables and dims
// the panel at once. It then slides maximumHeight from the visible height to the content's height
// or to 0. For example, collapsing a panel shown at 150 px runs from 150 to 0, after which the
// finished handler hides it. Expanding a hidden panel runs from 0 to its sizeHint height, after
// which its maximum becomes unlimited.
void ExtractionSettingsView::setOptionsExpanded(bool expanded, bool animate)
{
    const QSignalBlocker block(m_pageBreaks);
    m_pageBreaks->setChecked(m_controller.showPageBreaksChecked());
    m_options->setEnabled(expanded); // nothing in a collapsed panel takes the focus
    m_optionsDim->setOpacity(expanded ? 1.0 : kDimmed);
    // stop() does not emit finished, so a reversal in mid-slide does not hide or unclamp the
    // panel. It starts again from the current height.
    m_optionsHeight->stop();
    // While it is sliding, the maximum height, not the layout height, is what shows, so the
    // smaller of the two is taken. A hidden panel starts from 0.
    const int from = m_options->isVisible() ? qMin(m_options->height(), m_options->maximumHeight()) : 0;
    const int to = expanded ? m_options->sizeHint().height() : 0;
    const int ms = Motion::duration(kCollapseMs);
    // The change is instant when animation is not asked for, when animations are turned off
    // (duration 0), or when the view is not on screen, as during construction.
    if (!animate || ms == 0 || !isVisible()) {
        m_options->setMaximumHeight(expanded ? QWIDGETSIZE_MAX : 0);
        m_options->setVisible(expanded);
        return;
    }
    // The clamp is applied before show(), so the panel does not flash at full height for a frame.
    m_options->setMaximumHeight(from);
    m_options->show();
    m_optionsHeight->setStartValue(from);
    m_optionsHeight->setEndValue(to);
    m_optionsHeight->setDuration(ms);
    m_optionsHeight->start();
}

// Adds two combo boxes side by side, with OCR mode first and then language. Their items carry the
// enum value or language code as item data, and the handlers below read that data.
void ExtractionSettingsView::buildTextRecognition(QVBoxLayout *column)
{
    QLabel *title = titleLabel("set_ocr", QStringLiteral("Text Recognition (OCR)"), this);
    QLabel *desc = descLabel("set_ocr_desc", QStringLiteral("Reads scanned pages that have no text layer."), this);
    column->addWidget(title);
    column->addWidget(desc);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_ocrChoice = dialogparts::makeChoice(QStringLiteral("ocr-mode"), 14, this);
    nameAfter(m_ocrChoice, title, desc);
    row->addWidget(m_ocrChoice, 1);
    m_ocrLanguage = dialogparts::makeChoice(QStringLiteral("ocr-language"), 10, this);
    Localizer::instance().bind(m_ocrLanguage, [this] {
        m_ocrLanguage->setAccessibleName(trKey("set_ocr_lang", QStringLiteral("Recognition Language")));
        m_ocrLanguage->setToolTip(m_ocrLanguage->accessibleName());
    });
    row->addWidget(m_ocrLanguage, 1);
    column->addLayout(row);
    showOcrChoices();
    // Refilling on every relabel translates the mode items and re-runs the language naming.
    Localizer::instance().bind(m_ocrChoice, [this] { showOcrChoices(); });

    // activated fires only on a user's choice, so showOcrChoices' clear, add and setCurrentIndex
    // calls never reach the controller.
    connect(m_ocrChoice, &QComboBox::activated, &m_controller, [this](int index) {
        m_controller.setOcrChoice(OcrChoice(m_ocrChoice->itemData(index).toInt()));
    });
    connect(m_ocrLanguage, &QComboBox::activated, &m_controller, [this](int index) {
        m_controller.setOcrLanguages(m_ocrLanguage->itemData(index).toString());
    });
}

// Rebuilds both lists from scratch and reselects the controller's values. The blockers keep the
// clear and add calls from emitting index changes to any listener.
void ExtractionSettingsView::showOcrChoices()
{
    const QSignalBlocker blockChoice(m_ocrChoice);
    m_ocrChoice->clear();
    m_ocrChoice->addItem(trKey("ocr_never", QStringLiteral("Never")), int(OcrChoice::Never));
    m_ocrChoice->addItem(trKey("ocr_ask", QStringLiteral("Ask for each page")), int(OcrChoice::Ask));
    m_ocrChoice->addItem(trKey("ocr_always", QStringLiteral("Always")), int(OcrChoice::Always));
    m_ocrChoice->setCurrentIndex(m_ocrChoice->findData(int(m_controller.ocrChoice())));

    // Languages by their own names where the code is a known one.
    const QSignalBlocker blockLanguage(m_ocrLanguage);
    m_ocrLanguage->clear();
    QStringList codes = m_controller.ocrLanguageChoices();
    // A stored code that is not among the choices is put first, so findData below still finds it.
    // For example, stored fra with choices eng and deu gives fra, eng, deu.
    if (!codes.contains(m_controller.ocrLanguages()))
        codes.prepend(m_controller.ocrLanguages());
    for (const QString &code : std::as_const(codes)) {
        // Codes are read as ISO 639-2; deu, for instance, becomes German and shows as Deutsch. An
        // unknown code gives AnyLanguage and is shown as it stands.
        const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::ISO639Part2);
        // English by itself, not as a territory's ("American English").
        const QString name = language == QLocale::AnyLanguage ? code
            : language == QLocale::English                   ? QStringLiteral("English")
                                                             : QLocale(language).nativeLanguageName();
        // A language with no native name falls back to its code.
        m_ocrLanguage->addItem(name.isEmpty() ? code : name, code);
    }
    m_ocrLanguage->setCurrentIndex(m_ocrLanguage->findData(m_controller.ocrLanguages()));
}

// Rewrites every control on the page from the controller, each behind a blocker where its change
// signal would call a setter. It then sets the options panel's state without animation.
void ExtractionSettingsView::showControls()
{
    for (auto [slider, value] : {std::pair{m_rowTolerance, m_controller.rowTolerance()},
                                 std::pair{m_strictness, m_controller.strictness()}}) {
        const QSignalBlocker block(slider);
        slider->setValue(value);
    }
    const QSignalBlocker blockMerge(m_merge);
    m_merge->setChecked(m_controller.mergeRowsChecked());
    const QSignalBlocker blockTimeout(m_pageTimeout);
    m_pageTimeout->setText(m_controller.pageTimeoutText());
    showOcrChoices();
    setOptionsExpanded(m_controller.pageBreakOptionsExpanded(), false);
}

// The badges always take the controller's text. A slider is written only when its value differs
// from the controller's, so a drag is left alone unless the controller changed the value.
void ExtractionSettingsView::showValueLabels()
{
    m_rowValue->setText(m_controller.rowToleranceLabel());
    m_strictValue->setText(m_controller.strictnessLabel());
    // A dragged strictness slider lands on the controller's step.
    for (auto [slider, value] : {std::pair{m_rowTolerance, m_controller.rowTolerance()},
                                 std::pair{m_strictness, m_controller.strictness()}}) {
        if (slider->value() != value) {
            const QSignalBlocker block(slider);
            slider->setValue(value);
        }
    }
}

// Runs on pageBreakLookChanged and on every relabel. It updates the style marks, the colour row,
// the picker, the preset swatches and an open colour dialog.
void ExtractionSettingsView::showPageBreakLook()
{
    const QString style = m_controller.pageBreakStyle();
    // An unknown stored style marks no button.
    for (auto it = m_styleButtons.cbegin(); it != m_styleButtons.cend(); ++it)
        it.value()->setChecked(it.key() == style);
    m_colorRow->setVisible(m_controller.colorRowVisible());
    m_colorLabel->setText(m_controller.colorRowLabel());

    const QString color = m_controller.pickerColor();
    // The picker shows the colour name in upper case, with a chip painted at the widget's current
    // pixel ratio as its icon.
    m_picker->setText(color.toUpper());
    m_picker->setIcon(QIcon(colorChip(QColor(color), devicePixelRatioF())));
    m_picker->setToolTip(trKey("set_pick_color", QStringLiteral("Pick a colour")));
    // {n} is replaced with the colour name; #ff0000, for example, gives Custom color #ff0000.
    m_picker->setAccessibleName(
        trKey("set_custom_color_of", QStringLiteral("Custom color {n}")).replace(QLatin1String("{n}"), color));

    const QList<ColorPreset> presets = m_controller.presets();
    const QString ringed = m_controller.ringedPreset();
    // Swatches beyond the controller's presets are hidden, not removed, so a later, longer preset
    // list can show them again.
    for (int i = 0; i < m_presets.size(); ++i) {
        ColorSwatch *swatch = m_presets[i];
        if (i >= presets.size()) {
            swatch->hide();
            continue;
        }
        swatch->show();
        swatch->setColor(QColor(presets[i].color));
        swatch->setToolTip(presets[i].tooltip);
        swatch->setAccessibleName(presets[i].tooltip);
        // The ring is set by exact string comparison, so the preset's colour and ringedPreset must
        // be written in the same form.
        swatch->setRinged(presets[i].color == ringed);
    }
    // When a colour dialog exists, its current colour follows the controller too.
    if (m_colorDialog)
        m_colorDialog->setCurrentColor(QColor(color));
}

void ExtractionSettingsView::openColorDialog()
{
    // Never blocks: the dialog reports its choice when the user accepts it.
    if (!m_colorDialog) {
        // The dialog is made once and deletes itself when closed; it reports the chosen colour
        // through colorSelected.
        m_colorDialog = new QColorDialog(this);
        m_colorDialog->setAttribute(Qt::WA_DeleteOnClose);
        m_colorDialog->setWindowTitle(trKey("set_break_color", QStringLiteral("Page Break Color")));
        // QColor::name() sends the colour as #rrggbb.
        connect(m_colorDialog, &QColorDialog::colorSelected, &m_controller,
                [this](const QColor &color) { m_controller.setPageBreakColor(color.name()); });
    }
    // The dialog is seeded from the controller's colour each time, not from whatever was last
    // picked in it.
    m_colorDialog->setCurrentColor(QColor(m_controller.pickerColor()));
    m_colorDialog->open();
}

// ------------------------------------------------------------- performance view

PerformanceSettingsView::PerformanceSettingsView(SettingsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    // The structure matches the extraction view: switches and a field write to controller setters,
    // and only controlsChanged writes values back.
    QVBoxLayout *column = viewLayout(this);

    m_effects = new ToggleSwitch(this);
    m_effects->setObjectName(QStringLiteral("gfx-effects"));
    column->addLayout(switchRow(m_effects, "set_vis_eff", QStringLiteral("Visual Effects"), "set_vis_desc",
                                QStringLiteral("Blur & Glassmorphism"), this));
    connect(m_effects, &ToggleSwitch::toggled, &controller, &SettingsController::setEffectsChecked);
    column->addWidget(divider(this));

    m_animations = new ToggleSwitch(this);
    m_animations->setObjectName(QStringLiteral("gfx-animations"));
    column->addLayout(switchRow(m_animations, "set_anim", QStringLiteral("Animations"), "set_anim_desc",
                                QStringLiteral("Smooth UI transitions"), this));
    connect(m_animations, &ToggleSwitch::toggled, &controller, &SettingsController::setAnimationsChecked);
    column->addWidget(divider(this));

    auto *maxRow = new QHBoxLayout;
    maxRow->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *maxTitle = titleLabel("perf_max_docs_label", QStringLiteral("Max PDFs per Session"), this);
    QLabel *maxDesc = descLabel("perf_max_docs_desc", QStringLiteral("Limits total PDFs loaded. 0 = unlimited."), this);
    texts->addWidget(maxTitle);
    texts->addWidget(maxDesc);
    maxRow->addLayout(texts, 1);
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->setSpacing(3);
    auto *stepper = new QWidget(this);
    stepper->setObjectName(QStringLiteral("max-docs-stepper"));
    stepper->setAttribute(Qt::WA_StyledBackground);
    auto *stepRow = new QHBoxLayout(stepper);
    stepRow->setContentsMargins(1, 1, 1, 1);
    stepRow->setSpacing(0);
    // The lower bound is 0 because 0 stands for unlimited, as the description and hint say.
    m_maxDocs = new CountField(0, SettingsController::kMaxDocsFieldMax, stepper);
    m_maxDocs->setObjectName(QStringLiteral("max-docs-session"));
    m_maxDocs->setFixedWidth(52);
    nameAfter(m_maxDocs, maxTitle, maxDesc);
    connect(m_maxDocs, &CountField::textEdited, &controller, &SettingsController::setMaxDocsText);
    // Builds a minus or plus button. With auto-repeat on, holding it calls stepBy again and again.
    // Its accessible name key depends on whether steps is negative.
    const auto stepButton = [stepper, this](const QString &icon, const QString &name, int steps) {
        auto *button = new QToolButton(stepper);
        button->setObjectName(name);
        button->setIcon(icons::icon(icon, theme::textMuted));
        button->setIconSize(QSize(14, 14));
        button->setCursor(Qt::PointingHandCursor);
        Localizer::instance().bindAccessibleName(button, steps < 0 ? "set_fewer_docs" : "set_more_docs");
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, m_maxDocs, [this, steps] { m_maxDocs->stepBy(steps); });
        return button;
    };
    stepRow->addWidget(stepButton(QStringLiteral("minus"), QStringLiteral("max-docs-less"), -1));
    stepRow->addWidget(m_maxDocs);
    stepRow->addWidget(stepButton(QStringLiteral("plus"), QStringLiteral("max-docs-more"), 1));
    fieldColumn->addWidget(stepper);
    // The hint repeats the unlimited rule in short form under the field.
    QLabel *hint = roleLabel("hint", "perf_max_docs_hint", QStringLiteral("0 = ∞"), this);
    hint->setAlignment(Qt::AlignCenter);
    fieldColumn->addWidget(hint);
    maxRow->addLayout(fieldColumn);
    column->addLayout(maxRow);

    auto *tip = new QWidget(this);
    tip->setObjectName(QStringLiteral("settings-tip"));
    tip->setAttribute(Qt::WA_StyledBackground);
    auto *tipRow = new QHBoxLayout(tip);
    tipRow->setContentsMargins(12, 10, 12, 10);
    tipRow->setSpacing(8);
    auto *tipIcon = new QLabel(tip);
    tipIcon->setPixmap(icons::icon(QStringLiteral("info"), theme::brand).pixmap(QSize(16, 16), devicePixelRatioF()));
    tipRow->addWidget(tipIcon, 0, Qt::AlignTop);
    QLabel *tipTitle = roleLabel("tip-title", "set_tip", QStringLiteral("Tip:"), tip);
    tipRow->addWidget(tipTitle, 0, Qt::AlignTop);
    QLabel *tipText = roleLabel("tip", "set_tip_desc", QStringLiteral("Disable effects if the app feels slow."), tip);
    tipText->setWordWrap(true);
    tipRow->addWidget(tipText, 1);
    column->addSpacing(4);
    column->addWidget(tip);
    column->addStretch(1);

    // Only controlsChanged refreshes this page.
    connect(&controller, &SettingsController::controlsChanged, this, &PerformanceSettingsView::showControls);
    showControls();
}

// The toggles are written under blockers so setChecked does not call the setters back. The
// max-docs field is given the controller's text.
void PerformanceSettingsView::showControls()
{
    for (auto [toggle, on] : {std::pair{m_effects, m_controller.effectsChecked()},
                              std::pair{m_animations, m_controller.animationsChecked()}}) {
        const QSignalBlocker block(toggle);
        toggle->setChecked(on);
    }
    m_maxDocs->setText(m_controller.maxDocsText());
}

// ---------------------------------------------------------------- language view

LanguageSettingsView::LanguageSettingsView(SettingsController &controller, QWidget *parent)
    : QWidget(parent)
{
    // Spacing is tightened after viewLayout so the language buttons sit closer together.
    QVBoxLayout *column = viewLayout(this);
    column->setSpacing(8);
    QLabel *select = descLabel("set_lang_select", QStringLiteral("Select the application language:"), this);
    column->addWidget(select);
    column->addSpacing(4);
    // Makes one button per language the Localizer knows, each named lang-<code> and sending that
    // code to chooseLanguage.
    for (const Language &language : Localizer::languages()) {
        auto *button = new LanguageButton(language.code, language.name, language.flagIcon, this);
        button->setObjectName(QStringLiteral("lang-") + language.code);
        const QString code = language.code;
        // The code is copied so the lambda does not depend on the loop's Language object; the
        // controller is captured by reference.
        connect(button, &QPushButton::clicked, &controller, [&controller, code] { controller.chooseLanguage(code); });
        column->addWidget(button);
        m_buttons.append(button);
    }
    column->addStretch(1);

    // Marks as chosen only the button whose code equals the highlighted one; an unknown code marks
    // none.
    const auto mark = [this](const QString &code) {
        for (LanguageButton *button : std::as_const(m_buttons))
            button->setChosen(button->code() == code);
    };
    connect(&controller, &SettingsController::highlightedLanguageChanged, this, mark);
    // Applies the controller's current highlight now, since the connection only covers later
    // changes.
    mark(controller.highlightedLanguage());
}

// A linear search over the buttons made in the constructor; it returns null for a code that has no
// button.
LanguageButton *LanguageSettingsView::button(const QString &code) const
{
    for (LanguageButton *button : m_buttons) {
        if (button->code() == code)
            return button;
    }
    return nullptr;
}

} // namespace tf
