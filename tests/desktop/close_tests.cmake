# The window's close in the real program (label "desktop"): it waits for the page to hand
# over what the learner typed last, and no longer than its limit.
add_executable(zhezhai_note_on_close ${ZHEZHAI_DESKTOP_DIR}/note_on_close.cpp)
target_link_libraries(zhezhai_note_on_close PRIVATE zhezhai_app SQLite::SQLite3 X11::X11)
foreach(mode typed hung)
  zhezhai_add_desktop_test(NAME desktop_note_on_close_${mode} COMMAND $<TARGET_FILE:zhezhai_note_on_close> ${mode})
endforeach()
# A signal to the program's whole process group, or to each of its processes, still lets the
# page hand over the note first; one that the program was started to ignore leaves it running.
foreach(case term-to-the-program int-to-the-group hup-to-the-group term-to-every-process
    int-ignored-to-the-group hup-ignored-to-the-group)
  zhezhai_add_desktop_test(NAME desktop_note_on_close_${case} TIMEOUT 240
    COMMAND $<TARGET_FILE:zhezhai_note_on_close> signal ${case})
endforeach()
