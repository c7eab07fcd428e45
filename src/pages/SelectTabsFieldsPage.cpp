/*
 * Builds the editor over a state object and keeps no tick of its own. A toggle on a card goes
 * straight to the state, which changes its data and emits ticksChanged; syncCards() then writes
 * the result back into that table's cards. The first showing reads the user id and requests a
 * reload, whose loaded signal makes fnListaPestanas() build new cards. A new profile is stored
 * through the name dialog and an existing one directly, and both end in a success alert whose
 * confirmation calls fnBackPage(). Cards refer to entries by index, so they must be rebuilt
 * whenever a load replaces the entries.
 */
#include "pages/SelectTabsFieldsPage.h"

#include "pages/PageView.h"
#include "pages/SelectTabsFieldsPageState.h"
#include "pages/TabsFieldConfigPage.h"
#include "pages/partials/ProfileTabCard.h"
#include "support/Guarded.h"
#include "support/Log.h"
#include "support/TextHolder.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/CardColumn.h"
#include "widgets/DialogRoute.h"
#include "widgets/ErrorView.h"
#include "widgets/FloatingButton.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"
#include "widgets/ValidatedField.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

const QColor kSaveGreen = KelmaroTheme::kmGreenDark();
const QColor kUpdateYellow = KelmaroTheme::kmYellowDark();
const QColor kIntroBlue = KelmaroTheme::kmBlueDark();

// The route that holds the widget.
Route* routeOf(QWidget* widget) {
    // The walk starts at the widget itself, so a Route passed in is its own answer. A null widget,
    // or one outside any route, gives null.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* route = qobject_cast<Route*>(w)) return route;
    }
    return nullptr;
}

}  // namespace

// The text is built on the first call and lives until the program ends, so the returned reference
// stays valid. The other texts below work the same way.
const QString& SelectTabsFieldsPage::titleText() {
    static const QString text = QStringLiteral("Selection of tabs / fields");
    return text;
}

const QString& SelectTabsFieldsPage::introText() {
    static const QString text = QStringLiteral("Select tabs and fields to create a viewing profile for the holes.");
    return text;
}

const QString& SelectTabsFieldsPage::emptyMessageText() {
    static const QString text = QStringLiteral("You may not have the catalogs synced.");
    return text;
}

const QString& SelectTabsFieldsPage::dialogTitleText() {
    static const QString text = QStringLiteral("New profile.");
    return text;
}

// Serves twice: as the hint of the name field and as the text given to its required validator.
const QString& SelectTabsFieldsPage::nameHintText() {
    static const QString text = QStringLiteral("Enter the name of the new profile...");
    return text;
}

// The state is created before the widgets, because the choice of button and the first drawing
// below read from it. It is a child of the page and is deleted with it.
SelectTabsFieldsPage::SelectTabsFieldsPage(qint64 profileId, QWidget* parent)
    : Route(Kind::Page, parent),
      state_(new SelectTabsFieldsPageState(profileId, PageView::of(this, PageView::Routes::ownRoute), this)) {
    setObjectName(QStringLiteral("selectTabsFieldsPage"));
    appBar_ = new AppBar(titleText());
    connect(appBar_, &AppBar::backPressed, this, [this] { fnBackPage(this); });
    QVBoxLayout* body = AppBar::layOutPage(this, appBar_);
    auto* intro = new QLabel(introText());
    intro->setObjectName(QStringLiteral("introLabel"));
    intro->setWordWrap(true);
    intro->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; padding: 12px; }")
                             .arg(kIntroBlue.name(), KelmaroTheme::kmWhite().name()));
    body->addWidget(intro);

    list_ = new RefreshableList;
    column_ = new CardColumn(RefreshableList::reloadButtonClearance, FloatingButton::clearance());
    column_->setObjectName(QStringLiteral("tabCards"));
    list_->setWidget(column_);
    list_->setReloadHandler([this] { return reload(); });
    body->addWidget(list_, 1);

    // Id 0 gets the button that opens the name dialog, any other id the one that stores at once.
    // The id is fixed at construction, so the choice holds for the life of the page.
    if (state_->isNewProfile()) {
        store_ = new FloatingButton(Glyphs::icon(Glyphs::Name::Save, KelmaroTheme::kmWhite(), 26), kSaveGreen,
                                    QStringLiteral("Save as a new profile"), this);
        store_->setObjectName(QStringLiteral("saveProfileButton"));
        connect(store_, &QToolButton::clicked, this, [this] { fnDialogoNombreNuevoPerfil(); });
    } else {
        store_ = new FloatingButton(Glyphs::icon(Glyphs::Name::Update, KelmaroTheme::kmWhite(), 26), kUpdateYellow,
                                    QStringLiteral("Update the profile"), this);
        store_->setObjectName(QStringLiteral("updateProfileButton"));
        connect(store_, &QToolButton::clicked, this, [this] { updateProfile(); });
    }

    // A load replaces the entries and so needs new cards, while a change of ticks keeps the cards
    // and only syncs them.
    connect(state_, &SelectTabsFieldsPageState::loaded, this, &SelectTabsFieldsPage::fnListaPestanas);
    connect(state_, &SelectTabsFieldsPageState::ticksChanged, this, &SelectTabsFieldsPage::syncCards);
    // No load has run yet, so this first call shows the empty message, which stays until a load
    // finds tables.
    fnListaPestanas();
}

// dialog_ turns null when the dialog is destroyed; the stack test covers the time in which a
// closed dialog still exists.
DialogRoute* SelectTabsFieldsPage::nameDialog() const {
    return dialog_ && dialog_->isOnStack() ? dialog_.data() : nullptr;
}

void SelectTabsFieldsPage::onFirstShown() {
    // Only storing a new profile uses the user id. The ticks load without it, so the read is
    // guarded on its own and the reload request stands outside.
    callGuarded([this] { state_->readUserId(); }, QStringLiteral("userInfo"));
    list_->requestReload();
}

QCoro::Task<> SelectTabsFieldsPage::reload() {
    try {
        // The state emits loaded() before this call returns, so the cards are already redrawn when
        // it ends.
        state_->fnCargarTabs();
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnCargarTabs", e);
    }
    // Stands after the catch, so that a failed load is counted too.
    ++loads_;
    // Makes the function a coroutine, as the return type needs, although nothing here is awaited.
    co_return;
}

void SelectTabsFieldsPage::fnListaPestanas() {
    // Emptied first, because wCardTabItem() appends each card it makes. After the loop there is
    // one card per entry, in entry order.
    cards_.clear();
    QList<QWidget*> shown;
    const int count = static_cast<int>(state_->tabEntries().size());
    for (int i = 0; i < count; ++i) shown.append(wCardTabItem(i));
    // The message widget is not added to cards_, so syncCards() does not meet it.
    if (shown.isEmpty()) shown.append(errorWidget(nullptr, emptyMessageText(), TabsFieldConfigPage::emptyTitleText()));
    column_->setCards(shown);
}

// The index must be a valid place in tabEntries(). Each call also adds the new card to cards_,
// which is why fnListaPestanas() clears that list before a new round.
ProfileTabCard* SelectTabsFieldsPage::wCardTabItem(int index) {
    const auto& entry = state_->tabEntries()[static_cast<size_t>(index)];
    auto* card = new ProfileTabCard(index, entry.table);
    // Synced before the signals are connected, so that setting the first ticks cannot travel back
    // to the state as a change by the user.
    card->sync(entry.tick, state_->fields(entry.table));
    connect(card, &ProfileTabCard::tabToggled, state_, &SelectTabsFieldsPageState::setTabTick);
    connect(card, &ProfileTabCard::fieldToggled, state_, &SelectTabsFieldsPageState::setFieldTick);
    cards_.append(card);
    return card;
}

void SelectTabsFieldsPage::syncCards(const QString& table) {
    // A table listed twice has two cards over one field list: both show each change.
    for (ProfileTabCard* card : std::as_const(cards_)) {
        if (card->table() != table) continue;
        // The tab tick comes from the card's own entry, the fields from the list shared under the
        // table name. With one table at entries 0 and 3, setTabTick(0, true) shows every field
        // ticked on both cards, while the tab box of card 3 keeps the value of entry 3.
        card->sync(state_->tabEntries()[static_cast<size_t>(card->index())].tick, state_->fields(table));
    }
}

void SelectTabsFieldsPage::fnDialogoNombreNuevoPerfil() {
    Navigator* nav = navigator();
    // Opens only from the top of the stack, so a second call while the dialog is up does not stack
    // another one.
    if (!nav || nav->top() != this) return;
    // The holder belongs to the state and outlives the dialog, so a name from a cancelled attempt
    // would otherwise show up again.
    state_->nameHolder()->clear();
    auto* dialog = new DialogRoute(dialogTitleText());
    dialog->setObjectName(QStringLiteral("newProfileDialog"));
    auto* field = new ValidatedField(nameHintText(), state_->nameHolder());
    field->setObjectName(QStringLiteral("profileNameField"));
    field->lineEdit()->setObjectName(QStringLiteral("profileNameEdit"));
    field->lineEdit()->setAccessibleName(QStringLiteral("Profile name"));
    field->setValidators({Validators::required(nameHintText())});
    field->setAutoValidate(true);
    dialog->setContent(field);
    dialog->addCloseButton(QStringLiteral("CANCEL"), QStringLiteral("cancelButton"));
    // The dialog is a route of its own, so its callback checks that the page still exists before
    // using it.
    dialog->addButton(QStringLiteral("OK"), QStringLiteral("okButton"), [self = QPointer(this)] {
        if (self) self->newProfileConfirmed();
    });
    // Enter in the name field stores the profile, as "OK" does.
    connect(field->lineEdit(), &QLineEdit::returnPressed, this, [self = QPointer(this)] {
        if (self) self->newProfileConfirmed();
    });
    dialog_ = dialog;
    nameField_ = field;
    nav->push(dialog);
    field->lineEdit()->setFocus();
}

void SelectTabsFieldsPage::newProfileConfirmed() {
    callGuarded(
        [this] {
            // The text the field shows, however it got there.
            if (nameField_) state_->nameHolder()->setText(nameField_->text());
            const QString name = state_->nameHolder()->text();
            const SelectTabsFieldsPageState::StoreResult result = state_->fnNuevoPerfilConRelacion(name);
            if (!result.stored) {
                // The dialog stays open with the name, so that the user can change it or try again.
                state_->ui()->show(AlertOptions(result.notice.kind, result.notice.text));
                return;
            }
            // Closed before the alert goes up, so that the alert stands over the editor and not
            // over a finished dialog.
            if (dialog_) dialog_->close();
            showStored(result.notice.text);
        },
        QStringLiteral("fnNuevoPerfilConRelacion"));
}

void SelectTabsFieldsPage::updateProfile() {
    callGuarded(
        [this] {
            const SelectTabsFieldsPageState::StoreResult result =
                state_->fnActualizarPerfilConRelacion(state_->profileId());
            if (!result.stored) {
                // A failed update changes no tick in the state, so the user can simply press the
                // button again.
                state_->ui()->show(AlertOptions(result.notice.kind, result.notice.text));
                return;
            }
            showStored(result.notice.text);
        },
        QStringLiteral("fnActualizarPerfilConRelacion"));
}

void SelectTabsFieldsPage::showStored(const QString& text) {
    QPointer<SelectTabsFieldsPage> self(this);
    state_->ui()->show(AlertOptions(AlertKind::Success, text).setOnConfirm([self](const AlertClose& close) {
        // The alert is closed before the page is tested, so it closes even when the page no longer
        // exists.
        close(AlertOutcome::Confirmed);
        if (self) fnBackPage(self);
    }));
}

void fnBackPage(QWidget* context) {
    Navigator* nav = Navigator::of(context);
    Route* own = routeOf(context);
    // Without this test, a call made after the editor has left the stack could replace whatever
    // page is then on top.
    if (!nav || !own || !nav->routes().contains(own)) return;
    // Removes modal routes from the top down. With the editor, a dialog and an alert stacked in
    // that order, the alert goes first, then the dialog, and the loop ends at the editor. A page
    // above the editor also ends it, and the test after the loop then leaves the stack as it is.
    while (nav->top() != own && nav->top()->isModal()) {
        // A refused removal leaves the same route on top, so going on would repeat this step
        // without end.
        if (!nav->remove(nav->top())) return;
    }
    if (nav->top() != own) return;
    nav->replace(PageView::make(PageRoute::profileList));
}

}  // namespace kelmaro
