/*
 * Turns a table of cells, read through its column roles, into a Statement of dated, signed
 * transactions with opening and closing balances, naming each row it cannot read. readStatement
 * works in two passes. First, movementOf reads each row's money with readMoney, sorting rows into
 * problems, balance-only rows and candidates. Then a date format is fixed, either the one given or
 * the single one formatsReadingAll accepts, and each candidate's dates are read and given years
 * from yearSource through completeDates. The helpers around it map account types to keys, read the
 * template's "statement" object and word row problems.
 */
#include "Statement.h"

#include "MoneyText.h"

#include <QRegularExpression>

namespace tf {

namespace {

QString cellAt(const QStringList &row, int column)
{
    // Out-of-range columns, including -1 for a role that is absent, read as an empty cell;
    // readMoney reports that as Empty, so the row moves no money.
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}

// The row's movement in cents; nothing with no problem when it moves no money.
struct Movement
{
    std::optional<qint64> cents;
    bool creditDebitMarked = false;
    std::optional<RowProblem> problem;
};

// An amount column, when present, wins, and the debit and credit columns are then not read. A
// blank amount gives no cents and no problem.
Movement movementOf(const QStringList &row, int rowIndex, const QStringList &columns, int amount, int debit,
                    int credit)
{
    Movement movement;
    const auto problemFor = [&](int column, const MoneyRead &read) {
        return RowProblem{rowIndex, RowProblem::Field::Amount, columns.at(column), cellAt(row, column),
                          moneyProblemText(read.problem)};
    };
    if (amount >= 0) {
        const MoneyRead read = readMoney(cellAt(row, amount));
        if (read.ok()) {
            movement.cents = read.cents;
            movement.creditDebitMarked = read.creditDebitMarked;
        }
        else if (read.problem != MoneyRead::Problem::Empty)
            movement.problem = problemFor(amount, read);
        return movement;
    }
    qint64 total = 0;
    bool any = false;
    // Credit is read first with +1, then debit with -1, so a row with both is netted. Traced:
    // credit 100.00 and debit 30.00 give 10000 - 3000 = 7000 cents.
    for (const auto &[column, sign] : {std::pair{credit, 1}, std::pair{debit, -1}}) {
        if (column < 0)
            continue;
        const MoneyRead read = readMoney(cellAt(row, column));
        // A blank cell in one of the two columns is skipped; only a row with both blank moves no
        // money.
        if (read.problem == MoneyRead::Problem::Empty)
            continue;
        if (!read.ok()) {
            // The first unreadable cell ends the row with that problem, and the other column is
            // not read.
            movement.problem = problemFor(column, read);
            return movement;
        }
        // The column says which way the money went, whatever sign it prints.
        total += sign * std::abs(*read.cents);
        any = true;
        // The columns give the direction; no sign choice turns it.
        movement.creditDebitMarked = true;
    }
    if (any)
        movement.cents = total;
    return movement;
}

} // namespace

QString accountTypeKey(AccountType type)
{
    switch (type) {
    case AccountType::Checking:
        return QStringLiteral("checking");
    case AccountType::Savings:
        return QStringLiteral("savings");
    case AccountType::CreditCard:
        return QStringLiteral("creditcard");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

std::optional<AccountType> accountTypeFromKey(const QString &key)
{
    for (AccountType type : {AccountType::Checking, AccountType::Savings, AccountType::CreditCard}) {
        // The comparison is case-sensitive, so "Checking" is not a known key.
        if (accountTypeKey(type) == key)
            return type;
    }
    return std::nullopt;
}

StatementSettingsRead statementSettingsFromTemplate(const Json &root)
{
    StatementSettingsRead read;
    // A root that is not an object, or has no "statement" key, gives default settings and no
    // problems. The year is never set from here.
    if (!root.is_object())
        return read;
    const auto found = root.find("statement");
    if (found == root.end())
        return read;
    if (!found->is_object()) {
        read.problems.append(QStringLiteral("\"statement\" is not an object"));
        return read;
    }
    const Json &object = *found;
    // A missing key keeps the default. Text is trimmed, and a value of another type is named in
    // problems and leaves the default in place.
    const auto text = [&](const char *key, QString &into) {
        const auto it = object.find(key);
        if (it == object.end())
            return;
        if (it->is_string())
            into = QString::fromStdString(it->get<std::string>()).trimmed();
        else
            read.problems.append(QStringLiteral("statement %1 is not text").arg(QLatin1String(key)));
    };
    text("account", read.settings.account);
    text("currency", read.settings.currency);
    text("dateFormat", read.settings.dateFormat);
    QString type;
    text("accountType", type);
    // A missing or blank accountType keeps Checking.
    if (!type.isEmpty()) {
        if (const auto known = accountTypeFromKey(type))
            read.settings.accountType = *known;
        else
            read.problems.append(QStringLiteral("statement accountType %1 is not checking, savings or creditcard")
                                     .arg(type.left(40)));
    }
    if (const auto it = object.find("invertSign"); it != object.end()) {
        if (it->is_boolean())
            read.settings.invertSign = it->get<bool>();
        else
            read.problems.append(QStringLiteral("statement invertSign is not true or false"));
    }
    // An unusable format is named and then cleared, so readStatement falls back to choosing one
    // from the date cells.
    if (!read.settings.dateFormat.isEmpty() && !DateFormat::parse(read.settings.dateFormat)) {
        read.problems.append(QStringLiteral("statement dateFormat %1 is no date format").arg(read.settings.dateFormat.left(40)));
        read.settings.dateFormat.clear();
    }
    return read;
}

YearSource yearSource(const StatementSettings &settings, const std::optional<StatementPeriod> &printedPeriod)
{
    YearSource years;
    // A year the user gave wins outright, and the printed period is then not used at all.
    if (settings.year)
        years.firstYear = settings.year;
    else
        years.period = printedPeriod;
    return years;
}

QString rowProblemText(const RowProblem &problem)
{
    static const char *const fields[] = {"date", "value date", "amount", "balance"};
    // The row is shown counting from 1, so index 3 prints as "row 4". The fields array follows the
    // order of RowProblem::Field and is indexed by it.
    return QStringLiteral("row %1: %2 '%3' in column %4 (%5)")
        .arg(problem.row + 1)
        .arg(QLatin1String(fields[int(problem.field)]), problem.text.left(60), problem.column, problem.why);
}

StatementRead readStatement(const QStringList &columns, const QList<QStringList> &rows, const ColumnRoles &roles,
                            const StatementSettings &settings, const std::optional<StatementPeriod> &printedPeriod)
{
    StatementRead result;
    Statement &statement = result.statement;
    const auto indexOf = [&](ColumnRole role) {
        // A role whose column name is not among the columns also gives -1, as if the role were
        // absent.
        return roles.has(role) ? int(columns.indexOf(roles.column(role))) : -1;
    };
    const int date = indexOf(ColumnRole::Date);
    const int valueDate = indexOf(ColumnRole::ValueDate);
    const int description = indexOf(ColumnRole::Description);
    const int reference = indexOf(ColumnRole::Reference);
    const int amount = indexOf(ColumnRole::Amount);
    const int debit = indexOf(ColumnRole::Debit);
    const int credit = indexOf(ColumnRole::Credit);
    const int balance = indexOf(ColumnRole::Balance);
    if (date < 0) {
        result.error = QStringLiteral("no column holds the date");
        return result;
    }
    if (amount < 0 && debit < 0 && credit < 0) {
        result.error = QStringLiteral("no column holds the amount (an amount, or debit and credit)");
        return result;
    }

    // First pass: the rows that move money, and the balances around them.
    struct Candidate
    {
        int row;
        qint64 cents;
    };
    QList<Candidate> candidates;
    QList<RowProblem> problems;
    // The index of the last balance-only row treated as a closing line; a later transaction
    // balance may only replace it when it lies below this row.
    int closingRow = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &row = rows.at(i);
        const Movement movement = movementOf(row, i, columns, amount, debit, credit);
        // A row with a money problem is dropped here. It still counts as a row before any later
        // balance-only line, so that line is not taken as the opening.
        if (movement.problem) {
            problems.append(*movement.problem);
            continue;
        }
        if (!movement.cents) {
            // Opening and closing balance lines carry a balance and no money.
            const MoneyRead printed = readMoney(cellAt(row, balance));
            if (balance >= 0 && printed.ok()) {
                // A balance-only row opens the statement only when no transaction or problem row
                // came before it. Each later one overwrites the closing, so the last one wins.
                if (candidates.isEmpty() && problems.isEmpty())
                    statement.openingCents = printed.cents;
                else {
                    statement.closingCents = printed.cents;
                    closingRow = i;
                }
            }
            continue;
        }
        // Inverting turns printed signs only: CR, DR and the debit and
        // credit columns already say which way the money went.
        const bool invert = settings.invertSign && !movement.creditDebitMarked;
        candidates.append({i, invert ? -*movement.cents : *movement.cents});
    }

    // Only candidate rows' date cells decide the format; balance lines and problem rows do not
    // take part.
    QString pattern = settings.dateFormat;
    if (pattern.isEmpty()) {
        QStringList cells;
        for (const Candidate &c : candidates)
            cells.append(cellAt(rows.at(c.row), date));
        result.formatCandidates = formatsReadingAll(cells);
        if (result.formatCandidates.size() == 1) {
            pattern = result.formatCandidates.first();
        } else if (!candidates.isEmpty()) {
            result.error = result.formatCandidates.isEmpty()
                ? QStringLiteral("no known date format reads every date; give one")
                : QStringLiteral("the dates read in more than one format (%1); choose one")
                      .arg(result.formatCandidates.join(QStringLiteral(", ")));
            return result;
        }
    }
    const std::optional<DateFormat> format = DateFormat::parse(pattern.isEmpty() ? QStringLiteral("YYYY-MM-DD") : pattern);
    if (!format) {
        result.error = QStringLiteral("%1 is no date format").arg(pattern);
        return result;
    }
    // Stored as the format reports its own pattern, which may differ in form from the text given.
    statement.dateFormat = format->pattern();

    // Second pass: dates, with years from the period or the user.
    struct Dated
    {
        Candidate candidate;
        PrintedDate date;
        std::optional<PrintedDate> valueDate;
    };
    QList<Dated> dated;
    QList<PrintedDate> printedDates;
    for (const Candidate &c : candidates) {
        const QStringList &row = rows.at(c.row);
        const auto printed = format->read(cellAt(row, date));
        if (!printed) {
            problems.append({c.row, RowProblem::Field::Date, columns.at(date), cellAt(row, date),
                             cellAt(row, date).trimmed().isEmpty() ? QStringLiteral("no date")
                                                                   : QStringLiteral("not a date in %1").arg(format->pattern())});
            continue;
        }
        std::optional<PrintedDate> printedValue;
        // A blank value date is allowed. One that cannot be read drops the whole row.
        if (valueDate >= 0 && !cellAt(row, valueDate).trimmed().isEmpty()) {
            printedValue = format->read(cellAt(row, valueDate));
            if (!printedValue) {
                problems.append({c.row, RowProblem::Field::ValueDate, columns.at(valueDate), cellAt(row, valueDate),
                                 QStringLiteral("not a date in %1").arg(format->pattern())});
                continue;
            }
        }
        // dated and printedDates grow together, so real.at(k) below belongs to dated.at(k).
        dated.append({c, *printed, printedValue});
        printedDates.append(*printed);
    }
    const YearSource years = yearSource(settings, printedPeriod);
    const QList<std::optional<QDate>> real = completeDates(printedDates, years);
    // Value dates take the year that puts them nearest their booking date.
    const auto valueDateNear = [](const PrintedDate &printed, const QDate &booked) -> std::optional<QDate> {
        if (printed.year) {
            const QDate d(*printed.year, printed.month, printed.day);
            return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
        }
        return completeDates({printed}, YearSource{StatementPeriod{booked, booked}, {}}).first();
    };

    for (qsizetype k = 0; k < dated.size(); ++k) {
        const Dated &d = dated.at(k);
        const QStringList &row = rows.at(d.candidate.row);
        if (!real.at(k)) {
            // The message tells apart a date that had no year source at all from one that does not
            // exist in the year it was given.
            const bool noYear = !d.date.year && !years.period && !years.firstYear;
            problems.append({d.candidate.row, RowProblem::Field::Date, columns.at(date), cellAt(row, date),
                             noYear ? QStringLiteral("no year: give the year or the statement period")
                                    : QStringLiteral("no such date in that year")});
            continue;
        }
        Transaction t;
        t.row = d.candidate.row;
        t.date = *real.at(k);
        t.cents = d.candidate.cents;
        if (d.valueDate) {
            t.valueDate = valueDateNear(*d.valueDate, t.date);
            if (!t.valueDate) {
                problems.append({d.candidate.row, RowProblem::Field::ValueDate, columns.at(valueDate),
                                 cellAt(row, valueDate), QStringLiteral("no such date in that year")});
                continue;
            }
        }
        // simplified collapses runs of whitespace, such as line breaks inside a cell, into single
        // spaces.
        t.description = cellAt(row, description).simplified();
        t.reference = cellAt(row, reference).simplified();
        // An unreadable balance leaves balanceCents empty and is not named as a problem.
        if (const MoneyRead printed = readMoney(cellAt(row, balance)); balance >= 0 && printed.ok())
            t.balanceCents = printed.cents;
        statement.transactions.append(t);
    }
    // Problems from the two passes were appended separately, so they are put back in row order.
    // Each row holds at most one, since a row is dropped at its first problem.
    std::sort(problems.begin(), problems.end(), [](const RowProblem &a, const RowProblem &b) { return a.row < b.row; });
    statement.problems = problems;

    const auto &ts = statement.transactions;
    if (!statement.openingCents && !ts.isEmpty() && ts.first().balanceCents)
        statement.openingCents = *ts.first().balanceCents - ts.first().cents;
    // The last transaction's balance becomes the closing only when no closing line was printed
    // below it; a printed closing line wins.
    if (!ts.isEmpty() && ts.last().balanceCents && ts.last().row > closingRow)
        statement.closingCents = ts.last().balanceCents;
    // A user-given year sets aside the printed period, so the range then comes from the
    // transactions.
    if (printedPeriod && !settings.year) {
        statement.from = printedPeriod->from;
        statement.to = printedPeriod->to;
    } else if (!ts.isEmpty()) {
        // The earliest and latest dates are used rather than the first and last rows, so tables
        // listed newest first still give the right range.
        const auto [first, last] = std::minmax_element(ts.begin(), ts.end(), [](const Transaction &a, const Transaction &b) {
            return a.date < b.date;
        });
        statement.from = first->date;
        statement.to = last->date;
    }
    return result;
}

} // namespace tf
