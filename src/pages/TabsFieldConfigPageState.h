#pragma once

#include "models/ProfileTabsFieldsModel.h"
#include "pages/PageUi.h"
#include "pages/ProfileNotice.h"

#include <QObject>
#include <QString>
#include <vector>

namespace kelmaro {

class TextHolder;

// The state of the viewing-profile list, without widgets: the active profiles and the text of
// the search box, the load and the delete. The page renders it and shows its notices.
class TabsFieldConfigPageState : public QObject {
    Q_OBJECT
public:
    static const QString& removedText();       // "Profile successfully removed."
    static const QString& removeFailedText();  // "An error occurred while deleting the profile."

    // The ui: the page that shows the state, which opens its routes and alerts; none: nothing shows.
    explicit TabsFieldConfigPageState(PageUiPtr ui, QObject* parent = nullptr);

    const PageUiPtr& ui() const { return ui_; }

    // The active profiles of every user, in stored order, as the last load that ended read them.
    const std::vector<ProfileTabsFieldsModel>& profiles() const { return profiles_; }
    TextHolder* searchHolder() const { return search_; }
    // The profiles whose name holds the search text, letter case aside, in stored order.
    std::vector<ProfileTabsFieldsModel> shownProfiles() const;
    // Their places in profiles().
    std::vector<int> shownRows() const;
    // Goes up each time the list of profiles is replaced.
    int listRevision() const { return revision_; }

    // The load: creates the profile table when it is missing, then reads the active profiles.
    // A failing statement throws DatabaseError and the list stays as it was.
    void fnCargarConfiguracionTabs();
    // Deletes the profile with its fields (its collars keep their assignments) and reloads the
    // list. Answers what to tell the user: success, or an error when nothing was deleted or the
    // delete failed (the failure printed, nothing of it kept).
    ProfileNotice fnEliminarPerfil(qint64 profileId);

signals:
    // The list or the search text changed: the page draws its cards again.
    void changed();

private:
    PageUiPtr ui_;
    std::vector<ProfileTabsFieldsModel> profiles_;
    int revision_ = 0;
    TextHolder* search_ = nullptr;
};

}  // namespace kelmaro
