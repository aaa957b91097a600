# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT

# The shared library exports its public API only: members of the classes the
# installed headers export, their vtables, type information and thunks, the
# namespace's meta-object and exported functions. Any other symbol, and any
# symbol of a *Private class, fails the check, which lists them.
#   cmake -DNM=nm -DCXXFILT=c++filt -DLIBRARY=<.so> -DHEADERS_DIR=<include/Wisplet> -P CheckExports.cmake
#   cmake -DSYMBOLS=<file as `nm -D --defined-only | c++filt` writes it> -DHEADERS_DIR=... -P CheckExports.cmake
cmake_minimum_required(VERSION 3.25)
if(DEFINED SYMBOLS)
    file(READ "${SYMBOLS}" listing)
else()
    execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}" COMMAND "${CXXFILT}"
                    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "nm cannot list ${LIBRARY}")
    endif()
endif()

file(GLOB headers "${HEADERS_DIR}/*.h")
set(public "staticMetaObject")   # Q_NAMESPACE_EXPORT of the enumerations
foreach(header ${headers})
    file(READ "${header}" text)
    string(REGEX MATCHALL "class WISPLET_EXPORT [A-Za-z0-9_]+" classes "${text}")
    string(REGEX MATCHALL "\nWISPLET_EXPORT [^(;]* [*&]?[A-Za-z0-9_]+\\(" functions "${text}")
    foreach(found ${classes} ${functions})
        string(REGEX MATCH "[A-Za-z0-9_]+\\(?$" name "${found}")
        string(REPLACE "(" "" name "${name}")
        list(APPEND public "${name}")
    endforeach()
endforeach()
list(REMOVE_DUPLICATES public)
list(JOIN public "|" public_names)

set(linker_symbols _init _fini _edata _end __bss_start)
set(kinds "vtable for |VTT for |construction vtable for |typeinfo for |typeinfo name for |non-virtual thunk to |virtual thunk to |covariant return thunk to |guard variable for ")
set(outside "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line ${lines})
    # "<address> <type> <name>": the name may hold spaces
    if(NOT line MATCHES "^[0-9a-fA-F]* *[A-Za-z] (.+)$")
        continue()
    endif()
    set(symbol "${CMAKE_MATCH_1}")
    if(symbol IN_LIST linker_symbols)
        continue()
    endif()
    if(symbol MATCHES "Wisplet::[A-Za-z0-9_]*Private(::|$|[^A-Za-z0-9_])"
       OR NOT symbol MATCHES "^(${kinds})?Wisplet::(${public_names})(::|\\(|$)")
        list(APPEND outside "${symbol}")
    endif()
endforeach()

list(LENGTH outside count)
if(count GREATER 0)
    list(JOIN outside "\n  " shown)
    message(FATAL_ERROR "exports ${count} symbols outside the public API:\n  ${shown}")
endif()
message(STATUS "every exported symbol belongs to: ${public_names}")
