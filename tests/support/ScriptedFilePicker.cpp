/*
 * Answers asks from a queue, oldest first, and records the count and filters before looking at it,
 * so an ask that finds it empty is recorded too.
 */
#include "support/ScriptedFilePicker.h"

namespace kelmaro::test {

QCoro::Task<std::optional<QString>> ScriptedFilePicker::pickOne(QWidget*, QStringList nameFilters) {
    ++asks_;
    nameFilters_ = std::move(nameFilters);
    if (answers_.isEmpty()) co_return std::nullopt;
    co_return answers_.takeFirst();
}

ScriptedFilePicker::Scope::Scope() : picker_(std::make_shared<ScriptedFilePicker>()) {
    FilePicker::setInstance(picker_);
}

ScriptedFilePicker::Scope::~Scope() {
    FilePicker::setInstance(nullptr);
}

}  // namespace kelmaro::test
