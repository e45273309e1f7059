/*
 * Builds the settings for a finance export and writes the statements in one file. financeSettings
 * starts from the statement settings in the template and lays the --account, --account-type,
 * --currency, --date-format and --year options over them, stopping at the first bad option.
 * financeFile reads each input's table into a statement, gathering left-out rows and chain
 * findings as messages. It then renders all statements together as OFX, QIF or camt.053.
 */
#include "FinanceExport.h"

#include "OutputTarget.h"

#include "books/FinanceFiles.h"
#include "books/StatementChain.h"
#include "core/JsonText.h"
#include "core/ZoneTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tf::cli {

std::optional<FinanceFormat> financeFormatFromName(const QString &name)
{
    if (name == QLatin1String("ofx"))
        return FinanceFormat::Ofx;
    if (name == QLatin1String("qif"))
        return FinanceFormat::Qif;
    if (name == QLatin1String("camt053"))
        return FinanceFormat::Camt053;
    return std::nullopt;
}

FinanceSettings financeSettings(const QString &templatePath, const QHash<QString, QString> &options)
{
    FinanceSettings result;
    // The template has been read and checked already; an object root may
    // carry the statement's settings beside its zones.
    QFile file(templatePath);
    // If the template cannot be opened or is over kMaxTemplateBytes, the settings stay at their
    // defaults and no warning is added; the parse error text is not looked at here.
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxTemplateBytes) {
        QString error;
        const Json root = parseJson(file.readAll().toStdString(), &error);
        const StatementSettingsRead read = statementSettingsFromTemplate(root);
        result.settings = read.settings;
        for (const QString &problem : read.problems)
            result.warnings.append(QStringLiteral("warning: template %1: %2; left out").arg(templatePath, problem));
    }
    // Options are applied after the template's values, so each given option overrides the
    // template. This is a reference, so edits land in result.settings.
    StatementSettings &s = result.settings;
    if (options.contains(QStringLiteral("account")))
        s.account = options.value(QStringLiteral("account")).trimmed();
    if (options.contains(QStringLiteral("account-type"))) {
        const auto type = accountTypeFromKey(options.value(QStringLiteral("account-type")));
        // The first bad option returns at once with usageError set; the options already applied
        // stay in the settings.
        if (!type) {
            result.usageError = QStringLiteral("--account-type must be checking, savings or creditcard");
            return result;
        }
        s.accountType = *type;
    }
    if (options.contains(QStringLiteral("currency"))) {
        // The pattern is static, so it is compiled only once. " eur " is trimmed to "eur", matches
        // and is stored as "EUR"; "EURO" and "E1R" are refused.
        static const QRegularExpression code(QStringLiteral("^[A-Za-z]{3}$"));
        const QString currency = options.value(QStringLiteral("currency")).trimmed();
        if (!code.match(currency).hasMatch()) {
            result.usageError = QStringLiteral("--currency takes a three-letter code such as EUR");
            return result;
        }
        s.currency = currency.toUpper();
    }
    if (options.contains(QStringLiteral("date-format"))) {
        const QString pattern = options.value(QStringLiteral("date-format"));
        // The pattern is checked as given but stored trimmed. The message quotes at most the first
        // 40 characters through shortened.
        if (!DateFormat::parse(pattern)) {
            result.usageError = QStringLiteral("--date-format %1 is no date format (for example DD.MM.YYYY, MM/DD/YY, DD MMM)")
                                    .arg(shortened(pattern));
            return result;
        }
        s.dateFormat = pattern.trimmed();
    }
    if (options.contains(QStringLiteral("year"))) {
        bool ok = false;
        // "abc" fails the conversion and "1899" fails the range; both give the same usage message.
        const int year = options.value(QStringLiteral("year")).trimmed().toInt(&ok);
        if (!ok || year < 1900 || year > 2200) {
            result.usageError = QStringLiteral("--year must be a year from 1900 to 2200");
            return result;
        }
        s.year = year;
    }
    return result;
}

std::optional<StatementPeriod> printedPeriod(const QString &pageText, const StatementSettings &settings)
{
    // Month first only when the format begins with M: "MM/DD/YY" gives true and "DD.MM.YYYY" gives
    // false. An empty format gives false.
    return findStatementPeriod(pageText, settings.dateFormat.trimmed().startsWith(u'M', Qt::CaseInsensitive));
}

QString plainPageText(const PageText &page)
{
    // The strings of the page's text items, in the order textItemsOf returns them, joined by
    // single spaces.
    QStringList words;
    for (const TextItem &item : textItemsOf(page))
        words.append(item.str);
    return words.join(u' ');
}

FinanceOutput financeFile(FinanceFormat format, const QList<FinanceInput> &inputs, const ColumnRoles &roles,
                          const StatementSettings &settings)
{
    FinanceOutput output;
    QList<Statement> statements;
    QStringList names;
    // Inputs are read in the order given, so statements and names stay index-aligned for the chain
    // findings.
    for (const FinanceInput &input : inputs) {
        const auto period = printedPeriod(input.pageText, settings);
        const StatementRead read = readStatement(input.columns, input.rows, roles, settings, period);
        // The first input that cannot be read ends the whole export; bytes stays empty and the
        // earlier inputs' messages are kept.
        if (!read.ok()) {
            output.error = QStringLiteral("%1: %2").arg(input.name, read.error);
            // Points the user to --date-format when the reader offered format candidates or its
            // error speaks of the date format.
            if (!read.formatCandidates.isEmpty() || read.error.contains(QLatin1String("date format")))
                output.error += QStringLiteral(" (--date-format)");
            return output;
        }
        for (const RowProblem &problem : read.statement.problems)
            output.messages.append(QStringLiteral("%1: %2; left out").arg(input.name, rowProblemText(problem)));
        // Stays true once any input left rows out.
        output.rowsLeftOut = output.rowsLeftOut || !read.statement.problems.isEmpty();
        output.transactions += read.statement.transactions.size();
        statements.append(read.statement);
        // Only the file name, without its folder, is kept for naming statements in chain findings.
        names.append(QFileInfo(input.name).fileName());
    }
    // Chain findings are only warnings: the file is still written.
    for (const ChainFinding &finding : checkStatementChain(statements))
        output.messages.append(QStringLiteral("warning: %1").arg(chainFindingText(finding, names)));

    switch (format) {
    case FinanceFormat::Ofx:
        output.bytes = ofxDocument(statements, settings);
        break;
    case FinanceFormat::Qif:
        // QIF dates follow the first statement's date format, with a year added. With no inputs,
        // the format from the settings is used instead.
        output.bytes = qifDocument(statements, settings,
                                   DateFormat::patternWithYear(statements.isEmpty() ? settings.dateFormat
                                                                                    : statements.first().dateFormat));
        break;
    case FinanceFormat::Camt053:
        output.bytes = camt053Document(statements, settings);
        break;
    }
    return output;
}

} // namespace tf::cli
