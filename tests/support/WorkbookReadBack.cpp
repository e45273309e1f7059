/*
 * Reads an XLSX file back with openpyxl, run by the system's Python, so the check does not depend
 * on the code that wrote the file.
 */
#include "WorkbookReadBack.h"

#include <QJsonDocument>
#include <QProcess>

namespace tf::fixture {

namespace {

// Dumps every sheet as JSON; the or "" fallback turns any falsy cell value, a numeric 0 included,
// into an empty string.
const char *kReader = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
print(json.dumps([{"name": s.title, "rows": [[c.value or "" for c in r] for r in s.iter_rows()]}
                  for s in book.worksheets]))
)";

} // namespace

bool workbookReaderAvailable()
{
    QProcess probe;
    probe.start(QStringLiteral(TALLYFOLD_SYSTEM_PYTHON), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

QJsonArray readWorkbookBack(const QString &path, QString *problem)
{
    QProcess reader;
    reader.start(QStringLiteral(TALLYFOLD_SYSTEM_PYTHON), {QStringLiteral("-c"), QString::fromUtf8(kReader), path});
    // problem must not be null, because it is written whenever the reader fails.
    if (!reader.waitForFinished(120000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        *problem = QString::fromUtf8(reader.readAllStandardError());
        return {};
    }
    // Output that is not a JSON array yields an empty array, and problem is left unset.
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

} // namespace tf::fixture
