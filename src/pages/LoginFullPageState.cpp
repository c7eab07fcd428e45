#include "pages/LoginFullPageState.h"

#include "models/ProfileTabsFieldsModel.h"
#include "support/Log.h"
#include "support/NumberText.h"
#include "support/PreferencesStore.h"
#include "support/Tasks.h"
#include "support/TextHolder.h"
#include "support/TokenStore.h"

#include <optional>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

const QString kTokenNoRegister = QStringLiteral("Token no register.");

void showOops(PageUi& ui, const QString& text) {
    ui.show(AlertOptions(AlertKind::Warning, text)
                .setTitle(LoginFullPageState::oopsTitle())
                .setScheme(AlertScheme::Grey)
                .setConfirmText(QStringLiteral("Ok")));
}

// What a successful sign-in answer must hold before anything local is changed.
struct SignIn {
    QString token;
    QString userInfo;  // the JSON text of the user object as received
    qint64 userId = 0;
};

// The answer's token and user, or the message that refuses it.
std::optional<SignIn> readAnswer(const Json& data, QString* refusal) {
    SignIn read;
    const auto token = data.is_object() ? data.find("token") : data.end();
    if (!data.is_object() || token == data.end() || !token->is_string() || token->get<std::string>().empty()) {
        *refusal = QStringLiteral("The server's answer holds no valid sign-in token.");
        return std::nullopt;
    }
    read.token = QString::fromStdString(token->get<std::string>());
    const auto user = data.find("userInfo");
    if (user == data.end() || !user->is_object()) {
        *refusal = kTokenNoRegister;
        return std::nullopt;
    }
    const auto id = user->find("id");
    const std::optional<qint64> userId = id != user->end() && id->is_string()
                                             ? NumberText::parseInteger(QString::fromStdString(id->get<std::string>()))
                                             : std::nullopt;
    if (!userId) {
        *refusal = kTokenNoRegister;
        return std::nullopt;
    }
    read.userId = *userId;
    try {
        read.userInfo = QString::fromStdString(user->dump());
    } catch (const std::exception&) {
        *refusal = kTokenNoRegister;  // a member that cannot be written back as JSON text
        return std::nullopt;
    }
    return read;
}

}  // namespace

LoginFullPageState::LoginFullPageState(PageUiPtr ui, QObject* parent)
    : QObject(parent),
      ui_(ui ? std::move(ui) : PageUi::none()),
      userName_(new TextHolder(this)),
      password_(new TextHolder(this)) {}

void LoginFullPageState::togglePasswordHidden() {
    passwordHidden_ = !passwordHidden_;
    emit changed();
}

QCoro::Task<> LoginFullPageState::fnLogin() {
    QPointer<LoginFullPageState> self(this);
    const PageUiPtr ui = ui_;
    ui->clearFocus();
    OverlayScope overlay = PageUi::overlayScope(ui);

    const ResultModel answer = co_await users_.login(userName_->text(), password_->text());
    if (!self) co_return;
    if (!answer.status()) {
        overlay.hide();
        showOops(*ui, answer.message());
        co_return;
    }
    QString refusal;
    const std::optional<SignIn> signIn = readAnswer(answer.data(), &refusal);
    if (!signIn) {
        errorLine(logUi(), "fnLogin", QStringLiteral("the sign-in answer was refused: %1").arg(refusal));
        overlay.hide();
        showOops(*ui, refusal);
        co_return;
    }

    // Every local change goes with the old file (kept aside when it holds changes not uploaded).
    try {
        db_.deleteDB();
        db_.initDBAll();
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnLogin", e);
        overlay.hide();
        showOops(*ui, QStringLiteral("The local database could not be prepared: %1").arg(QString::fromUtf8(e.what())));
        co_return;
    }

    // The token is written last: a stored token opens the home shell at the next start, so it
    // must only exist once the database is whole. A sign-in interrupted before (the window
    // closed, the process killed) leaves no token, and the next start shows this form again.
    bool stored = false;
    try {
        stored = PreferencesStore().setString(PreferencesStore::kUserInfo, signIn->userInfo);
        if (stored) {
            // Both deal with their own failures; the sign-in goes on whatever they answer. The
            // token is not stored yet: the mirroring's calls carry it themselves.
            APIController::Settings settings = APIController::defaultSettings();
            settings.token = signIn->token;
            const SincronizarController mirror{APIController(settings)};
            co_await mirror.fnDescargarYCrearTablaLocal();
            if (!self) co_return;  // closed meanwhile: no token, signed out
            ProfileTabsFieldsModel().fnCrearPerfilDefault(signIn->userId);
        }
    } catch (const std::exception& e) {
        errorLine(logUi(), "fnLogin", e);
        stored = false;
    }
    if (!self) co_return;

    // Held across the waits, so a store replaced meanwhile is not pulled from under them.
    const std::shared_ptr<TokenStore> tokens = TokenStore::instance();
    if (stored) {
        try {
            stored = co_await tokens->write(signIn->token);
        } catch (const std::exception& e) {
            errorLine(logUi(), "fnLogin", e);
            stored = false;
        }
    }
    if (!stored) {
        // Half a sign-in must not open the home shell at the next start, nor leave its user.
        PreferencesStore().remove(PreferencesStore::kUserInfo);
        // A store that does not answer keeps the form waiting no longer than a sign-out does.
        QCoro::Task<bool> clearing = TokenStore::clearHolding(tokens);
        QCoro::Task<std::optional<bool>> waiting = awaitWithin(std::move(clearing), PreferencesStore::signOutLimit(),
                                                               QStringLiteral("_LoginFullPageState.fnLogin"));
        co_await std::move(waiting);
        if (!self) co_return;
        overlay.hide();
        showOops(*ui, kTokenNoRegister);
        co_return;
    }
    if (!self) co_return;

    overlay.hide();
    ui->replace(PageRoute::home);
}

}  // namespace kelmaro
