#pragma once

#include "models/ProfileTabsFieldsModel.h"
#include "widgets/Route.h"

#include <qcoro/qcorotask.h>

namespace kelmaro {

class AppBar;
class ErrorView;
class FloatingButton;
class LazyCardColumn;
class RefreshableList;
class SearchBox;
class TabsFieldConfigPageState;
class TapCard;

// The list of active viewing profiles: "List profile tabs" with a back arrow that closes the
// page, the + button that puts the profile editor in its place for a new profile, a search box
// that filters the cards by name, and one card per profile that opens it in the editor (in this
// page's place) or deletes it at once; with no profile, the empty view that points to +, and with
// profiles the search hides all of, "No results found." alone. The list reloads when pulled down,
// by F5 or by its reload button. Needs no shell: any navigator can push it.
class TabsFieldConfigPage : public Route {
    Q_OBJECT
public:
    static const QString& titleText();         // "List profile tabs"
    static const QString& emptyTitleText();    // "No results found."
    static const QString& emptyMessageText();  // "Click +, to create a new tab and field ..."

    explicit TabsFieldConfigPage(QWidget* parent = nullptr);

    TabsFieldConfigPageState* state() const { return state_; }
    AppBar* appBar() const { return appBar_; }
    FloatingButton* addButton() const { return add_; }
    SearchBox* searchBox() const { return search_; }
    RefreshableList* list() const { return list_; }

    // The load, as the list's reload runs it: a failure is printed and the cards stay as they were.
    QCoro::Task<> reload();
    // Whether a load has ended since the page was first shown, however it ended.
    bool hasLoaded() const { return loads_ > 0; }
    // One profile's card: the person badge, the name and the red delete button.
    TapCard* fnCardPerfil(const ProfileTabsFieldsModel& profile);

protected:
    void onFirstShown() override;

private:
    // Draws the cards of the profiles the search lets through, or the empty-result view.
    void redraw();
    // Puts the editor of the profile (0: a new one) in this page's place.
    void openEditor(qint64 profileId);
    void fnEliminarPerfil(qint64 profileId);

    TabsFieldConfigPageState* state_ = nullptr;
    int loads_ = 0;
    AppBar* appBar_ = nullptr;
    FloatingButton* add_ = nullptr;
    SearchBox* search_ = nullptr;
    RefreshableList* list_ = nullptr;
    ErrorView* empty_ = nullptr;
    ErrorView* noMatch_ = nullptr;
    LazyCardColumn* cards_ = nullptr;
    int drawnList_ = -1;
};

}  // namespace kelmaro
