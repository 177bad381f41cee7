# Typing into a real spreadsheet through the program (output). Skips when LibreOffice
# Calc is not installed (scripts/setup with VEKORA_SETUP_CALC=1 installs it).
add_test(NAME e2e_calc_typing COMMAND bash
    ${PROJECT_SOURCE_DIR}/tests/platform/run_with_xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/calc_typing.sh)
set_tests_properties(e2e_calc_typing PROPERTIES LABELS "e2e;x11;calc" TIMEOUT 300
  SKIP_RETURN_CODE 77 ENVIRONMENT "${VEKORA_E2E_ENV}")
