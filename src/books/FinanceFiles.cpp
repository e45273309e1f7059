/*
 * Writes extracted statements as UTF-8 bytes in three formats: OFX (SGML), QIF and camt.053 XML.
 * Each writer walks the statements and their transactions in order. OFX and camt.053 both take
 * their entry ids from transactionIds on the raw account, so one transaction gets the same id in
 * either file. Cell text goes through oneLine and then through sgmlText or XmlOut escaping, which
 * keeps line breaks, controls and markup characters out of the line and tag structure. XmlOut
 * appends into one string and tracks indentation, so every open needs a matching close.
 */
#include "FinanceFiles.h"

#include "core/BalanceCheck.h"
#include "core/XmlText.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

namespace tf {

namespace {

// Text for one line of a line-based format: controls and line breaks become
// blanks, runs of blanks one.
QString oneLine(const QString &text)
{
    // Most cells are one line already; they are taken as they are.
    bool plain = !text.isEmpty() && text.front() != u' ' && text.back() != u' ';
    for (qsizetype i = 0; plain && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A character above 0x20 counts as plain when it is printable ASCII, or when it lies
        // between 0xA0 and 0xD800 and is not a space character; DEL, C1 controls, no-break space,
        // surrogates and higher send the text to the slow path. At or below 0x20, only a single
        // blank passes. Example: "a  b" fails on its second blank. The i-1 read is reached only
        // for a blank, which never sits at index 0 here.
        plain = c > 0x20 ? c < 0x7F || (c > 0xA0 && c < 0xD800 && !QChar::isSpace(c))
                         : c == 0x20 && text.at(i - 1).unicode() != 0x20;
    }
    // In the slow path, xmlSafeText is given a blank as its replacement, and simplified() turns
    // each whitespace run into one blank and trims both ends.
    return plain ? text : xmlSafeText(text, u' ').simplified();
}

// SGML text: the three characters markup uses are written as entities.
QString sgmlText(const QString &text, qsizetype maxLength)
{
    // The text is cut to maxLength before escaping, so entities can make the written text longer
    // than maxLength.
    QString plain = cutToUnits(oneLine(text), maxLength).trimmed();
    // '&' is replaced first; otherwise the '&' of the later "&lt;" and "&gt;" would be escaped
    // again.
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
    // The time is converted to UTC and tagged with zone offset 0.
    return moment.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("[0:GMT]");
}

QString currencyOf(const StatementSettings &settings)
{
    const QString code = settings.currency.trimmed().toUpper();
    // An empty currency falls back to EUR; lower case is raised, so "usd" becomes "USD".
    return code.isEmpty() ? QStringLiteral("EUR") : code;
}

QString ofxAccountType(AccountType type)
{
    // Every type other than Savings is written as CHECKING, but card statements never write this
    // field.
    return type == AccountType::Savings ? QStringLiteral("SAVINGS") : QStringLiteral("CHECKING");
}

// The name an app shows for a transaction: the first words of the description.
QString payeeName(const Transaction &t)
{
    // Falls back from the description to the reference, then to "-", so NAME and P are never
    // empty.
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
    // SHA-256 of the key, and the first 32 hex digits of it become the id. The reference is not
    // part of the key, and the same inputs always give the same id, so exporting the same
    // statement again repeats its ids.
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

QStringList transactionIds(const QString &account, const QList<Transaction> &transactions)
{
    QStringList ids;
    ids.reserve(transactions.size());
    QHash<QString, int> seen;
    for (const Transaction &t : transactions) {
        const QString identical = transactionId(account, t, 0);
        // The second transaction identical in all key fields gets occurrence 1, the third 2, and
        // so on; the first keeps the base id. Example: two coffees of the same amount, day and
        // text get the ids for occurrences 0 and 1. The counts cover only one call.
        const int occurrence = seen[identical]++;
        ids.append(occurrence == 0 ? identical : transactionId(account, t, occurrence));
    }
    return ids;
}

QByteArray ofxDocument(const QList<Statement> &statements, const StatementSettings &settings, const FileStamp &stamp)
{
    const bool card = settings.accountType == AccountType::CreditCard;
    // OFX 1.0.2 allows 22 characters; the apps read longer ids (IBANs) whole, and
    // a cut one would name another account.
    const QString account = sgmlText(settings.account.isEmpty() ? QStringLiteral("UNKNOWN") : settings.account, 64);
    QString out;
    // The reserve sizes for 256 characters per entry of the first statement, capped at 2^20
    // entries; value(0) gives an empty statement when the list is empty.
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
        // TRNUID counts statements from 1 within the file.
        out += QStringLiteral("<TRNUID>%1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n").arg(number);
        out += card ? QStringLiteral("<CCSTMTRS>\n") : QStringLiteral("<STMTRS>\n");
        // The currency is cut to three units.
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
        // The ids come from the raw account, not the escaped one, so they match the camt.053 file.
        const QStringList ids = transactionIds(settings.account, statement.transactions);
        for (qsizetype i = 0; i < statement.transactions.size(); ++i) {
            const Transaction &t = statement.transactions.at(i);
            // Appended piece by piece: twelve thousand rows of arg() calls
            // would cost more than all the rest.
            out += QLatin1String("<STMTTRN>\n<TRNTYPE>");
            // A zero amount is written as CREDIT; TRNAMT keeps its sign.
            out += t.cents < 0 ? QLatin1String("DEBIT") : QLatin1String("CREDIT");
            out += QLatin1String("\n<DTPOSTED>");
            out += ofxDate(t.date);
            if (t.valueDate) {
                out += QLatin1String("\n<DTAVAIL>");
                out += ofxDate(*t.valueDate);
            }
            out += QLatin1String("\n<TRNAMT>");
            out += plainCents(t.cents);
            out += QLatin1String("\n<FITID>");
            out += ids.at(i);
            if (!t.reference.isEmpty()) {
                out += QLatin1String("\n<REFNUM>");
                out += sgmlText(t.reference, 32);
            }
            out += QLatin1String("\n<NAME>");
            out += sgmlText(payeeName(t), 32);
            if (!t.description.isEmpty()) {
                out += QLatin1String("\n<MEMO>");
                out += sgmlText(t.description, 255);
            }
            out += QLatin1String("\n</STMTTRN>\n");
        }
        out += QStringLiteral("</BANKTRANLIST>\n");
        // The ledger balance is written only when the statement has a closing balance, dated at
        // the statement's end.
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
    // An unparsable format, or one without a year, falls back to MM/DD/YYYY. Example: "DD.MM" is
    // written as MM/DD/YYYY.
    const DateFormat &written = format && format->hasYear() ? *format : *DateFormat::parse(QStringLiteral("MM/DD/YYYY"));
    QString out = settings.accountType == AccountType::CreditCard ? QStringLiteral("!Type:CCard\n")
                                                                   : QStringLiteral("!Type:Bank\n");
    for (const Statement &statement : statements) {
        for (const Transaction &t : statement.transactions) {
            // Each record holds D, T, an optional N, P and an optional M, and ^ ends it. All
            // statements share the single !Type header.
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

// XML written straight into one string: the writer of Qt streams through a
// device a character at a time, which costs more than the rest of the file.
class XmlOut
{
public:
    // The writer appends to the caller's string through a reference, so that string must outlive
    // it.
    explicit XmlOut(QString &out) : m_out(out) {}

    void open(QLatin1String name)
    {
        indent();
        m_out += u'<';
        m_out += name;
        m_out += QLatin1String(">\n");
        ++m_depth;
    }
    void close(QLatin1String name)
    {
        // depth drops before indenting, so a closing tag lines up with its opening tag.
        --m_depth;
        indent();
        m_out += QLatin1String("</");
        m_out += name;
        m_out += QLatin1String(">\n");
    }
    void element(QLatin1String name, const QString &text, QLatin1String attribute = {}, const QString &value = {})
    {
        indent();
        m_out += u'<';
        m_out += name;
        // An attribute is written only when a name is given; its value is escaped like the text.
        if (attribute.size() > 0) {
            m_out += u' ';
            m_out += attribute;
            m_out += QLatin1String("=\"");
            escape(value);
            m_out += u'"';
        }
        m_out += u'>';
        escape(text);
        m_out += QLatin1String("</");
        m_out += name;
        m_out += QLatin1String(">\n");
    }

private:
    void indent()
    {
        for (int i = 0; i < m_depth; ++i)
            m_out += u' ';
    }
    void escape(const QString &text)
    {
        for (QChar c : text) {
            switch (c.unicode()) {
            case u'&':
                m_out += QLatin1String("&amp;");
                break;
            case u'<':
                m_out += QLatin1String("&lt;");
                break;
            case u'>':
                m_out += QLatin1String("&gt;");
                break;
            // The double quote is escaped because attribute values are written in double quotes.
            case u'"':
                m_out += QLatin1String("&quot;");
                break;
            default:
                m_out += c;
            }
        }
    }

    QString &m_out;
    int m_depth = 0;
};

void writeAmount(XmlOut &xml, qint64 cents, const QString &currency)
{
    // The sign moves into CdtDbtInd: -1250 cents gives Amt plainCents(1250) with DBIT, and zero
    // gives CRDT.
    xml.element(QLatin1String("Amt"), plainCents(cents < 0 ? -cents : cents), QLatin1String("Ccy"), currency);
    xml.element(QLatin1String("CdtDbtInd"), cents < 0 ? QStringLiteral("DBIT") : QStringLiteral("CRDT"));
}

void writeBalance(XmlOut &xml, const char *code, qint64 cents, const QDate &date, const QString &currency)
{
    xml.open(QLatin1String("Bal"));
    xml.open(QLatin1String("Tp"));
    xml.open(QLatin1String("CdOrPrtry"));
    xml.element(QLatin1String("Cd"), QLatin1String(code));
    xml.close(QLatin1String("CdOrPrtry"));
    xml.close(QLatin1String("Tp"));
    writeAmount(xml, cents, currency);
    xml.open(QLatin1String("Dt"));
    xml.element(QLatin1String("Dt"), isoDate(date));
    xml.close(QLatin1String("Dt"));
    xml.close(QLatin1String("Bal"));
}

void writeDate(XmlOut &xml, QLatin1String element, const QDate &date)
{
    xml.open(element);
    xml.element(QLatin1String("Dt"), isoDate(date));
    xml.close(element);
}

// Identifiers are at most 35 characters in this message.
QString max35(const QString &text)
{
    return cutToUnits(oneLine(text), 35).trimmed();
}

} // namespace

QByteArray camt053Document(const QList<Statement> &statements, const StatementSettings &settings, const FileStamp &stamp)
{
    // Two capitals, two digits, then 1 to 30 letters or digits. Spaces are removed first, so a
    // grouped IBAN still matches; a lower-case country code goes to Othr.
    static const QRegularExpression ibanPattern(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Za-z0-9]{1,30}$"));
    const QString currency = currencyOf(settings);
    const QString account = QString(settings.account).remove(u' ');
    const QString created = stamp.created.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    qsizetype transactions = 0;
    for (const Statement &statement : statements)
        transactions += statement.transactions.size();
    QString out;
    // The reserve sizes for 640 characters per entry across all statements, capped at 2^20
    // entries.
    out.reserve(1024 + 640 * std::min<qsizetype>(transactions, 1 << 20));
    out += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">\n");
    XmlOut xml(out);
    xml.open(QLatin1String("BkToCstmrStmt"));
    xml.open(QLatin1String("GrpHdr"));
    // The id comes from the creation time to the second, so two files made in the same second
    // share it.
    xml.element(QLatin1String("MsgId"),
                max35(QStringLiteral("TALLYFOLD-%1").arg(stamp.created.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")))));
    xml.element(QLatin1String("CreDtTm"), created);
    xml.close(QLatin1String("GrpHdr"));
    int number = 0;
    for (const Statement &statement : statements) {
        ++number;
        xml.open(QLatin1String("Stmt"));
        // The statement id is made of the start date, the statement's number and the first 20
        // account characters, cut to 35.
        xml.element(QLatin1String("Id"), max35(QStringLiteral("%1-%2-%3")
                                                   .arg(statement.from.toString(QStringLiteral("yyyyMMdd")))
                                                   .arg(number)
                                                   .arg(account.left(20))));
        xml.element(QLatin1String("CreDtTm"), created);
        xml.open(QLatin1String("FrToDt"));
        // The period is widened to whole days.
        xml.element(QLatin1String("FrDtTm"), isoDate(statement.from) + QStringLiteral("T00:00:00"));
        xml.element(QLatin1String("ToDtTm"), isoDate(statement.to) + QStringLiteral("T23:59:59"));
        xml.close(QLatin1String("FrToDt"));
        xml.open(QLatin1String("Acct"));
        xml.open(QLatin1String("Id"));
        if (ibanPattern.match(account).hasMatch()) {
            xml.element(QLatin1String("IBAN"), account);
        } else {
            xml.open(QLatin1String("Othr"));
            xml.element(QLatin1String("Id"), max35(account.isEmpty() ? QStringLiteral("UNKNOWN") : account));
            xml.close(QLatin1String("Othr"));
        }
        xml.close(QLatin1String("Id"));
        xml.element(QLatin1String("Ccy"), currency);
        xml.close(QLatin1String("Acct"));
        // The message requires a balance: without a printed one the opening
        // is written as zero (the apps import the entries, not this figure).
        writeBalance(xml, "OPBD", statement.openingCents.value_or(0), statement.from, currency);
        // The closing balance is written only when printed, dated at the statement's end.
        if (statement.closingCents)
            writeBalance(xml, "CLBD", *statement.closingCents, statement.to, currency);
        const QStringList ids = transactionIds(settings.account, statement.transactions);
        for (qsizetype i = 0; i < statement.transactions.size(); ++i) {
            const Transaction &t = statement.transactions.at(i);
            xml.open(QLatin1String("Ntry"));
            if (!t.reference.isEmpty())
                xml.element(QLatin1String("NtryRef"), max35(t.reference));
            writeAmount(xml, t.cents, currency);
            xml.element(QLatin1String("Sts"), QStringLiteral("BOOK"));
            writeDate(xml, QLatin1String("BookgDt"), t.date);
            // Without a value date, the booking date is written again.
            writeDate(xml, QLatin1String("ValDt"), t.valueDate.value_or(t.date));
            xml.element(QLatin1String("AcctSvcrRef"), ids.at(i));
            xml.open(QLatin1String("BkTxCd"));
            xml.open(QLatin1String("Prtry"));
            xml.element(QLatin1String("Cd"), QStringLiteral("NOTPROVIDED"));
            xml.close(QLatin1String("Prtry"));
            xml.close(QLatin1String("BkTxCd"));
            // The text is made single-line first, so the 140-unit pieces and the 500-unit summary
            // hold no breaks.
            const QString details = oneLine(t.description);
            if (!details.isEmpty()) {
                xml.open(QLatin1String("NtryDtls"));
                xml.open(QLatin1String("TxDtls"));
                xml.open(QLatin1String("RmtInf"));
                // Each unstructured line holds at most 140 characters.
                for (QString rest = details; !rest.isEmpty();) {
                    const QString line = cutToUnits(rest, 140);
                    xml.element(QLatin1String("Ustrd"), line);
                    // Exactly what was written is removed. Example: with 140-unit cuts, a 300-unit
                    // text gives pieces of 140, 140 and 20.
                    rest.remove(0, line.size());
                }
                xml.close(QLatin1String("RmtInf"));
                xml.close(QLatin1String("TxDtls"));
                xml.close(QLatin1String("NtryDtls"));
                xml.element(QLatin1String("AddtlNtryInf"), cutToUnits(details, 500));
            }
            xml.close(QLatin1String("Ntry"));
        }
        xml.close(QLatin1String("Stmt"));
    }
    xml.close(QLatin1String("BkToCstmrStmt"));
    // The Document element is closed by hand, because XmlOut never opened it and its depth is back
    // to zero here.
    out += QLatin1String("</Document>\n");
    return out.toUtf8();
}

} // namespace tf
