#pragma once

#include "widgets/FilePicker.h"

#include <QList>
#include <QString>
#include <optional>

namespace kelmaro::test {

// A file picker answered in advance: each ask takes the next answer (a path, or nothing for a
// cancel); with none left it answers a cancel. Put in place for as long as it lives.
class ScriptedFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickOne(QWidget* anchor, QStringList nameFilters) override;

    void answer(std::optional<QString> path) { answers_.append(std::move(path)); }
    int asks() const { return asks_; }
    // The name filters of the last ask.
    const QStringList& nameFilters() const { return nameFilters_; }

    // Puts a new scripted picker in place until the scope ends.
    class Scope {
    public:
        Scope();
        ~Scope();
        ScriptedFilePicker& operator*() const { return *picker_; }
        ScriptedFilePicker* operator->() const { return picker_.get(); }

    private:
        std::shared_ptr<ScriptedFilePicker> picker_;
    };

private:
    QList<std::optional<QString>> answers_;
    int asks_ = 0;
    QStringList nameFilters_;
};

}  // namespace kelmaro::test
