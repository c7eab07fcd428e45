#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace kelmaro::test {

// The controls of a screen that a screen reader would announce without a name: every widget
// under the root that Tab reaches (its focus policy takes Tab, it shows and is enabled) whose
// accessibility interface answers an empty name. Rerun on every screen the roads reach.
class UnnamedControls {
public:
    UnnamedControls() = delete;

    struct Control {
        QString objectName;
        QString className;
        // The objectNames from the root down to the control, for the failure message.
        QString path;
    };

    static std::vector<Control> find(const QWidget* root);
    // Those whose objectName is not among the names known to be unnamed for now.
    static std::vector<Control> find(const QWidget* root, const QStringList& knownUnnamed);
    // One line per control.
    static QString describe(const std::vector<Control>& controls);
};

}  // namespace kelmaro::test
