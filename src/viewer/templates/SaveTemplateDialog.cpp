/*
 * Shows the Save Template card as a view of TemplateController's save state. The controller's
 * saveDialogOpenChanged signal drives showState, which either opens the card with the proposed
 * name or closes it. Save, Enter, Cancel and Escape only forward to the controller. The card never
 * closes itself when the user confirms; it closes when the controller reports the dialog closed,
 * which after a confirm happens only once the file is written.
 */
#include "SaveTemplateDialog.h"

#include "ui/DialogParts.h"
#include "TemplateController.h"

#include "ui/Icons.h"
#include "ui/Localizer.h"
#include "ui/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tf {

using dialogparts::makeLabel;

SaveTemplateDialog::SaveTemplateDialog(TemplateController &controller, QWidget *host)
    : ModalOverlay(host, Placement::Center)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("save-template-modal"));
    setCardWidth(380);
    // A click on the backdrop does not dismiss the card; Escape still does, through the dismissed
    // signal wired below.
    setDismissOnBackdrop(false);

    QVBoxLayout *layout = dialogparts::makeContent(this, QStringLiteral("save-template-dialog"));
    QWidget *content = card();

    auto *badge = new dialogparts::IconBadge(QStringLiteral("save"), theme::brand, theme::brandSoft, 48, content);
    m_heading = makeLabel(QStringLiteral("dialog-title"), QStringLiteral("Save Template"), content);
    m_heading->setAlignment(Qt::AlignCenter);
    m_description = makeLabel(QStringLiteral("dialog-desc"), QStringLiteral("Save zones for later use"), content);
    m_description->setAlignment(Qt::AlignCenter);
    m_label = makeLabel(QStringLiteral("field-label"), QStringLiteral("Template Name"), content);
    m_name = new QLineEdit(content);
    m_name->setObjectName(QStringLiteral("template-name"));
    m_name->setPlaceholderText(QStringLiteral("my-bank-statement.json"));
    m_label->setBuddy(m_name);

    m_cancel = new QPushButton(QStringLiteral("Cancel"), content);
    m_cancel->setObjectName(QStringLiteral("dialog-cancel"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_save = new QPushButton(QStringLiteral("Save File"), content);
    m_save->setObjectName(QStringLiteral("save-template-confirm"));
    m_save->setProperty("variant", QStringLiteral("primary"));
    m_save->setIcon(icons::icon(QStringLiteral("download"), Qt::white));
    m_save->setIconSize(QSize(15, 15));
    m_save->setCursor(Qt::PointingHandCursor);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);

    layout->addWidget(badge, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(m_heading);
    layout->addSpacing(2);
    layout->addWidget(m_description);
    layout->addSpacing(20);
    layout->addWidget(m_label);
    layout->addSpacing(6);
    layout->addWidget(m_name);
    layout->addSpacing(22);
    layout->addLayout(buttons);

    Localizer &localizer = Localizer::instance();
    localizer.bindText(m_heading, "sm_title");
    localizer.bindText(m_description, "sm_desc");
    localizer.bindText(m_label, "sm_label");
    localizer.bindText(m_cancel, "sm_cancel");
    localizer.bindText(m_save, "sm_save");
    localizer.bindPlaceholder(m_name, "sm_placeholder");
    // Keeps the name field's accessible name equal to the label's text each time the localizer
    // runs this callback, so it follows the label into each language.
    localizer.bind(this, [this] { m_name->setAccessibleName(m_label->text()); });
    setInitialFocus(m_name);
    setDefaultButton(m_save);

    // One handler for the button and for Enter in the field, so both hand the field's current text
    // to the controller, which then asks for a path and writes the file.
    const auto confirm = [this] { m_controller.confirmSaveTemplate(m_name->text()); };
    connect(m_save, &QPushButton::clicked, this, confirm);
    connect(m_name, &QLineEdit::returnPressed, this, confirm);
    connect(m_cancel, &QPushButton::clicked, &m_controller, &TemplateController::closeSaveTemplate);
    // Cancel and Escape both go through the controller; its signal then closes the card through
    // showState, so the controller's flag and the widget stay in step.
    connect(this, &ModalOverlay::dismissed, &m_controller, &TemplateController::closeSaveTemplate);
    connect(&m_controller, &TemplateController::saveDialogOpenChanged, this, &SaveTemplateDialog::showState);
    // Brings the widget into line with a controller that may already have the dialog open when
    // this widget is built.
    showState(m_controller.saveDialogOpen());
}

void SaveTemplateDialog::showState(bool open)
{
    // A close request on a card that is already closed does nothing.
    if (!open) {
        if (isOpen())
            close();
        return;
    }
    // Every opening starts from the proposed name, all of it selected so that
    // typing replaces it.
    m_name->setText(m_controller.proposedName());
    // The text is set before opening so the card appears with the new name; focus and selection
    // follow the opening, once the field is shown and can take focus.
    ModalOverlay::open();
    m_name->setFocus(Qt::PopupFocusReason);
    m_name->selectAll();
}

} // namespace tf
