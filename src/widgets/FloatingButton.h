#pragma once

#include <QColor>
#include <QIcon>
#include <QToolButton>

namespace kelmaro {

// A round button that floats over the bottom-right corner of its parent and follows the
// parent's size. It shows only an icon, so it gets an accessible name saying what it does.
//
//     auto* add = new FloatingButton(Glyphs::icon(Glyphs::Name::Plus, Qt::white), kmOrangeDark(),
//                                    QStringLiteral("Create a profile"), page);
//     add->setObjectName(QStringLiteral("addProfileButton"));
class FloatingButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kSize = 56;
    static constexpr int kMargin = 16;

    FloatingButton(const QIcon& icon, const QColor& background, const QString& accessibleName, QWidget* parent);

    QColor background() const { return background_; }
    // The space a scrolling list keeps below its last entry so that this button does not cover it.
    static int clearance() { return kSize + 2 * kMargin; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QColor background_;
};

}  // namespace kelmaro
