# add_vastrel_run_cases(PREFIX ARGS arg... CASES case...): one whole-program test PREFIX.<name> for each case
# "name|switches|pattern". Vastrel runs with ARGS and the case's switches; it must exit with status 0 within 120 s
# and print a line matching the pattern (ctest stops it at 180 s).
function(add_vastrel_run_cases prefix)
  cmake_parse_arguments(PARSE_ARGV 1 run "" "" "ARGS;CASES")
  foreach(run_case IN LISTS run_CASES)
    string(REPLACE "|" ";" run_fields "${run_case}")
    list(GET run_fields 0 run_name)
    list(GET run_fields 1 run_switches)
    list(GET run_fields 2 run_pattern)
    separate_arguments(run_switches)
    add_test(NAME ${prefix}.${run_name}
      COMMAND ${run_vastrel} --exit 0 --timeout 120 --output "${run_pattern}" -- $<TARGET_FILE:Vastrel> ${run_ARGS} ${run_switches})
    set_tests_properties(${prefix}.${run_name} PROPERTIES TIMEOUT 180)
  endforeach()
endfunction()
