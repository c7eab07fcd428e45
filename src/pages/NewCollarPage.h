#pragma once

#include "widgets/Route.h"

class QToolButton;

namespace kelmaro {

class AppBar;
class NewCollarPageState;
class ValidatedField;

// "New Collar.": one field for the new hole's HoleId ("enter the name for the new hole..."
// shows under it while it is empty) and a floating save button that creates the collar.
class NewCollarPage : public Route {
    Q_OBJECT
public:
    NewCollarPage(qint64 subProjectId, qint64 projectId, QWidget* parent = nullptr);

    NewCollarPageState* state() const { return state_; }
    AppBar* appBar() const { return bar_; }
    ValidatedField* holeIdField() const { return field_; }
    QToolButton* saveButton() const { return save_; }

protected:
    void onFirstShown() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSaveButton();

    NewCollarPageState* state_ = nullptr;
    AppBar* bar_ = nullptr;
    ValidatedField* field_ = nullptr;
    QToolButton* save_ = nullptr;
};

}  // namespace kelmaro
