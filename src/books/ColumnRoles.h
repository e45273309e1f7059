#pragma once

#include "core/Zone.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace tf {

// What a column holds for the finance exports and the balance tools.
enum class ColumnRole { Date, ValueDate, Description, Reference, Debit, Credit, Amount, Balance };

// The key stored in templates ("date", "valueDate", "description",
// "reference", "debit", "credit", "amount", "balance").
QString roleKey(ColumnRole role);
std::optional<ColumnRole> roleFromKey(const QString &key);
QList<ColumnRole> allColumnRoles();

// The role a template zone carries under its "role" key; nothing when it has
// none or one this program does not know (kept in the zone as it was).
std::optional<ColumnRole> zoneRole(const Zone &zone);
// Sets or clears a zone's role; a new key goes after the zone's other keys.
void setZoneRole(Zone &zone, std::optional<ColumnRole> role);

// The columns of one table by role. A column has at most one role, and each
// role is held by at most one column.
class ColumnRoles
{
public:
    void set(const QString &column, std::optional<ColumnRole> role);
    std::optional<ColumnRole> roleOf(const QString &column) const;
    QString column(ColumnRole role) const; // empty when no column has it
    bool has(ColumnRole role) const { return !column(role).isEmpty(); }
    bool isEmpty() const { return m_columns.isEmpty(); }
    // Whether money can be read: one signed amount, or a debit or credit column.
    bool hasMoney() const { return has(ColumnRole::Amount) || has(ColumnRole::Debit) || has(ColumnRole::Credit); }

private:
    QHash<ColumnRole, QString> m_columns;
};

// The roles the zones of a template carry (columns named after zones).
ColumnRoles rolesFromZones(const ZoneList &zones);

// Roles guessed from column titles, in several languages, for columns not
// already given one in roles; the balance column as the running-balance
// tools preselect it.
ColumnRoles withRolesFromTitles(ColumnRoles roles, const QStringList &titles);

} // namespace tf
