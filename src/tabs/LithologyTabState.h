#pragma once

#include "models/LithologyModel.h"
#include "tabs/TabStateOf.h"

#include <optional>

namespace kelmaro {

// The lithology tab (tb_lithology): GeolFrom/GeolTo intervals with a comment, a local
// lithology, a contact, five lithologies behind the slot picker (abundance, LithSpec,
// modifier, colour modifier, colour) and a category. Against the frame: abundances are stored as
// codes (the typed percentage plus 2), checked per slot and in sum before the order check; the
// depth and gap warnings block both the save and the update (no overlap warning); the update
// stores GeolFrom and GeolTo with three decimals; the list colours GeolFrom by rule B; no field
// depends on the viewing profile.
class LithologyTabState : public TabStateOf<LithologyTabState, LithologyModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The stored code of a typed abundance: "" -> "0", a whole percentage n -> n + 2 ("0" -> "2",
    // "50" and "+50" -> "52"); any other text is kept as typed, for the checks to refuse.
    static QString abundanceCode(const QString& typed);
    // The edit fill's text of a stored code: "" for no number, 0 and 103; the code minus 2
    // otherwise; nothing for a code that is not a whole number.
    static std::optional<QString> abundanceText(const QVariant& stored);

    // The frame's operations under this tab's names.
    bool fnLlenarLithology() { return reload(); }
    QCoro::Task<> insertLithology() { return save(); }
    void registerLithology(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarLithology() { return update(); }
    bool fnEliminarLithology(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
    QVariant customValue(const MapEntry& entry, MapMode mode) const override;
    std::optional<QString> fillText(const FieldSpec& field, const QVariant& stored) const override;
};

}  // namespace kelmaro
