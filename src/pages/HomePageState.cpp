/*
 * Keeps which page the shell shows and who is signed in, and signals a change only after the
 * values are set, so a slot reads the new ones. The first showing reads the profile and sets a
 * detached coroutine going that fetches the table definitions, runs them one by one and then
 * starts the two download triggers. That coroutine and the sign-out are static and touch no
 * member, so neither needs this object to stay alive.
 */
#include "pages/HomePageState.h"

#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "support/Log.h"
#include "support/PreferencesStore.h"
#include "support/Tasks.h"

namespace kelmaro {

namespace {

// The text member of a definition; empty when it is absent or not a text.
QString textOf(const nlohmann::ordered_json& definition, const char* member) {
    // Uses find because operator[] on a const object requires that the member exists.
    const auto it = definition.find(member);
    return it != definition.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

HomePageState::HomePageState(PageUiPtr ui, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()) {}

void HomePageState::start() {
    readProfile();
    runDetached(fnCrearTodasLasTablas(), QStringLiteral("HomePageState.fnCrearTodasLasTablas"));
}

void HomePageState::readProfile() {
    profile_ = UserInfo::read();
    emit profileChanged();
}

QCoro::Task<> HomePageState::fnCrearTodasLasTablas() {
    const SincronizarController sincronizar;
    const ResultModel answer = co_await sincronizar.listaTablas();
    // Stays an empty array when the request fails or its data has another shape; the loop then
    // runs zero times and the triggers below still start.
    nlohmann::ordered_json tablas = nlohmann::ordered_json::array();
    if (answer.status() && answer.data().is_object()) {
        const auto it = answer.data().find("tablas");
        if (it != answer.data().end() && it->is_array()) tablas = *it;
    }
    for (const nlohmann::ordered_json& definition : tablas) {
        if (!definition.is_object()) {
            errorLine(logSync(), "fnCrearTodasLasTablas", QStringLiteral("a table definition that is not an object"));
            continue;
        }
        const QString name = textOf(definition, "nombre_tabla");
        const QString sql = textOf(definition, "create_tabla_sqllite");
        // An absent, non-text or empty member arrives here as an empty string, so one check covers
        // all three.
        if (sql.isEmpty()) {
            errorLine(logSync(), "fnCrearTodasLasTablas",
                      QStringLiteral("the definition of %1 holds no CREATE text").arg(name));
            continue;
        }
        // Caught inside the loop, so an exception from one table neither stops the tables after it
        // nor skips the triggers.
        try {
            DBKelmaro().fnCrearTabla(sql, name);
        } catch (const std::exception& e) {
            errorLine(logSync(), "fnCrearTodasLasTablas",
                      QStringLiteral("%1: %2").arg(name, QString::fromUtf8(e.what())));
        }
    }
    CatalogoController::initCatalogo(RequestMap());
    BackgroundController::initProjects();
}

// Signals even when the page is already the current one; the shell relies on that to close its
// menu.
void HomePageState::fnChangeToPage(EnumPages page) {
    currentPage_ = page;
    title_ = fnTituloPage(page);
    emit changed();
}

QString HomePageState::fnTituloPage(EnumPages page) const {
    switch (page) {
        case EnumPages::dashboard:
            return QStringLiteral("Dashboard");
        case EnumPages::project_List:
            return QStringLiteral("Project List");
        case EnumPages::sync_up:
            return QStringLiteral("Sync up");
        case EnumPages::evidence:
            return QStringLiteral("Evidence");
        case EnumPages::setting:
            return QStringLiteral("Settings");
    }
    return title_;
}

QCoro::Task<bool> HomePageState::fnLogOut(std::function<void()> lateSignedOut) {
    // A named task for the reason given in HomePage::fnLogOut.
    QCoro::Task<bool> clearing = PreferencesStore::clearAll(std::move(lateSignedOut));
    co_return co_await std::move(clearing);
}

}  // namespace kelmaro
