/*
 * Builds a collapsible card of tick boxes for one table and keeps it in step with state held
 * elsewhere. The constructor makes the header and an empty field area; rows come later, when
 * sync() meets a position that has none yet. A user's click goes out as tabToggled or
 * fieldToggled, and the state comes back through sync(), which sets the boxes without signals.
 * Rows are matched to fields by position alone, so the list given to sync() must keep its order
 * between calls.
 */
#include "pages/partials/ProfileTabCard.h"

#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// The colours fill numbered places, not places in order of appearance: %4, the unticked
// background, stands before %3, which serves both the fill and the border of a ticked box.
// Reordering the arguments would swap colours silently.
QString fieldBoxStyle() {
    return QStringLiteral(
               "QCheckBox { color: %1; spacing: 10px; }"
               " QCheckBox::indicator { width: 16px; height: 16px; border: 2px solid %2; border-radius: 3px;"
               " background: %4; }"
               " QCheckBox::indicator:checked { background: %3; border-color: %3; }")
        .arg(KelmaroTheme::kmBlack().name(), KelmaroTheme::kmGrayMedium().name(), KelmaroTheme::kmOrangeDark().name(),
             KelmaroTheme::kmWhite().name());
}

}  // namespace

ProfileTabCard::ProfileTabCard(int index, const QString& table, QWidget* parent)
    : QFrame(parent), index_(index), table_(table) {
    setObjectName(QStringLiteral("profileTabCard"));
    // The selector names this object, so the border and background stay off the frame inside the
    // card, which is a QFrame too and would otherwise match.
    setStyleSheet(QStringLiteral("QFrame#profileTabCard { background: %1; border: 1px solid %2; border-radius: 6px; }")
                      .arg(KelmaroTheme::kmWhite().name(), KelmaroTheme::kmGrayLine().name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 6, 8, 6);
    header->setSpacing(8);
    tabBox_ = new QCheckBox;
    tabBox_->setObjectName(QStringLiteral("tabCheckBox"));
    // The names are the server's: laid out cut, whatever their length.
    const QString shownTable = OutsideText::shown(table);
    tabBox_->setAccessibleName(QStringLiteral("All fields of %1").arg(shownTable));
    // clicked is emitted for a user's click and not by setChecked(), so drawing the state in
    // sync() cannot come back as a tick.
    connect(tabBox_, &QCheckBox::clicked, this, [this](bool tick) { emit tabToggled(index_, tick); });
    header->addWidget(tabBox_);

    expand_ = new QToolButton;
    expand_->setObjectName(QStringLiteral("expandTabButton"));
    expand_->setText(shownTable);
    expand_->setAccessibleName(shownTable);
    expand_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    expand_->setLayoutDirection(Qt::RightToLeft);  // the arrow at the right end, the name first
    expand_->setAutoRaise(true);
    expand_->setCursor(Qt::PointingHandCursor);
    expand_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    KelmaroTheme::rowTextButton().applyTo(expand_);
    QFont bold = expand_->font();
    bold.setBold(true);
    expand_->setFont(bold);
    connect(expand_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });
    header->addWidget(expand_, 1);
    column->addLayout(header);

    fieldsFrame_ = new QFrame;
    fieldsFrame_->setObjectName(QStringLiteral("fieldsFrame"));
    fieldsFrame_->setStyleSheet(QStringLiteral("QFrame#fieldsFrame { background: %1; border: none;"
                                               " border-bottom-left-radius: 6px; border-bottom-right-radius: 6px; }")
                                    .arg(KelmaroTheme::kmGrayPale().name()));
    auto* rows = new QVBoxLayout(fieldsFrame_);
    rows->setContentsMargins(24, 4, 12, 8);
    rows->setSpacing(0);
    column->addWidget(fieldsFrame_);
    // Runs last because it touches both expand_ and fieldsFrame_; it also gives the arrow its
    // first icon.
    setExpanded(false);
}

void ProfileTabCard::setExpanded(bool expanded) {
    expanded_ = expanded;
    fieldsFrame_->setVisible(expanded);
    expand_->setIcon(Glyphs::icon(expanded ? Glyphs::Name::Expanded : Glyphs::Name::Forward,
                                  KelmaroTheme::kmGrayDark(), 20));
}

void ProfileTabCard::addFieldRow(const QString& column) {
    // Taken before the box is appended, so it equals the box's place in fieldBoxes_: with two rows
    // present the new one gets 2. The click handler keeps its own copy, so rows must not be
    // removed or moved.
    const int fieldIndex = static_cast<int>(fieldBoxes_.size());
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    const QString shownColumn = OutsideText::shown(column);
    auto* box = new QCheckBox(shownColumn);
    box->setObjectName(QStringLiteral("fieldCheckBox"));
    box->setAccessibleName(shownColumn);
    box->setStyleSheet(fieldBoxStyle());
    // The whole table name goes out here, not the cut text that the header button shows.
    connect(box, &QCheckBox::clicked, this,
            [this, fieldIndex](bool tick) { emit fieldToggled(table_, fieldIndex, tick); });
    row->addWidget(box, 1);
    auto* byDefault = new QPushButton(Glyphs::icon(Glyphs::Name::Plus, KelmaroTheme::kmOrangeDark(), 16),
                                      QStringLiteral("Default value"));
    byDefault->setObjectName(QStringLiteral("defaultValueButton"));
    byDefault->setAccessibleName(QStringLiteral("Default value of %1").arg(shownColumn));
    byDefault->setFlat(true);
    byDefault->setCursor(Qt::PointingHandCursor);
    ButtonStyle{.background = Qt::transparent,
                .foreground = KelmaroTheme::kmOrangeDark(),
                .padding = QMargins(8, 6, 8, 6),
                .tintsIcon = false}
        .applyTo(byDefault);
    // A default value for a field is not offered yet: the button has no action.
    row->addWidget(byDefault);
    // The cast holds because the constructor gives fieldsFrame_ a QVBoxLayout. Adding the row also
    // makes the frame the parent of the new box and button, so they are freed with it.
    static_cast<QVBoxLayout*>(fieldsFrame_->layout())->addLayout(row);
    fieldBoxes_.append(box);
    defaultButtons_.append(byDefault);
}

void ProfileTabCard::sync(bool tabTick, const std::vector<FieldEntry>& fields) {
    // The blocker holds back toggled as well, which setChecked() would otherwise send to whoever
    // connected to the box through tabCheckBox().
    const QSignalBlocker blockTab(tabBox_);
    tabBox_->setChecked(tabTick);
    for (size_t i = 0; i < fields.size(); ++i) {
        // Positions arrive in ascending order, so one new row at a time is enough: with one row
        // and three fields, rows 1 and 2 are added in turn. A row already there keeps the caption
        // it was made with, and rows past the end of a shorter list stay as they were.
        if (static_cast<qsizetype>(i) >= fieldBoxes_.size()) addFieldRow(fields[i].column);
        QCheckBox* box = fieldBoxes_[static_cast<qsizetype>(i)];
        const QSignalBlocker blockField(box);
        box->setChecked(fields[i].tick);
    }
}

}  // namespace kelmaro
