/*
 * Keeps the current picker in a process-wide holder, with FileDialogPicker as the type to fall
 * back on.
 */
#include "widgets/FilePicker.h"

#include "support/ProcessWide.h"
#include "widgets/FileDialogPicker.h"

namespace kelmaro {

std::shared_ptr<FilePicker> FilePicker::instance() {
    return ProcessWide<FilePicker, FileDialogPicker>::get();
}

void FilePicker::setInstance(std::shared_ptr<FilePicker> picker) {
    ProcessWide<FilePicker, FileDialogPicker>::set(std::move(picker));
}

}  // namespace kelmaro
