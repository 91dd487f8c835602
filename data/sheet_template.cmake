# The order sheet's template 集計/SOREA.DXF of the program folder, drawn by a generator from the
# positions of the sheet's texts.
set(TAVEL_SHEET_TEMPLATE "${TAVEL_PROGRAM_DIR}/集計/SOREA.DXF")
add_custom_command(
    OUTPUT ${TAVEL_SHEET_TEMPLATE}
    COMMAND make_sheet_template ${TAVEL_SHEET_TEMPLATE}
    DEPENDS make_sheet_template
    COMMENT "Drawing the order sheet template"
    VERBATIM)
add_custom_target(sheet_template ALL DEPENDS ${TAVEL_SHEET_TEMPLATE})
