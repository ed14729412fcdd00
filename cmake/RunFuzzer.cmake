# Runs a libFuzzer target briefly: a fresh copy of the seeds, a fixed number of runs, no time-based ending.
file(REMOVE_RECURSE "${CORPUS}")
file(MAKE_DIRECTORY "${CORPUS}")
if(EXISTS "${SEEDS}")
  file(GLOB seeds "${SEEDS}/*")
  if(seeds)
    file(COPY ${seeds} DESTINATION "${CORPUS}")
  endif()
endif()
set(dict_option)
if(DICT)
  set(dict_option -dict=${DICT})
endif()
# A crashing input is kept beside the corpus as ${CORPUS}-crash-<hash> for reproduction.
execute_process(COMMAND "${FUZZER}" -runs=${RUNS} -max_len=4096 -seed=1 -print_final_stats=1 ${dict_option}
                        -artifact_prefix=${CORPUS}- "${CORPUS}"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fuzzer ${FUZZER} failed with ${rc}")
endif()
