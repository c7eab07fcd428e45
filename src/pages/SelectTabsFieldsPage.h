#pragma once

#include "widgets/Route.h"

#include <qcoro/qcorotask.h>
#include <QList>
#include <QPointer>

namespace kelmaro {

class AppBar;
class CardColumn;
class DialogRoute;
class FloatingButton;
class ProfileTabCard;
class RefreshableList;
class SelectTabsFieldsPageState;
class ValidatedField;

// The viewing-profile editor, "Selection of tabs / fields": every logging table of the registry
// as a collapsible card with its offered fields as tick boxes, ticked where the profile already
// names the field (profile 1: where any profile does). A new profile (id 0) is stored under the
// name its dialog asks for; an existing one takes the ticked fields at once. It lives in the
// profile list's place, and every way back puts a new list there.
class SelectTabsFieldsPage : public Route {
    Q_OBJECT
public:
    static const QString& titleText();         // "Selection of tabs / fields"
    static const QString& introText();         // "Select tabs and fields to create a viewing ..."
    static const QString& emptyMessageText();  // "You may not have the catalogs synced."
    static const QString& dialogTitleText();   // "New profile."
    static const QString& nameHintText();      // "Enter the name of the new profile..."

    explicit SelectTabsFieldsPage(qint64 profileId, QWidget* parent = nullptr);

    SelectTabsFieldsPageState* state() const { return state_; }
    AppBar* appBar() const { return appBar_; }
    FloatingButton* storeButton() const { return store_; }
    RefreshableList* list() const { return list_; }
    QList<ProfileTabCard*> cards() const { return cards_; }
    // The name dialog while it is open.
    DialogRoute* nameDialog() const;

    // The load, as the list's reload runs it: a failure is printed and the page keeps what it
    // showed.
    QCoro::Task<> reload();
    // Whether a load has ended since the page was first shown, however it ended.
    bool hasLoaded() const { return loads_ > 0; }
    // The card of one tab entry.
    ProfileTabCard* wCardTabItem(int index);
    // Empties the name and opens the "New profile." dialog.
    void fnDialogoNombreNuevoPerfil();

protected:
    void onFirstShown() override;

private:
    // Draws every card anew (after a load).
    void fnListaPestanas();
    void syncCards(const QString& table);
    void newProfileConfirmed();
    void updateProfile();
    // The success alert whose button goes back to the list.
    void showStored(const QString& text);

    SelectTabsFieldsPageState* state_ = nullptr;
    int loads_ = 0;
    AppBar* appBar_ = nullptr;
    FloatingButton* store_ = nullptr;
    RefreshableList* list_ = nullptr;
    CardColumn* column_ = nullptr;
    QList<ProfileTabCard*> cards_;
    QPointer<DialogRoute> dialog_;
    QPointer<ValidatedField> nameField_;
};

// Puts a new profile list in the place of the editor that holds `context` (any modal route still
// above the editor goes first).
void fnBackPage(QWidget* context);

}  // namespace kelmaro
