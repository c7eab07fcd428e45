#include "pages/NewCollarPageState.h"

#include "support/Log.h"
#include "support/TextHolder.h"

namespace kelmaro {

NewCollarPageState::NewCollarPageState(qint64 subProjectId, qint64 projectId, PageUiPtr ui, QObject* parent)
    : QObject(parent),
      subProjectId_(subProjectId),
      projectId_(projectId),
      ui_(ui ? std::move(ui) : PageUi::none()),
      holeId_(new TextHolder(this)),
      opener_(new CollarOpener(CollarOpener::Caller::newCollar, ui_, this)) {}

void NewCollarPageState::start() {
    opener_->load();
    campaign_ = QStringLiteral("0");
}

QCoro::Task<> NewCollarPageState::fnNuevoBarreno(QString holeId) {
    if (holeId.isEmpty()) {
        ui_->show(AlertOptions(AlertKind::Warning, emptyNameText()));
        co_return;
    }
    qint64 newId = 0;
    try {
        // Every sub-project's collars count; the name is compared exactly, letter case included.
        const Rows same =
            db_.database()->query(QStringLiteral("SELECT \"id\" FROM %1 WHERE \"HoleId\" = ?")
                                      .arg(SqliteDb::quoteIdentifier(QString::fromLatin1(CollarModel::kTable))),
                                  {holeId});
        if (!same.empty()) {
            ui_->show(AlertOptions(AlertKind::Error, nameTakenText()));
            co_return;
        }
        newId = collars_.insertarBase(holeId, projectId_, subProjectId_, campaign_.toLongLong());
    } catch (const std::exception& e) {
        // A statement the local table refuses (a constraint of the server's definition, a table
        // that is not there) created nothing: the user is told so, as for an answer of 0,
        // instead of a button that seems to do nothing.
        errorLine(logUi(), "fnNuevoBarreno", e);
        ui_->show(AlertOptions(AlertKind::Error, notCreatedText()));
        co_return;
    }
    if (newId < 1) {
        ui_->show(AlertOptions(AlertKind::Error, notCreatedText()));
        co_return;
    }
    co_await opener_->fnIrBarreno(newId);
}

}  // namespace kelmaro
