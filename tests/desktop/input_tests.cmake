# Keys, mouse buttons and the context menu in the real window (label "desktop"), sent as
# real X input.
add_executable(zhezhai_window_input ${ZHEZHAI_DESKTOP_DIR}/window_input.cpp)
target_compile_definitions(zhezhai_window_input PRIVATE ZHEZHAI_SCREENSHOT_DIR="${ZHEZHAI_SCREENSHOT_DIR}")
target_link_libraries(zhezhai_window_input PRIVATE zhezhai_app SQLite::SQLite3)
foreach(mode shift-tab history context-menu back-after-grade)
  zhezhai_add_desktop_test(NAME desktop_window_input_${mode} COMMAND $<TARGET_FILE:zhezhai_window_input> ${mode})
endforeach()

# Keys typed into a note stay the note's when a click follows them while the page's web
# process is stopped; the click acts after them.
add_executable(zhezhai_key_order ${ZHEZHAI_DESKTOP_DIR}/key_order.cpp)
target_link_libraries(zhezhai_key_order PRIVATE zhezhai_app SQLite::SQLite3)
foreach(page card entry)
  foreach(click left right control)
    zhezhai_add_desktop_test(NAME desktop_key_order_${page}-${click} COMMAND $<TARGET_FILE:zhezhai_key_order> ${page} ${click})
  endforeach()
endforeach()
