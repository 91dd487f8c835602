# The order database template order.db of the program folder, built from its SQL source.
set(TAVEL_ORDER_DB_SQL ${CMAKE_CURRENT_SOURCE_DIR}/orderdb/order.sql)
set(TAVEL_ORDER_DB "${TAVEL_PROGRAM_DIR}/order.db")
add_custom_command(
    OUTPUT ${TAVEL_ORDER_DB}
    COMMAND mkmaster ${TAVEL_ORDER_DB} ${TAVEL_ORDER_DB_SQL}
    DEPENDS mkmaster ${TAVEL_ORDER_DB_SQL}
    COMMENT "Building the order database template"
    VERBATIM)
add_custom_target(order_db_template ALL DEPENDS ${TAVEL_ORDER_DB})
