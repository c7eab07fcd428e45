/*
 * Copies the HoleId of each listed collar, duplicates included, and finishes without waiting on
 * anything; no collars gives an empty list.
 */
#include "pages/PendingHoles.h"

#include "controllers/PendingEntriesController.h"

namespace kelmaro {

QCoro::Task<QStringList> PendingHoles::holesPendingUpload() {
    QStringList holes;
    for (const BarrenoPendiente& collar : PendingEntriesController().fnObtenerListaBarrenosSincronizar())
        holes << collar.holeId;
    co_return holes;
}

}  // namespace kelmaro
