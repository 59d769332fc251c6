# Runs xslibgen with drive A: on the sample folder and drive B: on the output folder. The
# generator never replaces a file, so the outputs of an earlier sample run are removed first:
# those two files, and nothing else.
file(MAKE_DIRECTORY "${OUTPUT_DIR}")
file(REMOVE "${OUTPUT_DIR}/XSLIBGEN.DAT" "${OUTPUT_DIR}/XSLIBGEN.DIR")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XSLIBGEN_DRIVE_A=${INPUT_DIR} XSLIBGEN_DRIVE_B=${OUTPUT_DIR}
          ${GENERATOR} A: B:
  RESULT_VARIABLE exit_code)
if(NOT exit_code EQUAL 0)
  message(FATAL_ERROR "xslibgen ended with exit code ${exit_code}")
endif()
message(STATUS "Library:   ${OUTPUT_DIR}/XSLIBGEN.DAT")
message(STATUS "Directory: ${OUTPUT_DIR}/XSLIBGEN.DIR")
