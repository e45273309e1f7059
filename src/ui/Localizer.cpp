/*
 * Keeps one Localizer for the process. It maps message keys to texts through one QTranslator per
 * language, loaded from resources on first use and then cached. It also keeps a list of bindings
 * from widgets or callbacks to keys. Binding applies the current language at once and records the
 * binding. setLanguage stores the code, reapplies every binding whose target still lives, then
 * emits languageChanged. Bindings hold QPointers, so destroyed widgets are skipped and pruned
 * rather than touched.
 */
#include "Localizer.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
    Q_INIT_RESOURCE(flags);
}

namespace tf {

namespace {
const char kKeyProperty[] = "tfTextKey";
}

Localizer &Localizer::instance()
{
    // Constructed on the first call, which also registers the translation and flag resources.
    static Localizer localizer;
    return localizer;
}

Localizer::Localizer()
{
    initTranslationResources();
}

Localizer::~Localizer() = default;

const QList<Language> &Localizer::languages()
{
    static const QList<Language> list{
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral(":/tallyfold/flags/us.svg")},
        {QStringLiteral("es"), QStringLiteral("Español"), QStringLiteral(":/tallyfold/flags/es.svg")},
        {QStringLiteral("fr"), QStringLiteral("Français"), QStringLiteral(":/tallyfold/flags/fr.svg")},
        {QStringLiteral("hi"), QStringLiteral("हिन्दी (Hindi)"), QStringLiteral(":/tallyfold/flags/in.svg")},
        {QStringLiteral("ja"), QStringLiteral("日本語 (Japanese)"), QStringLiteral(":/tallyfold/flags/jp.svg")},
        {QStringLiteral("ko"), QStringLiteral("한국어 (Korean)"), QStringLiteral(":/tallyfold/flags/kr.svg")},
        {QStringLiteral("pt"), QStringLiteral("Português"), QStringLiteral(":/tallyfold/flags/br.svg")},
        {QStringLiteral("zh"), QStringLiteral("中文 (Chinese)"), QStringLiteral(":/tallyfold/flags/cn.svg")},
        {QStringLiteral("de"), QStringLiteral("Deutsch"), QStringLiteral(":/tallyfold/flags/de.svg")},
    };
    return list;
}

bool Localizer::isKnown(const QString &code)
{
    for (const Language &language : languages()) {
        if (language.code == code)
            return true;
    }
    return false;
}

const QTranslator *Localizer::translator(const QString &code) const
{
    // The cache is searched first. A known code whose file failed to load is cached with a null
    // translator, so loading is tried once per code.
    for (const auto &[known, translator] : m_translators) {
        if (known == code)
            return translator.get();
    }
    // Unknown codes are never cached and never load anything.
    if (!isKnown(code))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/tallyfold/i18n/tallyfold_%1.qm").arg(code)))
        translator.reset();
    m_translators.emplace_back(code, std::move(translator));
    return m_translators.back().second.get();
}

std::optional<QString> Localizer::lookup(const QString &code, const char *key) const
{
    const QTranslator *table = translator(code);
    if (!table)
        return std::nullopt;
    // The files are compiled by message id, so the key alone finds the text.
    const QString text = table->translate(nullptr, key);
    // An empty translation counts as missing, so text() falls back and apply() leaves the widget
    // as it is.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString Localizer::text(const char *key, const QString &fallback) const
{
    if (std::optional<QString> found = lookup(m_language, key))
        return *found;
    // Without a fallback the key itself shows, e.g. text("field_clear") in a language lacking it
    // gives "field_clear".
    return fallback.isEmpty() ? QString::fromLatin1(key) : fallback;
}

void Localizer::setLanguage(const QString &code)
{
    m_language = isKnown(code) ? code : QStringLiteral("en");
    // The store runs only while its owner lives; m_storeOwner is a QPointer and turns null when
    // that owner is destroyed.
    if (m_store && m_storeOwner)
        m_store(m_language);
    // Bindings whose widget is gone are dropped as we go.
    std::erase_if(m_bindings, [](const Binding &binding) { return binding.target.isNull(); });
    const std::vector<Binding> current = m_bindings; // a relabel may bind more
    for (const Binding &binding : current)
        apply(binding);
    // Emitted only after every binding is relabelled, so listeners already see the new texts.
    emit languageChanged(m_language);
}

void Localizer::apply(const Binding &binding) const
{
    QObject *target = binding.target.data();
    if (!target)
        return;
    // Callbacks run in every language, even one lacking their keys; key bindings do nothing when
    // the text is missing.
    if (binding.slot == Slot::Callback) {
        binding.relabel();
        return;
    }
    const std::optional<QString> text = lookup(m_language, binding.key.constData());
    if (!text)
        return;
    switch (binding.slot) {
    case Slot::Text:
        // The text goes to the first matching type; a widget of none of these types is left
        // unchanged.
        if (auto *label = qobject_cast<QLabel *>(target))
            label->setText(*text);
        else if (auto *button = qobject_cast<QAbstractButton *>(target))
            button->setText(*text);
        else if (auto *group = qobject_cast<QGroupBox *>(target))
            group->setTitle(*text);
        else if (auto *field = qobject_cast<QLineEdit *>(target))
            field->setText(*text);
        break;
    case Slot::Placeholder:
        if (auto *field = qobject_cast<QLineEdit *>(target))
            field->setPlaceholderText(*text);
        break;
    case Slot::ToolTip:
        if (auto *widget = qobject_cast<QWidget *>(target))
            widget->setToolTip(*text);
        break;
    case Slot::AccessibleName:
        if (auto *widget = qobject_cast<QWidget *>(target))
            widget->setAccessibleName(*text);
        break;
    case Slot::Callback:
        break;
    }
}

void Localizer::add(Binding binding)
{
    if (!binding.target)
        return;
    // The key is kept on the widget so boundKey can report it for Text bindings.
    if (binding.slot == Slot::Text)
        binding.target->setProperty(kKeyProperty, binding.key);
    // A widget bound again to a new key forgets the old one.
    std::erase_if(m_bindings, [&](const Binding &old) {
        return old.target.isNull()
               || (binding.slot != Slot::Callback && old.target == binding.target && old.slot == binding.slot);
    });
    // Applied before it is stored. Callback bindings are never replaced, so binding one owner
    // twice keeps both callbacks and runs both on each change.
    apply(binding);
    m_bindings.push_back(std::move(binding));
}

void Localizer::bindText(QWidget *widget, const char *key)
{
    add({widget, Slot::Text, QByteArray(key), {}});
}

void Localizer::bindPlaceholder(QLineEdit *field, const char *key)
{
    add({field, Slot::Placeholder, QByteArray(key), {}});
}

void Localizer::bindToolTip(QWidget *widget, const char *key)
{
    add({widget, Slot::ToolTip, QByteArray(key), {}});
}

void Localizer::bindAccessibleName(QWidget *widget, const char *key)
{
    add({widget, Slot::AccessibleName, QByteArray(key), {}});
}

void Localizer::bind(QObject *owner, std::function<void()> relabel)
{
    add({owner, Slot::Callback, QByteArray(), std::move(relabel)});
}

void Localizer::tagKey(QWidget *widget, const char *key)
{
    widget->setProperty(kKeyProperty, QByteArray(key));
}

QString Localizer::boundKey(const QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->property(kKeyProperty).toByteArray()) : QString();
}

} // namespace tf
