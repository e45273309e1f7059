#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QLineEdit;
class QTranslator;
class QWidget;
QT_END_NAMESPACE

namespace tf {

// One interface language as the language list shows it.
struct Language
{
    QString code;     // "en", "de", ...
    QString name;     // its own name, e.g. "Deutsch"
    QString flagIcon; // resource path of its flag
};

// The interface languages and the labels bound to their keys. The texts come
// from the translator files (translations/*.ts, one per language, the key as
// message id) compiled into the resources. Labels bound here are rewritten
// whenever a language is applied, whether their window is open or not.
class Localizer : public QObject
{
    Q_OBJECT
public:
    static Localizer &instance();

    // The nine languages in the order of the language list; English first.
    static const QList<Language> &languages();
    static bool isKnown(const QString &code);

    // The code in effect ("en" until a language is applied).
    QString language() const { return m_language; }

    // Applies a language: an unknown code becomes "en". The code is handed to
    // the store, and every bound label that has a text in that language shows
    // it; a label whose key the language lacks keeps what it shows.
    void setLanguage(const QString &code);

    // Where the chosen code is kept between runs (the preferences store),
    // used for as long as its owner lives.
    void setStore(QObject *owner, std::function<void(const QString &code)> store)
    {
        m_storeOwner = owner;
        m_store = std::move(store);
    }

    // The text of a key in a language; nothing when that language has none.
    std::optional<QString> lookup(const QString &code, const char *key) const;
    // The text of a key in the current language, or the fallback.
    QString text(const char *key, const QString &fallback = QString()) const;

    // Bind a label, button or group box caption to a key; it is set now when
    // the current language has a text for it.
    void bindText(QWidget *widget, const char *key);
    void bindPlaceholder(QLineEdit *field, const char *key);
    void bindToolTip(QWidget *widget, const char *key);
    // The name screen readers announce (and, for icon-only buttons, the
    // tooltip too: both say what the icon does).
    void bindAccessibleName(QWidget *widget, const char *key);
    void bindToolTipAndName(QWidget *widget, const char *key)
    {
        bindToolTip(widget, key);
        bindAccessibleName(widget, key);
    }
    // For texts built from a key (a number after it, a title that changes):
    // relabel is called now and after every language change while owner lives.
    void bind(QObject *owner, std::function<void()> relabel);

    // The key a widget's text is bound to (empty when unbound); for tests.
    static QString boundKey(const QWidget *widget);
    // Records the key of a widget whose text a bind() callback sets, so that
    // boundKey finds it too.
    static void tagKey(QWidget *widget, const char *key);

signals:
    void languageChanged(const QString &code);

private:
    enum class Slot { Text, Placeholder, ToolTip, AccessibleName, Callback };
    struct Binding
    {
        QPointer<QObject> target;
        Slot slot;
        QByteArray key;
        std::function<void()> relabel;
    };

    Localizer();
    ~Localizer() override;
    const QTranslator *translator(const QString &code) const;
    void apply(const Binding &binding) const;
    void add(Binding binding);

    QString m_language = QStringLiteral("en");
    QPointer<QObject> m_storeOwner;
    std::function<void(const QString &)> m_store;
    std::vector<Binding> m_bindings;
    mutable std::vector<std::pair<QString, std::unique_ptr<QTranslator>>> m_translators;
};

// The current language's text of a key, with the English text as fallback.
inline QString trKey(const char *key, const QString &english = QString())
{
    return Localizer::instance().text(key, english);
}

} // namespace tf
