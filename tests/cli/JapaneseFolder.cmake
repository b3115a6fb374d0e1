# The real belmora-cli on files in a folder named in Japanese, as a person runs it: the names go
# in as arguments (on Windows through the wide command line), through the file calls, and come
# back in its messages.
#
# cmake -DCLI=<belmora-cli> "-DRUNNER=<what runs it, items joined by |>" -DSAMPLE=<history>
#       -DRESULTS=<results CSV> -DEXPECTED=<the history the results give> -DWORK=<scratch folder>
#       -P JapaneseFolder.cmake

string(REPLACE "|" ";" runner "${RUNNER}")
set(folder "${WORK}/ロト６データ")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${folder}")
file(COPY_FILE "${SAMPLE}" "${folder}/OVL6DB.OVD")
file(COPY_FILE "${RESULTS}" "${folder}/当せん番号.csv")

# run(<expected exit status> <argument>...): sets out (line ends as on Linux) and err.
function(run expected)
    execute_process(COMMAND ${runner} "${CLI}" ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
    string(REPLACE "\r\n" "\n" stdout "${stdout}")
    if(NOT status STREQUAL "${expected}")
        message(FATAL_ERROR "belmora-cli ${ARGN}\nexit status ${status}, expected ${expected}\n"
                            "${stdout}${stderr}")
    endif()
    set(out "${stdout}" PARENT_SCOPE)
    set(err "${stderr}" PARENT_SCOPE)
endfunction()

function(expect_in text part what)
    string(FIND "${text}" "${part}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${what}: \"${part}\" not in:\n${text}")
    endif()
endfunction()

function(expect_same_bytes actual expected what)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${actual}" "${expected}"
        RESULT_VARIABLE differ)
    if(differ)
        message(FATAL_ERROR "${what}: ${actual} differs from ${expected}")
    endif()
endfunction()

run(0 --history "${folder}/OVL6DB.OVD" --today 2006-07-27 summary)
if(NOT out STREQUAL "draws: 300\nlast: 2006-07-20\nnext: 2006/07/27\nage: -7\nstale: no\n")
    message(FATAL_ERROR "summary of the history in the Japanese folder:\n${out}${err}")
endif()

run(0 import "${folder}/当せん番号.csv" --output "${folder}/新しい履歴.OVD")
expect_in("${out}" "ロト６データ/新しい履歴.OVD (last 2026-09-14)" "import names what it wrote")
expect_same_bytes("${folder}/新しい履歴.OVD" "${EXPECTED}" "import")

run(0 --history "${folder}/OVL6DB.OVD" add-draw 2006-07-27 1 2 3 4 5 6 7)
expect_in("${out}" "draw 301 of 2006-07-27 added to" "add-draw")
expect_in("${out}" "ロト６データ/OVL6DB.OVD" "add-draw names the history")
expect_same_bytes("${folder}/OVL6DB.OVD.bak" "${SAMPLE}" "add-draw keeps the old history")
file(COPY_FILE "${SAMPLE}" "${WORK}/expected.ovd")
file(APPEND "${WORK}/expected.ovd" "301,\"180727\",1,2,3,4,5,6,-7\r\n")
expect_same_bytes("${folder}/OVL6DB.OVD" "${WORK}/expected.ovd" "add-draw appends the draw")

run(1 --history "${folder}/無い.OVD" summary)
expect_in("${err}" "ロト６データ/無い.OVD" "a missing history is named")

file(REMOVE_RECURSE "${WORK}")
