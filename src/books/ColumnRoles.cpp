/*
 * Keeps column roles in three places and converts between them. A role maps to the key stored in
 * template zones, and the zone stores that key as a string under "role" in its extra data.
 * ColumnRoles holds the role assignments for one table. rolesFromZones fills a ColumnRoles from
 * template zones, and withRolesFromTitles then fills the roles still free from column titles. That
 * second step picks the balance column through statementBalanceColumn before it tries any title
 * pattern.
 */
#include "ColumnRoles.h"

#include "core/BalanceCheck.h"

#include <QRegularExpression>

namespace tf {

namespace {

struct RoleName
{
    ColumnRole role;
    const char *key;
};

// roleKey and roleFromKey scan this table in order, and allColumnRoles returns roles in the same
// order.
constexpr RoleName kRoleNames[] = {
    {ColumnRole::Date, "date"},         {ColumnRole::ValueDate, "valueDate"}, {ColumnRole::Description, "description"},
    {ColumnRole::Reference, "reference"}, {ColumnRole::Debit, "debit"},     {ColumnRole::Credit, "credit"},
    {ColumnRole::Amount, "amount"},     {ColumnRole::Balance, "balance"},
};

} // namespace

QString roleKey(ColumnRole role)
{
    for (const RoleName &name : kRoleNames) {
        if (name.role == role)
            return QLatin1String(name.key);
    }
    // A role missing from the table gets an empty key.
    return QString();
}

std::optional<ColumnRole> roleFromKey(const QString &key)
{
    for (const RoleName &name : kRoleNames) {
        // The comparison is exact and case-sensitive, so "Date" or " date" gives no role.
        if (key == QLatin1String(name.key))
            return name.role;
    }
    return std::nullopt;
}

QList<ColumnRole> allColumnRoles()
{
    QList<ColumnRole> roles;
    for (const RoleName &name : kRoleNames)
        roles.append(name.role);
    return roles;
}

std::optional<ColumnRole> zoneRole(const Zone &zone)
{
    const auto found = zone.extra.find("role");
    // A missing key and a non-string value both count as no role; an unknown string also gives
    // none through roleFromKey.
    if (found == zone.extra.end() || !found->is_string())
        return std::nullopt;
    return roleFromKey(QString::fromStdString(found->get<std::string>()));
}

void setZoneRole(Zone &zone, std::optional<ColumnRole> role)
{
    if (!role) {
        zone.extra.erase("role");
        // The key also leaves keyOrder, so the zone no longer lists a key it does not hold.
        std::erase(zone.keyOrder, std::string("role"));
        return;
    }
    // The key is appended only when hasKey reports it absent, so setting a role again keeps its
    // place and adds no duplicate.
    if (!zone.hasKey("role"))
        zone.keyOrder.push_back("role");
    zone.extra["role"] = roleKey(*role).toStdString();
}

void ColumnRoles::set(const QString &column, std::optional<ColumnRole> role)
{
    // Dropping every entry that already names this column keeps each column to one role; erase
    // returns the next iterator, so the loop stays valid.
    for (auto it = m_columns.begin(); it != m_columns.end();) {
        if (it.value() == column)
            it = m_columns.erase(it);
        else
            ++it;
    }
    // insert replaces the column that held this role. Example: set("Amt", Debit) then set("Amt",
    // Credit) leaves only Credit → "Amt". With no role, the call only clears the column.
    if (role)
        m_columns.insert(*role, column);
}

std::optional<ColumnRole> ColumnRoles::roleOf(const QString &column) const
{
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        if (it.value() == column)
            return it.key();
    }
    return std::nullopt;
}

QString ColumnRoles::column(ColumnRole role) const
{
    // A role no column holds gives an empty string, which is what has() tests.
    return m_columns.value(role);
}

ColumnRoles rolesFromZones(const ZoneList &zones)
{
    ColumnRoles roles;
    for (const Zone &zone : zones) {
        // The first zone with a role keeps it, and later zones with the same role are ignored.
        // Names are trimmed, so " Date " and "Date" name one column.
        if (const auto role = zoneRole(zone); role && !roles.has(*role))
            roles.set(zone.name.trimmed(), role);
    }
    return roles;
}

ColumnRoles withRolesFromTitles(ColumnRoles roles, const QStringList &titles)
{
    const auto pattern = [](const char *words) {
        return QRegularExpression(QLatin1String(words), QRegularExpression::CaseInsensitiveOption);
    };
    // Value date first: its titles also name a date.
    static const QList<QPair<ColumnRole, QRegularExpression>> guesses = {
        {ColumnRole::ValueDate, pattern("valut|value\\s*date|wertstellung|date\\s*de\\s*valeur|fecha\\s*valor")},
        {ColumnRole::Date, pattern("date|datum|fecha|data|buchung|booking|posted")},
        {ColumnRole::Debit, pattern("debit|débit|withdraw|soll|lastschrift|belastung|cargo|uscite|money\\s*out|paid\\s*out")},
        {ColumnRole::Credit, pattern("credit|crédit|deposit|haben|gutschrift|abono|entrate|money\\s*in|paid\\s*in")},
        {ColumnRole::Amount, pattern("amount|betrag|montant|importe|importo|bedrag|valor")},
        {ColumnRole::Reference, pattern("ref|beleg|cheque|check\\s*no")},
        {ColumnRole::Description, pattern("descr|details|text|verwendung|libell|concepto|narrat|particulars|memo|payee")},
    };
    // Titles that already hold a role are blanked in a copy, so statementBalanceColumn cannot
    // choose them. Their positions stay, so the index it returns still points into titles; a
    // negative index means none was found.
    if (!roles.has(ColumnRole::Balance)) {
        // Columns given another role are not offered.
        QStringList free = titles;
        for (QString &title : free) {
            if (roles.roleOf(title))
                title.clear();
        }
        if (const int balance = statementBalanceColumn(free); balance >= 0)
            roles.set(titles.at(balance), ColumnRole::Balance);
    }
    // Roles are tried in list order, and each takes the first free title its pattern finds
    // anywhere in it. "Value date" matches both ValueDate and Date; ValueDate comes first and
    // takes it, and Date then skips it because roleOf already answers.
    for (const auto &[role, regex] : guesses) {
        if (roles.has(role))
            continue;
        for (const QString &title : titles) {
            if (!roles.roleOf(title) && regex.match(title).hasMatch()) {
                roles.set(title, role);
                break;
            }
        }
    }
    return roles;
}

} // namespace tf
