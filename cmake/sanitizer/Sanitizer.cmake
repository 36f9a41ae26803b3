# The sanitizer build: AddressSanitizer and UndefinedBehaviorSanitizer, with
# float-to-integer conversions that overflow counted as undefined too. Every
# executable carries the leak suppressions of leaks.supp, so a run by hand
# reports what the tests report.
set(DESKLAB_SANITIZERS address,undefined,float-cast-overflow)
add_compile_options(-fsanitize=${DESKLAB_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
add_link_options(-fsanitize=${DESKLAB_SANITIZERS})

file(READ ${CMAKE_CURRENT_LIST_DIR}/leaks.supp DESKLAB_LEAK_SUPPRESSIONS)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/leaks.supp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/LeakSuppressions.cpp.in ${CMAKE_BINARY_DIR}/sanitizer/LeakSuppressions.cpp @ONLY)
add_library(desklab_leak_suppressions OBJECT ${CMAKE_BINARY_DIR}/sanitizer/LeakSuppressions.cpp)
# Executables only: the sanitizer's run time looks for the hook in the program itself.
link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:desklab_leak_suppressions>)
