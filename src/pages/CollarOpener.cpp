/*
 * Opens a collar at once when it already has a viewing profile, and otherwise gets one assigned
 * first through an alert. fnIrBarreno is the entry: its alert's cancel button leads to
 * defaultProfile and its confirm button to selectProfile, and both go on to fnIrPestanas once the
 * assignment is stored. load has to run before that, since it fills the user id passed with an
 * assignment and the profiles offered in the dialog.
 */
#include "pages/CollarOpener.h"

#include "models/ProfileTabsFieldsModel.h"
#include "support/Log.h"
#include "support/NumberText.h"
#include "support/PreferencesStore.h"
#include "support/Tasks.h"

#include <QPointer>
#include <nlohmann/json.hpp>

namespace kelmaro {

namespace {

// The user's id from the "userInfo" text: its "id" as decimal text (or a number); 0 when the
// text is absent, not JSON or holds no such id.
qint64 readUserId(const QString& userInfo) {
    if (userInfo.isEmpty()) return 0;
    // With exceptions turned off, text that does not parse gives a discarded value, which is no
    // object and so ends in the same branch as a JSON list or number.
    const auto json = nlohmann::ordered_json::parse(userInfo.toStdString(), nullptr, false);
    if (!json.is_object()) {
        failureLine(logUi(), QStringLiteral("Error: the user information is not a JSON object"));
        return 0;
    }
    const auto id = json.find("id");
    if (id == json.end()) return 0;
    // A fraction such as 4.5 is neither an integer nor a string, so it falls through to the final
    // 0.
    if (id->is_number_integer()) return id->get<qint64>();
    if (id->is_string()) return NumberText::parseInteger(QString::fromStdString(id->get<std::string>())).value_or(0);
    return 0;
}

}  // namespace

CollarOpener::CollarOpener(Caller caller, PageUiPtr ui, QObject* parent)
    : QObject(parent), caller_(caller), ui_(ui ? std::move(ui) : PageUi::none()) {}

QString CollarOpener::noProfileAssignedText() {
    return QStringLiteral(
        "This 'Hole' does not have a viewing profile assigned, do you want to select one already created or use "
        "the default profile?.");
}

void CollarOpener::load() {
    userId_ = readUserId(PreferencesStore().getString(PreferencesStore::kUserInfo));
    // Emptied first so that a second load does not list each profile twice.
    profiles_.clear();
    try {
        for (const ProfileTabsFieldsModel& profile : ProfileTabsFieldsModel().selectActivos()) {
            PickListItem item;
            item.value = profile.id;
            item.label = profile.profileName;
            item.icon = PickListItem::filterIcon();
            profiles_.push_back(item);
        }
    } catch (const std::exception& e) {
        errorLine(logUi(), "selectActivos", e);
    }
}

QString CollarOpener::failureText() const {
    return caller_ == Caller::collarList ? QStringLiteral("Ocurrio un error al insertar.")
                                         : QStringLiteral("An error occurred while inserting.");
}

void CollarOpener::printFailure() const {
    failureLine(logUi(), failureText());
}

QCoro::Task<> CollarOpener::fnIrBarreno(qint64 collarId) {
    // A failed read counts as no assignment.
    if (!collars_.fnPerfilTabAsignado(collarId).empty()) {
        fnIrPestanas(collarId);
        co_return;
    }
    // show is not awaited, so this task ends while the alert is still open; its buttons must check
    // that the opener still lives.
    QPointer<CollarOpener> self(this);
    AlertOptions alert(AlertKind::Warning, noProfileAssignedText());
    alert.setConfirmText(QStringLiteral("Select a Profile"))
        .setCancel(QStringLiteral("Default profile"))
        .setOnCancel([self, collarId](const AlertClose&) {
            if (self) self->defaultProfile(collarId);
        })
        .setOnConfirm([self, collarId](const AlertClose& close) {
            // The handler cannot await, so the coroutine runs detached and takes its own copy of
            // close, as the reference is good only during the handler.
            if (self) runDetached(self->selectProfile(collarId, close), QStringLiteral("fnIrBarreno"));
        });
    ui_->show(std::move(alert));
}

void CollarOpener::defaultProfile(qint64 collarId) {
    if (collars_.fnAsignadoPerfilTab(kDefaultProfileId, collarId, userId_)) {
        fnIrPestanas(collarId);
    } else {
        printFailure();  // the alert stays open
    }
}

QCoro::Task<> CollarOpener::selectProfile(qint64 collarId, AlertClose close) {
    QPointer<CollarOpener> self(this);
    if (caller_ == Caller::collarList) close(AlertOutcome::Confirmed);
    const bool stored = co_await fnMostrarListaPerfiles(collarId);
    // The opener may have been destroyed while the dialog was open, and then no member may be
    // touched.
    if (!self) co_return;
    if (stored) {
        fnIrPestanas(collarId);
    } else {
        printFailure();
    }
}

QCoro::Task<bool> CollarOpener::fnMostrarListaPerfiles(qint64 collarId) {
    QPointer<CollarOpener> self(this);
    RouteArgs args;
    args.profiles = profiles_;
    // The assignment is stored while the dialog is open. The picked id is set before it, so it
    // keeps the pick even when storing fails.
    args.onProfile = [self, collarId](qint64 profileId) {
        if (!self) return false;
        self->pickedProfileId_ = profileId;
        return self->collars_.fnAsignadoPerfilTab(profileId, collarId, self->userId_);
    };
    const QVariant answer = co_await ui_->push(PageRoute::profilePicker, std::move(args));
    // An answer without a value reads as false, so it counts as nothing stored.
    co_return answer.toBool();
}

void CollarOpener::fnIrPestanas(qint64 collarId) {
    // The pop comes first so that the replace below acts on the route underneath.
    if (caller_ == Caller::newCollar) ui_->pop();
    RouteArgs args;
    args.id = collarId;
    ui_->replace(PageRoute::collarPage, std::move(args));
}

}  // namespace kelmaro
