# Runs one vorqel-drive script and compares its output with the expected
# file; NAME.status beside the script holds an exit status other than 0.
execute_process(COMMAND ${DRIVE} ${SCRIPT}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 100)
set(want 0)
if(EXISTS ${STATUS})
  file(STRINGS ${STATUS} want LIMIT_COUNT 1)
endif()
if(NOT rc EQUAL want)
  message(FATAL_ERROR "vorqel-drive exited with ${rc}, expected ${want}\n${err}\n${out}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n--- got ---\n${out}\n--- expected ---\n${expected}")
endif()
