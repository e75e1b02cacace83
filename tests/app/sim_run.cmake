# Runs the simulation program for two days on a small island, writing its table, and once
# with a bad argument; then saves a run and goes on from the save. Called by ctest with -DSIM=<program> -DDATA=<game directory>
# -DWORK=<a directory to run in>.
file(REMOVE ${WORK}/simtable.csv ${WORK}/simsave.gam)
execute_process(COMMAND ${SIM} --data ${DATA} --size 40 --seed 1 --days 2 --csv simtable.csv
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${out}")
list(LENGTH lines count)
if(NOT count EQUAL 3)
    message(FATAL_ERROR "expected two day lines and a summary, got:\n${out}")
endif()
list(GET lines 0 first)
list(GET lines 1 second)
list(GET lines 2 summary)
foreach(pair "1;${first}" "2;${second}")
    list(GET pair 0 day)
    list(GET pair 1 line)
    set(meter "-?[0-9]+\\.[0-9]")
    if(NOT line MATCHES "^day=${day} trees=[1-9][0-9]* objects=[1-9][0-9]* player=(walk|sit|swim|sleep|dead) at=[0-9]+,[0-9]+ health=${meter} thirst=${meter} hunger=${meter} warmth=${meter} sleep=${meter} illnesses=[0-9]+ cause=[a-z_]+ rescue=[0-9]+\\.[0-9][0-9] rescued=[01] rain=[01]\\.[0-9][0-9] thunder=[0-9]+ lightning=[0-9]+ fires=[0-9]+ animals=[0-9]+ animal_limit=[1-9][0-9]*( [a-z0-9_]+=[0-9]+)+$")
        message(FATAL_ERROR "bad line for day ${day}: ${line}")
    endif()
endforeach()
# The table, named from where the program was started: a header and the same two days.
file(STRINGS ${WORK}/simtable.csv rows)
list(LENGTH rows count)
if(NOT count EQUAL 3)
    message(FATAL_ERROR "expected a header and two rows in the table, got: ${rows}")
endif()
# The header names the day line's keys, in their order.
list(GET rows 0 header)
string(REGEX MATCHALL "[a-z0-9_]+=" keys "${first}")
string(REPLACE "=;" "," keys "${keys}")
string(REGEX REPLACE "=$" "" keys "${keys}")
if(NOT header STREQUAL keys)
    message(FATAL_ERROR "the header '${header}' is not the day line's keys '${keys}'")
endif()
foreach(pair "1;${first}" "2;${second}")
    list(GET pair 0 day)
    list(GET pair 1 line)
    list(GET rows ${day} row)
    # The day line's values in the table's order, the castaway's place quoted.
    string(REGEX REPLACE "[a-z0-9_]+=" "" values "${line}")
    string(REGEX REPLACE "([0-9]+,[0-9]+)" "\"\\1\"" values "${values}")
    string(REPLACE " " "," values "${values}")
    if(NOT row STREQUAL values)
        message(FATAL_ERROR "row ${day} is '${row}', its day line says '${values}'")
    endif()
endforeach()

if(NOT summary MATCHES "^summary size=40 seed=1 days=2 ticks=30240 .*days_per_second=[0-9.e+]+ .*tree_limit=[1-9].* animal_limit=[1-9]")
    message(FATAL_ERROR "bad summary: ${summary}")
endif()

execute_process(COMMAND ${SIM} --data ${DATA} --size forty --seed 1 --days 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: sandreef-sim" OR NOT out STREQUAL "")
    message(FATAL_ERROR "a bad argument gave exit code ${rc}, stdout '${out}', stderr '${err}'")
endif()

# Two days saved, then two more from the save: the days go on where the file left them.
execute_process(COMMAND ${SIM} --data ${DATA} --size 40 --seed 1 --days 2 --save simsave.gam
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/simsave.gam)
    message(FATAL_ERROR "saving a run gave exit code ${rc}\n${err}")
endif()
execute_process(COMMAND ${SIM} --data ${DATA} --load simsave.gam --days 2
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^day=3 .*\nday=4 .*\nsummary size=40 ")
    message(FATAL_ERROR "going on from the save gave exit code ${rc}, stdout '${out}', stderr '${err}'")
endif()
