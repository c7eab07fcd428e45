/*
 * Builds a dialog with a searchable profile list, a hidden warning line and two buttons. The pick
 * is kept apart from the list, in a value that the pick handler writes and OK reads. OK without a
 * pick shows the warning and leaves the dialog open; a pick hides it again.
 */
#include "pages/ProfilePickerDialog.h"

#include "pages/CollarOpener.h"
#include "support/NumberText.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/SearchableSelect.h"
#include "widgets/StyledLabel.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

namespace kelmaro {

ProfilePickerDialog::ProfilePickerDialog(PickList profiles, std::function<bool(qint64 profileId)> store)
    : DialogRoute(QStringLiteral("Select a profile.")) {
    setObjectName(QStringLiteral("profileDialog"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* select = new SearchableSelect(SearchableSelect::Options(
        QStringLiteral("Profile"), QStringLiteral("Pick a Profile"), QStringLiteral("Search Profile")));
    select->setObjectName(QStringLiteral("profileSelect"));
    select->setAccessibleName(QStringLiteral("Profile"));
    select->setItems(profiles);
    auto* check = new QLabel(CollarOpener::noProfileText());
    check->setObjectName(QStringLiteral("profileCheckLabel"));
    StyledLabel::applyColor(check, KelmaroTheme::kmRedError());
    check->hide();
    column->addWidget(select);
    column->addWidget(check);
    setContent(content);

    // The pick made here, if any.
    auto picked = std::make_shared<std::optional<qint64>>();
    // The pick is shared by this handler and the one of OK, so it lives on after the constructor
    // returns.
    connect(select, &SearchableSelect::picked, this, [picked, check](const PickListItem& item) {
        *picked = NumberText::parseInteger(item.valueText()).value_or(0);
        check->hide();
    });
    addButton(QStringLiteral("CANCEL"), QStringLiteral("cancelButton"), [self = QPointer<ProfilePickerDialog>(this)] {
        if (self) self->close(false);
    });
    addButton(QStringLiteral("OK"), QStringLiteral("okButton"),
              [picked, check, store = std::move(store), self = QPointer<ProfilePickerDialog>(this)] {
                  // Comes before any use of the warning label, which belongs to the dialog's
                  // content.
                  if (!self) return;
                  if (!*picked) {
                      check->show();
                      return;
                  }
                  // With an empty store function nothing is stored and the dialog closes with
                  // false.
                  const bool stored = store && store(**picked);
                  // Asked again because store runs outside code, during which the dialog may have
                  // gone.
                  if (self) self->close(stored);
              });
}

}  // namespace kelmaro
