# The master database of the program folder, built from the SQL sources of data/master
# (run in name order) whenever one of them changes.
file(GLOB TAVEL_MASTER_SQL CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/master/*.sql)
list(SORT TAVEL_MASTER_SQL)
set(TAVEL_MASTER_DB "${TAVEL_PROGRAM_DIR}/KORVI材料注文書作成ﾏｽﾀ.sqlite")
add_custom_command(
    OUTPUT ${TAVEL_MASTER_DB}
    COMMAND mkmaster ${TAVEL_MASTER_DB} ${TAVEL_MASTER_SQL}
    DEPENDS mkmaster ${TAVEL_MASTER_SQL}
    COMMENT "Building the master database"
    VERBATIM)
add_custom_target(master_db ALL DEPENDS ${TAVEL_MASTER_DB})
