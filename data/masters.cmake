# The Master folder of the program folder: the dealer master and address book samples (UTF-8
# sources under data/masters/Master, written as CP932 text), and the unit price backup written
# from the sample master database.
file(GLOB TAVEL_MASTERS_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/masters
    ${CMAKE_CURRENT_SOURCE_DIR}/masters/Master/*.dat ${CMAKE_CURRENT_SOURCE_DIR}/masters/Master/*.DAT)
list(SORT TAVEL_MASTERS_SOURCES)
set(TAVEL_MASTERS_OUTPUTS "")
set(TAVEL_MASTERS_INPUTS "")
foreach(f ${TAVEL_MASTERS_SOURCES})
    list(APPEND TAVEL_MASTERS_OUTPUTS ${TAVEL_PROGRAM_DIR}/${f})
    list(APPEND TAVEL_MASTERS_INPUTS ${CMAKE_CURRENT_SOURCE_DIR}/masters/${f})
endforeach()
add_custom_command(
    OUTPUT ${TAVEL_MASTERS_OUTPUTS}
    COMMAND cp932text ${CMAKE_CURRENT_SOURCE_DIR}/masters ${TAVEL_PROGRAM_DIR} ${TAVEL_MASTERS_SOURCES}
    DEPENDS cp932text ${TAVEL_MASTERS_INPUTS}
    COMMENT "Writing the dealer master and address book samples"
    VERBATIM)
set(TAVEL_PRICE_BACKUP "${TAVEL_PROGRAM_DIR}/Master/Tanka.dat")
add_custom_command(
    OUTPUT ${TAVEL_PRICE_BACKUP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVEL_PROGRAM_DIR}/Master
    COMMAND ${CMAKE_COMMAND} -E env TAVEL_PROGRAM_DIR=${TAVEL_PROGRAM_DIR}
            $<TARGET_FILE:tavel-cli> prices --backup ${TAVEL_PRICE_BACKUP}
    DEPENDS tavel-cli ${TAVEL_MASTER_DB}
    COMMENT "Writing the unit price backup of the sample master database"
    VERBATIM)
add_custom_target(masters_data ALL DEPENDS ${TAVEL_MASTERS_OUTPUTS} ${TAVEL_PRICE_BACKUP})
add_dependencies(masters_data master_db)
