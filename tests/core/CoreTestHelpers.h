#pragma once

// Small helpers shared by the core tests: near-equality of doubles and a
// compact text form of extracted rows.

#include "core/ExtractedRow.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <cmath>

namespace tftest {

inline bool near(double a, double b, double eps = 1e-9)
{
    return std::abs(a - b) <= eps;
}

inline QByteArray nearMessage(double actual, double expected)
{
    return QStringLiteral("actual %1, expected %2")
        .arg(actual, 0, 'g', 17)
        .arg(expected, 0, 'g', 17)
        .toUtf8();
}

// "key=value|key=value" per row, rows joined by " / "; no rows gives "".
inline QString rowsText(const tf::RowList &rows)
{
    QStringList out;
    for (const tf::ExtractedRow &row : rows) {
        QStringList fields;
        for (const auto &field : row.fields())
            fields.append(field.first + u'=' + field.second);
        out.append(fields.join(u'|'));
    }
    return out.join(QStringLiteral(" / "));
}

} // namespace tftest

#define TF_COMPARE_NEAR(actual, expected)                                                  \
    do {                                                                                   \
        const double tf_a_ = (actual);                                                     \
        const double tf_e_ = (expected);                                                   \
        QVERIFY2(tftest::near(tf_a_, tf_e_), tftest::nearMessage(tf_a_, tf_e_).constData()); \
    } while (false)
