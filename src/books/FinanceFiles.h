#pragma once

#include "Statement.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

namespace tf {

// A transaction's identity for the finance apps, which skip a transaction
// whose id they have imported before: made of the account, the date, the
// amount, the description (blanks and case aside) and the position among
// identical transactions of the statement, so that exporting a statement
// twice, or two statements that overlap, give the same transaction the same
// id. 32 hexadecimal digits.
QString transactionId(const QString &account, const Transaction &transaction, int occurrence);

// The ids of a statement's transactions, in order.
QStringList transactionIds(const QString &account, const QList<Transaction> &transactions);

// When the file was made; fixed by tests so that output compares byte for byte.
struct FileStamp
{
    QDateTime created = QDateTime::currentDateTimeUtc();
};

// OFX 1.0.2 (SGML): one statement response per statement, a bank statement
// or a card statement after the account type.
QByteArray ofxDocument(const QList<Statement> &statements, const StatementSettings &settings,
                       const FileStamp &stamp = {});

// QIF, !Type:Bank or !Type:CCard, dates in the given format.
QByteArray qifDocument(const QList<Statement> &statements, const StatementSettings &settings,
                       const QString &dateFormat);

// ISO 20022 camt.053.001.02: one Stmt per statement, with opening and closing
// booked balances when known and one Ntry per transaction.
QByteArray camt053Document(const QList<Statement> &statements, const StatementSettings &settings,
                           const FileStamp &stamp = {});

} // namespace tf
