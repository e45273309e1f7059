/*
 * Reads one template file for a run, with a size limit, and turns it into its statement template
 * and column zones. Files that cannot be read, are too large, fail to parse or hold no usable zone
 * come back with only an error. Skipped elements and renamed zones become warnings, at most
 * `named` of each kind, with the rest counted in one line.
 */
#include "TemplateInput.h"

#include "OutputTarget.h"

#include "core/ZoneTemplate.h"

#include <QFile>

namespace tf::cli {

namespace {

TemplateInput failed(const QString &message)
{
    TemplateInput input;
    input.error = message;
    return input;
}

} // namespace

TemplateInput readTemplateInput(const QString &path, qsizetype named)
{
    QFile file(path);
    if (!file.exists())
        return failed(QStringLiteral("template %1: no such file").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("template %1: cannot be read (%2)").arg(path, file.errorString()));
    // Refused before it is read: a huge file would take minutes and gigabytes.
    // A pipe tells no size, so what is read is counted too.
    const QByteArray bytes = file.size() > kMaxTemplateBytes ? QByteArray() : file.read(kMaxTemplateBytes + 1);
    if (file.size() > kMaxTemplateBytes || bytes.size() > kMaxTemplateBytes)
        return failed(QStringLiteral("template %1: %2").arg(path, templateTooLargeMessage()));
    StatementTemplateFile parsed = readStatementTemplate(bytes);
    if (!parsed.ok()) {
        // The parse error "Invalid JSON" gets its own message about the expected shape; any other
        // parse error is quoted, shortened to 200 characters.
        if (parsed.error == QLatin1String("Invalid JSON"))
            return failed(QStringLiteral("template %1: not a JSON array of zones (nor a template object with a version)")
                              .arg(path));
        // The parser quotes the text it stopped at, which may be long.
        return failed(QStringLiteral("template %1: not valid JSON: %2").arg(path, shortened(parsed.error, 200)));
    }
    if (parsed.zoneCount == 0) {
        // "Empty" means the template held no zones to begin with; otherwise zones were present but
        // all were skipped, and their problems are summed up.
        const QString why = parsed.empty ? (parsed.statement.plainArray ? QStringLiteral("the array is empty")
                                                                        : QStringLiteral("its sets hold no zones"))
                                         : problemSummary(parsed.skipped, named);
        return failed(QStringLiteral("template %1: holds no usable zone (%2)").arg(path, why));
    }
    TemplateInput input;
    input.statement = std::move(parsed.statement);
    input.zones = input.statement.columnZones();
    const TemplateZones zones{{}, parsed.skipped, parsed.renamed, parsed.firstSkipped};
    // With named = 2 and 5 skipped elements, two lines name them and one says "3 more elements
    // skipped"; renamed zones follow the same rule.
    for (const QString &skipped : zones.skipped.mid(0, named))
        input.warnings.append(QStringLiteral("warning: template %1: %2 skipped").arg(path, skipped));
    if (zones.skipped.size() > named)
        input.warnings.append(QStringLiteral("warning: template %1: %2 more elements skipped")
                                  .arg(path)
                                  .arg(zones.skipped.size() - named));
    for (const TemplateZones::Renamed &renamed : zones.renamed.mid(0, named))
        input.warnings.append(QStringLiteral("warning: template %1: %2").arg(path, renamedText(renamed)));
    if (zones.renamed.size() > named)
        input.warnings.append(QStringLiteral("warning: template %1: %2 more zones renamed")
                                  .arg(path)
                                  .arg(zones.renamed.size() - named));
    return input;
}

} // namespace tf::cli
