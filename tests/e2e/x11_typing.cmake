# Typing into another X client through the program (output). Needs the receiver client
# built in tests/platform.
if(TARGET x_key_receiver)
  add_test(NAME e2e_x11_typing COMMAND bash
    ${PROJECT_SOURCE_DIR}/tests/platform/run_with_xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/x11_typing.sh)
  set_tests_properties(e2e_x11_typing PROPERTIES LABELS "e2e;x11" TIMEOUT 240
    ENVIRONMENT "${VEKORA_E2E_ENV};VEKORA_X_RECEIVER=$<TARGET_FILE:x_key_receiver>")
endif()
