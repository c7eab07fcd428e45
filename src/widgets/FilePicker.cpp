#include "widgets/FilePicker.h"

#include "widgets/FileDialogPicker.h"

namespace kelmaro {

namespace {

std::shared_ptr<FilePicker>& current() {
    static std::shared_ptr<FilePicker> picker;
    return picker;
}

}  // namespace

std::shared_ptr<FilePicker> FilePicker::instance() {
    if (!current()) current() = std::make_shared<FileDialogPicker>();
    return current();
}

void FilePicker::setInstance(std::shared_ptr<FilePicker> picker) {
    current() = std::move(picker);
}

}  // namespace kelmaro
