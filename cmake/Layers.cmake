# Which source file belongs to which library, in one place: src/CMakeLists.txt builds the libraries
# from these lists and scripts/check-layers checks their includes against the same lists.
# Paths are relative to src/. A widget-free helper that is not named *State* needs a line in its
# library's list here, or it goes into kelmaro_ui, where nothing keeps it free of widgets.

set(KELMARO_CORE_PATTERNS
  controllers/*.cpp controllers/*.h models/*.cpp models/*.h support/*.cpp support/*.h)

set(KELMARO_TAB_STATE_PATTERNS
  tabs/*State*.cpp tabs/*State*.h
  tabs/CheckRun.* tabs/IntervalRules.* tabs/ProfileFields.* tabs/RuleColors.h tabs/SlotPicker.*
  tabs/TabDescription.* tabs/TabTexts.h tabs/TabUi.h)

set(KELMARO_PAGE_STATE_PATTERNS
  pages/*State*.cpp pages/*State*.h pages/partials/*State*.cpp pages/partials/*State*.h
  pages/PageUi.* pages/CollarOpener.* pages/ListedCollar.* pages/PendingHoles.*
  pages/ProfileNotice.h pages/TabKeys.h pages/partials/ImageEdit.* pages/partials/PictureReader.*
  pages/partials/HeifReader.* pages/partials/DecodeAllowance.*)

# The folders a library's files may not include from, beyond the files of the libraries it links.
set(KELMARO_CORE_FORBIDDEN widgets themes pages tabs)
set(KELMARO_TAB_STATE_FORBIDDEN widgets themes pages)
set(KELMARO_PAGE_STATE_FORBIDDEN widgets themes)

# The files of a library: `out` receives absolute paths under `src_dir`.
function(kelmaro_layer_files out src_dir)
  set(globs)
  foreach(pattern IN LISTS ARGN)
    list(APPEND globs ${src_dir}/${pattern})
  endforeach()
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB files ${globs})
  else()
    file(GLOB files CONFIGURE_DEPENDS ${globs})
  endif()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
