# The panel catalogue and load tables of the program folder: UTF-8 sources under
# data/catalogue (made by tools/catalogue/make_catalogue.py), written as CP932 text with
# CR LF line ends, the catalogue files directly in the program folder, the tables in db/.
file(GLOB_RECURSE TAVEL_CATALOGUE_SOURCES CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/catalogue
    ${CMAKE_CURRENT_SOURCE_DIR}/catalogue/*.DAT ${CMAKE_CURRENT_SOURCE_DIR}/catalogue/db/*.csv)
list(SORT TAVEL_CATALOGUE_SOURCES)
set(TAVEL_CATALOGUE_OUTPUTS "")
set(TAVEL_CATALOGUE_INPUTS "")
foreach(f ${TAVEL_CATALOGUE_SOURCES})
    list(APPEND TAVEL_CATALOGUE_OUTPUTS ${TAVEL_PROGRAM_DIR}/${f})
    list(APPEND TAVEL_CATALOGUE_INPUTS ${CMAKE_CURRENT_SOURCE_DIR}/catalogue/${f})
endforeach()
add_custom_command(
    OUTPUT ${TAVEL_CATALOGUE_OUTPUTS}
    COMMAND cp932text ${CMAKE_CURRENT_SOURCE_DIR}/catalogue ${TAVEL_PROGRAM_DIR}
            ${TAVEL_CATALOGUE_SOURCES}
    DEPENDS cp932text ${TAVEL_CATALOGUE_INPUTS}
    COMMENT "Writing the panel catalogue and load tables"
    VERBATIM)
add_custom_target(catalogue_data ALL DEPENDS ${TAVEL_CATALOGUE_OUTPUTS})
