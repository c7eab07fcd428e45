#include "pages/CollarOpener.h"

#include "models/ProfileTabsFieldsModel.h"
#include "pages/CollarPage.h"
#include "support/Log.h"
#include "support/NumberText.h"
#include "support/PreferencesStore.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Alert.h"
#include "widgets/DialogRoute.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"
#include "widgets/StyledLabel.h"
#include "widgets/TextHolder.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

namespace kelmaro {

namespace {

// The user's id from the "userInfo" text: its "id" as decimal text (or a number); 0 when the
// text is absent, not JSON or holds no such id.
qint64 readUserId(const QString& userInfo) {
    if (userInfo.isEmpty()) return 0;
    const auto json = nlohmann::ordered_json::parse(userInfo.toStdString(), nullptr, false);
    if (!json.is_object()) {
        consoleLine(logUi(), QStringLiteral("Error: the user information is not a JSON object"));
        return 0;
    }
    const auto id = json.find("id");
    if (id == json.end()) return 0;
    if (id->is_number_integer()) return id->get<qint64>();
    if (id->is_string()) return NumberText::parseInteger(QString::fromStdString(id->get<std::string>())).value_or(0);
    return 0;
}

}  // namespace

CollarOpener::CollarOpener(Caller caller, QWidget* page) : QObject(page), caller_(caller), page_(page) {}

QString CollarOpener::noProfileAssignedText() {
    return QStringLiteral(
        "This 'Hole' does not have a viewing profile assigned, do you want to select one already created or use "
        "the default profile?.");
}

void CollarOpener::load() {
    userId_ = readUserId(PreferencesStore().getString(PreferencesStore::kUserInfo));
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
    consoleLine(logUi(), failureText());
}

QCoro::Task<> CollarOpener::fnIrBarreno(qint64 collarId) {
    // A failed read counts as no assignment.
    if (!collars_.fnPerfilTabAsignado(collarId).empty()) {
        fnIrPestanas(collarId);
        co_return;
    }
    if (!page_) co_return;
    QPointer<CollarOpener> self(this);
    AlertOptions options(AlertKind::Warning, noProfileAssignedText());
    options.setConfirmText(QStringLiteral("Select a Profile"))
        .setCancel(QStringLiteral("Default profile"))
        .setOnCancel([self, collarId](Alert* alert) {
            if (self) self->defaultProfile(collarId, alert);
        })
        .setOnConfirm([self, collarId](Alert* alert) {
            if (self) runDetached(self->selectProfile(collarId, QPointer<Alert>(alert)), QStringLiteral("fnIrBarreno"));
        });
    showAlert(page_, std::move(options));
}

void CollarOpener::defaultProfile(qint64 collarId, Alert*) {
    if (collars_.fnAsignadoPerfilTab(kDefaultProfileId, collarId, userId_)) {
        fnIrPestanas(collarId);
    } else {
        printFailure();  // the alert stays open
    }
}

QCoro::Task<> CollarOpener::selectProfile(qint64 collarId, QPointer<Alert> alert) {
    QPointer<CollarOpener> self(this);
    if (caller_ == Caller::collarList && alert) alert->finish(AlertOutcome::Confirmed);
    const bool stored = co_await fnMostrarListaPerfiles(collarId);
    if (!self) co_return;
    if (stored) {
        fnIrPestanas(collarId);
    } else {
        printFailure();
    }
}

QCoro::Task<bool> CollarOpener::fnMostrarListaPerfiles(qint64 collarId) {
    Navigator* nav = Navigator::of(page_);
    if (!nav) co_return false;
    QPointer<CollarOpener> self(this);

    auto* dialog = new DialogRoute(QStringLiteral("Select a profile."));
    dialog->setObjectName(QStringLiteral("profileDialog"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* select = new SearchableSelect(SearchableSelect::Options(
        QStringLiteral("Profile"), QStringLiteral("Pick a Profile"), QStringLiteral("Search Profile")));
    select->setObjectName(QStringLiteral("profileSelect"));
    select->setAccessibleName(QStringLiteral("Profile"));
    select->setItems(profiles_);
    auto* check = new QLabel(noProfileText());
    check->setObjectName(QStringLiteral("profileCheckLabel"));
    StyledLabel::applyColor(check, KelmaroTheme::kmRedError());
    check->hide();
    column->addWidget(select);
    column->addWidget(check);
    dialog->setContent(content);

    // Only a pick made in this dialog counts: "OK" before one stores nothing and says why.
    auto pickedHere = std::make_shared<bool>(false);
    connect(select, &SearchableSelect::picked, dialog, [self, pickedHere, check](const PickListItem& item) {
        if (!self) return;
        self->pickedProfileId_ = NumberText::parseInteger(item.valueText()).value_or(0);
        *pickedHere = true;
        check->hide();
    });
    dialog->addButton(QStringLiteral("CANCEL"), QStringLiteral("cancelButton"), [d = QPointer<DialogRoute>(dialog)] {
        if (d) d->close(false);
    });
    dialog->addButton(QStringLiteral("OK"), QStringLiteral("okButton"),
                      [self, collarId, pickedHere, check, d = QPointer<DialogRoute>(dialog)] {
                          if (!self || !d) return;
                          if (!*pickedHere) {
                              check->show();
                              return;
                          }
                          const bool stored =
                              self->collars_.fnAsignadoPerfilTab(self->pickedProfileId_, collarId, self->userId_);
                          d->close(stored);
                      });
    const QVariant answer = co_await nav->push(dialog);
    co_return answer.toBool();
}

void CollarOpener::fnIrPestanas(qint64 collarId) {
    Navigator* nav = Navigator::of(page_);
    if (!nav) return;
    if (caller_ == Caller::newCollar) nav->pop();
    nav->replace(new CollarPage(collarId));
}

}  // namespace kelmaro
