#include "pages/TabsFieldConfigPageState.h"

#include "support/Log.h"
#include "support/NameFilter.h"
#include "support/TextHolder.h"

namespace kelmaro {

const QString& TabsFieldConfigPageState::removedText() {
    static const QString text = QStringLiteral("Profile successfully removed.");
    return text;
}

const QString& TabsFieldConfigPageState::removeFailedText() {
    static const QString text = QStringLiteral("An error occurred while deleting the profile.");
    return text;
}

TabsFieldConfigPageState::TabsFieldConfigPageState(PageUiPtr ui, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()), search_(new TextHolder(this)) {
    connect(search_, &TextHolder::textChanged, this, &TabsFieldConfigPageState::changed);
}

std::vector<ProfileTabsFieldsModel> TabsFieldConfigPageState::shownProfiles() const {
    std::vector<ProfileTabsFieldsModel> shown;
    for (const int i : shownRows()) shown.push_back(profiles_[static_cast<size_t>(i)]);
    return shown;
}

std::vector<int> TabsFieldConfigPageState::shownRows() const {
    // This list alone drops the spaces around the text and compares case-folded.
    const NameFilter filter(search_->text(), NameFilter::Typed::Trimmed, NameFilter::Case::Folded);
    return keptBy(profiles_, filter, [](const ProfileTabsFieldsModel& profile) { return profile.profileName; });
}

void TabsFieldConfigPageState::fnCargarConfiguracionTabs() {
    const ProfileTabsFieldsModel model;
    model.fnCreateTable();
    // Read whole before anything is replaced: a failing read keeps the list that shows.
    std::vector<ProfileTabsFieldsModel> read = model.selectActivos();
    profiles_ = std::move(read);
    ++revision_;
    emit changed();
}

ProfileNotice TabsFieldConfigPageState::fnEliminarPerfil(qint64 profileId) {
    bool deleted = false;
    try {
        deleted = ProfileTabsFieldsModel().fnEliminarPerfilCompleto(profileId);
    } catch (const std::exception& e) {
        // The transaction rolled back: the profile is still whole, and the user must know it.
        errorLine(logUi(), "fnEliminarPerfil", e);
        return {AlertKind::Error, removeFailedText()};
    }
    if (!deleted) return {AlertKind::Error, removeFailedText()};
    try {
        fnCargarConfiguracionTabs();
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnCargarConfiguracionTabs", e);
        // The list must not go on offering the profile that is gone.
        std::erase_if(profiles_, [profileId](const ProfileTabsFieldsModel& p) { return p.id == profileId; });
        ++revision_;
        emit changed();
    }
    return {AlertKind::Success, removedText()};
}

}  // namespace kelmaro
