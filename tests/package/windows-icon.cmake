# The committed Windows icon is exactly what scripts/make-icon.py makes of the PNG icons beside
# it (32, 64 and 256 pixels, each as PNG): a PNG changed without a new .ico fails here.
#
# cmake -DRESOURCES=<src/ui/resources> -P windows-icon.cmake

# little_endian(<value> <byte count> <out>): the value's bytes as hexadecimal, lowest first.
function(little_endian value count out)
    set(hex "")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        math(EXPR byte "(${value} >> (8 * ${i})) & 255" OUTPUT_FORMAT HEXADECIMAL)
        string(SUBSTRING "${byte}" 2 -1 byte)
        string(LENGTH "${byte}" length)
        if(length EQUAL 1)
            set(byte "0${byte}")
        endif()
        string(APPEND hex "${byte}")
    endforeach()
    string(TOLOWER "${hex}" hex)
    set(${out} "${hex}" PARENT_SCOPE)
endfunction()

set(sizes 32 64 256)
list(LENGTH sizes count)
little_endian(0 2 reserved)
little_endian(1 2 type)
little_endian(${count} 2 images)
set(directory "${reserved}${type}${images}")
set(data "")
math(EXPR offset "6 + 16 * ${count}")
foreach(size IN LISTS sizes)
    set(png "${RESOURCES}/belmora-${size}.png")
    file(SIZE "${png}" bytes)
    file(READ "${png}" hex HEX)
    math(EXPR side "${size} % 256") # 0 stands for 256
    little_endian(${side} 1 width)
    little_endian(1 2 planes)
    little_endian(32 2 bits)
    little_endian(${bytes} 4 length)
    little_endian(${offset} 4 at)
    string(APPEND directory "${width}${width}0000${planes}${bits}${length}${at}")
    string(APPEND data "${hex}")
    math(EXPR offset "${offset} + ${bytes}")
endforeach()

file(READ "${RESOURCES}/belmora.ico" ico HEX)
if(NOT ico STREQUAL "${directory}${data}")
    message(FATAL_ERROR "${RESOURCES}/belmora.ico does not hold the PNG icons beside it; "
                        "run scripts/make-icon.py")
endif()
