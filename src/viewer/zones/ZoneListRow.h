#pragma once

#include "core/Zone.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

namespace tf {

class ZoneDot;

// One zone in the zone list: colour dot, editable name, strict toggle and
// remove button. The row only reports what the user did; the panel passes it
// on to the ZoneEditor.
class ZoneListRow : public QWidget
{
    Q_OBJECT
public:
    ZoneListRow(const Zone &zone, bool selected, QWidget *parent = nullptr);

    double zoneId() const { return m_zoneId; }
    bool isSelected() const { return m_selected; }
    QLineEdit *nameEdit() const { return m_nameEdit; }
    QToolButton *strictButton() const { return m_strictButton; }
    QToolButton *removeButton() const { return m_removeButton; }

    // Shows the zone as it is now, keeping a name that is being typed.
    void showZone(const Zone &zone, bool selected);

    // Stops all reports before the row is thrown away (it may be deleted
    // later, from inside one of its own signals).
    void retire();

signals:
    void clicked(double zoneId);
    void renamed(double zoneId, const QString &text);
    void strictToggled(double zoneId);
    void removeRequested(double zoneId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void commitName();
    void showStrict(bool strict);
    void nameTheField();
    void labelTheButtons();

    double m_zoneId = 0;
    QString m_name; // the zone's name as last shown or committed
    bool m_selected = false;
    std::optional<bool> m_strictShown; // none until first shown
    bool m_pressed = false;
    ZoneDot *m_dot = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QToolButton *m_strictButton = nullptr;
    QToolButton *m_removeButton = nullptr;
};

} // namespace tf
