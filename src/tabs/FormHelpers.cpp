#include "tabs/FormHelpers.h"

#include "support/TextHolder.h"
#include "tabs/IntervalRules.h"
#include "themes/KelmaroTheme.h"
#include "widgets/SearchableSelect.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

QLabel* FormHelpers::labelInput(const QString& caption) {
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setContentsMargins(10, 0, 0, 5);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(IntervalRules::grey().name()));
    return label;
}

SearchableSelect* FormHelpers::pickListSelect(TextHolder* holder, const QString& label, const QString& searchHint) {
    SearchableSelect::Options options(label, QString(), searchHint);
    // A stored code that the catalog lacks stays in the holder and goes back with Update: the
    // field shows it, so that it never looks empty while it holds a value.
    options.showsUnknownValue = true;
    return new SearchableSelect(options, holder);
}

QWidget* FormHelpers::sFM(TextHolder* holder, const PickList& items, const QString& label) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(labelInput(label));
    SearchableSelect* select = pickListSelect(holder, label);
    select->setItems(items);
    layout->addWidget(select);
    return column;
}

QFrame* FormHelpers::divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(KelmaroTheme::kmGrayDivider().name()));
    return line;
}

QString FormHelpers::objectStem(const QString& key) {
    if (key.isEmpty()) return key;
    QString stem = key;
    stem[0] = stem[0].toLower();
    return stem;
}

}  // namespace kelmaro
