# Sample drawing data of the program folder: the drawing system's order files of two drawing
# projects under LDDATA/, written by tools/drawing-sample whenever it changes. Point the setting
# "パネルデータ" (動作環境) at this folder to import them.
set(TAVEL_DRAWING_SAMPLE_STAMP ${CMAKE_CURRENT_BINARY_DIR}/drawing_sample.stamp)
add_custom_command(
    OUTPUT ${TAVEL_DRAWING_SAMPLE_STAMP}
    COMMAND mkdrawing ${TAVEL_PROGRAM_DIR}/LDDATA
    COMMAND ${CMAKE_COMMAND} -E touch ${TAVEL_DRAWING_SAMPLE_STAMP}
    DEPENDS mkdrawing ${CMAKE_SOURCE_DIR}/tools/drawing-sample/drawing_sample.h
    COMMENT "Writing the sample drawing data"
    VERBATIM)
add_custom_target(drawing_sample_data ALL DEPENDS ${TAVEL_DRAWING_SAMPLE_STAMP})
