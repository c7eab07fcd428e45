#pragma once

#include <QLabel>

namespace kelmaro {

// The count floating at the bottom centre of a list page ("3 projects."), kept in place over
// its page as the page changes size.
class CountLabel : public QLabel {
    Q_OBJECT
public:
    CountLabel(const QString& suffix, const QString& objectName, QWidget* page);

    void setCount(int count);
    // The free space a list keeps below its last card so the count does not cover it.
    static constexpr int reservedHeight = 56;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QString suffix_;
};

}  // namespace kelmaro
