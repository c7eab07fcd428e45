#pragma once

#include <QLabel>

namespace kelmaro {

// A label of one line that cuts its text with "…" at the right when it is wider than the label.
// text() keeps the whole text (already cut to the shown length of outside texts by its caller).
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // The text as drawn at the label's present width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kelmaro
