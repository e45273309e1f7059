// Builds a large workbook again and again until it is stopped, so that a
// test can end it by a signal while a build is under way.

#include "xlsx/Workbook.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    tf::Workbook book;
    tf::Workbook::Sheet sheet{QStringLiteral("Statement"), {}, {}, {}};
    for (int c = 0; c < 8; ++c)
        sheet.header.append(QStringLiteral("Column %1").arg(c + 1));
    for (int r = 0; r < 20000; ++r) {
        QStringList row;
        for (int c = 0; c < 8; ++c)
            row.append(QStringLiteral("account 12-345-%1 paid %2.%3").arg(r).arg(c * 17).arg(r % 100));
        sheet.rows.append(row);
    }
    book.addSheet(sheet);
    std::puts("building");
    std::fflush(stdout);
    for (;;) {
        if (!book.toBytes().ok())
            return 1;
    }
}
