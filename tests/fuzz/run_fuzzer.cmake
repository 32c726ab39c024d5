# Runs a libFuzzer target for MAX_TOTAL_TIME seconds on a fresh copy of the
# seed corpus: every file in SEED_DIR and, when given, the levels (*.map) in
# LEVEL_DIR. libFuzzer writes the inputs it finds into its first corpus
# directory, so that is a scratch copy and never the level directory itself.
file(REMOVE_RECURSE "${WORK_DIR}")
set(corpus "${WORK_DIR}/corpus")
set(scratch "${WORK_DIR}/tmp")
set(artifacts "${WORK_DIR}/artifacts/")
file(MAKE_DIRECTORY "${corpus}" "${scratch}" "${artifacts}")

file(GLOB seeds "${SEED_DIR}/*")
if(DEFINED LEVEL_DIR)
  file(GLOB levels "${LEVEL_DIR}/*.map")
  list(APPEND seeds ${levels})
endif()
list(LENGTH seeds seed_count)
if(seed_count EQUAL 0)
  message(FATAL_ERROR "no seeds in ${SEED_DIR} ${LEVEL_DIR}")
endif()
file(COPY ${seeds} DESTINATION "${corpus}")
message(STATUS "${seed_count} seeds")

# The fuzzer's scratch working directory goes under TMPDIR, kept in here.
# The per-input timeout only catches a reader that hangs; inputs go somewhat
# beyond the most the level reader ever reads of a file.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "TMPDIR=${scratch}"
    "${FUZZER}" -max_total_time=${MAX_TOTAL_TIME} -timeout=25 -max_len=4096
    -print_final_stats=1 -artifact_prefix=${artifacts} "${corpus}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fuzzer failed (${result}); reproducers in ${artifacts}")
endif()
