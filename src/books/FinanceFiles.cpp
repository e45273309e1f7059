#include "FinanceFiles.h"

#include "core/BalanceCheck.h"
#include "core/XmlText.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace tf {

namespace {

// Text for one line of a line-based format: controls and line breaks become
// blanks, runs of blanks one.
QString oneLine(const QString &text)
{
    return xmlSafeText(text, u' ').simplified();
}

// SGML text: the three characters markup uses are written as entities.
QString sgmlText(const QString &text, qsizetype maxLength)
{
    QString plain = cutToUnits(oneLine(text), maxLength).trimmed();
    plain.replace(u'&', QLatin1String("&amp;"));
    plain.replace(u'<', QLatin1String("&lt;"));
    plain.replace(u'>', QLatin1String("&gt;"));
    return plain;
}

QString ofxDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString ofxDateTime(const QDateTime &moment)
{
    return moment.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("[0:GMT]");
}

QString currencyOf(const StatementSettings &settings)
{
    const QString code = settings.currency.trimmed().toUpper();
    return code.isEmpty() ? QStringLiteral("EUR") : code;
}

QString ofxAccountType(AccountType type)
{
    return type == AccountType::Savings ? QStringLiteral("SAVINGS") : QStringLiteral("CHECKING");
}

// The name an app shows for a transaction: the first words of the description.
QString payeeName(const Transaction &t)
{
    const QString name = t.description.isEmpty() ? t.reference : t.description;
    return name.isEmpty() ? QStringLiteral("-") : name;
}

} // namespace

QString transactionId(const QString &account, const Transaction &transaction, int occurrence)
{
    // Fields joined by a separator no field holds after oneLine, so that
    // ("ab", "c") and ("a", "bc") give different ids.
    const QString key = QStringList{oneLine(account),
                                    transaction.date.toString(Qt::ISODate),
                                    plainCents(transaction.cents),
                                    oneLine(transaction.description).toCaseFolded(),
                                    QString::number(occurrence)}
                            .join(QChar(0x1F));
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QStringList transactionIds(const QString &account, const QList<Transaction> &transactions)
{
    QStringList ids;
    ids.reserve(transactions.size());
    QHash<QString, int> seen;
    for (const Transaction &t : transactions) {
        const QString identical = transactionId(account, t, 0);
        const int occurrence = seen[identical]++;
        ids.append(occurrence == 0 ? identical : transactionId(account, t, occurrence));
    }
    return ids;
}

QByteArray ofxDocument(const QList<Statement> &statements, const StatementSettings &settings, const FileStamp &stamp)
{
    const bool card = settings.accountType == AccountType::CreditCard;
    const QString account = sgmlText(settings.account.isEmpty() ? QStringLiteral("UNKNOWN") : settings.account, 22);
    QString out;
    out.reserve(256 + 256 * int(std::min<qsizetype>(1 << 20, statements.value(0).transactions.size())));
    out += QStringLiteral("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:UTF-8\nCHARSET:NONE\n"
                          "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n");
    out += QStringLiteral("<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n"
                          "<DTSERVER>%1\n<LANGUAGE>ENG\n</SONRS>\n</SIGNONMSGSRSV1>\n")
               .arg(ofxDateTime(stamp.created));
    out += card ? QStringLiteral("<CREDITCARDMSGSRSV1>\n") : QStringLiteral("<BANKMSGSRSV1>\n");
    int number = 0;
    for (const Statement &statement : statements) {
        ++number;
        out += card ? QStringLiteral("<CCSTMTTRNRS>\n") : QStringLiteral("<STMTTRNRS>\n");
        out += QStringLiteral("<TRNUID>%1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n").arg(number);
        out += card ? QStringLiteral("<CCSTMTRS>\n") : QStringLiteral("<STMTRS>\n");
        out += QStringLiteral("<CURDEF>%1\n").arg(sgmlText(currencyOf(settings), 3));
        if (card)
            out += QStringLiteral("<CCACCTFROM>\n<ACCTID>%1\n</CCACCTFROM>\n").arg(account);
        else
            // A statement prints no routing number the apps need: they match
            // the account by its id.
            out += QStringLiteral("<BANKACCTFROM>\n<BANKID>000000000\n<ACCTID>%1\n<ACCTTYPE>%2\n</BANKACCTFROM>\n")
                       .arg(account, ofxAccountType(settings.accountType));
        out += QStringLiteral("<BANKTRANLIST>\n<DTSTART>%1\n<DTEND>%2\n")
                   .arg(ofxDate(statement.from), ofxDate(statement.to));
        const QStringList ids = transactionIds(settings.account, statement.transactions);
        for (qsizetype i = 0; i < statement.transactions.size(); ++i) {
            const Transaction &t = statement.transactions.at(i);
            out += QStringLiteral("<STMTTRN>\n<TRNTYPE>%1\n<DTPOSTED>%2\n")
                       .arg(t.cents < 0 ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"), ofxDate(t.date));
            if (t.valueDate)
                out += QStringLiteral("<DTAVAIL>%1\n").arg(ofxDate(*t.valueDate));
            out += QStringLiteral("<TRNAMT>%1\n<FITID>%2\n").arg(plainCents(t.cents), ids.at(i));
            if (!t.reference.isEmpty())
                out += QStringLiteral("<REFNUM>%1\n").arg(sgmlText(t.reference, 32));
            out += QStringLiteral("<NAME>%1\n").arg(sgmlText(payeeName(t), 32));
            if (!t.description.isEmpty())
                out += QStringLiteral("<MEMO>%1\n").arg(sgmlText(t.description, 255));
            out += QStringLiteral("</STMTTRN>\n");
        }
        out += QStringLiteral("</BANKTRANLIST>\n");
        if (statement.closingCents)
            out += QStringLiteral("<LEDGERBAL>\n<BALAMT>%1\n<DTASOF>%2\n</LEDGERBAL>\n")
                       .arg(plainCents(*statement.closingCents), ofxDate(statement.to));
        out += card ? QStringLiteral("</CCSTMTRS>\n</CCSTMTTRNRS>\n") : QStringLiteral("</STMTRS>\n</STMTTRNRS>\n");
    }
    out += card ? QStringLiteral("</CREDITCARDMSGSRSV1>\n") : QStringLiteral("</BANKMSGSRSV1>\n");
    out += QStringLiteral("</OFX>\n");
    return out.toUtf8();
}

QByteArray qifDocument(const QList<Statement> &statements, const StatementSettings &settings, const QString &dateFormat)
{
    const std::optional<DateFormat> format = DateFormat::parse(dateFormat);
    const DateFormat &written = format && format->hasYear() ? *format : *DateFormat::parse(QStringLiteral("MM/DD/YYYY"));
    QString out = settings.accountType == AccountType::CreditCard ? QStringLiteral("!Type:CCard\n")
                                                                   : QStringLiteral("!Type:Bank\n");
    for (const Statement &statement : statements) {
        for (const Transaction &t : statement.transactions) {
            out += u'D' + written.write(t.date) + u'\n';
            out += u'T' + plainCents(t.cents) + u'\n';
            if (!t.reference.isEmpty())
                out += u'N' + oneLine(t.reference) + u'\n';
            out += u'P' + oneLine(payeeName(t)) + u'\n';
            if (!t.description.isEmpty())
                out += u'M' + oneLine(t.description) + u'\n';
            out += QStringLiteral("^\n");
        }
    }
    return out.toUtf8();
}

namespace {

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

void writeAmount(QXmlStreamWriter &xml, qint64 cents, const QString &currency)
{
    xml.writeStartElement(QStringLiteral("Amt"));
    xml.writeAttribute(QStringLiteral("Ccy"), currency);
    xml.writeCharacters(plainCents(cents < 0 ? -cents : cents));
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("CdtDbtInd"), cents < 0 ? QStringLiteral("DBIT") : QStringLiteral("CRDT"));
}

void writeBalance(QXmlStreamWriter &xml, const char *code, qint64 cents, const QDate &date, const QString &currency)
{
    xml.writeStartElement(QStringLiteral("Bal"));
    xml.writeStartElement(QStringLiteral("Tp"));
    xml.writeStartElement(QStringLiteral("CdOrPrtry"));
    xml.writeTextElement(QStringLiteral("Cd"), QLatin1String(code));
    xml.writeEndElement();
    xml.writeEndElement();
    writeAmount(xml, cents, currency);
    xml.writeStartElement(QStringLiteral("Dt"));
    xml.writeTextElement(QStringLiteral("Dt"), isoDate(date));
    xml.writeEndElement();
    xml.writeEndElement();
}

void writeDate(QXmlStreamWriter &xml, const QString &element, const QDate &date)
{
    xml.writeStartElement(element);
    xml.writeTextElement(QStringLiteral("Dt"), isoDate(date));
    xml.writeEndElement();
}

// Identifiers are at most 35 characters in this message.
QString max35(const QString &text)
{
    return cutToUnits(oneLine(text), 35).trimmed();
}

} // namespace

QByteArray camt053Document(const QList<Statement> &statements, const StatementSettings &settings, const FileStamp &stamp)
{
    static const QRegularExpression ibanPattern(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Za-z0-9]{1,30}$"));
    const QString currency = currencyOf(settings);
    const QString account = QString(settings.account).remove(u' ');
    const QString created = stamp.created.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.001.02"));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeStartElement(QStringLiteral("BkToCstmrStmt"));
    xml.writeStartElement(QStringLiteral("GrpHdr"));
    xml.writeTextElement(QStringLiteral("MsgId"), max35(QStringLiteral("TALLYFOLD-%1").arg(stamp.created.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")))));
    xml.writeTextElement(QStringLiteral("CreDtTm"), created);
    xml.writeEndElement();
    int number = 0;
    for (const Statement &statement : statements) {
        ++number;
        xml.writeStartElement(QStringLiteral("Stmt"));
        xml.writeTextElement(QStringLiteral("Id"), max35(QStringLiteral("%1-%2-%3").arg(statement.from.toString(QStringLiteral("yyyyMMdd"))).arg(number).arg(account.left(20))));
        xml.writeTextElement(QStringLiteral("CreDtTm"), created);
        xml.writeStartElement(QStringLiteral("FrToDt"));
        xml.writeTextElement(QStringLiteral("FrDtTm"), isoDate(statement.from) + QStringLiteral("T00:00:00"));
        xml.writeTextElement(QStringLiteral("ToDtTm"), isoDate(statement.to) + QStringLiteral("T23:59:59"));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Acct"));
        xml.writeStartElement(QStringLiteral("Id"));
        if (ibanPattern.match(account).hasMatch()) {
            xml.writeTextElement(QStringLiteral("IBAN"), account);
        } else {
            xml.writeStartElement(QStringLiteral("Othr"));
            xml.writeTextElement(QStringLiteral("Id"), max35(account.isEmpty() ? QStringLiteral("UNKNOWN") : account));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeTextElement(QStringLiteral("Ccy"), currency);
        xml.writeEndElement();
        // The message requires a balance: without a printed one the opening
        // is written as zero (the apps import the entries, not this figure).
        writeBalance(xml, "OPBD", statement.openingCents.value_or(0), statement.from, currency);
        if (statement.closingCents)
            writeBalance(xml, "CLBD", *statement.closingCents, statement.to, currency);
        const QStringList ids = transactionIds(settings.account, statement.transactions);
        for (qsizetype i = 0; i < statement.transactions.size(); ++i) {
            const Transaction &t = statement.transactions.at(i);
            xml.writeStartElement(QStringLiteral("Ntry"));
            if (!t.reference.isEmpty())
                xml.writeTextElement(QStringLiteral("NtryRef"), max35(t.reference));
            writeAmount(xml, t.cents, currency);
            xml.writeTextElement(QStringLiteral("Sts"), QStringLiteral("BOOK"));
            writeDate(xml, QStringLiteral("BookgDt"), t.date);
            writeDate(xml, QStringLiteral("ValDt"), t.valueDate.value_or(t.date));
            xml.writeTextElement(QStringLiteral("AcctSvcrRef"), ids.at(i));
            xml.writeStartElement(QStringLiteral("BkTxCd"));
            xml.writeStartElement(QStringLiteral("Prtry"));
            xml.writeTextElement(QStringLiteral("Cd"), QStringLiteral("NOTPROVIDED"));
            xml.writeEndElement();
            xml.writeEndElement();
            const QString details = oneLine(t.description);
            if (!details.isEmpty()) {
                xml.writeStartElement(QStringLiteral("NtryDtls"));
                xml.writeStartElement(QStringLiteral("TxDtls"));
                xml.writeStartElement(QStringLiteral("RmtInf"));
                // Each unstructured line holds at most 140 characters.
                for (qsizetype at = 0; at < details.size(); at += 140)
                    xml.writeTextElement(QStringLiteral("Ustrd"), details.mid(at, 140));
                xml.writeEndElement();
                xml.writeEndElement();
                xml.writeEndElement();
                xml.writeTextElement(QStringLiteral("AddtlNtryInf"), cutToUnits(details, 500));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace tf
