#pragma once

#include <memory>
#include <utility>

namespace kelmaro {

// One replaceable, process-wide object of a kind (the token store, the file picker, the camera):
// made by `Default` on first use unless something was put in place. Callers hold the pointer
// across their waits, so replacing it never pulls it from under them.
//
//     std::shared_ptr<FilePicker> FilePicker::instance() { return ProcessWide<FilePicker, FileDialogPicker>::get(); }
template <typename Interface, typename Default>
class ProcessWide {
public:
    ProcessWide() = delete;

    static std::shared_ptr<Interface> get() {
        if (!slot()) slot() = std::make_shared<Default>();
        return slot();
    }
    // nullptr brings back a new default on the next use.
    static void set(std::shared_ptr<Interface> object) { slot() = std::move(object); }

private:
    static std::shared_ptr<Interface>& slot() {
        static std::shared_ptr<Interface> object;
        return object;
    }
};

}  // namespace kelmaro
